#pragma once

#include "rules/game.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <functional>

using TipMarks = std::array<bool, CategoryCount>; // the tips lit, by card place - 1

// The key that enters a category wherever the focus is in the main window: the
// letters A to N in the card's order, in every language.
inline QChar CategoryKey(int place) {
    return QChar(u'A' + (place - 1));
}

// Sammy's line after a roll, and the die his advice names (0 when the line is
// no advice but a remark).
struct SammyRemark {
    QString line;
    int adviceDie = 0;
};

// Why a command was refused, for a player who cannot see that nothing changed.
enum class Refusal { NotRolled, NoRollLeft, GameOver, Taken };

// How a game ended, for the line that says so.
enum class EndKind { Cheater, NoPlace, Place };

// One line for a screen reader: what a player hears at once, and the whole of
// it that the repeat key says again.
struct SpokenLine {
    QString brief;
    QString full;
};

// The words a screen reader hears of the game, made from the game alone: each
// control's name, and the one line an action is told in.
class Narration {
    Q_DECLARE_TR_FUNCTIONS(Narration)

public:
    using CategoryNames = std::function<QString(int place)>;
    using Points = std::function<PointValues()>;

    Narration(const Game& game, const TipMarks& tips, CategoryNames names, Points points);

    QString DieName(int index) const;
    QString FieldName(int place) const;

    // "5, 5, 2, 5, 1. Passt: 5 er, 3 er Pasch. 2. Versuch." Sammy follows where
    // he tells what the dice do not: his advice, by the die's key.
    SpokenLine Roll(const SammyRemark& remark, const QString& sammyShown) const;
    QString Hold(int index) const;
    // The entry with the total and, unless the game is over, the turn to come.
    QString Entry(int place) const;
    QString NewGame() const;
    QString End(EndKind kind, int total, int listPlace) const;
    QString Refused(Refusal why, int place = 0) const;

    static QString PointWords(int points);

private:
    QString Turn() const;
    QString Fits() const;

    const Game& game;
    const TipMarks& tips;
    CategoryNames names;
    Points points;
};

// What a screen reader was told of each control, so that only a change is told
// again: a flood of events makes a reader late with its own keys.
class ReaderMemory {
public:
    // True when the name differs from the one told last; it is then the one told.
    bool Renamed(const void* control, const QString& name);
    bool HeldChanged(int index, bool held);
    void Forget();

private:
    std::vector<std::pair<const void*, QString>> names;
    HeldDice held{};
};
