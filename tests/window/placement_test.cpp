// Where the windows land under a real window manager: by their frames, and on a small screen.
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "mainform.h"
#include "progress.h"
#include "xwindows.h"

namespace {

constexpr int ProgressGap = 226;

class TPlacementTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(XConnection(), nullptr) << "these tests need the xcb platform";
        Form = std::make_unique<TForm1>();
        Progress = new TForm2(Form.get()); // owned by the main window, as in the program
        Form->SetProgressForm(Progress);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Main = SettledGeometry(*Form);
    }

    QAction* Action(const char* Name) const {
        return Form->findChild<QAction*>(QLatin1String(Name));
    }

    // A new game and its next move: a solve that shows the progress window and plays no more
    // than one step. Returns the progress window's frame once it has settled.
    QRect SolveWithProgress() {
        Action("NNewGame")->trigger();
        Action("NextMove")->trigger();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Progress));
        const QRect frame = SettledGeometry(*Progress).Frame;
        EXPECT_TRUE(WaitFor([this] { return Action("NextMove")->isEnabled(); }, 20000))
            << "the solve did not end: "
            << Form->findChild<QLabel*>(QStringLiteral("SimpleText"))->text().toStdString();
        return frame;
    }

    void CloseProgress() {
        Progress->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        ASSERT_TRUE(WaitFor([this] { return !Progress->isVisible(); }, 5000));
    }

    void MoveMainTo(const QPoint& FrameTopLeft) {
        MoveByWindowManager(*Form, FrameTopLeft);
        const QRect moved = FrameWhenAt(*Form, QRect(FrameTopLeft, Main.Frame.size()));
        ASSERT_EQ(moved.topLeft(), FrameTopLeft) << "the main window did not move";
        Main = XGeometry(*Form);
    }

    // Where the progress window's frame belongs: level with the main window's frame, its width
    // and the gap to the left of it, or at the screen's left edge; on the screen in any case.
    QRect ExpectedProgressFrame(const QSize& Size) const {
        const QRect area = AvailableArea(*Form);
        const int wanted = Main.Frame.left() < ProgressGap ? 0 : Main.Frame.left() - ProgressGap;
        const int left =
            std::clamp(wanted, area.left(), std::max(area.left(), area.right() + 1 - Size.width()));
        const int top = std::clamp(Main.Frame.top(), area.top(),
                                   std::max(area.top(), area.bottom() + 1 - Size.height()));
        return QRect(QPoint(left, top), Size);
    }

    // Runs the About command; Examine sees the modal window once it is framed, then it closes.
    void OpenAbout(const std::function<void(QWidget&)>& Examine) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> about = QApplication::activeModalWidget();
            if (!about) {
                return;
            }
            shown = true;
            if (QTest::qWaitForWindowExposed(about)) {
                Examine(*about);
            }
            if (about) {
                about->close();
            }
        });
        Action("NAbout")->trigger();
        EXPECT_TRUE(shown) << "the About command showed no modal window";
    }

    std::unique_ptr<TForm1> Form;
    TForm2* Progress = nullptr;
    TXGeometry Main;
};

TEST_F(TPlacementTest, MainWindowIsCentredByItsFrame) {
    const QRect area = AvailableArea(*Form);
    const QRect frame = FrameWhen(*Form, [&](const QRect& F) { return CentredOnArea(F, area); });
    EXPECT_PRED2(CentredOnArea, frame, area);
}

// The user moves the main window between solves: the progress window follows it, frame
// against frame, on every showing; near the left edge it stands at the edge.
TEST_F(TPlacementTest, ProgressFrameStandsBesideTheMainFrameOnEveryShowing) {
    const QRect area = AvailableArea(*Form);
    const QPoint moves[] = {
        {area.left() + 500, area.top() + 300},
        {area.left() + 100, area.top() + 60},
        {area.left() + 300, area.bottom() - 100}, // too low for the progress window to stay level
    };
    QRect frame = SolveWithProgress();
    QRect expected = ExpectedProgressFrame(frame.size());
    EXPECT_EQ(FrameWhenAt(*Progress, expected), expected) << "first showing";
    for (const QPoint& to : moves) {
        SCOPED_TRACE(testing::Message() << "main window moved to " << to.x() << "," << to.y());
        CloseProgress();
        MoveMainTo(to);
        frame = SolveWithProgress();
        expected = ExpectedProgressFrame(frame.size());
        EXPECT_EQ(FrameWhenAt(*Progress, expected), expected);
        ExpectOnArea(XGeometry(*Progress).Frame, area, "progress window");
    }
}

TEST_F(TPlacementTest, AboutWindowIsCentredByItsFrame) {
    OpenAbout([](QWidget& About) {
        const QRect area = AvailableArea(About);
        (void)SettledGeometry(About);
        const QRect frame =
            FrameWhen(About, [&](const QRect& F) { return CentredOnArea(F, area); });
        EXPECT_PRED2(CentredOnArea, frame, area);
    });
}

// On a screen smaller than the windows, each keeps its title bar and menus on the screen and
// lies wholly on it where it fits.
TEST_F(TPlacementTest, EveryWindowStaysOnASmallScreen) {
    const QRect area = AvailableArea(*Form);
    if (area.width() > 400 || area.height() > 300) {
        GTEST_SKIP() << "for a screen of 320x240; run under with-display.sh --size 320x240";
    }
    const auto centred = [&area](const QRect& Frame) { return CentredOnArea(Frame, area); };
    ExpectOnArea(FrameWhen(*Form, centred), area, "main window");
    const QRect progress = SolveWithProgress();
    ExpectOnArea(FrameWhenAt(*Progress, ExpectedProgressFrame(progress.size())), area,
                 "progress window");
    CloseProgress();
    OpenAbout([&](QWidget& About) {
        (void)SettledGeometry(About);
        ExpectOnArea(FrameWhen(About, centred), area, "About window");
    });
}

} // namespace
