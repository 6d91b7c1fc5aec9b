#pragma once

#include "rules/decisions.h"
#include "rules/gamestate.h"
#include "rules/moves.h"
#include "rules/scoring.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One game, without a window: the turn's dice, holds and rolls, cheat mode, the
// card and its totals, and the record of every decision. A refused move changes
// nothing and answers false.
class Game {
public:
    const GameState& State() const { return state; }
    const GameRecord& Record() const { return record; }
    // Every move since the new game, with the dice each roll gave: replayed in
    // order they lead to this game again (ReplayMoves).
    const std::vector<Move>& Moves() const { return moves; }
    CardTotals Totals() const { return ::Totals(state.Card); }
    bool IsOver() const { return IsCardFull(state.Card); }

    // An empty card, the dice not rolled, no die held, cheat mode off, and a
    // record that begins here.
    void NewGame();

    // Rolls the dice that are not held, left to right, each from draw(6) + 1.
    // Three rolls a turn, in cheat mode as many as the player likes: after the
    // turn's first roll the count stands still. The record keeps the values
    // in force with the decision to roll again.
    bool CanRoll() const;
    bool Roll(const std::function<int(int)>& draw, const PointValues& values);

    // Holds a die (1..5) or frees it again; only once the turn has rolled.
    bool ToggleHold(int index);
    bool IsHeld(int index) const;

    // Enters the dice in the category at the place: once the turn has rolled,
    // once a turn, once a game per category. The points and the bonus follow the
    // values given; the turn then ends.
    bool CanEnter(int place) const;
    bool Enter(int place, const PointValues& values);

    bool CheatMode() const { return cheatMode; }
    void SetCheatMode(bool on);

private:
    // The position and the values in force, as a decision taken now records them.
    Decision Snapshot(const PointValues& values) const;

    GameState state;
    GameRecord record;
    std::vector<Move> moves;
    bool cheatMode = false;
};

// The game the moves lead to from a new game, each die as the move says it
// fell; none when a move is one the game refuses there (a fourth roll, a hold
// before the roll, a category taken, a held die that changed, cheat mode
// switched to what it was).
std::optional<Game> ReplayMoves(const std::vector<Move>& moves);
