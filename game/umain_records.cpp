// The main window's part in the records: the game end, the commands that open
// the list and the settings, and keeping the records at close.
#include "umain.h"

#include "ui_umain.h"

#include "platform/dialogs.h"
#include "records/gameend.h"
#include "records/sounds.h"
#include "records/uSetup.h"
#include "records/uhigh.h"
#include "records/unituser.h"

#include <QDate>

void TFmain::ConnectRecordsCommands() {
    connect(ui->b_bestenliste, &QPushButton::clicked, this, &TFmain::m_BestenlisteClick);
    connect(ui->m_Bestenliste, &QAction::triggered, this, &TFmain::m_BestenlisteClick);
    connect(ui->m_Einstellungen, &QAction::triggered, this, &TFmain::m_EinstellungenClick);
    connect(ui->m_Spielabbrechen, &QAction::triggered, this, &TFmain::m_SpielabbrechenClick);
}

void TFmain::ApplySammyVisibility() {
    ui->p_Sammy->setVisible(GameSettings.ShowSammy);
    ui->SamTalk->setVisible(GameSettings.ShowSammy);
}

void TFmain::ApplyAcceptedSettings() {
    ApplyTrayIcon();
    ApplySammyVisibility();
    ApplySoundMenu();
    if (!GameSettings.ShowTips) ClearMarks();
    ApplyBonusLabel();
}

void TFmain::ApplyBonusLabel() {
    ui->l_Bonus_Text->setText(tr("(%1 Punkte)").arg(CurrentPoints().bonus));
}

void TFmain::m_BestenlisteClick() {
    if (FHigh) FHigh->exec();
}

void TFmain::m_EinstellungenClick() {
    if (!FSetup) return;
    FSetup->FillSetupControls();
    FSetup->exec();
    RequestSolve(); // new points need a table of their own
}

// A finished game has had its end: it is neither given up nor entered again.
void TFmain::m_SpielabbrechenClick() {
    if (game.IsOver())
        m_NeuesSpielClick();
    else
        EndGame(TEnd::GivenUp);
}

// The one way a game ends, its card full or given up: the history keeps it
// first (as given up while the card has room), then the list has its say. A
// game given up makes room for a new one.
void TFmain::EndGame(TEnd end, const QString& lead) {
    KeepGame();
    ListGame(lead);
    if (end == TEnd::GivenUp) m_NeuesSpielClick();
}

void TFmain::FinishGame() {
    ListGame({});
}

// The game's end, said after `lead` (the entry that filled the card) in one line.
void TFmain::ListGame(const QString& lead) {
    const std::int32_t total = game.Totals().grandTotal;
    const TGameEnd end = ListPlaceFor(CheatMode(), total, HighScores);
    const auto sayEnd = [&](EndKind kind) {
        const QString line = narration->End(kind, total, end.listPlace);
        Say(lead.isEmpty() ? line : lead + QLatin1Char(' ') + line);
    };
    if (end.kind == TGameEnd::TKind::Cheater) {
        sayEnd(EndKind::Cheater);
        ShowMessage(tr("Als Schummler bekommt man keinen Platz in der Bestenliste!"));
        return;
    }
    if (end.kind == TGameEnd::TKind::NoPlace) {
        sayEnd(EndKind::NoPlace);
        ShowMessage(tr("Sorry, Du hast leider keinen Platz in der Bestenliste erreicht!"));
        if (GameSettings.ShowListAfterLoss && FHigh) FHigh->exec();
        return;
    }

    sayEnd(EndKind::Place);
    THighScoreEntry& entry = EnterTotal(HighScores, end.listPlace, total, QDate::currentDate());
    sounds->ListPlace();
    // While the box is open the entry holds the name typed so far, not the
    // former holder's: a close from outside (the session ends) keeps that.
    const auto typed = [&entry](const QString& text) {
        entry.Name = text.isEmpty() ? DefaultName : ListName(StoredName(text));
    };
    entry.Name = ListName(StoredName(
        InputBox(tr("Herzlichen Glückwunsch! - %1. Platz").arg(end.listPlace),
                 tr("Gib Deinen Namen ein:"), ShownName(DefaultName), NameCapacity, typed)));
    // Kept at once; entries of another copy on the same store may join the
    // list and move this one down.
    const THighScoreEntry entered = entry;
    // A close from outside while the box was open (the session ended) has kept
    // the name typed so far already.
    if (isVisible() || WindowHidden) SaveChangedRecords(TChange::NewEntry);
    int place = end.listPlace;
    while (place < HighScoreCount && HighScores[IndexFromOne(place)] != entered)
        ++place;
    if (FHigh) {
        FHigh->Tag = HighScores[IndexFromOne(place)] == entered ? place : 0;
        FHigh->exec();
    }
}

// Never ends the program with the records silently lost, and never keeps the
// player in a window that cannot close: a failed save may be tried again or
// given up.
void TFmain::KeepRecords() {
    for (;;) {
        try {
            SaveSettings();
            return;
        } catch (const EStoreError& error) {
            const QString text = QString::fromStdString(error.what()) +
                                 tr("\n\nOhne Speichern gehen die geänderten "
                                    "Einstellungen und die Bestenliste dieser "
                                    "Sitzung verloren.");
            if (!AskRetryOrGoOn(text, tr("Erneut versuchen"), tr("Ohne Speichern beenden"))) return;
        }
    }
}
