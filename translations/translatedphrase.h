#pragma once

#include "rules/phrase.h"

#include <QCoreApplication>
#include <QString>

// A phrase of the rules or the solver in the language installed.
inline QString Translated(const TPhrase& phrase) {
    if (!phrase.source) return QString::fromStdString(phrase.literal);
    std::vector<QString> arguments;
    for (const TPhrase& argument : phrase.arguments)
        arguments.push_back(Translated(argument));
    return FillArguments(QCoreApplication::translate(phrase.context, phrase.source), arguments);
}
