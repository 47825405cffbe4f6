// Entry of every GUI test program: one QApplication around GoogleTest, on the offscreen platform
// or on the one the build names (a real display for the window tests).
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "offscreenwm.h"
#include "synchook.h"

#ifndef MOSARO_QPA_PLATFORM
#define MOSARO_QPA_PLATFORM "offscreen"
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", MOSARO_QPA_PLATFORM);
    // The window reads and writes its settings and records: in a private home, never the
    // player's, and the same for every test of the run.
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallSynchronizeHook();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        StandInForTheWindowManager();
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
