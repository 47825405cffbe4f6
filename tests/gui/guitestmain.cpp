// Entry of every GUI test program: one QApplication on the offscreen platform around GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "synchook.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallSynchronizeHook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
