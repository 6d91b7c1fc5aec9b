#pragma once

#include <thread>

// Reads the system's font configuration on a second thread while the
// application connects to the display and loads its plugins: the first text
// that a window lays out then finds it ready instead of parsing it first.
// Start it before the QApplication; it is done when Wait() returns or it is
// destroyed. Without fontconfig it does nothing.
class TFontConfigurationWarmUp {
public:
    TFontConfigurationWarmUp();
    ~TFontConfigurationWarmUp();
    TFontConfigurationWarmUp(const TFontConfigurationWarmUp&) = delete;
    TFontConfigurationWarmUp& operator=(const TFontConfigurationWarmUp&) = delete;

    void Wait();

private:
    std::thread reader;
};
