#pragma once

#include "rules/scoring.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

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
    PointValues Points{0, 0, 0, 0, 0};
};

struct THighScoreEntry {
    QString Name; // at most NameCapacity characters as a reader counts them (characters.h)
    std::int32_t Score = 0;
    QString Date; // at most DateCapacity characters

    bool operator==(const THighScoreEntry&) const = default;
};

constexpr int HighScoreCount = 10;
constexpr int NameCapacity = 20;
constexpr int DateCapacity = 10;

using THighScores = std::array<THighScoreEntry, HighScoreCount>;

// Program-wide; zero until LoadSettings runs.
extern TGameSettings GameSettings;
extern THighScores HighScores; // place 1 at index 0
extern bool WindowHidden;

// Raised when the settings store refuses a value or cannot be written; the text
// says which value or file and why, in words for the player.
class EStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the settings and the list, seeds the random generator and clears WindowHidden.
// A store file that is damaged or unreadable is moved aside (the player is told where)
// and the run starts from the defaults. Raises EStoreError for a value that is not a text.
void LoadSettings();
// Writes the settings and the list back; raises EStoreError when the store cannot be
// written, with the reason.
void SaveSettings();
// Writes the records as soon as a new entry or a changed setting is made, so that
// a run that ends without its close (the display lost) keeps them. A settings
// change that emptied the list waits for the close, as the emptied list does.
// A failure is only logged: the close tries again and tells the player.
enum class TChange { NewEntry, Settings };
void SaveChangedRecords(TChange change);
// Tells the player and empties the list (score 0 everywhere); the store keeps the old
// list until the next save.
void ResetHighScores();

// The name of a place nobody has won yet. The store keeps it in German, so that
// a list reads the same in every language; the windows show it translated.
extern const QString DefaultName;
QString ShownName(const QString& stored);
QString StoredName(const QString& shown);

// The file that holds the store where the store is a file (empty elsewhere).
QString StoreFileName();

// The password that switches cheat mode on. It may be set by hand in the
// settings store under this name; the program itself never writes it.
inline constexpr char CheatPasswordKey[] = "Schummelpasswort";
inline constexpr char DefaultCheatPassword[] = "WALDHUT";

// The cheat password as the player set it by hand in the store, carried over
// byte for byte by every save; the default where none is set.
QString StoredCheatPassword();

// The game's own values in the store: whether a name is one of them, and all
// of them as texts in the order they are read and written.
bool IsOwnStoreValue(const QString& name);
QList<std::pair<QString, QString>> OwnStoreValues();
