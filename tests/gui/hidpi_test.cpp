// On a screen at twice the density (this program runs with QT_SCALE_FACTOR=2), tiles and the
// progress animation show their 2x pictures pixel for pixel instead of stretched 1x ones.
#include <QLabel>
#include <QTimer>

#include "boardfixture.h"
#include "progress.h"

namespace {

// Where Picture appears unchanged in Shown, looked for around the centre; its white is the button
// face showing through and takes any colour.
bool ShowsExactly(const QImage& Shown, const QImage& Picture) {
    const QPoint centre =
        (QPoint(Shown.width(), Shown.height()) - QPoint(Picture.width(), Picture.height())) / 2;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const QPoint at = centre + QPoint(dx, dy);
            bool same = true;
            for (int y = 0; y < Picture.height() && same; ++y) {
                for (int x = 0; x < Picture.width() && same; ++x) {
                    const QRgb want = Picture.pixel(x, y);
                    same = (want & 0xffffff) == 0xffffff ||
                           (Shown.pixel(at.x() + x, at.y() + y) & 0xffffff) == (want & 0xffffff);
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(TBoardTest, TilesShowTheirSharpPictures) {
    ASSERT_EQ(Form->devicePixelRatio(), 2) << "run with QT_SCALE_FACTOR=2";
    SetBoard({1, 2, 3, 4, 5, 6, 7, 8, 0});
    for (int v = 1; v <= 8; ++v) {
        SCOPED_TRACE(testing::Message() << "tile " << v);
        const QImage sharp = QImage(QStringLiteral(":/tiles/%1@2x.bmp").arg(v))
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(sharp.size(), QSize(64, 64));
        const QImage shown =
            Tile(*Form, v - 1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(208, 208));
        EXPECT_TRUE(ShowsExactly(shown, sharp));
    }
}

TEST(ProgressAt2x, TheAnimationShowsItsSharpFrames) {
    QWidget main;
    auto* progress = new TForm2(&main);
    main.show();
    progress->show();
    auto* image = progress->findChild<QLabel*>(QStringLiteral("Image1"));
    for (int frame = 1; frame <= 8; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // What the screen gets: the label drawn at twice the density, pixel for pixel.
        const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage sharp = QImage(QStringLiteral(":/ani/ANI%1@2x.bmp").arg(frame))
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), sharp.size());
        int differences = 0;
        for (int y = 0; y < sharp.height(); ++y) {
            for (int x = 0; x < sharp.width(); ++x) {
                differences += shown.pixel(x, y) != sharp.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differences, 0);
        progress->Timer1Timer(nullptr);
    }
}

} // namespace
