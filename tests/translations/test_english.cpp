#include "analysis/gamerecord.h"
#include "analysis/uprofitipp.h"
#include "analysis/uspielanalyse.h"
#include "components/ShellNotifyIcon.h"
#include "history/ustatistik.h"
#include "mainwindowfixture.h"
#include "platform/desktop.h"
#include "platform/language.h"
#include "randomgames.h"
#include "records/uSetup.h"
#include "records/uhigh.h"
#include "shell/trayhiding.h"
#include "shell/uabout.h"
#include "shell/urules.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <memory>

#ifndef QUINTRA_TRANSLATION
#error "QUINTRA_TRANSLATION must name the English translation file"
#endif

namespace {

// ---------------------------------------------------------------- choosing

TEST(LanguageChoice, GermanForGermanAndNoLanguageEnglishForEveryOther) {
    struct Case {
        QStringList uiLanguages; // as the toolkit reads them from the environment
        TLanguage expected;
    };
    const std::vector<Case> cases = {
        {{"C"}, TLanguage::German}, // LANG unset, C, C.UTF-8 or POSIX
        {{}, TLanguage::German},
        {{"de-DE", "de-Latn-DE", "de"}, TLanguage::German},
        {{"de-AT", "de-Latn-AT"}, TLanguage::German},
        {{"de-CH", "de-Latn-CH"}, TLanguage::German},
        {{"en-US", "en-Latn-US", "en"}, TLanguage::English},
        {{"en-GB", "en-Latn-GB"}, TLanguage::English},
        {{"fr-FR", "fr-Latn-FR", "fr"}, TLanguage::English},
        {{"ja-JP"}, TLanguage::English},
        // LANGUAGE lists preferences: the first the game speaks wins.
        {{"fr", "fr-Latn-FR", "de", "de-Latn-DE"}, TLanguage::German},
        {{"fr", "en", "de"}, TLanguage::English},
        {{"de", "en-US"}, TLanguage::German},
        // A tag no language has ("xx", "zz") is passed over, not taken for C.
        // (the toolkit lists "C" after such a tag: LANGUAGE=fr:xx:en, zz:en)
        {{"fr", "fr-Latn-FR", "fr-FR", "xx", "C", "en", "en-Latn-US"}, TLanguage::English},
        {{"zz", "C", "en", "en-Latn-US", "en-US"}, TLanguage::English},
        {{"zz", "C", "de"}, TLanguage::German},
        {{"C.UTF-8"}, TLanguage::German},
        {{"POSIX"}, TLanguage::German},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLanguage(c.uiLanguages), c.expected)
            << c.uiLanguages.join(u',').toStdString();
}

// ---------------------------------------------------------------- the windows

// What a player reads on a widget: its own texts and those of its actions.
QStringList TextsOf(QWidget* widget) {
    QStringList texts = {widget->windowTitle(), widget->toolTip(), widget->statusTip(),
                         widget->accessibleName(), widget->accessibleDescription()};
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << box->title();
    if (auto* menu = qobject_cast<QMenu*>(widget)) texts << menu->title();
    if (auto* field = qobject_cast<QLineEdit*>(widget)) texts << field->placeholderText();
    if (auto* page = qobject_cast<QTextEdit*>(widget))
        texts << page->toPlainText().split(QRegularExpression(QStringLiteral("[\n\t]")));
    if (auto* table = qobject_cast<QTableWidget*>(widget))
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QTableWidgetItem* cell = table->item(row, column)) texts << cell->text();
    if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model())
        for (int section = 0; section < header->count(); ++section)
            texts << header->model()->headerData(section, header->orientation()).toString();
    if (auto* bar = qobject_cast<QTabBar*>(widget))
        for (int tab = 0; tab < bar->count(); ++tab)
            texts << bar->tabText(tab) << bar->tabToolTip(tab);
    for (QAction* action : widget->actions())
        texts << action->text() << action->toolTip() << action->statusTip();
    texts.removeAll(QString());
    return texts;
}

QString Plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

