/*
 * Plays one whole game through the model at random: each turn rolls, then rerolls zero to two more
 * times while allowed, flipping each die's hold by coin toss, and enters the first free category
 * from a random start.
 */
#pragma once

#include "rules/game.h"

#include <random>

// A whole game of random holds and random free categories.
inline GameRecord RandomGame(std::mt19937& random) {
    Game game;
    game.NewGame();
    const auto draw = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const PointValues values;
    while (!game.IsOver()) {
        game.Roll(draw, values);
        for (int again = static_cast<int>(random() % 3); again > 0 && game.CanRoll(); --again) {
            for (int die = 1; die <= DiceCount; ++die)
                if (random() % 2) game.ToggleHold(die);
            game.Roll(draw, values);
        }
        int place = 1 + static_cast<int>(random() % CategoryCount);
        // Scans upward and wraps, so with 14 categories a busy 14 moves on to 1.
        while (!game.CanEnter(place))
            place = place % CategoryCount + 1;
        game.Enter(place, values);
    }
    return game.Record();
}
