// The program started with and without a display it can open: it runs, or says so in one line.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum class TOutcome { Runs, SaysNoDisplay };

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
        for (const auto& [name, value] : Case.Set) {
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        }
        return environment;
    }

    QTemporaryDir Runtime;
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
    };
    const QRegularExpression oneLine(
        QStringLiteral("^mosaro: no display could be opened[^\n]*xvfb-run -a mosaro\n$"));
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
        EXPECT_TRUE(oneLine.match(output).hasMatch()) << output.toStdString();
    }
}

} // namespace
