#include "mainwindowfixture.h"
#include "platform/pictures.h"
#include "shell/uabout.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>

// Runs once at the ordinary scale and once with QT_SCALE_FACTOR=2, where every
// picture must come from its @2x file.
namespace {

qreal Ratio() {
    return qApp->devicePixelRatio();
}

TEST(PictureTest, TakesTheDoubleSizeFileOnADenseScreen) {
    const QPixmap die = Picture(":/pictures/dice/A3.png");
    const QPixmap plain(":/pictures/dice/A3.png");
    ASSERT_FALSE(die.isNull());
    EXPECT_EQ(die.deviceIndependentSize(), plain.deviceIndependentSize());
    if (Ratio() > 1.0) {
        EXPECT_EQ(die.devicePixelRatio(), 2.0);
        EXPECT_EQ(die.size(), 2 * plain.size());
    } else {
        EXPECT_EQ(die.toImage(), plain.toImage());
    }
}

TEST(PictureTest, APictureWithoutADoubleSizeFileStaysAsItIs) {
    // The sounds have no @2x files; an unknown name stays a null pixmap.
    EXPECT_TRUE(Picture(":/pictures/nosuchpicture.png").isNull());
    EXPECT_FALSE(Picture(":/pictures/icon.png").isNull());
}

TEST(PictureTest, PreloadedPicturesAreTheFilesOwn) {
    const QString face = QStringLiteral(":/pictures/dice/A4.png");
    const QString missing = QStringLiteral(":/pictures/dice/nosuchpicture.png");
    PreloadPictureFolder(QStringLiteral(":/pictures/dice"));

    const auto fromFile = [](const char* plain, const char* sharp) {
        QImage image(QString::fromLatin1(Ratio() > 1.0 ? sharp : plain));
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QPixmap shown = Picture(face);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.devicePixelRatio(), Ratio() > 1.0 ? 2.0 : 1.0);
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              fromFile(":/pictures/dice/A4.png", ":/pictures/dice/A4@2x.png"));
    // Every control asking for it shows the one decoded picture.
    EXPECT_EQ(Picture(face).cacheKey(), shown.cacheKey());
    EXPECT_TRUE(Picture(missing).isNull());

    // A later folder leaves a picture already shown as it is.
    PreloadPictureFolder(QStringLiteral(":/pictures/menu"));
    EXPECT_EQ(Picture(face).cacheKey(), shown.cacheKey());
    EXPECT_FALSE(Picture(QStringLiteral(":/pictures/menu/m_Beenden.png")).isNull());
}

TEST(PictureTest, AFolderIsPreloadedWholeAndPicturesOutsideItLoadAsEver) {
    PreloadPictureFolder(QStringLiteral(":/pictures/sammy"));
    // Asked for at once, before the second thread can have listed the folder.
    const QPixmap sammy = Picture(QStringLiteral(":/pictures/sammy/Sam3.png"));
    ASSERT_FALSE(sammy.isNull());
    EXPECT_EQ(sammy.devicePixelRatio(), Ratio() > 1.0 ? 2.0 : 1.0);
    EXPECT_EQ(Picture(QStringLiteral(":/pictures/sammy/Sam3.png")).cacheKey(), sammy.cacheKey());
    EXPECT_TRUE(Picture(QStringLiteral(":/pictures/sammy/Sam9.png")).isNull());
    EXPECT_FALSE(Picture(QStringLiteral(":/pictures/start.png")).isNull());
}

TEST(PictureTest, TheResourcePicturesAreNamedAsPictureTakesThem) {
    const QStringList pictures = ResourcePictures(QStringLiteral(":/pictures"));
    EXPECT_TRUE(pictures.contains(QStringLiteral(":/pictures/dice/A0.png")));
    EXPECT_TRUE(pictures.contains(QStringLiteral(":/pictures/Image14.jpg")));
    for (const QString& picture : pictures)
        EXPECT_FALSE(picture.contains(QStringLiteral("@2x"))) << picture.toStdString();
}

class DensePicturesTest : public MainWindowTest {
protected:
    // Device pixels of a picture shown at its place in the window.
    qreal ShownRatio(const QString& label) {
        return Find<QLabel>(window, label)->pixmap().devicePixelRatio();
    }
};

TEST_F(DensePicturesTest, TheWindowShowsSharpPicturesAtItsScale) {
    const qreal expected = Ratio() > 1.0 ? 2.0 : 1.0;
    // The score card's examples, a die, Sammy and the maker's picture.
    for (const char* label : {"Image1", "Image13", "W1", "Sam1", "Image14"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(ShownRatio(label), expected);
    }
    // Rolled faces come from the same place as the first.
    Roll({1, 2, 3, 4, 5});
    EXPECT_EQ(ShownRatio("W5"), expected);

    // Buttons and menu items: their icons hold enough pixels for the screen.
    auto* start = Find<QPushButton>(window, "b_start");
    const QSize iconSize = start->iconSize();
    EXPECT_EQ(start->icon().pixmap(iconSize, Ratio()).size(), iconSize * Ratio());
    auto* newGame = window->findChild<QAction*>("m_NeuesSpiel");
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(newGame->icon().pixmap(QSize(16, 16), Ratio()).size(), QSize(16, 16) * Ratio());

    // The About box: the maker's logo and the close button's glyph.
    EXPECT_EQ(Find<QLabel>(FAbout, "Image1")->pixmap().devicePixelRatio(), expected);
    auto* close = Find<QPushButton>(FAbout, "b_schliessen");
    EXPECT_EQ(close->icon().pixmap(close->iconSize(), Ratio()).size(), close->iconSize() * Ratio());
}

} // namespace
