/*
 * Implements the statistics dialog: a period chooser and a cheat-game switch above tabs for
 * overview, distribution, categories, skill and the game list. Any filter change, or a change
 * signal from History, calls Reload. Reload gathers the figures at once when games were handed in
 * by SetGames; otherwise it asks History to read them off the window's thread and uses a counter
 * to keep only the newest answer. Show then stores the figures and fills every tab from them, and
 * announces the result once after the user changed the filter. Opening a game's analysis and the
 * CSV export use a history reader opened on first use and kept.
 */
#include "ustatistik.h"

#include "analysis/cells.h"
#include "analysis/numbers.h"
#include "history/charts.h"
#include "history/csvexport.h"
#include "history/gamelist.h"
#include "history/history.h"
#include "platform/dialogs.h"
#include "platform/readabletable.h"
#include "rules/categorynames.h"
#include "translations/translatedphrase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Window length of both moving-average lines, in games.
constexpr int MovingWindow = 10;

// Shows a figure with two decimals, as Cents and CentsText give it.
QString Decimal(double value) {
    return CentsText(Cents(value));
}

// A read-only table of figures, reached by Tab and read cell by cell.
QTableWidget* FigureTable(QWidget* parent, const char* name, const QStringList& headers) {
    // Starts with no rows. Its column count comes from the headers, and editing is off.
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReadFromFirstRow(table);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// Wide enough for every cell, so that no figure is cut.
void FitWidth(QTableWidget* table) {
    table->resizeColumnsToContents();
    // The vertical scroll bar's width is counted in, so the columns are not cut when the bar
    // appears.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->horizontalHeader()->sectionSize(column);
    table->setMinimumWidth(width);
}

// Each pair becomes one row, with the label in column 0 and the value in column 1.
void SetRows(QTableWidget* table, const std::vector<std::pair<QString, QString>>& rows) {
    table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        table->setItem(row, 0, Cell(rows[static_cast<std::size_t>(row)].first));
        table->setItem(row, 1, Cell(rows[static_cast<std::size_t>(row)].second, true));
    }
    FitWidth(table);
}

// A chart's trend in a sentence, as a screen reader hears the chart.
QString TrendText(const std::vector<double>& values, const std::vector<double>& moving,
                  const std::vector<std::int64_t>& times) {
    // values and times are parallel, one entry per game, so the first and last times give the
    // span. The moving-average sentence is added only when the window was filled.
    if (values.empty()) return TFStatistik::tr("Noch keine Spiele.");
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    QString text =
        TFStatistik::tr("%1 vom %2 bis %3; höchster Wert %4, niedrigster %5.")
            .arg(values.size() == 1 ? TFStatistik::tr("1 Spiel")
                                    : TFStatistik::tr("%1 Spiele")
                                          .arg(WholeText(static_cast<std::int64_t>(values.size()))),
                 PlayedDay(times.front()), PlayedDay(times.back()), Decimal(*high), Decimal(*low));
    if (!moving.empty())
        text +=
            QLatin1Char(' ') + TFStatistik::tr("Gleitender Durchschnitt anfangs %1, zuletzt %2.")
                                   .arg(Decimal(moving.front()), Decimal(moving.back()));
    return text;
}

} // namespace

