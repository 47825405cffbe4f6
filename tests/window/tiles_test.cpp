// The tiles as the X server shows them after a trip of sizes chosen by keys: each number has one
// face in every cell, and the 3x3 board looks as it did before the trip.
#include <QAction>
#include <QPushButton>
#include <QScreen>

#include <map>
#include <vector>

#include "boards.h"
#include "formprobe.h"
#include "mainform.h"
#include "xwindows.h"

namespace {

class TTilesOnScreen : public testing::Test {
public:
    void SetUp() override {
        ASSERT_NE(XConnection(), nullptr) << "this test needs the xcb platform";
        // The pointer away from where the window comes, so that no tile is drawn hovered.
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        (void)SettledGeometry(Form);
    }

    // Each number's face as the screen shows it, once the board is drawn.
    std::map<int, QImage> Faces(const TBoard& Board) {
        TForm1Probe::SetBoard(Form, Board);
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QTest::qWait(300);
        std::map<int, QImage> faces;
        for (int cell = 0; cell < Board.Size(); ++cell) {
            const auto* tile =
                Form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(cell + 1));
            const QPoint at = tile->mapTo(&Form, QPoint(0, 0));
            // Within the pixel that neighbours share, which the tile drawn later covers.
            if (Board.At(cell) != 0) {
                faces[Board.At(cell)] = Form.screen()
                                            ->grabWindow(Form.winId(), at.x() + 1, at.y() + 1,
                                                         tile->width() - 2, tile->height() - 2)
                                            .toImage()
                                            .convertToFormat(QImage::Format_RGB32);
            }
        }
        return faces;
    }

    // Game, then Size, then the width, as a player types them.
    void ChooseByKeys(int Width) {
        Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                 QStringLiteral("alt+g"), QStringLiteral("z"), QString::number(Width)});
        ASSERT_TRUE(WaitFor([&] { return TForm1Probe::Game(Form).Width() == Width; }, 10000))
            << "the size menu did not answer";
    }

    TForm1 Form;
};

TEST_F(TTilesOnScreen, ATripOfSizesLeavesNoFaceBehind) {
    const TBoard three = TBoard::FromCells(3, std::vector<int>{1, 2, 3, 4, 0, 5, 6, 7, 8}).value();
    const std::map<int, QImage> before = Faces(three);
    for (int width : {4, 5}) {
        ChooseByKeys(width);
        const std::map<int, QImage> home = Faces(TBoard::Goal(width));
        const std::map<int, QImage> moved = Faces(Rotated(width));
        for (int number = 1; number < width * width; ++number) {
            EXPECT_EQ(home.at(number), moved.at(number))
                << number << " looks different in another cell of the " << width << "x" << width
                << " board";
        }
        EXPECT_NE(home.at(1), home.at(2)) << "each number has a face of its own";
    }
    ChooseByKeys(3);
    const std::map<int, QImage> after = Faces(three);
    for (int number = 1; number <= 8; ++number) {
        EXPECT_EQ(after.at(number), before.at(number))
            << number << " looks different after the trip";
    }
}

} // namespace
