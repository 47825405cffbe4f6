// The program itself on the test's display, driven from outside as a player drives it: keys from
// the X server, its window found by its process, its files in folders of the test's own.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// Runs xdotool with Arguments; its standard output, or nothing when it failed.
inline QByteArray Xdotool(const QStringList& Arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), Arguments);
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished();
        ADD_FAILURE() << "xdotool " << Arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
        return {};
    }
    return tool.readAllStandardOutput().trimmed();
}

// Whether Window becomes the window with the keys within a few seconds, as the window manager
// gives them; nobody makes it so.
inline bool ActiveSoon(const QByteArray& Window) {
    for (int look = 0; look < 50; ++look) {
        if (Xdotool({QStringLiteral("getactivewindow")}) == Window) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

// The first visible window of the program's process, once it is mapped.
inline QByteArray WindowOf(const QProcess& Program) {
    return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(Program.processId())})
        .split('\n')
        .value(0);
}

// Keys typed on the X server, to whichever window has them.
inline void Type(const QStringList& Keys) {
    QStringList arguments = {QStringLiteral("key"), QStringLiteral("--delay"),
                             QStringLiteral("120")};
    arguments << Keys;
    Xdotool(arguments);
}
