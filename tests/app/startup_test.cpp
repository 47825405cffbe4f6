// The program started with and without a display it can open: it runs, or says so in one line;
// and closed, it ends.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "xprogram.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

// SaysNoDisplay and Refuses end with status 1 and one line: that no display opened, or what is
// wrong with the position given.
enum class TOutcome { Runs, SaysNoDisplay, Refuses };

struct TStartCase {
    const char* Name;
    QStringList Arguments;
    std::vector<std::pair<const char*, const char*>> Set; // all other display variables unset
    TOutcome Expected;
};

// How long a program that did start is left running before it counts as started: a failed
// start ends within milliseconds.
constexpr int StartedAfterMs = 3000;

class TStartupTest : public testing::Test {
protected:
    // What the case leaves to Qt: no display variable but those the case sets, and a runtime
    // folder of its own, so no desktop session of the machine running the test leaks in.
    QProcessEnvironment Environment(const TStartCase& Case) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        // What the program keeps goes to folders of the test's, never the player's.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            environment.insert(QString::fromLatin1(name), Home.path());
        }
        for (const auto& [name, value] : Case.Set) {
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        }
        return environment;
    }

    // Starts the program of the case, its output passed through.
    void Start(QProcess& Program, const TStartCase& Case) const {
        Program.setProcessEnvironment(Environment(Case));
        Program.setProcessChannelMode(QProcess::ForwardedChannels);
        Program.start(QStringLiteral(MOSARO_PROGRAM), Case.Arguments);
        ASSERT_TRUE(Program.waitForStarted());
    }

    QTemporaryDir Runtime;
    QTemporaryDir Home;
};

TEST_F(TStartupTest, RunsWhereQtCanShowItAndOtherwiseSaysSoInOneLine) {
    ASSERT_TRUE(Runtime.isValid());
    const QByteArray display = qgetenv("DISPLAY");
    ASSERT_FALSE(display.isEmpty()) << "run under tests/window/with-display.sh";
    const QStringList none;
    const TStartCase cases[] = {
        {"no display variable", none, {}, TOutcome::SaysNoDisplay},
        {"an X display nobody serves", none, {{"DISPLAY", ":977"}}, TOutcome::SaysNoDisplay},
        {"xcb asked for, no X display",
         none,
         {{"QT_QPA_PLATFORM", "xcb"}},
         TOutcome::SaysNoDisplay},
        {"-platform offscreen",
         {QStringLiteral("-platform"), QStringLiteral("offscreen")},
         {},
         TOutcome::Runs},
        {"QT_QPA_PLATFORM=offscreen", none, {{"QT_QPA_PLATFORM", "offscreen"}}, TOutcome::Runs},
        {"-platform offscreen over a dead display",
         {QStringLiteral("-platform"), QStringLiteral("offscreen")},
         {{"DISPLAY", ":977"}},
         TOutcome::Runs},
        {"a live X display", none, {{"DISPLAY", display.constData()}}, TOutcome::Runs},
        {"--position, then Qt's options",
         {QStringLiteral("--position"), QStringLiteral("1 2 3 4 5 6 7 0 8"),
          QStringLiteral("-platform"), QStringLiteral("offscreen")},
         {},
         TOutcome::Runs},
        {"a bad --position on a live X display",
         {QStringLiteral("--position=1,2,3,4,5,6,7,8,9")},
         {{"DISPLAY", display.constData()}},
         TOutcome::Refuses},
    };
    const QRegularExpression noDisplay(
        QStringLiteral("^mosaro: no display could be opened[^\n]*xvfb-run -a mosaro\n$"));
    const QRegularExpression refused(
        QStringLiteral("^mosaro: --position: 9 is out of range on a 3x3 board \\(0 to 8\\)\n$"));
    // All at once: the ones that run are then all given the same few seconds.
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const TStartCase& c : cases) {
        auto& program = programs.emplace_back(std::make_unique<QProcess>());
        program->setProcessEnvironment(Environment(c));
        program->setProcessChannelMode(QProcess::MergedChannels);
        program->start(QStringLiteral(MOSARO_PROGRAM), c.Arguments);
    }
    QElapsedTimer clock;
    clock.start();
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const TStartCase& c = cases[i];
        QProcess& program = *programs[i];
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(program.waitForStarted());
        const int deadline = c.Expected == TOutcome::Runs ? StartedAfterMs : 30000;
        const bool ended =
            program.waitForFinished(std::max<int>(1, deadline - static_cast<int>(clock.elapsed())));
        const QString output = QString::fromLocal8Bit(program.readAll());
        if (c.Expected == TOutcome::Runs) {
            EXPECT_FALSE(ended) << "ended with status " << program.exitCode() << ":\n"
                                << output.toStdString();
            program.kill();
            program.waitForFinished();
            continue;
        }
        ASSERT_TRUE(ended) << "still running";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(program.exitCode(), 1);
        const QRegularExpression& line =
            c.Expected == TOutcome::SaysNoDisplay ? noDisplay : refused;
        EXPECT_TRUE(line.match(output).hasMatch()) << output.toStdString();
    }
}

