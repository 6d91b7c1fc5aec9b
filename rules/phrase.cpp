/*
 * Builds phrases that hold plain text, and renders a phrase tree in German by rendering each
 * argument first and then filling the source's %n markers with those texts in one pass.
 */
#include "phrase.h"

TPhrase TPhrase::Literal(std::string text) {
    TPhrase phrase;
    phrase.literal = std::move(text);
    return phrase;
}

TPhrase TPhrase::Number(long long value) {
    return Literal(std::to_string(value));
}

std::string German(const TPhrase& phrase) {
    if (!phrase.source) return phrase.literal;
    std::vector<std::string> arguments;
    for (const TPhrase& argument : phrase.arguments)
        arguments.push_back(German(argument));
    return FillArguments(std::string(phrase.source), arguments);
}
