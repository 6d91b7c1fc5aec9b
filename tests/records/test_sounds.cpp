// The game's sounds without a window: each is heard only while the settings
// let its group sound.
#include "testsupport.h"

#include "components/UWave.h"
#include "records/sounds.h"
#include "records/unituser.h"

namespace {

class GameSoundsTest : public ::testing::Test {
protected:
    // Members are built before SetUp, so the sounds object already sits under owner here. Each of
    // its waves then reports a play by adding its object name to heard instead of sounding, and
    // TearDown puts the saved settings back.
    void SetUp() override {
        saved = GameSettings;
        for (TWave* wave : owner.findChildren<TWave*>())
            wave->OnPlay = [this](QObject* sender) { heard << sender->objectName(); };
    }
    void TearDown() override { GameSettings = saved; }

    static void Switch(bool soundOn, bool dice, bool speech, bool other) {
        GameSettings.SoundOn = soundOn;
        GameSettings.DiceSound = dice;
        GameSettings.SpeechSound = speech;
        GameSettings.OtherSound = other;
    }

    TGameSettings saved;
    QObject owner;
    // Declared after owner, so owner already exists when it is handed over as the parent.
    TGameSounds& sounds = *new TGameSounds(&owner);
    QStringList heard;
};

TEST_F(GameSoundsTest, EachSoundIsHeardOnlyWhileItsGroupMaySound) {
    const struct {
        bool soundOn, dice, speech, other;
        QStringList heard; // a roll of five sixes, a hold, an entry, a place in the list
    } cases[] = {
        {true,
         true,
         true,
         true,
         {"Wuerfeln2", "Fullhouse1", "Quintra1", "Klick1", "Klick2", "Pfiff1"}},
        {false, true, true, true, {}},
        {true, false, true, true, {"Fullhouse1", "Quintra1", "Klick1", "Klick2", "Pfiff1"}},
        {true, true, false, true, {"Wuerfeln2", "Klick1", "Klick2", "Pfiff1"}},
        {true, true, true, false, {"Wuerfeln2", "Fullhouse1", "Quintra1"}},
        {false, false, false, false, {}},
    };
    // Row four as an example: with speech off, Fullhouse1 and Quintra1 drop out while the roll and
    // the three other sounds stay.
    for (const auto& c : cases) {
        heard.clear();
        Switch(c.soundOn, c.dice, c.speech, c.other);
        {
            ScriptedDraws draws; // the roll sound's draw is taken only when it plays
            // A draw is queued only in rows where the roll may sound, and Exhausted then shows
            // that it was used; in those rows the roll is heard as Wuerfeln2.
            if (c.soundOn && c.dice) draws.Add({1});
            sounds.Roll();
            EXPECT_TRUE(draws.Exhausted());
        }
        sounds.Combinations({ComboSound::Fullhouse1, ComboSound::Quintra1});
        sounds.Hold();
        sounds.Entry();
        sounds.ListPlace();
        EXPECT_EQ(heard, c.heard) << c.soundOn << c.dice << c.speech << c.other;
    }
}

TEST_F(GameSoundsTest, EachCombinationSpeaksWithItsOwnRecording) {
    // Dice and other sounds are off, so only the spoken combinations reach heard, in the order
    // given.
    Switch(true, false, true, false);
    sounds.Combinations(
        {ComboSound::Quintra1, ComboSound::GrStr1, ComboSound::KlStr1, ComboSound::Fullhouse1});
    EXPECT_EQ(heard, QStringList({"Quintra1", "GrStr1", "KlStr1", "Fullhouse1"}));
    // Each named wave must hold recording data, so a combination mapped to an empty wave fails
    // here even when its play is recorded.
    for (const QString& name : heard)
        EXPECT_FALSE(owner.findChild<TWave*>(name)->WaveData()->IsEmpty()) << name.toStdString();
}

} // namespace
