// On a screen at twice the density (this program runs with QT_SCALE_FACTOR=2), tiles and the
// progress animation show their 2x pictures pixel for pixel instead of stretched 1x ones.
#include <QLabel>
#include <QTimer>

#include <set>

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

// The colours of the picture's drawn (not white) pixels, where Shown has them.
std::size_t DrawnColours(const QImage& Picture) {
    std::set<QRgb> colours;
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = 0; x < Picture.width(); ++x) {
            if ((Picture.pixel(x, y) & 0xffffff) != 0xffffff) {
                colours.insert(Picture.pixel(x, y) & 0xffffff);
            }
        }
    }
    return colours.size();
}

TEST_F(TBoardTest, TilesShowTheirSharpPictures) {
    ASSERT_EQ(Form->devicePixelRatio(), 2) << "run with QT_SCALE_FACTOR=2";
    SetBoard({1, 2, 3, 4, 5, 6, 7, 8, 0});
    for (int v = 1; v <= 8; ++v) {
        SCOPED_TRACE(testing::Message() << "tile " << v);
        const QImage sharp = QImage(QStringLiteral(":/tiles/%1@2x.bmp").arg(v))
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage plain =
            QImage(QStringLiteral(":/tiles/%1.bmp").arg(v)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(sharp.size(), QSize(64, 64));
        const QImage shown =
            Tile(*Form, v - 1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(208, 208));
        EXPECT_TRUE(ShowsExactly(shown, sharp));
        // The same small palette as the 1x picture: drawn anew, not a stretched blur.
        EXPECT_EQ(DrawnColours(sharp), DrawnColours(plain));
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
        const QPixmap shown = image->pixmap();
        EXPECT_EQ(shown.devicePixelRatio(), 2);
        EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32),
                  QImage(QStringLiteral(":/ani/ANI%1@2x.bmp").arg(frame))
                      .convertToFormat(QImage::Format_RGB32));
        progress->Timer1Timer(nullptr);
    }
}

} // namespace
