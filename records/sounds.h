#pragma once

#include "rules/rollevaluation.h"

#include <QObject>
#include <array>
#include <vector>

class TWave;

// The groups of sounds the settings switch one by one, each also under the
// switch for all sounds.
enum class SoundGroup { Dice, Speech, Other };

// Whether the settings let a sound of the group play now. Every sound of the
// program asks here, at the moment it would play.
bool SoundAllowed(SoundGroup group);

// Plays the sound when the settings let its group play.
void Play(SoundGroup group, TWave* wave);

// A sound of the program's resources, carried in memory by a component of the
// owner under the recording's name ("Klick1").
TWave* LoadSound(QObject* owner, const char* name);

// The main window's ten sounds, each played when the settings let its group
// sound.
class TGameSounds : public QObject {
    Q_OBJECT

public:
    explicit TGameSounds(QObject* owner);

    // One of the three roll sounds, drawn at random; the draw is taken only
    // when the dice may sound.
    void Roll();
    // The spoken combinations of a roll, started one after the other.
    void Combinations(const std::vector<ComboSound>& sounds);
    void Hold();      // a die held or let go
    void Entry();     // a category entered
    void ListPlace(); // a place in the list, before the name is asked for

private:
    TWave* Combination(ComboSound sound) const;

    std::array<TWave*, 3> rolls{};
    TWave* Klick1 = nullptr;
    TWave* Klick2 = nullptr;
    TWave* Fullhouse1 = nullptr;
    TWave* KlStr1 = nullptr;
    TWave* GrStr1 = nullptr;
    TWave* Quintra1 = nullptr;
    TWave* Pfiff1 = nullptr;
};
