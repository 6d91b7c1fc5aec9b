#include "soundgroups.h"

#include "components/UWave.h"
#include "records/unituser.h"

bool SoundAllowed(SoundGroup group) {
    if (!GameSettings.SoundOn) return false;
    switch (group) {
    case SoundGroup::Dice:
        return GameSettings.DiceSound;
    case SoundGroup::Speech:
        return GameSettings.SpeechSound;
    case SoundGroup::Other:
        return GameSettings.OtherSound;
    }
    return false;
}

void Play(SoundGroup group, TWave* wave) {
    if (wave && SoundAllowed(group)) wave->Play();
}
