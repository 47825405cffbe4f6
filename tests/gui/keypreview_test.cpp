// The key preview sees each key press once, wherever it arrives and however far it climbs.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <array>

#include "keypreview.h"

namespace {

// A window with a panel of two buttons, as the board sits in the main window; the preview
// watches the window and the buttons, and uses up only the keys in Used.
class TKeyPreviewTest : public testing::Test {
protected:
    void SetUp() override {
        auto* panel = new QWidget(&Window);
        auto* layout = new QVBoxLayout(panel);
        for (QPushButton*& button : Buttons) {
            button = new QPushButton(QStringLiteral("tile"), panel);
            layout->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, [this] { ++Clicks; });
        }
        new TKeyPreview(Window, {Buttons[0], Buttons[1]}, [this](const QKeyEvent& Press) {
            ++Seen;
            return Press.key() == Qt::Key_Escape;
        });
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        QApplication::setActiveWindow(&Window);
    }

    QWidget Window;
    std::array<QPushButton*, 2> Buttons{};
    int Seen = 0;
    int Clicks = 0;
};

struct TPressCase {
    const char* What;
    Qt::Key Key;
    bool OnButton; // else the window itself has the focus
    int Clicks;    // what the focused button did with the key afterwards
};

TEST_F(TKeyPreviewTest, EachPressIsSeenOnce) {
    const TPressCase cases[] = {
        // The button leaves these unused: they climb through the panel to the window.
        {"a letter on a button", Qt::Key_X, true, 0},
        {"an arrow on a button", Qt::Key_Up, true, 0},
        // Seen first, then used by the button as usual.
        {"space on a button", Qt::Key_Space, true, 1},
        // Used up by the preview: the button never sees it.
        {"escape on a button", Qt::Key_Escape, true, 0},
        {"a letter on the window", Qt::Key_X, false, 0},
        {"escape on the window", Qt::Key_Escape, false, 0},
    };
    for (const TPressCase& c : cases) {
        SCOPED_TRACE(c.What);
        QWidget* target = c.OnButton ? static_cast<QWidget*>(Buttons[1]) : &Window;
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        Seen = 0;
        Clicks = 0;
        QTest::keyClick(target, c.Key);
        EXPECT_EQ(Seen, 1);
        EXPECT_EQ(Clicks, c.Clicks);
    }
}

} // namespace
