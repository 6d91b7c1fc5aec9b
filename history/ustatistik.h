#pragma once

#include "history/statistics.h"
#include "rules/decisions.h"
#include "rules/scoring.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class GameListModel;
class HistogramChart;
class History;
class HistoryDatabase;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class SeriesChart;

// What the statistics window asks of the game around it.
struct StatisticsHooks {
    // The expected final total of perfect play for the points in force, once
    // the solver has their table.
    std::function<std::optional<double>()> perfectExpectation;
    // Shows the analysis of a stored game as at its end.
    std::function<void(const GameRecord&, const ScoreCard&)> showAnalysis;
    // Tells a screen reader a line wherever its focus is.
    std::function<void(const QString&)> announce;
};

// Every game remembered: the figures of a period, charts of the totals and of
// the points given away against perfect play, each category, and the list of
// games, any of which opens in the analysis again. Cheat-mode games are shown
// apart, never mixed into the figures.
class TFStatistik : public QDialog {
    Q_OBJECT

public:
    TFStatistik(History* history, StatisticsHooks hooks, QWidget* parent = nullptr);
    ~TFStatistik() override;

    // Sums up the chosen games of the history again, in the background.
    void Reload();
    // Shows these games (oldest first) as if read; `now` dates the periods.
    void SetGames(std::vector<StoredGame> games, std::int64_t now);
    const Figures& Shown() const { return figures; }
    // Whether the games have been read and are shown.
    bool Loaded() const { return loaded; }
    // Whether a newer choice is being summed up than the one shown.
    bool Reading() const { return shownRead != reads; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Choice Chosen() const;
    void ShowSelection();
    void Show(StatisticsRead read);
    void ShowOverview(const std::vector<GameRow>& rows);
    void ShowDistribution(const std::vector<Bin>& bins);
    void ShowCategories();
    void ShowSkill(const std::vector<GameRow>& rows);
    void OpenSelectedGame();
    void ExportCsv();

    History* history;
    StatisticsHooks hooks;
    std::unique_ptr<HistoryDatabase> reader;
    std::optional<std::vector<StoredGame>> given; // games shown without a history
    std::int64_t now = 0;
    bool loaded = false;
    quint64 reads = 0; // only the latest reading is shown
    quint64 shownRead = 0;
    bool announceNext = false; // the player chose other games: their headline is said
    Figures figures;

    QComboBox* c_zeitraum;
    QCheckBox* c_schummelspiele;
    QTabWidget* p_seiten;
    QTableWidget* t_kennzahlen;
    SeriesChart* w_punkteverlauf;
    HistogramChart* w_verteilung;
    QTableWidget* t_verteilung;
    QTableWidget* t_kategorien;
    SeriesChart* w_verschenkt;
    QTableWidget* t_geschick;
    QTableView* t_spiele;
    GameListModel* games_model;
    QPushButton* b_analyse;
    QPushButton* b_export;
    QLabel* l_leer;
};
