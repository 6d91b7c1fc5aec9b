// The main window's shell: cheat mode, the sound menu, the maker's links, and
// the way its buttons, fields and frame answer the player.
#include "umain.h"

#include "ui_umain.h"

#include "game/speechline.h"
#include "platform/dialogs.h"
#include "records/unituser.h"
#include "shell/cheatpassword.h"
#include "shell/maker.h"
#include "shell/urules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace {

// Enter and Return press the focused button, as Space does.
class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || key->modifiers() & ~Qt::KeypadModifier ||
            (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        button->animateClick();
        return true;
    }
};

// A checkable action flips its own check before it reports the click. Cheat
// mode decides the check itself, whoever calls its handler: undo the flip
// first.
template <typename Handler> void ConnectCheckItem(QAction* item, TFmain* window, Handler handler) {
    QObject::connect(item, &QAction::triggered, window, [item, window, handler](bool checked) {
        item->setChecked(!checked);
        (window->*handler)();
    });
}

} // namespace

void TFmain::ConnectShellCommands() {
    ConnectCheckItem(ui->m_Schummelmodus, this, &TFmain::m_SchummelmodusClick);
    // The sound menu shows the settings: a click changes one, and the menu is
    // drawn again from them.
    connect(ui->m_Tonan, &QAction::triggered, this, &TFmain::m_TonanClick);
    connect(ui->m_Wuerfeln, &QAction::triggered, this, &TFmain::m_WuerfelnClick);
    connect(ui->m_Sprache, &QAction::triggered, this, &TFmain::m_SpracheClick);
    connect(ui->m_Sonstige, &QAction::triggered, this, &TFmain::m_SonstigeClick);
    connect(ui->m_EmailandenAutorsenden, &QAction::triggered, this,
            &TFmain::m_EmailandenAutorsendenClick);
    connect(ui->m_HelvoxWebseitebesuchen, &QAction::triggered, this,
            &TFmain::m_HelvoxWebseitebesuchenClick);
    connect(ui->m_Updateherunterladen, &QAction::triggered, this,
            &TFmain::m_UpdateherunterladenClick);
    connect(ui->m_Spielregeln, &QAction::triggered, this, &TFmain::m_SpielregelnClick);
}

void TFmain::SetUpDisplays() {
    auto* keys = new ButtonKeys(this);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(keys);

    // The score fields are displays: nothing in them can be selected.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::selectionChanged, field, &QLineEdit::deselect);
        if (!clickHandlers.contains(field)) field->setCursor(Qt::ArrowCursor);
    }

    samTalkHome = ui->SamTalk->pos();
    FitSamTalk();
}

// Sammy's speech line stays inside his box's frame, however long it grows: a
// long line wraps below his picture, at a smaller size if it must.
void TFmain::FitSamTalk() {
    const int frame = ui->p_Sammy->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    const int pictureBottom = ui->Sam1->geometry().bottom() + 1;
    const QRect below(frame + 2, pictureBottom, ui->p_Sammy->width() - 2 * (frame + 2),
                      ui->p_Sammy->height() - frame - pictureBottom);
    FitSpeechLine(ui->SamTalk, samTalkHome, below, 11, 8);
}

// ---------------------------------------------------------------- cheat mode

// Switching it off needs no password.
void TFmain::m_SchummelmodusClick() {
    if (!CheatMode() && !AskForCheatMode(this, StoredCheatPassword())) return;
    game.SetCheatMode(!CheatMode());
    NoteMove();
    Draw();
}

// ---------------------------------------------------------------- the sound menu

// The three groups keep their settings while the sound is off.
void TFmain::ApplySoundMenu() {
    ui->m_Wuerfeln->setChecked(GameSettings.DiceSound);
    ui->m_Sprache->setChecked(GameSettings.SpeechSound);
    ui->m_Sonstige->setChecked(GameSettings.OtherSound);
    ui->m_Tonan->setChecked(GameSettings.SoundOn);
    for (QAction* item : {ui->m_Wuerfeln, ui->m_Sprache, ui->m_Sonstige})
        item->setEnabled(GameSettings.SoundOn);
}

// A switch of the sound menu is drawn and kept at once.
void TFmain::SwitchSound(bool& setting) {
    setting = !setting;
    ApplySoundMenu();
    SaveChangedRecords(TChange::Settings);
}

void TFmain::m_TonanClick() {
    SwitchSound(GameSettings.SoundOn);
}

void TFmain::m_WuerfelnClick() {
    SwitchSound(GameSettings.DiceSound);
}

void TFmain::m_SpracheClick() {
    SwitchSound(GameSettings.SpeechSound);
}

void TFmain::m_SonstigeClick() {
    SwitchSound(GameSettings.OtherSound);
}

// ---------------------------------------------------------------- the maker's links

void TFmain::m_EmailandenAutorsendenClick() {
    MailTo(MakerEmail());
}

void TFmain::m_HelvoxWebseitebesuchenClick() {
    Visit(MakerWebSite());
}

void TFmain::m_UpdateherunterladenClick() {
    Visit(UpdatePage());
}

void TFmain::m_SpielregelnClick() {
    TFRules rules(CurrentPoints(), this);
    rules.exec();
}
