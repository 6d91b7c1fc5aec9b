#include "fontwarmup.h"

#include <system_error>

#if defined(QUINTRA_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

TFontConfigurationWarmUp::TFontConfigurationWarmUp() {
#if defined(QUINTRA_HAVE_FONTCONFIG)
    // fontconfig loads its configuration once, atomically: should the toolkit
    // ask for it meanwhile, both get the same one.
    try {
        reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No second thread to be had: the toolkit reads it when it needs it.
    }
#endif
}

TFontConfigurationWarmUp::~TFontConfigurationWarmUp() {
    Wait();
}

void TFontConfigurationWarmUp::Wait() {
    if (reader.joinable()) reader.join();
}
