/*
 * Decides at the moment of playing whether a sound may play, and loads the recordings the game
 * plays. SoundAllowed needs the overall switch in GameSettings and then the switch of the sound's
 * group; Play and Roll both ask it before starting a wave. LoadSound makes a TWave under the given
 * owner, names it after the recording and fills it from the resource ":/sounds/<name>.wav".
 * TGameSounds loads its waves once in its constructor, passing itself as owner, and its event
 * methods each pick a wave and a group.
 */
#include "sounds.h"

#include "components/UWave.h"
#include "platform/random.h"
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
    // Reached only for a value outside the three listed groups, which then stays silent.
    return false;
}

void Play(SoundGroup group, TWave* wave) {
    // A null wave is skipped, so a sound that was never loaded plays nothing.
    if (wave && SoundAllowed(group)) wave->Play();
}

TWave* LoadSound(QObject* owner, const char* name) {
    auto* wave = new TWave(owner);
    wave->setObjectName(QString::fromLatin1(name));
    // Shares the compiled-in recording rather than copying it at start.
    wave->WaveData()->LoadFromFile(
        QStringLiteral(":/sounds/%1.wav").arg(QString::fromLatin1(name)));
    return wave;
}

TGameSounds::TGameSounds(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("Sounds"));
    rolls = {LoadSound(this, "Wuerfeln1"), LoadSound(this, "Wuerfeln2"),
             LoadSound(this, "Wuerfeln3")};
    Klick1 = LoadSound(this, "Klick1");
    Klick2 = LoadSound(this, "Klick2");
    Fullhouse1 = LoadSound(this, "Fullhouse1");
    KlStr1 = LoadSound(this, "KlStr1");
    GrStr1 = LoadSound(this, "GrStr1");
    Quintra1 = LoadSound(this, "Quintra1");
    Pfiff1 = LoadSound(this, "Pfiff1");
}

void TGameSounds::Roll() {
    // at() checks the drawn index against the three roll sounds instead of reading past them.
    if (SoundAllowed(SoundGroup::Dice)) rolls.at(static_cast<std::size_t>(Random(3)))->Play();
}

void TGameSounds::Combinations(const std::vector<ComboSound>& sounds) {
    for (ComboSound sound : sounds)
        Play(SoundGroup::Speech, Combination(sound));
}

void TGameSounds::Hold() {
    Play(SoundGroup::Other, Klick1);
}

void TGameSounds::Entry() {
    Play(SoundGroup::Other, Klick2);
}

void TGameSounds::ListPlace() {
    Play(SoundGroup::Other, Pfiff1);
}

// ComboSound::Quintra1 and any value not listed here fall through to Quintra1.
TWave* TGameSounds::Combination(ComboSound sound) const {
    switch (sound) {
    case ComboSound::Fullhouse1:
        return Fullhouse1;
    case ComboSound::KlStr1:
        return KlStr1;
    case ComboSound::GrStr1:
        return GrStr1;
    case ComboSound::Quintra1:
        break;
    }
    return Quintra1;
}
