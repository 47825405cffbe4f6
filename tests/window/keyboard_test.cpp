// The keyboard under a real window manager: the progress window appears beside the game without
// taking its keys, so play goes on from the keyboard after every hint.
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "formprobe.h"
#include "mainform.h"
#include "progress.h"
#include "xwindows.h"

namespace {

TEST(KeyboardWithProgress, AfterNextMoveTheBoardStillHasTheKeys) {
    ASSERT_NE(XConnection(), nullptr) << "this test needs the xcb platform";
    TForm1 form;
    auto* progress = new TForm2(&form); // owned by the main window, as in the program
    form.SetProgressForm(progress);
    form.show();
    // The window manager gives a new window the focus, as a player's desktop does.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.findChild<QAction*>(QStringLiteral("Progress1"))->isChecked());
    const auto* status = form.findChild<QLabel*>(QStringLiteral("SimpleText"));

    // Keys come from the X server to whichever window has the focus, as a player's do.
    for (int hint = 1; hint <= 2; ++hint) {
        SCOPED_TRACE(testing::Message() << "hint " << hint);
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+m")});
        ASSERT_TRUE(WaitFor([&] { return progress->isVisible(); }, 10000))
            << "the progress window never showed";
        ASSERT_TRUE(WaitFor([&] { return status->text().startsWith(QStringLiteral("1/")); }, 20000))
            << "the hint was not played: " << status->text().toStdString();
        (void)SettledGeometry(*progress);
        EXPECT_EQ(QApplication::activeWindow(), &form) << "the progress window took the keys";

        // An arrow key slides a tile: the board has the keys.
        const TCells before = TForm1Probe::Board(form).Cells;
        for (const char* arrow : {"Up", "Down", "Left", "Right"}) {
            Xdotool({QStringLiteral("key"), QLatin1String(arrow)});
            if (WaitFor([&] { return TForm1Probe::Board(form).Cells != before; }, 1000)) {
                break;
            }
        }
        EXPECT_NE(TForm1Probe::Board(form).Cells, before) << "no arrow key reached the board";
        EXPECT_EQ(status->text(), QStringLiteral("Move: %1").arg(hint));
    }
}

} // namespace
