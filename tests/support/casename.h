#pragma once

#include <cctype>
#include <cstdio>
#include <string>

// Words as the name of a test case, the same in every build: letters and
// digits stay, a blank or a mark becomes "_", a sign that tells numbers apart
// its name (minus, plus, dollar, dot), any other byte its code.
inline std::string CaseName(const std::string& words) {
    if (words.empty()) return "empty";
    std::string name;
    for (const char ch : words) {
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) && byte < 128)
            name += ch;
        else if (ch == ' ' ||
                 (std::ispunct(byte) && ch != '-' && ch != '+' && ch != '$' && ch != '.'))
            name += '_';
        else if (ch == '-')
            name += "minus";
        else if (ch == '+')
            name += "plus";
        else if (ch == '$')
            name += "dollar";
        else if (ch == '.')
            name += "dot";
        else {
            char code[4];
            std::snprintf(code, sizeof code, "x%02X", byte);
            name += code;
        }
    }
    return name;
}
