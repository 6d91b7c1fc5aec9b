#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

// Texts of the rules and the solver, which know no toolkit: each is the German
// source with its context, marked so that the translation tools find it, and
// is translated where a window or the command line shows it.

// Marks a text for the translation tools and leaves it as it is; the same as
// the toolkit's own macro of that name, which may have defined it already.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

struct TPhrase {
    const char* context = nullptr; // none: a text that needs no translation
    const char* source = nullptr;  // German, with %1, %2 … for the arguments
    std::string literal;           // the text itself when there is no source
    std::vector<TPhrase> arguments;

    static TPhrase Literal(std::string text);
    static TPhrase Number(long long value);
};

// The phrase with its arguments filled in, in German.
std::string German(const TPhrase& phrase);

// Fills %1 … %9 of the pattern in one pass, so that an argument that itself
// holds a "%2" is not filled again. Works on std::string and QString alike.
template <typename Text>
Text FillArguments(const Text& pattern, const std::vector<Text>& arguments) {
    using Char = std::decay_t<decltype(pattern[0])>;
    Text result;
    for (std::size_t i = 0; i < static_cast<std::size_t>(pattern.size()); ++i) {
        if (pattern[i] == Char('%') && i + 1 < static_cast<std::size_t>(pattern.size())) {
            std::size_t n = 0;
            while (n < 9 && pattern[i + 1] != Char(static_cast<char>('1' + n)))
                ++n;
            if (n < arguments.size()) {
                result += arguments[n];
                ++i;
                continue;
            }
        }
        result += pattern[i];
    }
    return result;
}