// The German source texts whose English differs, as patterns that take any
// argument in place of %1 … %9; read from the translation the game carries.
std::vector<QRegularExpression> GermanSources() {
    QFile file(QStringLiteral(QUINTRA_TRANSLATION));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << QUINTRA_TRANSLATION;
    std::vector<QRegularExpression> patterns;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"source") source = Plain(xml.readElementText());
        if (xml.name() != u"translation") continue;
        const QString translation = Plain(xml.readElementText());
        if (source.isEmpty() || translation == source) continue;
        QString pattern = QRegularExpression::escape(source);
        pattern.replace(QRegularExpression(QStringLiteral("%[1-9]")), QStringLiteral(".+"));
        patterns.emplace_back(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
    }
    return patterns;
}

class EnglishWindows : public ::testing::Test {
protected:
    void SetUp() override {
        InstallLanguage(TLanguage::English);
        CreateForms();
        ASSERT_NE(Fmain, nullptr);
    }
    void TearDown() override {
        statistics.reset();
        hint.reset();
        analysis.reset();
        rules.reset();
        DestroyForms();
        InstallLanguage(TLanguage::German);
    }

    // Every window of the game, each shown as a player meets it.
    std::vector<QWidget*> ShowAll() {
        Fmain->show();
        // A roll gives the roll counter, Sammy and the tips their words.
        {
            ScriptedDraws draws;
            if (GameSettings.SoundOn && GameSettings.DiceSound) draws.Add({0});
            draws.Add({2, 0, 1, 3, 4, 5, 2}); // Sammy, dice 1 2 4 5 6, advice on the third
            Click(Fmain->findChild<QPushButton*>(QStringLiteral("b_start")));
        }
        FAbout->show();
        FHigh->show();
        FSetup->FillSetupControls();
        FSetup->show();
        hint = std::make_unique<TFProfiTipp>(Fmain);
        hint->show();
        analysis = std::make_unique<TFSpielanalyse>(Fmain);
        analysis->ShowReview(GameReview{});
        analysis->show();
        rules = std::make_unique<TFRules>(PointValues{}, Fmain);
        rules->show();
        // Games of every kind, so that every figure and list column has its text.
        statistics = std::make_unique<TFStatistik>(nullptr, StatisticsHooks{}, Fmain);
        std::mt19937 random(7);
        std::vector<StoredGame> games;
        for (int i = 0; i < 40; ++i) {
            const GameRecord record = RandomGame(random);
            StoredGame game = Summarise(record, CardAfter(record), i % 9 == 4, i % 6 != 5,
                                        1'700'000'000 + i * 86400);
            game.lossCents = 1234 + i;
            game.luckCents = -567 + 50 * i;
            games.push_back(game);
        }
        statistics->SetGames(std::move(games), 1'700'000'000 + 41 * 86400);
        statistics->show();
        return {Fmain,      FAbout,         FHigh,       FSetup,
                hint.get(), analysis.get(), rules.get(), statistics.get()};
    }

    std::unique_ptr<TFProfiTipp> hint;
    std::unique_ptr<TFSpielanalyse> analysis;
    std::unique_ptr<TFRules> rules;
    std::unique_ptr<TFStatistik> statistics;
};

TEST_F(EnglishWindows, NoGermanSourceTextIsLeft) {
    const auto german = GermanSources();
    ASSERT_GT(german.size(), 100u);
    // Umlauts, ß and the German opening quote give away a text that never
    // reached the translation at all.
    const QRegularExpression germanLetters(QStringLiteral("[äöüÄÖÜß„]"));
    QStringList left;
    for (QWidget* window : ShowAll()) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* widget : widgets)
            for (const QString& text : TextsOf(widget)) {
                const QString plain = Plain(text);
                const bool isGerman =
                    plain.contains(germanLetters) ||
                    std::any_of(german.begin(), german.end(), [&](const QRegularExpression& p) {
                        return p.match(plain).hasMatch();
                    });
                if (isGerman)
                    left << QStringLiteral("%1/%2: %3")
                                .arg(window->objectName(), widget->objectName(), text);
            }
    }
    left << QStringList{Fmain->findChild<TShellNotifyIcon*>()->Tip()}.filter(germanLetters);
    EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
}

