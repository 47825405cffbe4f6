// Entry of every GUI test program: one QApplication around GoogleTest, on the offscreen platform
// or on the one the build names (a real display for the window tests).
#include <QApplication>
#include <gtest/gtest.h>

#include "offscreenwm.h"
#include "synchook.h"

#ifndef MOSARO_QPA_PLATFORM
#define MOSARO_QPA_PLATFORM "offscreen"
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", MOSARO_QPA_PLATFORM);
    QApplication app(argc, argv);
    InstallSynchronizeHook();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        StandInForTheWindowManager();
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
