// Nothing a player plays is lost: unfinished games come back after a restart and after a change
// of size, exactly as they stood, and their file is handled with care; positions go out to the
// clipboard and come in from it and from the dialog, or are refused with the reason.
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include "boardfixture.h"
#include "boards.h"
#include "files.h"
#include "gamesettings.h"
#include "keptgames.h"
#include "language.h"
#include "recordsfile.h"

namespace {

class TKeepTest : public TBoardTest {
public:
    void SetUp() override {
        GameSettings().clear();
        GameSettings().sync();
        QDir(QFileInfo(TRecordsFile::GamesPath()).absolutePath()).removeRecursively();
        TBoardTest::SetUp();
    }

    // The window closed as a player closes it, and the program started again on the same files.
    void Restart() {
        Form->close();
        Form.reset();
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        QApplication::setActiveWindow(Form.get());
        // The kept games come off the disk's thread.
        TForm1Probe::SettleFiles(*Form);
    }
    const TGame& Game() const { return TForm1Probe::Game(*Form); }
    void Choose(int Width) {
        Action(*Form, QStringLiteral("NSize%1").arg(Width).toLatin1().constData())->trigger();
    }
    void Start(const TBoard& Board) { TForm1Probe::SetBoard(*Form, Board); }
    QString Notice() {
        TForm1Probe::SettleFiles(*Form);
        const auto* notice = Form->findChild<QLabel*>(QStringLiteral("NoticeText"));
        return notice->isVisible() ? notice->text() : QString();
    }
    // The program ends, its file is left as Text, and it starts again on it.
    void RestartOn(const QByteArray& Text) {
        Form->close();
        Form.reset();
        WriteAll(TRecordsFile::GamesPath(), Text);
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        QApplication::setActiveWindow(Form.get());
        TForm1Probe::SettleFiles(*Form);
    }
    // A slide of the tile next to the empty cell by an arrow key, as a player makes one.
    void Slide(Qt::Key Arrow) { Press(Arrow); }
};

TEST_F(TKeepTest, AGameComesBackAfterARestartAsItStood) {
    for (const int width : {3, 4}) {
        SCOPED_TRACE(width);
        Choose(width);
        Action(*Form, "NLevel1")->trigger();
        ASSERT_TRUE(TForm1Probe::StartDrawn(*Form));
        const TBoard start = Game().Start();
        for (const Qt::Key arrow : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right}) {
            Slide(arrow);
        }
        Press(Qt::Key_Z, Qt::ControlModifier);
        Press(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Game().Hints() == 1; }, 20000));
        QTest::qWait(1100);
        const TGame before = Game();
        const TMilliseconds time = before.Clock().Elapsed(TForm1Probe::Now(*Form));
        Restart();
        const TGame& after = Game();
        EXPECT_EQ(after.Width(), width);
        EXPECT_EQ(after.Start(), start);
        EXPECT_EQ(after.Board(), before.Board());
        EXPECT_EQ(TForm1Probe::DrawnBoard(*Form), before.Board()) << "the tiles show it";
        EXPECT_EQ(after.MoveCount(), before.MoveCount());
        EXPECT_EQ(after.Hints(), 1);
        EXPECT_EQ(after.History(), before.History());
        EXPECT_EQ(after.Level(), 1);
        EXPECT_EQ(Status(), QStringLiteral("Move: %1").arg(before.MoveCount()));
        // The time goes on from where it stood: a second shown, not the time away.
        const TMilliseconds resumed = after.Clock().Elapsed(TForm1Probe::Now(*Form));
        EXPECT_GE(resumed, time);
        EXPECT_LT(resumed, time + 1000);
        // Undo goes back through the slides made before the restart; the replay shows them.
        Action(*Form, "NReplay")->trigger();
        EXPECT_EQ(TForm1Probe::DrawnBoard(*Form), start);
        Press(Qt::Key_Escape);
        while (Action(*Form, "NUndo")->isEnabled()) {
            Press(Qt::Key_Z, Qt::ControlModifier);
        }
        EXPECT_EQ(Game().Board(), start);
    }
}

TEST_F(TKeepTest, EachSizeKeepsItsOwnGameAndAWonGameIsNotKept) {
    Choose(4);
    Start(BlankAt(4, 14));
    Slide(Qt::Key_Down);
    const TBoard four = Game().Board();
    Choose(3);
    EXPECT_EQ(Game().Width(), 3);
    Choose(4);
    EXPECT_EQ(Game().Board(), four) << "4x4, 3x3, 4x4 brings the 4x4 game back";
    EXPECT_EQ(Game().MoveCount(), 1);
    // Won, it is kept no more: start-up is a new game.
    Slide(Qt::Key_Up);
    Slide(Qt::Key_Left);
    ASSERT_TRUE(Game().Won());
    Restart();
    EXPECT_EQ(Game().Width(), 4);
    EXPECT_EQ(Game().MoveCount(), 0);
    EXPECT_NE(Game().Start(), BlankAt(4, 14));
}

TEST_F(TKeepTest, WithTheSettingOffNothingIsKept) {
    Start(BlankAt(3, 4));
    Slide(Qt::Key_Up);
    QAction* keep = Action(*Form, "NKeep");
    ASSERT_TRUE(keep->isChecked()) << "on at first";
    keep->trigger();
    Restart();
    EXPECT_FALSE(Action(*Form, "NKeep")->isChecked()) << "remembered";
    EXPECT_NE(Game().Start(), BlankAt(3, 4)) << "start-up as ever: a new game";
    const TFileText<TKeptGames> kept =
        TKeptGames::Parse(ReadAll(TRecordsFile::GamesPath()).toStdString());
    EXPECT_TRUE(kept.Content.ByWidth.empty());
}

