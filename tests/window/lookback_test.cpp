// The review and statistics windows as the window manager shows them: the review beside the board
// without taking its keys, following the slides made there, and a row clicked showing its board
// until Esc; the statistics beside it, every text whole. With MOSARO_SCREENSHOTS set to a folder,
// both are photographed there beside the board.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>
#include <QTranslator>

#include <set>

#include "distance.h"
#include "enginecells.h"
#include "formprobe.h"
#include "mainform.h"
#include "recordsfile.h"
#include "reviewform.h"
#include "statisticsform.h"
#include "wholetexts.h"
#include "xwindows.h"

namespace {

QAction* Item(TForm1& Form, const char* Name) {
    return Form.findChild<QAction*>(QLatin1String(Name));
}

int Distance(const TBoard& Board) {
    return TDistanceTable::Get().Distance(ToEngineCells(Board));
}

// Plays the 3x3 game on the board home by clicks along the distance table: a slide away from the
// goal at each slide numbered in Detours, Next Move at each in Hints.
void Play(TForm1& Form, const std::set<int>& Detours, const std::set<int>& Hints) {
    const TGame& game = TForm1Probe::Game(Form);
    for (int slide = 0; !game.IsGoal() && slide < 100; ++slide) {
        if (Hints.count(slide) > 0) {
            const std::size_t slides = game.History().size();
            Item(Form, "NextMove")->trigger();
            ASSERT_TRUE(WaitFor([&] { return game.History().size() > slides; }, 20000));
            continue;
        }
        const int wanted = Distance(game.Board()) + (Detours.count(slide) > 0 ? 1 : -1);
        for (const int cell : game.Board().Slides()) {
            if (Distance(*game.Board().AfterSlide(cell)) == wanted) {
                QTest::mouseClick(
                    Form.findChild<QWidget*>(QStringLiteral("Button%1").arg(cell + 1)),
                    Qt::LeftButton);
                break;
            }
        }
    }
    ASSERT_TRUE(game.Won());
}

// Where the windows stand together on the screen, photographed as a player sees them.
void Photograph(std::initializer_list<const QWidget*> Windows, const QString& Name) {
    const QByteArray folder = qgetenv("MOSARO_SCREENSHOTS");
    if (folder.isEmpty()) {
        return;
    }
    QRect around;
    for (const QWidget* window : Windows) {
        around |= XGeometry(*window).Frame;
    }
    around &= QGuiApplication::primaryScreen()->geometry();
    QTest::qWait(500);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        0, around.x(), around.y(), around.width(), around.height());
    EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(Name)));
}

TEST(LookBackOnScreen, TheReviewStandsBesideTheBoardAndLeavesItTheKeys) {
    ASSERT_NE(XConnection(), nullptr) << "this test needs the xcb platform";
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Item(form, "NLevel3")->trigger();
    ASSERT_TRUE(TForm1Probe::StartDrawn(form));
    Play(form, {2, 7}, {8});

    // Opened by its keys: beside the board, frame by frame, the board still active.
    Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
             QStringLiteral("alt+s"), QStringLiteral("v")});
    auto* review = form.findChild<TFormReview*>();
    ASSERT_TRUE(WaitFor(
        [&] { return review != nullptr || (review = form.findChild<TFormReview*>()); }, 5000));
    ASSERT_TRUE(WaitFor([&] { return review->isVisible(); }, 5000));
    (void)SettledGeometry(*review);
    const QRect area = AvailableArea(form);
    const QRect beside =
        FrameWhen(*review, [&](const QRect& Frame) { return area.contains(Frame); });
    EXPECT_FALSE(beside.intersects(XGeometry(form).Frame)) << "it covers the board";
    ExpectOnArea(beside, area, "the review");
    EXPECT_EQ(QApplication::activeWindow(), &form) << "the review took the keys";
    auto* grid = review->findChild<QTableWidget*>(QStringLiteral("Grid"));
    const int moves = static_cast<int>(TForm1Probe::Game(form).History().size());
    ASSERT_TRUE(WaitFor([&] { return grid->rowCount() == moves; }, 5000));
    Photograph({&form, review}, QStringLiteral("review.png"));

    // A key on the board slides a tile, and the review follows.
    Xdotool({QStringLiteral("key"), QStringLiteral("Down")});
    ASSERT_TRUE(WaitFor([&] { return grid->rowCount() == moves + 1; }, 5000))
        << "the arrow key did not reach the board";

    // A row clicked shows its board; Esc, in the review now active, gives the game's back.
    const QPoint row =
        grid->viewport()->mapToGlobal(grid->visualItemRect(grid->item(0, 0)).center());
    Xdotool({QStringLiteral("mousemove"), QString::number(row.x()), QString::number(row.y())});
    QTest::qWait(300);
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    const TBoard first = TForm1Probe::Game(form).ReplayBoards().front();
    ASSERT_TRUE(WaitFor([&] { return TForm1Probe::DrawnBoard(form) == first; }, 5000));
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == review; }, 5000));
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(WaitFor(
        [&] { return TForm1Probe::DrawnBoard(form) == TForm1Probe::Game(form).Board(); }, 5000));
}

TEST(LookBackOnScreen, TheStatisticsStandBesideTheBoardWhole) {
    ASSERT_NE(XConnection(), nullptr) << "this test needs the xcb platform";
    // Forty games of a level over some weeks, getting better, and a few aided ones.
    THistory history;
    for (int game = 0; game < 40; ++game) {
        const bool unaided = game % 7 != 3;
        history.Add(
            TWonGame{1793534400000 + game * 40000000LL, 3, 3, 23 + (40 - game) / 4 + game % 3 * 2,
                     23, 30000 + (40 - game) * 1500 + game % 5 * 4000, unaided ? 0 : 2, unaided});
    }
    const QString path = TRecordsFile::HistoryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(history.Serialise()));
    file.close();

    // In English, whose words are the longer.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/mosaro_en.qm")));
    QCoreApplication::installTranslator(&english);
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Item(form, "NLevel3")->trigger();
    Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
             QStringLiteral("alt+g"), QStringLiteral("t")});
    TFormStatistics* statistics = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            return (statistics = form.findChild<TFormStatistics*>()) && statistics->isVisible();
        },
        5000));
    (void)SettledGeometry(*statistics);
    // Placed again once the window manager has framed it, if its frame was not as expected.
    const QRect area = AvailableArea(form);
    ExpectOnArea(FrameWhen(*statistics, [&](const QRect& Frame) { return area.contains(Frame); }),
                 area, "the statistics");
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == statistics; }, 5000))
        << "opened to be read, it has the keys";
    auto* games = statistics->findChild<QTableView*>(QStringLiteral("Games"));
    ASSERT_TRUE(WaitFor([&] { return games->model()->rowCount() == 40; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(Cut(*statistics), "");
    Photograph({statistics}, QStringLiteral("statistics.png"));
    QFile::remove(path);
    QCoreApplication::removeTranslator(&english);
}

} // namespace
