// The About box: opened from every place that asks for it, with its texts,
// its picture and its links.
#include "linkcatcher.h"
#include "mainwindowfixture.h"
#include "shell/uabout.h"

#include <QAccessible>
#include <QImageReader>
#include <QMenu>

namespace {

class AboutTest : public MainWindowTest {
protected:
    // Runs `command` and tells whether it opened the About box, modal; closes
    // the box again through its own button.
    bool OpensTheAboutBox(const std::function<void()>& command) {
        bool opened = false;
        ModalWatch watch([&](QWidget* modal) {
            opened = modal == FAbout && FAbout->isModal() && FAbout->isVisible();
            Click(Find<QPushButton>(modal, "b_schliessen"));
        });
        command();
        EXPECT_FALSE(FAbout->isVisible());
        return opened && watch.shown.size() == 1;
    }
};

TEST_F(AboutTest, OpensFromTheMenuTheButtonThePopupAndF1) {
    EXPECT_TRUE(OpensTheAboutBox([&] { window->findChild<QAction*>("m_about")->trigger(); }));
    EXPECT_TRUE(OpensTheAboutBox([&] { Click(Control("b_about")); }));
    EXPECT_TRUE(OpensTheAboutBox(
        [&] { window->findChild<QMenu*>("Popup")->findChild<QAction*>("pm_about")->trigger(); }));

    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(OpensTheAboutBox([&] { QTest::keyClick(window, Qt::Key_F1); }));
    // The box is made once and shown again as often as asked.
    EXPECT_TRUE(OpensTheAboutBox([&] { QTest::keyClick(window, Qt::Key_F1); }));
}

TEST_F(AboutTest, ShowsTheGameTheVersionAndTheMakersAddresses) {
    ASSERT_NE(FAbout, nullptr);
    EXPECT_EQ(FAbout->windowTitle(), "Über...");
    EXPECT_TRUE(FAbout->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(FAbout->size(), QSize(385, 201));
    EXPECT_EQ(FAbout->minimumSize(), FAbout->maximumSize());
    EXPECT_EQ(Find<QLabel>(FAbout, "Name")->text(), "Quintra");
    EXPECT_EQ(Find<QLabel>(FAbout, "Version")->text(), "Version 1.4");
    EXPECT_EQ(Find<QPushButton>(FAbout, "Mail1")->text(), "Email an den Autor senden");
    EXPECT_EQ(Find<QPushButton>(FAbout, "Mail1")->toolTip(), "helvox@example.com");
    EXPECT_EQ(Find<QPushButton>(FAbout, "Web1")->text(), "Homepage des Autors besuchen");
    EXPECT_EQ(Find<QPushButton>(FAbout, "Web1")->toolTip(), "https://www.example.com");
    EXPECT_EQ(Find<QPushButton>(FAbout, "b_schliessen")->text(), "&Schließen");
    EXPECT_EQ(Find(FAbout, "b_schliessen")->geometry(), QRect(0, 176, 385, 25));
    EXPECT_EQ(Find(FAbout, "Image1")->geometry(), QRect(16, 16, 97, 145));

    // The logo is a portrait JPEG, decoded by the JPEG reader.
    QImageReader logo(QStringLiteral(":/pictures/logo.jpg"));
    EXPECT_EQ(logo.format(), "jpeg");
    const QImage image = logo.read();
    ASSERT_FALSE(image.isNull()) << logo.errorString().toStdString();
    EXPECT_GT(image.height(), image.width());
    EXPECT_FALSE(Find<QLabel>(FAbout, "Image1")->pixmap().isNull());
}

// A reader hears the box's name, version and maker as it opens, not only its
// buttons, and the logo by a name.
TEST_F(AboutTest, AReaderHearsWhatTheBoxShows) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(FAbout);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Description).toStdString(),
              "Quintra, Version 1.4, von Helvox");
    QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(Find(FAbout, "Image1"));
    EXPECT_EQ(logo->text(QAccessible::Name).toStdString(), "Logo von Helvox");
}

TEST_F(AboutTest, ItsButtonsOpenTheMakersAddresses) {
    LinkCatcher catcher;
    Click(Find(FAbout, "Mail1"));
    Click(Find(FAbout, "Web1"));
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl("mailto:helvox@example.com"));
    EXPECT_EQ(catcher.opened[1], QUrl("https://www.example.com"));
}

// The box opens on its button that closes it; Tab reaches the two links, and
// Space opens the one it is on.
TEST_F(AboutTest, TabReachesBothLinksFromTheCloseButton) {
    LinkCatcher catcher;
    QStringList visited;
    ModalWatch watch([&](QWidget* modal) {
        // The box's own focus: the test's window manager may not activate it.
        const auto focused = [modal] {
            QWidget* focus = modal->focusWidget();
            return focus ? focus->objectName() : QString();
        };
        visited << focused();
        for (int i = 0; i < 2 && modal->focusWidget(); ++i) {
            QTest::keyClick(modal->focusWidget(), Qt::Key_Tab);
            visited << focused();
        }
        if (modal->focusWidget()) QTest::keyClick(modal->focusWidget(), Qt::Key_Space);
        Click(Find<QPushButton>(modal, "b_schliessen"));
    });
    window->findChild<QAction*>("m_about")->trigger();
    EXPECT_EQ(visited, QStringList({"b_schliessen", "Mail1", "Web1"}));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl("https://www.example.com"));
}

} // namespace
