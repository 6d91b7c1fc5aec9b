/*
 * Runs one game as a state machine over GameState: Roll, ToggleHold and Enter each check their
 * precondition, change the state, and then append to two logs. The record receives a Decision
 * snapshot before each roll again and each entry. The move list receives every accepted step,
 * including cheat switches and the dice each roll gave. ReplayMoves rebuilds a game from that list
 * by passing the logged dice back through Roll as its draw function, so both logs come out again.
 */
#include "game.h"

void Game::NewGame() {
    state = GameState{};
    cheatMode = false;
    record = GameRecord{state.Card, {}};
    moves.clear();
}

void Game::SetCheatMode(bool on) {
    // A switch to the mode already in force logs nothing, which is why ReplayMoves refuses such a
    // move.
    if (on == cheatMode) return;
    cheatMode = on;
    moves.push_back({Move::Kind::Cheat, {}, 0, on, {}});
}

bool Game::CanRoll() const {
    return state.RollCount < RollsPerTurn && !IsOver();
}

bool Game::Roll(const std::function<int(int)>& draw, const PointValues& values) {
    if (!CanRoll()) return false;
    // Example: with cheat mode on, after roll 2 the count stays at 2, so it never reaches
    // RollsPerTurn and CanRoll keeps answering true.
    const bool freeRoll = cheatMode && state.RollCount > 0;
    if (state.RollCount > 0) { // the turn's first roll decides nothing
        Decision decision = Snapshot(values);
        decision.hold = state.Held;
        decision.freeRoll = freeRoll;
        record.decisions.push_back(decision);
    }
    if (!freeRoll) ++state.RollCount;
    // draw is called once for each free die, from left to right; ReplayMoves depends on this order
    // to hand back the logged values.
    for (std::size_t i = 0; i < state.Dice.size(); ++i)
        if (!state.Held[i]) state.Dice[i] = draw(6) + 1;
    moves.push_back({Move::Kind::Roll, state.Dice, 0, false, values});
    return true;
}

bool Game::ToggleHold(int index) {
    if (state.RollCount == 0 || index < 1 || index > DiceCount) return false;
    bool& held = state.Held[IndexFromOne(index)];
    held = !held;
    moves.push_back({Move::Kind::Hold, {}, index, false, {}});
    return true;
}

bool Game::IsHeld(int index) const {
    return index >= 1 && index <= DiceCount && state.Held[IndexFromOne(index)];
}

bool Game::CanEnter(int place) const {
    return place >= 1 && place <= CategoryCount && state.RollCount > 0 &&
           !state.Card.Slot(place).Taken;
}

bool Game::Enter(int place, const PointValues& values) {
    if (!CanEnter(place)) return false;
    Decision decision = Snapshot(values);
    decision.enter = true;
    decision.place = place;

    CategorySlot& slot = state.Card.Slot(place);
    slot.Points = ScoreCategory(place, state.Dice, values);
    slot.Taken = true;
    UpdateBonus(state.Card, values.bonus);

    decision.points = slot.Points;
    decision.bonus = state.Card.Bonus;
    record.decisions.push_back(decision);
    moves.push_back({Move::Kind::Enter, {}, place, false, values});

    // With the count back at 0, CanEnter and ToggleHold refuse until the next roll, which limits
    // each turn to one entry.
    state.RollCount = 0; // the turn ends: nothing more to enter until the next roll
    state.Dice = DiceValues{};
    state.Held = {};
    return true;
}

Decision Game::Snapshot(const PointValues& values) const {
    Decision decision;
    decision.card = state.Card;
    decision.dice = state.Dice;
    decision.rollCount = state.RollCount;
    decision.values = values;
    return decision;
}

std::optional<Game> ReplayMoves(const std::vector<Move>& moves) {
    Game game;
    game.NewGame();
    for (const Move& move : moves) {
        bool done = false;
        switch (move.kind) {
        case Move::Kind::Roll: {
            std::size_t die = 0;
            bool fits = true;
            // Skips held dice to find the die that Roll is filling, and returns the logged value
            // minus one so that Roll's +1 restores it. fits becomes false when Roll asks for
            // anything but 6 or the logged value lies outside 1..6.
            const auto fell = [&](int n) {
                while (die < DiceCount && game.IsHeld(static_cast<int>(die) + 1))
                    ++die;
                const int value = die < DiceCount ? move.dice[die++] : 0;
                fits = fits && n == 6 && value >= 1 && value <= 6;
                return value - 1;
            };
            // Comparing every die also catches a held die whose logged value differs from the
            // value that was kept.
            done = game.Roll(fell, move.values) && fits && game.State().Dice == move.dice;
            break;
        }
        case Move::Kind::Hold:
            done = game.ToggleHold(move.index);
            break;
        case Move::Kind::Enter:
            done = game.Enter(move.index, move.values);
            break;
        case Move::Kind::Cheat:
            // This is evaluated before SetCheatMode changes the mode.
            done = move.on != game.CheatMode();
            game.SetCheatMode(move.on);
            break;
        }
        if (!done) return std::nullopt;
    }
    return game;
}
