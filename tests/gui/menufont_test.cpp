// The main window's menus and status bar write in the system's fonts, not in the window's own.
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "boardfixture.h"

namespace {

// Compares the fonts of the menu bar, two menus and the status bar with the application's default
// fonts for those widgets, once the window's own font is known to differ.
TEST_F(TBoardTest, MenusAndStatusBarTakeTheSystemFontsNotTheWindows) {
    const QFont window = Form->font();
    ASSERT_EQ(window.family(), QStringLiteral("Arial"));
    ASSERT_EQ(window.pixelSize(), 11);
    const std::pair<const char*, QWidget*> parts[] = {
        {"MainMenu1", Form->findChild<QMenuBar*>(QStringLiteral("MainMenu1"))},
        {"NGame", Form->findChild<QMenu*>(QStringLiteral("NGame"))},
        {"NSolution", Form->findChild<QMenu*>(QStringLiteral("NSolution"))},
        {"StatusBar1", Form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))},
    };
    for (const auto& [name, part] : parts) {
        // Stops before a missing part is dereferenced below.
        ASSERT_NE(part, nullptr) << name;
        const QFont system = QApplication::font(part);
        ASSERT_NE(system, window) << name << ": the system font must differ to tell them apart";
        // Compared as strings so that a failure prints both fonts readably.
        EXPECT_EQ(part->font().toString().toStdString(), system.toString().toStdString()) << name;
    }
}

} // namespace
