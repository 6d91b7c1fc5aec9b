#pragma once

class TWave;

// The groups of sounds the settings switch one by one, each also under the
// switch for all sounds.
enum class SoundGroup { Dice, Speech, Other };

// Whether the settings let a sound of the group play now.
bool SoundAllowed(SoundGroup group);

// Plays the sound when the settings let its group play.
void Play(SoundGroup group, TWave* wave);
