#include "game.h"

void Game::NewGame() {
    state = GameState{};
    cheatMode = false;
    record = GameRecord{state.Card, {}};
}

bool Game::CanRoll() const {
    return state.RollCount < RollsPerTurn && !IsOver();
}

bool Game::Roll(const std::function<int(int)>& draw, const PointValues& values) {
    if (!CanRoll()) return false;
    const bool freeRoll = cheatMode && state.RollCount > 0;
    if (state.RollCount > 0) { // the turn's first roll decides nothing
        Decision decision = Snapshot(values);
        decision.hold = state.Held;
        decision.freeRoll = freeRoll;
        record.decisions.push_back(decision);
    }
    if (!freeRoll) ++state.RollCount;
    for (std::size_t i = 0; i < state.Dice.size(); ++i)
        if (!state.Held[i]) state.Dice[i] = draw(6) + 1;
    return true;
}

bool Game::ToggleHold(int index) {
    if (state.RollCount == 0 || index < 1 || index > DiceCount) return false;
    bool& held = state.Held[IndexFromOne(index)];
    held = !held;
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
