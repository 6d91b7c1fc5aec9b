#include "unituser.h"

#include "platform/random.h"

TGameSettings GameSettings;
std::array<THighScoreEntry, HighScoreCount> HighScores;
bool WindowHidden = false;

namespace {

TGameSettings DefaultSettings() {
    TGameSettings s;
    s.ShowTrayIcon = s.ShowSammy = s.ShowTips = s.ShowListAfterLoss = true;
    s.DiceSound = s.SpeechSound = s.OtherSound = s.SoundOn = true;
    s.QuintraPoints = 75;
    s.BonusPoints = 25;
    s.SmallStraightPoints = 35;
    s.LargeStraightPoints = 45;
    s.FullHousePoints = 30;
    return s;
}

} // namespace

void LoadSettings() {
    // Until the settings store exists every run starts from the defaults.
    GameSettings = DefaultSettings();
    for (int n = 1; n <= HighScoreCount; ++n) {
        auto& entry = HighScores[static_cast<std::size_t>(n - 1)];
        entry.Name = QStringLiteral("Unbekannt");
        entry.Score = 110 - 10 * n;
        entry.Date = QStringLiteral("01.01.2002");
    }
    Randomize();
    WindowHidden = false;
}

void SaveSettings() {}