// Builds the widgets and wires the signals; the figures come later through Reload or SetGames.
TFStatistik::TFStatistik(History* history, StatisticsHooks hooks, QWidget* parent)
    : QDialog(parent), history(history), hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("FStatistik"));
    setWindowTitle(tr("Statistik"));
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    auto* periodLabel = new QLabel(tr("&Zeitraum:"), this);
    c_zeitraum = new QComboBox(this);
    c_zeitraum->setObjectName(QStringLiteral("c_zeitraum"));
    // Each item stores its Period as an int, so Chosen reads the period from the item's data, not
    // from its position.
    const std::pair<QString, Period> periods[] = {
        {tr("Alle Spiele"), Period::All},
        {tr("Heute"), Period::Today},
        {tr("Diese Woche"), Period::ThisWeek},
        {tr("Dieser Monat"), Period::ThisMonth},
        {tr("Die letzten 30 Tage"), Period::Last30Days},
        {tr("Die letzten 100 Spiele"), Period::Last100Games}};
    for (const auto& [text, period] : periods)
        c_zeitraum->addItem(text, static_cast<int>(period));
    periodLabel->setBuddy(c_zeitraum);
    // The current period is part of the accessible name; ShowSelection renews it on every change.
    c_zeitraum->setAccessibleName(tr("Zeitraum: %1").arg(c_zeitraum->currentText()));
    c_schummelspiele = new QCheckBox(tr("&Schummelspiele statt der normalen zeigen"), this);
    c_schummelspiele->setObjectName(QStringLiteral("c_schummelspiele"));
    filters->addWidget(periodLabel);
    filters->addWidget(c_zeitraum);
    filters->addSpacing(16);
    filters->addWidget(c_schummelspiele);
    filters->addStretch();
    layout->addLayout(filters);

    l_leer = new QLabel(this);
    l_leer->setObjectName(QStringLiteral("l_leer"));
    l_leer->setWordWrap(true);
    layout->addWidget(l_leer);

    p_seiten = new QTabWidget(this);
    p_seiten->setObjectName(QStringLiteral("p_seiten"));
    layout->addWidget(p_seiten, 1);

    // Overview: the figures beside the totals over time.
    auto* overview = new QWidget(p_seiten);
    auto* overviewLayout = new QHBoxLayout(overview);
    t_kennzahlen = FigureTable(overview, "t_kennzahlen", {tr("Kennzahl"), tr("Wert")});
    t_kennzahlen->setAccessibleName(tr("Kennzahlen"));
    overviewLayout->addWidget(t_kennzahlen, 2);
    auto* chartColumn = new QVBoxLayout;
    auto* totalsTitle = new QLabel(
        tr("Gesamtpunkte Spiel für Spiel (Punkte) und gleitender Durchschnitt über %1 Spiele "
           "(rote Linie):")
            .arg(MovingWindow),
        overview);
    totalsTitle->setWordWrap(true);
    w_punkteverlauf = new SeriesChart(overview);
    w_punkteverlauf->setObjectName(QStringLiteral("w_punkteverlauf"));
    w_punkteverlauf->setAccessibleName(tr("Verlauf der Gesamtpunkte"));
    chartColumn->addWidget(totalsTitle);
    chartColumn->addWidget(w_punkteverlauf, 1);
    overviewLayout->addLayout(chartColumn, 3);
    p_seiten->addTab(overview, tr("Ü&berblick"));

    // Distribution: the histogram with its counts as a table.
    auto* distribution = new QWidget(p_seiten);
    auto* distributionLayout = new QHBoxLayout(distribution);
    w_verteilung = new HistogramChart(distribution);
    w_verteilung->setObjectName(QStringLiteral("w_verteilung"));
    w_verteilung->setAccessibleName(tr("Verteilung der Gesamtpunkte"));
    t_verteilung = FigureTable(distribution, "t_verteilung", {tr("Gesamtpunkte"), tr("Spiele")});
    t_verteilung->setAccessibleName(tr("Spiele je Punktebereich"));
    distributionLayout->addWidget(w_verteilung, 3);
    distributionLayout->addWidget(t_verteilung, 2);
    p_seiten->addTab(distribution, tr("&Verteilung"));

    t_kategorien = FigureTable(
        p_seiten, "t_kategorien",
        {tr("Kategorie"), tr("Punkte im Schnitt"), tr("Mit 0 gestrichen"), tr("Gestrichen in %")});
    t_kategorien->setAccessibleName(tr("Kategorien"));
    p_seiten->addTab(t_kategorien, tr("&Kategorien"));

    // Skill and luck against perfect play.
    auto* skill = new QWidget(p_seiten);
    auto* skillLayout = new QHBoxLayout(skill);
    t_geschick = FigureTable(skill, "t_geschick", {tr("Kennzahl"), tr("Wert")});
    t_geschick->setAccessibleName(tr("Geschick und Glück"));
    auto* skillColumn = new QVBoxLayout;
    auto* lossTitle =
        new QLabel(tr("Verschenkte Punkte gegenüber bestem Spiel, Spiel für Spiel, und gleitender "
                      "Durchschnitt über %1 Spiele (rote Linie); weniger ist besser:")
                       .arg(MovingWindow),
                   skill);
    lossTitle->setWordWrap(true);
    w_verschenkt = new SeriesChart(skill);
    w_verschenkt->setObjectName(QStringLiteral("w_verschenkt"));
    w_verschenkt->setAccessibleName(tr("Verlauf der verschenkten Punkte"));
    skillColumn->addWidget(lossTitle);
    skillColumn->addWidget(w_verschenkt, 1);
    skillLayout->addWidget(t_geschick, 2);
    skillLayout->addLayout(skillColumn, 3);
    p_seiten->addTab(skill, tr("&Geschick und Glück"));

    // Every game, sortable by each column; Enter or a double click opens one.
    auto* list = new QWidget(p_seiten);
    auto* listLayout = new QVBoxLayout(list);
    games_model = new GameListModel(list);
    t_spiele = new QTableView(list);
    t_spiele->setObjectName(QStringLiteral("t_spiele"));
    t_spiele->setAccessibleName(tr("Liste der Spiele"));
    t_spiele->setModel(games_model);
    t_spiele->setSortingEnabled(true);
    // The list opens newest first, although the rows arrive oldest first.
    t_spiele->sortByColumn(GameListModel::DateColumn, Qt::DescendingOrder);
    t_spiele->setSelectionBehavior(QAbstractItemView::SelectRows);
    t_spiele->setSelectionMode(QAbstractItemView::SingleSelection);
    ReadFromFirstRow(t_spiele);
    t_spiele->verticalHeader()->setVisible(false);
    t_spiele->verticalHeader()->setDefaultSectionSize(t_spiele->fontMetrics().height() + 6);
    t_spiele->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listLayout->addWidget(t_spiele, 1);
    auto* listButtons = new QHBoxLayout;
    b_analyse = new QPushButton(tr("&Analyse des Spiels zeigen"), list);
    b_analyse->setObjectName(QStringLiteral("b_analyse"));
    b_export = new QPushButton(tr("Als &CSV-Datei exportieren …"), list);
    b_export->setObjectName(QStringLiteral("b_export"));
    listButtons->addWidget(b_analyse);
    listButtons->addStretch();
    listButtons->addWidget(b_export);
    listLayout->addLayout(listButtons);
    p_seiten->addTab(list, tr("S&piele"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("b_schliessen"));
    buttons->button(QDialogButtonBox::Close)->setText(tr("Schl&ießen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Either filter change goes through ShowSelection, so the new result is announced.
    connect(c_zeitraum, &QComboBox::currentIndexChanged, this, &TFStatistik::ShowSelection);
    connect(c_schummelspiele, &QCheckBox::toggled, this, &TFStatistik::ShowSelection);
    connect(b_analyse, &QPushButton::clicked, this, &TFStatistik::OpenSelectedGame);
    connect(t_spiele, &QTableView::activated, this, &TFStatistik::OpenSelectedGame);
    // Enter on a game opens it once: the list takes the key, so that it does
    // not go on to the window's default button as well.
    t_spiele->installEventFilter(this);
    connect(b_export, &QPushButton::clicked, this, &TFStatistik::ExportCsv);
    // A change in History reloads without setting announceNext, so no announcement is made.
    if (history) connect(history, &History::changed, this, &TFStatistik::Reload);
    resize(860, 560);
}

TFStatistik::~TFStatistik() = default;

// Takes Return and Enter on the game list and stops them, so they open the game and do not also
// reach the dialog.
bool TFStatistik::eventFilter(QObject* watched, QEvent* event) {
    if (watched == t_spiele && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenSelectedGame();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The games are summed up away from the window's thread: the window opens at
// once and fills when the figures are there.
void TFStatistik::Reload() {
    // Games given by SetGames are gathered on this thread, without a ticket.
    if (given) {
        Show(Gather(*given, Chosen()));
        return;
    }
    if (!history) return;
    // Each read gets a new ticket. An answer whose ticket is no longer the newest is dropped, so a
    // slow, older read cannot overwrite a newer choice.
    const quint64 ticket = ++reads;
    // The reading notice appears only before the first result; later reloads keep the shown
    // figures until the new ones arrive.
    if (!loaded) {
        l_leer->setText(tr("Die Spiele werden gelesen …"));
        l_leer->setVisible(true);
    }
    // Refreshed before Chosen, so Today, ThisWeek and the other periods count from the time of
    // this read.
    now = QDateTime::currentSecsSinceEpoch();
    history->ReadStatistics(this, Chosen(), [this, ticket](StatisticsRead read) {
        if (ticket != reads) return;
        shownRead = ticket;
        Show(std::move(read));
    });
}

// From here on Reload uses these games and this now instead of History.
void TFStatistik::SetGames(std::vector<StoredGame> newGames, std::int64_t newNow) {
    given = std::move(newGames);
    now = newNow;
    Reload();
}

// Uses the stored now, not the clock, so one read's periods all start from the same moment.
Choice TFStatistik::Chosen() const {
    const auto period = static_cast<Period>(c_zeitraum->currentData().toInt());
    return ChoiceFor(period, c_schummelspiele->isChecked(), now);
}

// Marks the coming result for announcement; Show clears the mark.
void TFStatistik::ShowSelection() {
    c_zeitraum->setAccessibleName(tr("Zeitraum: %1").arg(c_zeitraum->currentText()));
    announceNext = true;
    Reload();
}

// figures is stored before the Show* helpers run, because they read it rather than the argument.
void TFStatistik::Show(StatisticsRead read) {
    loaded = true;
    figures = read.figures;
    const bool cheat = c_schummelspiele->isChecked();
    // The notice is shown when the file could not be read or no game of the choice is finished,
    // but the tabs are filled either way.
    l_leer->setVisible(!read.readable || figures.finished == 0);
    if (!read.readable)
        l_leer->setText(tr("Die Spielchronik kann nicht gelesen werden: %1").arg(read.error));
    else
        l_leer->setText(cheat ? tr("In diesem Zeitraum wurde kein Spiel im Schummelmodus beendet.")
                              : tr("In diesem Zeitraum wurde noch kein Spiel beendet. Jedes Spiel, "
                                   "das Du zu Ende spielst oder abbrichst, erscheint hier."));
    ShowOverview(read.rows);
    ShowDistribution(read.bins);
    ShowCategories();
    ShowSkill(read.rows);
    // Enabled only when there are rows to choose from.
    b_analyse->setEnabled(!read.rows.empty());
    // The rows are moved into the model last, after every helper has used them.
    games_model->SetGames(std::move(read.rows));
    if (announceNext && hooks.announce) {
        const QString kind = cheat ? tr("Schummelspiele") : QString();
        // Announces the notice text, or otherwise the period, the kind, the number of games and
        // the average.
        hooks.announce(!read.readable || figures.finished == 0
                           ? l_leer->text()
                           : tr("%1%2: %3, Durchschnitt %4")
                                 .arg(c_zeitraum->currentText(),
                                      kind.isEmpty() ? QString() : QStringLiteral(", ") + kind,
                                      figures.finished == 1
                                          ? tr("1 Spiel")
                                          : tr("%1 Spiele").arg(WholeText(figures.finished)),
                                      Decimal(figures.average)));
    }
    // Cleared even without an announce hook, so a later reload caused by History stays silent.
    announceNext = false;
}

// Only finished games enter the chart, in row order, with their times beside their totals.
void TFStatistik::ShowOverview(const std::vector<GameRow>& rows) {
    const Figures& f = figures;
    std::vector<double> values;
    std::vector<std::int64_t> times;
    values.reserve(static_cast<std::size_t>(f.finished));
    times.reserve(static_cast<std::size_t>(f.finished));
    for (const GameRow& row : rows)
        if (row.finished) {
            values.push_back(row.total);
            times.push_back(row.playedAt);
        }
    std::vector<double> moving = MovingAverage(values, MovingWindow);
    // Without finished games the average-based figures show a dash.
    const bool any = f.finished > 0;
    const QString none = QStringLiteral("–");
    const auto games = [](int count) {
        return count == 1 ? tr("1 Spiel") : tr("%1 Spiele").arg(WholeText(count));
    };
    SetRows(
        t_kennzahlen,
        {{tr("Beendete Spiele"), WholeText(f.finished)},
         {tr("Abgebrochene Spiele"), WholeText(f.unfinished)},
         {tr("Durchschnitt"), any ? Decimal(f.average) : none},
         {tr("Median"), any ? Decimal(f.median) : none},
         {tr("Bestes Spiel"),
          any && f.bestPlayedAt ? tr("%1 am %2").arg(WholeText(f.best), PlayedDay(*f.bestPlayedAt))
                                : none},
         {tr("Schlechtestes Spiel"), any ? WholeText(f.worst) : none},
         {tr("Standardabweichung"), any ? Decimal(f.deviation) : none},
         {tr("Bonus erreicht"),
          any ? tr("%1 mal (%2 %)").arg(WholeText(f.bonusReached)).arg(Decimal(f.bonusRate * 100))
              : none},
         {tr("Gewürfelte Quintras"), WholeText(f.quintrasRolled)},
         {tr("Längste Serie über dem Durchschnitt"), games(f.longestRunAboveAverage)},
         {tr("Aktuelle Serie über dem Durchschnitt"), games(f.currentRunAboveAverage)},
         {tr("Gleitender Durchschnitt zuletzt"), moving.empty() ? none : Decimal(moving.back())}});
    // The trend sentence goes into the accessible name, so a screen reader hears the chart's
    // content.
    w_punkteverlauf->setAccessibleName(
        tr("Verlauf der Gesamtpunkte: %1").arg(TrendText(values, moving, times)));
    w_punkteverlauf->SetSeries(std::move(values), std::move(moving), std::nullopt, {},
                               std::move(times));
}

// Expects bins with the empty bands already filled in. Each label runs from the band's start to
// start + width − 1, for example 240 to 249.
void TFStatistik::ShowDistribution(const std::vector<Bin>& bins) {
    std::vector<int> from;
    std::vector<int> counts;
    std::vector<std::pair<QString, QString>> rows;
    for (const Bin& bin : bins) {
        from.push_back(bin.from);
        counts.push_back(bin.count);
        rows.emplace_back(
            tr("%1 bis %2").arg(WholeText(bin.from), WholeText(bin.from + HistogramWidth - 1)),
            WholeText(bin.count));
    }
    SetRows(t_verteilung, rows);
    w_verteilung->SetBins(std::move(from), HistogramWidth, std::move(counts));
}

void TFStatistik::ShowCategories() {
    const Figures& f = figures;
    // One row per category; CategoryPhrase takes the place, which is the index plus one.
    t_kategorien->setRowCount(CategoryCount);
    for (int i = 0; i < CategoryCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool any = f.finished > 0;
        t_kategorien->setItem(i, 0, Cell(Translated(CategoryPhrase(i + 1))));
        t_kategorien->setItem(
            i, 1, Cell(any ? Decimal(f.categoryAverage[at]) : QStringLiteral("–"), true));
        t_kategorien->setItem(i, 2, Cell(WholeText(f.categoryZero[at]), true));
        t_kategorien->setItem(
            i, 3,
            Cell(any ? Decimal(100.0 * f.categoryZero[at] / f.finished) : QStringLiteral("–"),
                 true));
    }
    t_kategorien->resizeColumnsToContents();
}

// Every figure of skill and luck is of the judged games alone, so that the
// lines add up as each game's analysis does: best play − given away + luck =
// your result, each game with the point values it was played with.
void TFStatistik::ShowSkill(const std::vector<GameRow>& games) {
    // Only judged games enter the loss chart, in row order, with their losses converted from
    // hundredths to points.
    const Figures& f = figures;
    std::vector<double> losses;
    std::vector<std::int64_t> times;
    for (const GameRow& row : games)
        if (row.Judged()) {
            losses.push_back(static_cast<double>(*row.lossCents) / 100);
            times.push_back(row.playedAt);
        }
    std::vector<double> moving = MovingAverage(losses, MovingWindow);
    const QString none = QStringLiteral("–");
    // Finished games not yet judged by the solver.
    const int waiting = f.finished - f.judged;
    // In hundredths, as shown, so that the shown lines add up to the shown sum.
    const std::int64_t yours = Cents(f.judgedAverage);
    const std::int64_t loss = Cents(f.averageLoss);
    const std::int64_t luck = Cents(f.averageLuck);
    std::vector<std::pair<QString, QString>> rows = {
        {tr("Bewertete Spiele"), WholeText(f.judged)},
        {tr("Noch nicht bewertet"), WholeText(waiting)},
        {tr("Im Schnitt bei bestem Spiel"), f.judged ? CentsText(yours + loss - luck) : none},
        {tr("Verschenkte Punkte im Schnitt"), f.judged ? CentsText(loss) : none},
        {tr("Glück der Würfel im Schnitt"), f.judged ? SignedCents(luck) : none},
        {tr("Dein Durchschnitt"), f.judged ? CentsText(yours) : none},
        {tr("Verschenkt zuletzt (gleitender Durchschnitt)"),
         moving.empty() ? none : Decimal(moving.back())}};
    // Shown only when at least one game was judged.
    if (f.bestPlayed)
        rows.emplace_back(tr("Am besten gespielt"), tr("%1: %2 Punkte, %3 verschenkt")
                                                        .arg(PlayedText(f.bestPlayed->playedAt),
                                                             WholeText(f.bestPlayed->total),
                                                             CentsText(*f.bestPlayed->lossCents)));
    SetRows(t_geschick, rows);
    w_verschenkt->setAccessibleName(
        tr("Verlauf der verschenkten Punkte: %1").arg(TrendText(losses, moving, times)));
    w_verschenkt->SetSeries(std::move(losses), std::move(moving), std::nullopt, {},
                            std::move(times));
}

// Reads the current row's game from the model. It does nothing without a valid selection or an
// analysis hook.
void TFStatistik::OpenSelectedGame() {
    const QModelIndex current = t_spiele->currentIndex();
    if (!current.isValid() || !hooks.showAnalysis) return;
    const GameRow& game = games_model->Game(current.row());
    // The reader is opened on first use and kept for later calls.
    if (!reader && history) reader = history->OpenReader();
    std::optional<GameRecord> record;
    if (reader) record = reader->Record(game.id);
    // A record that cannot be read, or that has no decisions, is reported instead of being opened.
    if (!record || record->decisions.empty()) {
        ShowMessage(tr("Die Züge dieses Spiels sind nicht lesbar."));
        return;
    }
    hooks.showAnalysis(*record, CardAfter(*record));
}

// Exports every game, the given ones or the reader's, whatever period and kind are chosen.
void TFStatistik::ExportCsv() {
    const QString file = QFileDialog::getSaveFileName(this, tr("Spiele exportieren"),
                                                      QStringLiteral("quintra-spiele.csv"),
                                                      tr("CSV-Dateien (*.csv)"));
    if (file.isEmpty()) return;
    std::vector<StoredGame> all;
    if (given) {
        all = *given;
    } else {
        if (!reader && history) reader = history->OpenReader();
        if (reader) all = reader->Games();
    }
    QString error;
    // The CSV is written through WriteCsv; a failure shows the file name with the error text.
    if (!WriteCsv(file, CsvOf(all), error))
        ShowMessage(tr("%1 kann nicht geschrieben werden: %2").arg(file, error));
}
