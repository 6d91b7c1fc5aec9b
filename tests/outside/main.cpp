#include "game/umain.h"

#include <cstdio>

// Links the whole game (the forms' factory is taken by address) and says a
// value of its rules, so the test sees that the program ran.
int main() {
    void (*const createForms)() = &CreateForms;
    std::printf("points %s\n", FormatPointValues(PointValues{}, ',').c_str());
    return createForms ? 0 : 1;
}
