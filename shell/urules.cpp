/*
 * Builds the rules dialog: one ParagraphText showing HTML that RulesText composes, plus a Close
 * button. RulesText takes each fixed score and the bonus from the given PointValues. It takes the
 * round count and bonus threshold from the scoring constants, so the text follows the values the
 * game is played with. Category names come through Name from the translated category phrases.
 * RulesText is static and uses no dialog state; the constructor only displays its result.
 */
#include "urules.h"

#include "platform/dialogs.h"
#include "rules/categorynames.h"
#include "shell/paragraphtext.h"
#include "translations/translatedphrase.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The category's translated name, looked up from the phrase for its place on the card.
QString Name(int place) {
    return Translated(CategoryPhrase(place));
}

} // namespace

TFRules::TFRules(const PointValues& points, QWidget* parent) : QDialog(parent) {
    auto* text = new ParagraphText(this);
    setObjectName(QStringLiteral("FRules"));
    setWindowTitle(tr("Spielregeln"));
    text->setObjectName(QStringLiteral("t_regeln"));
    text->setAccessibleName(tr("Spielregeln"));
    // Links are not followed when clicked, so the shown rules are never replaced by another page.
    text->setOpenLinks(false);
    // Readable and selectable with the keyboard too: the caret lets a screen
    // reader follow paragraph by paragraph.
    text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // The HTML is set once, from the values passed at construction; an open dialog does not follow
    // later changes to them.
    text->setHtml(RulesText(points));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("b_schliessen"));
    close->setText(tr("&Schließen"));
    // The Close button has the reject role, so it closes the box through reject, the same way
    // Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(520, 560);
    FitTitle(this);
    // Focus starts in the text rather than on the button, so the keyboard and a screen reader
    // begin at the rules.
    text->setFocus();
}