TEST_F(TKeepTest, TheFileIsHandledWithCare) {
    const QString path = TRecordsFile::GamesPath();
    // A later version's file: never written, and said.
    const QByteArray later = "mosaro-games 2\ngame 3 1 0 0 0 0 - - -\n";
    RestartOn(later);
    Slide(Qt::Key_Up);
    QTest::qWait(1200);
    EXPECT_TRUE(Notice().contains(QStringLiteral("不是这一版本"))) << Notice().toStdString();
    Restart();
    EXPECT_EQ(ReadAll(path), later) << "left byte for byte";

    // A damaged one: said once, and replaced by the next good save.
    RestartOn("mosaro-games 1\ngame 3 0 0 0 0 0 - - -\nstart 1 2 3\n");
    EXPECT_TRUE(Notice().contains(QStringLiteral("已损坏"))) << Notice().toStdString();
    Start(BlankAt(3, 4));
    Slide(Qt::Key_Up);
    QTest::qWait(1200);
    TForm1Probe::SettleFiles(*Form);
    const TFileText<TKeptGames> good = TKeptGames::Parse(ReadAll(path).toStdString());
    EXPECT_FALSE(good.Corrupt);
    EXPECT_EQ(good.Content.ByWidth.at(3).Done.size(), 1u);

    // A folder that cannot be written: said, and play goes on.
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
    WriteAll(QFileInfo(path).absolutePath(), "a file where the folder goes");
    Restart();
    Start(BlankAt(3, 4));
    Slide(Qt::Key_Up);
    QTest::qWait(1200);
    EXPECT_TRUE(Notice().contains(QStringLiteral("无法保存"))) << Notice().toStdString();
    Slide(Qt::Key_Down);
    EXPECT_EQ(Game().MoveCount(), 2);
    QFile::remove(QFileInfo(path).absolutePath());
}

TEST_F(TKeepTest, APositionGoesOutAndComesInAsText) {
    Start(TBoard::Goal(3));
    Action(*Form, "NCopy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1 2 3 / 4 5 6 / 7 8 0"));
    QGuiApplication::clipboard()->setText(
        QStringLiteral("1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 0 15"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Game().Width(), 4);
    EXPECT_EQ(Game().Board(), BlankAt(4, 14));
    EXPECT_FALSE(Game().Timed()) << "a position of the player's is not timed";
    EXPECT_EQ(Status(), QStringLiteral("你的局面：已走0步"));
    Slide(Qt::Key_Left);
    EXPECT_EQ(Status(), QStringLiteral("你的局面：1步完成"));
    EXPECT_FALSE(Game().Win().Counts()) << "nor kept in the records";
}

// Each kind of text that is no position is refused with its reason, whole in its room in both
// languages, and the game on the board is untouched.
TEST_F(TKeepTest, TextThatIsNoPositionIsRefusedWithItsReason) {
    const struct {
        const char* Text;
        const char* Chinese;
        const char* English;
    } cases[] = {
        {"1 2 3 4 5 6 7 8", "有8个数字；局面要9、16或25个数字。",
         "8 numbers; a position has 9, 16 or 25."},
        {"1 2 3 4 5 6 7 8 x", "“x”不是数字。", "“x” is not a number."},
        {"1 2 3 4 5 6 7 8 9", "9超出范围：3×3的棋盘用0到8。",
         "9 is out of range: a 3×3 board takes 0 to 8."},
        {"1 2 3 4 5 6 7 8 8", "8出现了两次，缺少0。", "8 appears twice, and 0 is missing."},
        {"2 1 3 4 5 6 7 8 0", "这个局面无法完成：要对调2和1两块才行。",
         "This position cannot be solved: tiles 2 and 1 would have to swap."},
    };
    for (const bool english : {false, true}) {
        const TWindowLanguage language(english);
        SetUp();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Text);
            const TBoard before = Game().Board();
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Text));
            Press(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(Game().Board(), before) << "the game untouched";
            const auto* notice = Form->findChild<QLabel*>(QStringLiteral("NoticeText"));
            EXPECT_EQ(notice->text(), QString::fromUtf8(english ? c.English : c.Chinese));
            EXPECT_TRUE(notice->isVisible());
            EXPECT_LE(notice->heightForWidth(notice->width()), notice->height()) << "cut short";
            // The next command takes the word away.
            Slide(Qt::Key_Up);
            EXPECT_FALSE(notice->isVisible());
        }
        Form.reset();
    }
}

// The dialog checks the text as it is typed, says why it cannot start, and starts a game of it.
TEST_F(TKeepTest, TheDialogChecksAsItIsTyped) {
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto* line = form->findChild<QLineEdit*>(QStringLiteral("PositionText"));
        auto* word = form->findChild<QLabel*>(QStringLiteral("PositionWord"));
        QPushButton* start = form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(line && word && start);
        // Where the keys go when the dialog opens is the real window test's: the offscreen
        // platform moves no keyboard.
        QTest::keyClicks(line, QStringLiteral("1 2 3 4 5 6 7 8"));
        EXPECT_EQ(word->text(), QStringLiteral("有8个数字；局面要9、16或25个数字。"));
        EXPECT_EQ(line->accessibleDescription(), word->text()) << "a screen reader hears it";
        EXPECT_FALSE(start->isEnabled());
        QTest::keyClicks(line, QStringLiteral(" 0"));
        EXPECT_EQ(word->text(), QStringLiteral("3×3的局面，可以开始。"));
        ASSERT_TRUE(start->isEnabled());
        checked = true;
        QTest::keyClick(line, Qt::Key_Return);
    });
    Action(*Form, "NEnter")->trigger();
    ASSERT_TRUE(checked);
    EXPECT_EQ(Game().Board(), TBoard::FromCells(3, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
}

} // namespace
