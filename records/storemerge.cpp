#include "storemerge.h"

#include <QList>

namespace {

template <typename T> T Merged(const T& base, const T& ours, const T& disk) {
    return ours == base ? disk : ours;
}

bool SameSettings(const TGameSettings& a, const TGameSettings& b) {
    return a.DiceSound == b.DiceSound && a.SpeechSound == b.SpeechSound &&
           a.OtherSound == b.OtherSound && a.SoundOn == b.SoundOn &&
           a.ShowTrayIcon == b.ShowTrayIcon && a.ShowSammy == b.ShowSammy &&
           a.ShowListAfterLoss == b.ShowListAfterLoss && a.ShowTips == b.ShowTips &&
           a.Points == b.Points;
}

// The entries of the disk's list that the base did not hold, each counted as
// often as it stands there.
QList<THighScoreEntry> NewEntries(const THighScores& base, const THighScores& disk) {
    QList<THighScoreEntry> known(base.begin(), base.end());
    QList<THighScoreEntry> added;
    for (const THighScoreEntry& entry : disk) {
        if (const qsizetype at = known.indexOf(entry); at >= 0)
            known.removeAt(at);
        else
            added.append(entry);
    }
    return added;
}

} // namespace

bool TStoredRecords::operator==(const TStoredRecords& other) const {
    return scores == other.scores && SameSettings(settings, other.settings);
}

TStoredRecords MergedRecords(const TStoredRecords& base, const TStoredRecords& ours,
                             const TStoredRecords& disk) {
    TStoredRecords merged;
    TGameSettings& s = merged.settings;
    const TGameSettings &b = base.settings, &o = ours.settings, &d = disk.settings;
    for (bool TGameSettings::*field :
         {&TGameSettings::DiceSound, &TGameSettings::SpeechSound, &TGameSettings::OtherSound,
          &TGameSettings::SoundOn, &TGameSettings::ShowTrayIcon, &TGameSettings::ShowSammy,
          &TGameSettings::ShowListAfterLoss, &TGameSettings::ShowTips})
        s.*field = Merged(b.*field, o.*field, d.*field);
    for (auto field : PointValueOrder)
        s.Points.*field = Merged(b.Points.*field, o.Points.*field, d.Points.*field);

    if (s.Points != o.Points) {
        merged.scores = disk.scores; // the other side's new points emptied its list
        return merged;
    }
    if (o.Points != b.Points || d.Points != b.Points) {
        merged.scores = ours.scores; // this copy's new points emptied its list
        return merged;
    }
    // The best ten of both: an entry of this copy stays ahead of one of the
    // other's with the same score, as an older entry stays ahead of a newer.
    QList<THighScoreEntry> list(ours.scores.begin(), ours.scores.end());
    for (const THighScoreEntry& entry : NewEntries(base.scores, disk.scores)) {
        qsizetype at = 0;
        while (at < list.size() && list[at].Score >= entry.Score)
            ++at;
        list.insert(at, entry);
    }
    for (std::size_t i = 0; i < merged.scores.size(); ++i)
        merged.scores[i] = list[static_cast<qsizetype>(i)];
    return merged;
}
