/*
 * Checks that an exception thrown from a widget's event handler reaches the player as a critical
 * message box carrying the exception's text, and that the application goes on handling events
 * afterwards. Before each click, a zero-delay timer is armed to inspect and close whatever modal
 * box appears while that click is being handled.
 */
#include "platform/application.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace {

// A button whose click handler fails half-way.
class FailingButton : public QPushButton {
public:
    int reached = 0;
    // The base handler runs first, so the release still emits clicked; reached then shows that
    // exactly one step ran before the throw.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPushButton::mouseReleaseEvent(event);
        ++reached;
        throw std::runtime_error("Ungültiger Registrierungswert für 'Tipps'");
        ++reached; // never gets here
    }
};

TEST(ApplicationTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    FailingButton button;
    button.show();

    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // An ASSERT inside this lambda only leaves the lambda, so a missing box also leaves shownText
    // empty and fails the checks below.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no error box was shown";
        shownText = box->text();
        shownIcon = box->icon();
        box->accept();
    });
    Click(&button);

    EXPECT_EQ(button.reached, 1);
    EXPECT_EQ(shownText, QString::fromUtf8("Ungültiger Registrierungswert für 'Tipps'"));
    EXPECT_EQ(shownIcon, QMessageBox::Critical);

    // The next event is handled as usual.
    bool clicked = false;
    QObject::connect(&button, &QPushButton::clicked, [&] { clicked = true; });
    QTimer::singleShot(0, [] {
        if (auto* box = QApplication::activeModalWidget()) box->close();
    });
    Click(&button);
    EXPECT_TRUE(clicked);
}

} // namespace
