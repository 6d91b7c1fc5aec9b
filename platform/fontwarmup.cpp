#include "fontwarmup.h"

#if defined(QUINTRA_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

TFontConfigurationWarmUp::TFontConfigurationWarmUp() {
#if defined(QUINTRA_HAVE_FONTCONFIG)
    // fontconfig loads its configuration once, atomically: should the toolkit
    // ask for it meanwhile, both get the same one.
    reader = std::thread([] { FcInit(); });
#endif
}

TFontConfigurationWarmUp::~TFontConfigurationWarmUp() {
    Wait();
}

void TFontConfigurationWarmUp::Wait() {
    if (reader.joinable()) reader.join();
}