QString TFRules::RulesText(const PointValues& points) {
    // A category and what it counts in one paragraph: in two table columns a
    // screen reader read all the categories first, and what they count after.
    const auto row = [](const QString& category, const QString& counts) {
        return QStringLiteral("<p style=\"margin-left:16px; text-indent:-16px\"><b>%1</b> – "
                              "%2</p>")
            .arg(category, counts);
    };
    // One phrase is shared by the rows that score the sum of all dice: Paar, both Pasch rows and
    // Chance.
    const QString sum = tr("die Summe aller Augen");
    QString html;
    html += QStringLiteral("<h2>%1</h2>").arg(tr("Spielregeln"));
    // The round count is filled in after tr, so a translation keeps %1 and still gets
    // CategoryCount, 14.
    html += QStringLiteral("<p>%1</p>")
                .arg(tr("Ein Spiel hat %1 Runden. In jeder Runde würfelst Du mit „Start“ bis zu "
                        "dreimal mit fünf Würfeln. Zwischen den Würfen kannst Du Würfel halten: "
                        "ein gehaltener Würfel ist oben rot markiert und behält beim nächsten Wurf "
                        "seine Augen. Dann trägst Du den Wurf in ein freies Feld des Spielzettels "
                        "ein; jedes Feld wird genau einmal belegt. Passt der Wurf nicht zum Feld, "
                        "zählt er dort 0 Punkte. Ziel ist eine möglichst hohe Gesamtpunktzahl.")
                         .arg(CategoryCount));
    html += QStringLiteral("<h3>%1</h3>").arg(tr("Teil 1"));
    // Part 1 is a single row covering all six number categories, written out rather than built
    // from the category phrases.
    html += row(tr("1 er bis 6 er"), tr("die Augen aller Würfel mit dieser Zahl, zum Beispiel "
                                        "drei Vieren im Feld „4 er“: 12 Punkte"));
    // Chained arg calls fill %1 and then %2. With the default values this says the bonus is 25
    // points once part 1 has at least 63.
    html += row(tr("Bonus"), tr("%1 Punkte, sobald Teil 1 mindestens %2 Punkte hat")
                                 .arg(points.bonus)
                                 .arg(BonusThreshold));
    html += QStringLiteral("<h3>%1</h3>").arg(tr("Teil 2"));
    html += row(Name(Paar), tr("höchstens drei verschiedene Augenzahlen: %1; das gilt auch "
                               "für einen Drilling mit zwei anderen Würfeln")
                                .arg(sum));
    html += row(Name(DreierPasch), tr("mindestens drei gleiche Würfel: %1").arg(sum));
    html += row(Name(ViererPasch), tr("mindestens vier gleiche Würfel: %1").arg(sum));
    // The fixed-score rows take their numbers from points, so a game played with a full house of
    // 40 shows 40 here.
    html += row(Name(Fullhouse), tr("drei gleiche und zwei gleiche Würfel, oder fünf gleiche: "
                                    "%1 Punkte")
                                     .arg(points.fullHouse));
    html += row(Name(KlStr), tr("vier Augenzahlen in Folge (1 bis 4, 2 bis 5 oder 3 bis "
                                "6): %1 Punkte")
                                 .arg(points.smallStraight));
    html += row(Name(GrStr), tr("fünf Augenzahlen in Folge (1 bis 5 oder 2 bis 6): %1 Punkte")
                                 .arg(points.largeStraight));
    html += row(Name(Quintra), tr("fünf gleiche Würfel: %1 Punkte").arg(points.quintra));
    html += row(Name(Chance), tr("jeder Wurf: %1").arg(sum));
    // The sections from here on are fixed texts under a heading each; only the rows above depend
    // on points.
    html +=
        QStringLiteral("<h3>%1</h3><p>%2</p>")
            .arg(tr("Tipps"),
                 tr("Sammy kommentiert jeden Wurf. Sind die Tipps eingeschaltet, werden rot "
                    "markiert: das Feld der häufigsten Augenzahl, bei drei oder vier gleichen "
                    "die Pasch-Felder und „2 Paar“, Fullhouse, die Straßen und Quintra. Ist ein "
                    "solches Feld schon belegt, wird stattdessen die Chance markiert."));
    html +=
        QStringLiteral("<h3>%1</h3><p>%2</p>")
            .arg(tr("Schummelmodus"),
                 tr("Mit dem Passwort im Menü Optionen eingeschaltet, erlaubt er beliebig viele "
                    "Würfe in einer Runde. Ein Spiel im Schummelmodus kommt nicht in die "
                    "Bestenliste. Jedes neue Spiel schaltet ihn aus."));
    html += QStringLiteral("<h3>%1</h3><p>%2</p>")
                .arg(tr("Bestenliste"),
                     tr("Die zehn besten Ergebnisse mit Namen, Punkten und Datum. Reicht Deine "
                        "Gesamtpunktzahl für die ersten zehn, gibst Du Deinen Namen ein "
                        "(höchstens 20 Zeichen)."));
    // Three separately translated pieces are joined by literal </p><p>. Each piece becomes its own
    // paragraph, and so its own line for a reader, inside the single %2.
    html +=
        QStringLiteral("<h3>%1</h3><p>%2</p>")
            .arg(tr("Tastatur"),
                 tr("Die Taste 0 (auch auf dem Ziffernblock) würfelt, wo der Fokus im Fenster "
                    "auch steht, ebenso Alt+S. Die Tasten 1 bis 5 halten die Würfel 1 bis 5 "
                    "oder lassen sie los. Die Buchstaben A bis N tragen den Wurf in die "
                    "Felder des Spielzettels ein, in seiner Reihenfolge: A in „1 er“, B in "
                    "„2 er“ und so fort bis F in „6 er“, G in „2 Paar“, H in „3 er Pasch“, "
                    "I in „4 er Pasch“, J in „Fullhouse“, K in „Kleine Straße“, L in „Große "
                    "Straße“, M in „Quintra“ und N in „Chance“; mit der Umschalttaste führt "
                    "der Buchstabe nur zum Feld.") +
                     QStringLiteral("</p><p>") +
                     tr("Tab führt von „Start“ über die fünf Würfel und den Spielzettel zu den "
                        "Knöpfen. Leertaste oder Eingabetaste halten einen Würfel oder lassen "
                        "ihn los und tragen den Wurf in ein Feld ein; die Eingabetaste des "
                        "Ziffernblocks tut es nicht. Auf den Würfeln führen die Pfeiltasten "
                        "links und rechts zum Nachbarn. Im Spielzettel führen die Pfeiltasten "
                        "hinauf und hinunter durch beide Teile, links und rechts zur selben "
                        "Zeile des anderen Teils, Pos1 und Ende zum ersten und letzten Feld, "
                        "Bild auf und Bild ab zum nächsten freien Feld darüber oder darunter.") +
                     QStringLiteral("</p><p>") +
                     tr("F1 öffnet „Über“, F2 beginnt ein neues Spiel, F5 zeigt den "
                        "Profi-Tipp, F6 die Spielanalyse, F7 die Statistik, F10 beendet das "
                        "Programm, F12 legt es in den Infobereich. Escape schließt ein "
                        "Fenster."));
    html += QStringLiteral("<h3>%1</h3><p>%2</p>")
                .arg(tr("Mit einem Screenreader"),
                     tr("Nach jedem Wurf hörst Du die Augen der fünf Würfel, die Felder, in die "
                        "der Wurf passt (sie sind auf dem Bildschirm rot markiert), und den "
                        "Versuch; Sammys Rat nennt den Würfel, den Du halten sollst. Die Taste W "
                        "wiederholt das zuletzt Gesagte vollständig, mit den gehaltenen Würfeln "
                        "und Sammys Spruch. Ein Feld sagt seinen Buchstaben und, solange es frei "
                        "ist, was der Wurf dort jetzt brächte. Eine Taste, die gerade nichts tun "
                        "kann, sagt warum, etwa „Erst würfeln.“ Eintragen lässt sich nicht "
                        "rückgängig machen: darum trägt die Eingabetaste des Ziffernblocks, mit "
                        "der der Screenreader sagt, wo Du bist, nie etwas ein."));
    // Returned as it is for setHtml.
    return html;
}