TEST_F(EnglishWindows, TheMainWindowSpeaksEnglish) {
    // The counter names the roll at hand out of the turn's three, before the
    // turn's first roll as after it.
    EXPECT_EQ(Fmain->findChild<QLabel*>(QStringLiteral("Versuch1"))->text(),
              QStringLiteral("Roll 1 of 3"));
    ShowAll();
    const auto* help = Fmain->findChild<QMenu*>(QStringLiteral("m_Hilfe"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), QStringLiteral("&Help"));
    EXPECT_EQ(Fmain->findChild<QLabel*>(QStringLiteral("l_3pasch"))->text(),
              QStringLiteral("Three of a Kind"));
    EXPECT_EQ(Fmain->findChild<QLabel*>(QStringLiteral("Versuch1"))->text(),
              QStringLiteral("Roll 1 of 3"));
    // Sammy's remark was scripted: advice on the third die, a single four.
    EXPECT_EQ(Fmain->findChild<QLabel*>(QStringLiteral("SamTalk"))->text(),
              QStringLiteral("If you ask me, you should click the Four!"));
    EXPECT_EQ(Fmain->windowTitle(), QStringLiteral("Quintra - by Helvox"));
}

// The texts of the shell and the analysis that no window of ShowAll holds:
// the cheat password box, the command that hides the window to the
// notification area and brings it back, and the wait for the Profi-Tipp.
TEST_F(EnglishWindows, TheCheatBoxTheTrayCommandAndTheHintsWaitSpeakEnglish) {
    QStringList box;
    {
        ModalAnswers answers;
        answers.Then([&box](QWidget* shown) {
            auto* input = qobject_cast<QInputDialog*>(shown);
            ASSERT_NE(input, nullptr);
            box << input->windowTitle() << input->labelText() << input->okButtonText()
                << input->cancelButtonText();
            input->reject();
        });
        Fmain->findChild<QAction*>(QStringLiteral("m_Schummelmodus"))->trigger();
    }
    EXPECT_EQ(box.join(" | ").toStdString(), "Enter Cheat Password | Password | OK | Cancel");

    QWidget window;
    QMenu popup;
    QAction toggle;
    bool hidden = false;
    TTrayHiding hiding(&window, &popup, &toggle, hidden, [] { return true; });
    SetNotificationAreaSource([] { return true; });
    hiding.HideCommand();
    SetNotificationAreaSource({});
    EXPECT_EQ(toggle.text().toStdString(), "&Restore Program");
    hiding.Show();
    EXPECT_EQ(toggle.text().toStdString(), "&Minimize Program");

    // Points of this test alone: their table is not there yet, so the hint waits.
    GameSettings.Points.largeStraight = 46;
    QStringList progress;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&progress] {
        if (auto* wait = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            progress << wait->windowTitle() << wait->labelText()
                     << wait->findChild<QPushButton*>()->text();
            wait->reject();
        } else if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            progress << other->objectName(); // the hint came without a wait
            other->reject();
        }
    });
    poll.start(5);
    Fmain->findChild<QAction*>(QStringLiteral("m_ProfiTipp"))->trigger();
    poll.stop();
    GameSettings.Points.largeStraight = 45;
    EXPECT_EQ(progress.join(" | ").toStdString(),
              "Pro Tip | The pro is working out the best strategy … | Cancel");
}

// ---------------------------------------------------------------- fitting

// How much room a text needs in its control, in the control's font, and how
// much the control gives it; the classic style's own padding included.
struct Room {
    int needed = 0;
    int given = 0;
};

int LongestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : Plain(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A label grows with its text, so its room ends where the next control to its
// right begins (or its parent's frame), whether that control shows now or not.
int RoomToTheRight(const QWidget* widget) {
    const QRect own = widget->geometry();
    const QWidget* parent = widget->parentWidget();
    int right = parent->contentsRect().right() + 1;
    for (const QObject* object : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (!sibling || sibling == widget || sibling->isWindow()) continue;
        const QRect other = sibling->geometry();
        if (other.left() > own.left() && other.top() < own.bottom() && other.bottom() > own.top())
            right = std::min(right, other.left());
    }
    return right - own.left();
}

std::optional<Room> RoomOf(QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    QStyle* style = widget->style();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return std::nullopt;
        const int frame = label->width() - label->contentsRect().width();
        return Room{LongestLine(metrics, label->text()) + frame,
                    std::min(label->width(), RoomToTheRight(label))};
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        return Room{indicator + LongestLine(metrics, box->text()),
                    std::min(box->width(), RoomToTheRight(box))};
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (button->text().isEmpty()) return std::nullopt;
        const int frame = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return Room{frame + icon + LongestLine(metrics, button->text()), button->width()};
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        if (box->title().isEmpty()) return std::nullopt;
        QFont title = box->font();
        return Room{LongestLine(QFontMetrics(title), box->title()) + 16, box->width()};
    }
    return std::nullopt;
}

// The controls that hold several texts: each tab's title, each column's header.
std::vector<std::pair<QString, Room>> PartsOf(QWidget* widget) {
    std::vector<std::pair<QString, Room>> parts;
    const QString name = widget->objectName().isEmpty() ? widget->parentWidget()->objectName()
                                                        : widget->objectName();
    if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int tab = 0; tab < bar->count(); ++tab) {
            const QRect shown = bar->tabRect(tab).intersected(bar->rect());
            parts.emplace_back(
                QStringLiteral("%1 tab %2").arg(name).arg(tab),
                Room{LongestLine(bar->fontMetrics(), bar->tabText(tab)) + space, shown.width()});
        }
    }
    if (auto* header = qobject_cast<QHeaderView*>(widget);
        header && header->isVisible() && header->orientation() == Qt::Horizontal)
        for (int section = 0; section < header->count(); ++section)
            if (!header->isSectionHidden(section))
                parts.emplace_back(
                    QStringLiteral("%1 column %2").arg(name).arg(section),
                    Room{header->sectionSizeHint(section), header->sectionSize(section)});
    return parts;
}

class TextsFit : public EnglishWindows, public ::testing::WithParamInterface<TLanguage> {
protected:
    void SetUp() override {
        InstallLanguage(GetParam());
        CreateForms();
        ASSERT_NE(Fmain, nullptr);
    }
};

// The game's windows have fixed sizes: every text must fit its control at the
// game's fonts. German, laid out for these sizes, shows that the measure is fair.
TEST_P(TextsFit, EveryTextFitsItsControl) {
    QStringList clipped;
    const auto measure = [&clipped](QWidget* window, QWidget* widget) {
        std::vector<std::pair<QString, Room>> rooms = PartsOf(widget);
        if (const auto room = RoomOf(widget)) rooms.emplace_back(widget->objectName(), *room);
        for (const auto& [name, room] : rooms)
            if (room.needed > room.given)
                clipped << QStringLiteral("%1/%2 needs %3 px, has %4")
                               .arg(window->objectName(), name)
                               .arg(room.needed)
                               .arg(room.given);
    };
    for (QWidget* window : ShowAll()) {
        // These grow with their text.
        if (window == hint.get() || window == analysis.get() || window == rules.get()) continue;
        if (window == statistics.get()) continue; // below, page by page
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Sammy's line runs on beyond his box; a click shows it whole.
            if (widget->objectName() == u"SamTalk") continue;
            if (statistics->isAncestorOf(widget)) continue;
            measure(window, widget);
        }
    }
    // The statistics window at the size it opens with, each of its pages as shown.
    auto* pages = statistics->findChild<QTabWidget*>(QStringLiteral("p_seiten"));
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->count(), 5);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* widget : statistics->findChildren<QWidget*>())
            if (widget->isVisibleTo(statistics.get())) measure(statistics.get(), widget);
    }
    clipped.removeDuplicates();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit,
                         ::testing::Values(TLanguage::German, TLanguage::English),
                         [](const auto& info) {
                             return info.param == TLanguage::German ? "German" : "English";
                         });

} // namespace
