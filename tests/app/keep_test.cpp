// The program on a real window under a window manager keeps its unfinished game as a player meets
// it: written a moment after a slide, so that a kill loses at most that moment; back after a
// quit; and a position typed into the dialog, which has the keys when it opens.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "boards.h"
#include "keptgames.h"
#include "xprogram.h"

namespace {

class TKeptProgram : public testing::Test {
public:
    void SetUp() override {
        ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "run under tests/window/with-display.sh";
        ASSERT_TRUE(Home.isValid());
    }

    // Starts the program on the test's own folders; its window has the keys once it returns.
    QByteArray Start(QProcess& Program, const QStringList& Arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            environment.insert(QString::fromLatin1(name), Home.path());
        }
        Program.setProcessEnvironment(environment);
        Program.setProcessChannelMode(QProcess::ForwardedChannels);
        Program.start(QStringLiteral(MOSARO_PROGRAM), Arguments);
        EXPECT_TRUE(Program.waitForStarted());
        const QByteArray window = WindowOf(Program);
        EXPECT_TRUE(ActiveSoon(window)) << "the window manager gave the window no keys";
        return window;
    }
    // The 3x3 game the file keeps now.
    std::optional<TKeptGame> Kept() const {
        QFile file(Home.filePath(QStringLiteral("com.example.Mosaro/games")));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        const TFileText<TKeptGames> text = TKeptGames::Parse(file.readAll().toStdString());
        EXPECT_FALSE(text.Corrupt || text.Foreign);
        const auto found = text.Content.ByWidth.find(3);
        return found == text.Content.ByWidth.end() ? std::nullopt : std::optional(found->second);
    }
    static void Quit(QProcess& Program) {
        Type({QStringLiteral("alt+F4")});
        ASSERT_TRUE(Program.waitForFinished(5000)) << "still running after its close";
    }

    QTemporaryDir Home;
};

TEST_F(TKeptProgram, AGameSurvivesAKillAndAQuit) {
    const TBoard start = BlankAt(3, 4);
    {
        QProcess program;
        Start(program, {QStringLiteral("--position"), QStringLiteral("1 2 3 / 4 0 5 / 6 7 8")});
        // Up lifts the tile below the empty cell, Left pushes the one on its right.
        Type({QStringLiteral("Up"), QStringLiteral("Left")});
        QThread::msleep(1500);
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        program.waitForFinished();
    }
    const std::optional<TKeptGame> killed = Kept();
    ASSERT_TRUE(killed) << "nothing kept a second and a half after the slides";
    EXPECT_EQ(killed->Start, start);
    ASSERT_EQ(killed->Done.size(), 2u);
    EXPECT_EQ(killed->Done[0].From, 7);
    EXPECT_EQ(killed->Done[1].From, 8);
    EXPECT_TRUE(killed->Chosen);

    // Started again, the game is back; one more slide, and a quit keeps it at once.
    {
        QProcess program;
        Start(program);
        Type({QStringLiteral("Down")});
        Quit(program);
    }
    const std::optional<TKeptGame> quit = Kept();
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->Start, start) << "the game came back after the kill";
    EXPECT_EQ(quit->Done.size(), 3u) << "the slide before the quit is kept";
}

TEST_F(TKeptProgram, APositionTypedIntoTheDialogStartsItsGame) {
    QProcess program;
    Start(program);
    // Game, then Enter Position, by their access keys; the dialog has the keys as it opens.
    Type({QStringLiteral("alt+g"), QStringLiteral("e")});
    QThread::msleep(500);
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
             QStringLiteral("8 7 6 5 4 3 2 1 0")});
    Type({QStringLiteral("Return")});
    QThread::msleep(300);
    Quit(program);
    const std::optional<TKeptGame> kept = Kept();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Start,
              TBoard::FromCells(3, std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}).value());
    EXPECT_TRUE(kept->Chosen);
}

} // namespace
