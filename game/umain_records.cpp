// The main window's part in the records: the game end, the commands that open
// the list and the settings, and keeping the records at close.
#include "umain.h"

#include "ui_umain.h"

#include "components/UWave.h"
#include "platform/dialogs.h"
#include "records/gameend.h"
#include "records/soundgroups.h"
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

void TFmain::ApplySoundMenu() {
    ui->m_Wuerfeln->setChecked(GameSettings.DiceSound);
    ui->m_Sprache->setChecked(GameSettings.SpeechSound);
    ui->m_Sonstige->setChecked(GameSettings.OtherSound);
    ui->m_Tonan->setChecked(GameSettings.SoundOn);
    for (QAction* item : {ui->m_Wuerfeln, ui->m_Sprache, ui->m_Sonstige})
        item->setEnabled(GameSettings.SoundOn);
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
    if (!game.IsOver()) FinishGame();
    m_NeuesSpielClick();
}

void TFmain::FinishGame() {
    const std::int32_t total = game.Totals().grandTotal;
    const TGameEnd end = JudgeGameEnd(CheatMode(), total, HighScores);
    if (end.kind == TGameEnd::TKind::Cheater) {
        Speak(tr("Spielende: %1 Punkte.").arg(total));
        SpeakNow();
        ShowMessage(tr("Als Schummler bekommt man keinen Platz in der Bestenliste!"));
        return;
    }
    if (end.kind == TGameEnd::TKind::NoPlace) {
        Speak(tr("Spielende: %1 Punkte, kein Platz in der Bestenliste.").arg(total));
        SpeakNow();
        ShowMessage(tr("Sorry, Du hast leider keinen Platz in der Bestenliste erreicht!"));
        if (GameSettings.ShowListAfterLoss && FHigh) FHigh->exec();
        return;
    }

    Speak(tr("Spielende: %1 Punkte, %2. Platz.").arg(total).arg(end.place));
    SpeakNow();
    THighScoreEntry& entry = EnterTotal(HighScores, end.place, total, QDate::currentDate());
    Play(SoundGroup::Other, Pfiff1);
    // While the box is open the entry holds the name typed so far, not the
    // former holder's: a close from outside (the session ends) keeps that.
    const auto typed = [&entry](const QString& text) {
        entry.Name = text.isEmpty() ? DefaultName : ListName(StoredName(text));
    };
    entry.Name = ListName(StoredName(
        InputBox(tr("Herzlichen Glückwunsch! - %1. Platz").arg(end.place),
                 tr("Gib Deinen Namen ein:"), ShownName(DefaultName), NameCapacity, typed)));
    if (FHigh) {
        FHigh->Tag = end.place;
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
