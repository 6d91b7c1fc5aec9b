#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The two records that outlive a run: the settings and the top-ten list.

struct TGameSettings {
    bool DiceSound = false;
    bool SpeechSound = false;
    bool OtherSound = false;
    bool SoundOn = false;
    bool ShowTrayIcon = false;
    bool ShowSammy = false;
    bool ShowListAfterLoss = false;
    bool ShowTips = false;
    std::int32_t QuintraPoints = 0;
    std::int32_t SmallStraightPoints = 0;
    std::int32_t LargeStraightPoints = 0;
    std::int32_t FullHousePoints = 0;
    std::int32_t BonusPoints = 0;
};

struct THighScoreEntry {
    QString Name; // at most NameCapacity characters
    std::int32_t Score = 0;
    QString Date; // at most DateCapacity characters
};

constexpr int HighScoreCount = 10;
constexpr int NameCapacity = 20;
constexpr int DateCapacity = 10;

// Program-wide; zero until LoadSettings runs.
extern TGameSettings GameSettings;
extern std::array<THighScoreEntry, HighScoreCount> HighScores; // place 1 at index 0
extern bool WindowHidden;

// Reads the settings and the list, seeds the random generator and clears WindowHidden.
void LoadSettings();
// Writes the settings and the list back.
void SaveSettings();