// A pattern file that would block whoever opens it (a FIFO without a writer) neither keeps the
// window from closing nor the process from ending once it has: closed by the window manager
// (openbox's Alt+F4), the program is gone within a second.
TEST_F(TStartupTest, EndsSoonAfterItsCloseWithAFifoForThePatternFile) {
    ASSERT_TRUE(Runtime.isValid());
    const QByteArray display = qgetenv("DISPLAY");
    ASSERT_FALSE(display.isEmpty()) << "run under tests/window/with-display.sh";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("patterns.fifo")));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // Its own settings and records, so that it starts on the default game and keeps nothing.
    const QByteArray config = QFile::encodeName(folder.filePath(QStringLiteral("config")));
    const TStartCase start = {"a FIFO for the pattern file",
                              {},
                              {{"DISPLAY", display.constData()},
                               {"QT_QPA_PLATFORM", "xcb"},
                               {"MOSARO_PATTERN_FILE", fifo.constData()},
                               {"XDG_CONFIG_HOME", config.constData()}},
                              TOutcome::Runs};
    QProcess program;
    Start(program, start);
    const QByteArray window = WindowOf(program);
    ASSERT_FALSE(window.isEmpty());
    // The tables are asked for a quarter second after the window is made: by now their thread
    // has met the FIFO.
    QThread::msleep(1000);
    ASSERT_EQ(program.state(), QProcess::Running);
    // The window manager gives the new window the keys, as on a player's desktop.
    ASSERT_TRUE(ActiveSoon(window));
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    const bool ended = program.waitForFinished(1000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(ended) << "still running a second after its close";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// The window system may destroy the window without closing it: the program then ends as a close
// would end it, its long search with it, instead of running on with no window.
TEST_F(TStartupTest, EndsWhenTheWindowSystemDestroysItsWindowDuringASearch) {
    const QByteArray display = qgetenv("DISPLAY");
    ASSERT_FALSE(display.isEmpty()) << "run under tests/window/with-display.sh";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray config = QFile::encodeName(folder.filePath(QStringLiteral("config")));
    // The 4x4 position of 80 moves: a search of many seconds.
    const TStartCase start = {
        "a long search",
        {QStringLiteral("--position"), QStringLiteral("0 12 9 13 15 11 10 14 3 7 2 5 4 8 6 1")},
        {{"DISPLAY", display.constData()},
         {"QT_QPA_PLATFORM", "xcb"},
         {"XDG_CONFIG_HOME", config.constData()}},
        TOutcome::Runs};
    QProcess program;
    Start(program, start);
    const QByteArray window = WindowOf(program);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(ActiveSoon(window));
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
    QThread::msleep(700);
    ASSERT_EQ(program.state(), QProcess::Running);
    Xdotool({QStringLiteral("windowclose"), QString::fromLatin1(window)});
    const bool ended = program.waitForFinished(5000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(ended) << "still running with its window destroyed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

} // namespace
