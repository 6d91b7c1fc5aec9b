#include "uabout.h"

#include "ui_uabout.h"

#include "platform/centring.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/palette.h"
#include "shell/maker.h"

TFAbout* FAbout = nullptr;

TFAbout::TFAbout(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFAbout>()) {
    ui->setupUi(this);
    SetUpLook();
    // Centred on the screen, not over the main window.
    CentreOnScreen(this);
    connect(ui->Mail1, &QPushButton::clicked, this, &TFAbout::Mail1Click);
    connect(ui->Web1, &QPushButton::clicked, this, &TFAbout::Web1Click);
    connect(ui->b_schliessen, &QPushButton::clicked, this, &TFAbout::b_schliessenClick);
    FormCreate();
}

TFAbout::~TFAbout() = default;

void TFAbout::SetUpLook() {
    // A small tool window: a narrow title bar and no icon of its own.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(385, 201);
    // Arial stands in for the classic 8-point dialog face, as in the main window.
    setFont(PixelFont(QStringLiteral("Arial"), 11, false));

    ui->Name->setFont(PixelFont(QStringLiteral("Arial"), 27, true));
    ui->Version->setFont(PixelFont(QStringLiteral("Arial"), 16, true));
    SetPaletteColor(ui->Version, QPalette::WindowText, Qt::black);
    // An engraved-looking face in small capitals for the credit line.
    QFont credit = PixelFont(QStringLiteral("Linux Libertine O"), 19, true);
    credit.setCapitalization(QFont::SmallCaps);
    ui->Autor->setFont(credit);
    SetPaletteColor(ui->Autor, QPalette::WindowText, TextNavy);
    ui->b_schliessen->setFont(PixelFont(QStringLiteral("Arial"), 16, true));
    // Tab reaches the two links too; the box opens on the button that closes it.
    ui->b_schliessen->setDefault(true);
    ui->b_schliessen->setFocus();
}

void TFAbout::FormCreate() {
    ui->Mail1->setToolTip(MakerEmail());
    ui->Web1->setToolTip(MakerWebSite());
    ui->Name->setText(QStringLiteral(QUINTRA_NAME));
    ui->Version->setText(tr("Version %1").arg(ProgramVersion()));
    // A reader hears what the box shows as it opens, not only its buttons.
    setAccessibleDescription(
        QStringLiteral("%1, %2, %3").arg(ui->Name->text(), ui->Version->text(), ui->Autor->text()));
    ui->Image1->setAccessibleName(tr("Logo von Helvox"));
}

void TFAbout::Mail1Click() {
    MailTo(MakerEmail());
}

void TFAbout::Web1Click() {
    Visit(MakerWebSite());
}

void TFAbout::b_schliessenClick() {
    close();
}
