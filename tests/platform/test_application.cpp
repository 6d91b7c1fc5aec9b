#include "platform/application.h"
#include "quintraversion.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

namespace {

// An object whose handler of one event fails half-way.
class FailingHandler : public QObject {
public:
    static constexpr QEvent::Type Command = QEvent::User;
    int started = 0;
    int finished = 0;
    bool event(QEvent* event) override {
        if (event->type() != Command) return QObject::event(event);
        ++started;
        if (started == 1) throw std::runtime_error("Ungültiger Wert für 'Tipps'");
        ++finished;
        return true;
    }
};

// Answers the next modal message box and tells what it showed.
struct ModalAnswer {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalAnswer() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            icon = box->icon();
            box->accept();
        });
    }
};

TEST(ApplicationTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    FailingHandler handler;
    QEvent command(FailingHandler::Command);

    ModalAnswer answer;
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &command));
    EXPECT_EQ(answer.text, QString::fromUtf8("Ungültiger Wert für 'Tipps'"));
    EXPECT_EQ(answer.icon, QMessageBox::Critical);
    EXPECT_EQ(handler.finished, 0) << "the failing handler must end where it failed";

    // The next event is handled as usual.
    EXPECT_TRUE(QCoreApplication::sendEvent(&handler, &command));
    EXPECT_EQ(handler.finished, 1);
}

} // namespace

TEST(ApplicationTest, TheWindowsNameTheInstalledDesktopEntry) {
    // The menu entry is installed as QUINTRA_APP_ID.desktop.
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(QUINTRA_APP_ID));
}
