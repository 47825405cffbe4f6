// The About window: its layout, the run-time captions from the About command, the links.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <ostream>
#include <vector>

#include "UnitFormAbout.h"
#include "boardfixture.h"
#include "language.h"
#include "settings.h"
#include "urllabel.h"

// Readable failure messages; found by argument lookup, so they live beside Qt's types.
static void PrintTo(const QColor& Color, std::ostream* Out) {
    *Out << Color.name().toStdString();
}

namespace {

// Compared line by line with the memo's text, so trailing spaces and the double space after "by"
// count. An empty QString stands for a blank line.
const QStringList EnglishRules = {
    QStringLiteral("Mosaro digital game is an interesting puzzle. Form labeled "),
    QStringLiteral("with the number 8 position of the button will be randomly "),
    QStringLiteral("placed (form a total of nine buttons can be placed here), "),
    QStringLiteral("click the button and the space adjacent to the button will "),
    QStringLiteral("be moved to the current vacancy."),
    QString(),
    QStringLiteral("Rules of the game is that when the button on the form by  "),
    QStringLiteral("order of a good that is considered complete."),
    QString(),
    QStringLiteral("The less moves,the higher your technology."),
};

// The line breaks are part of the expectation: a sentence split at another character fails the
// comparison even if the text as a whole is the same.
const QStringList ChineseRules = {
    QStringLiteral("数字拼盘拼盘游戏是一有趣的智力游戏。窗体上8个标有数"),
    QStringLiteral("字的按钮的位置将随机摆放(窗体上一共有9个可放置按钮的"),
    QStringLiteral("位置),单击和空位相邻的按钮，该按钮将可移动到当前的空"),
    QStringLiteral("位上。"),
    QString(),
    QStringLiteral("该数字拼盘的游戏规则是，当将窗体上的按钮按顺序排列好"),
    QStringLiteral("即算完成。"),
    QString(),
    QStringLiteral("移动按钮的次数越少，你的技术就越高。"),
};

const QString HomePage = QString::fromUtf8(HomePageAddress);
// The scheme belongs to the URL alone; the mail label shows the bare address as its text.
const QUrl MailUrl(QStringLiteral("mailto:") + QString::fromUtf8(ContactEmailAddress));

// Searches all descendants and gives null unless both the name and the type match, so a lookup
// checks the widget's class as well as its name.
template <typename T> T* Child(QWidget& Window, const char* Name) {
    return Window.findChild<T*>(QLatin1String(Name));
}

QLabel* Label(QWidget& Window, const char* Name) {
    return Child<QLabel>(Window, Name);
}
TUrlLabel* Link(QWidget& Window, const char* Name) {
    return Child<TUrlLabel>(Window, Name);
}
QPlainTextEdit* Memo(QWidget& Window, const char* Name) {
    return Child<QPlainTextEdit>(Window, Name);
}

// Blank lines survive the split as empty strings, which is what the QString() entries in the rules
// match. An empty memo gives one empty string, not an empty list.
QStringList Lines(QPlainTextEdit* Edit) {
    return Edit->toPlainText().split(QLatin1Char('\n'));
}

// Tab order from First around the focus chain, by the names of the window's own widgets.
QStringList TabOrder(QWidget& Window, QWidget* First) {
    QStringList Order;
    QWidget* Each = First;
    do {
        // The chain also runs through widgets inside others, such as a memo's viewport; the parent
        // check leaves those out. Visibility is not checked, so a hidden memo is still listed.
        if (Each->parentWidget() == &Window && (Each->focusPolicy() & Qt::TabFocus)) {
            Order << Each->objectName();
        }
        Each = Each->nextInFocusChain();
    } while (Each != First);
    return Order;
}

// Labels draw their text in the WindowText role, so this is the colour in which a link appears.
QColor TextColor(QWidget* Widget) {
    return Widget->palette().color(QPalette::WindowText);
}

// Every test gets a fake opener, so no click ever reaches a real browser or mail program.
class TOpenerGuard {
public:
    // The opener is static and shared by every link. The fake captures this guard, so the
    // destructor puts the old opener back before Opened and Succeeds go away.
    TOpenerGuard() : Saved(TUrlLabel::Opener) {
        TUrlLabel::Opener = [this](const QUrl& Url) {
            // Recorded before the result is given, so an attempt counts even when Succeeds is
            // false.
            Opened.push_back(Url);
            return Succeeds;
        };
    }
    ~TOpenerGuard() { TUrlLabel::Opener = Saved; }

    std::vector<QUrl> Opened;
    bool Succeeds = true;

private:
    std::function<bool(const QUrl&)> Saved;
};

// Builds the window directly, without the About command, so the tests see it as laid out. Opener
// is declared before Form: the fake is in place before the window is built and stays until it is
// destroyed.
class TAboutFormTest : public testing::Test {
protected:
    TOpenerGuard Opener;
    TFormAbout Form;
};

TEST_F(TAboutFormTest, DesignStateMatchesTheLayout) {
    EXPECT_EQ(Form.objectName(), QStringLiteral("FormAbout"));
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(Label(Form, "Label1")->text(), QStringLiteral("Mosaro Game (3x3 digit)"));
    // The raw placeholder is expected here; the version number appears only when the window is
    // opened through the command.
    EXPECT_EQ(Label(Form, "Label2")->text(), QStringLiteral("(Ver $V$)"));
    EXPECT_EQ(Label(Form, "Label5")->text(), QStringLiteral("HomePage:"));
    EXPECT_EQ(Label(Form, "Label6")->text(), QStringLiteral("EMail:"));
    EXPECT_EQ(Child<QPushButton>(Form, "Button1")->text(), QStringLiteral("Close"));
    // The form has not been shown, so isVisible() would be false for both memos. isHidden() tells
    // which one was hidden explicitly.
    EXPECT_FALSE(Memo(Form, "Memo1")->isHidden());
    EXPECT_TRUE(Memo(Form, "Memo2")->isHidden());
    EXPECT_EQ(Lines(Memo(Form, "Memo1")), EnglishRules);
    EXPECT_EQ(Lines(Memo(Form, "Memo2")), ChineseRules);

    // Each QRect is x, y, width, height. Both memos have the same rectangle, which works because
    // only one of them is shown at a time.
    const std::pair<const char*, QRect> Places[] = {
        {"Image1", {136, 8, 32, 32}},         {"Label1", {72, 50, 146, 16}},
        {"Label2", {127, 70, 50, 15}},        {"Label5", {30, 90, 66, 15}},
        {"RzURLLabel4", {101, 89, 161, 13}},  {"Label6", {8, 114, 88, 13}},
        {"RzURLLabel1", {100, 113, 119, 13}}, {"Memo2", {11, 136, 326, 161}},
        {"Memo1", {11, 136, 326, 161}},       {"Button1", {256, 304, 75, 25}},
    };
    for (const auto& [Name, Place] : Places) {
        EXPECT_EQ(Child<QWidget>(Form, Name)->geometry(), Place) << Name;
    }
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(Form.minimumSize(), QSize(351, 348));
    EXPECT_EQ(Form.maximumSize(), QSize(351, 348));
}

TEST_F(TAboutFormTest, LooksAsLaidOut) {
    EXPECT_EQ(Form.font().family(), QStringLiteral("Arial"));
    // pixelSize() is -1 for a font set in points, so this also checks that the text does not scale
    // with the screen's DPI.
    EXPECT_EQ(Form.font().pixelSize(), 12);
    const QFont Title = Label(Form, "Label1")->font();
    EXPECT_EQ(Title.family(), QStringLiteral("Arial"));
    EXPECT_EQ(Title.pixelSize(), 13);
    EXPECT_TRUE(Title.bold());
    EXPECT_EQ(Label(Form, "Label2")->font().pixelSize(), 12);
    EXPECT_TRUE(Label(Form, "Label5")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(Label(Form, "Label6")->alignment() & Qt::AlignRight);

    for (const char* Name : {"Memo1", "Memo2"}) {
        EXPECT_TRUE(Memo(Form, Name)->isReadOnly()) << Name;
        EXPECT_EQ(Memo(Form, Name)->frameShape(), QFrame::NoFrame) << Name;
    }
    for (const char* Name :
         {"Label1", "Label2", "Label5", "Label6", "RzURLLabel4", "RzURLLabel1"}) {
        EXPECT_FALSE(Label(Form, Name)->autoFillBackground()) << Name;
    }
    const QPixmap Icon = Label(Form, "Image1")->pixmap();
    EXPECT_FALSE(Icon.isNull());
    EXPECT_EQ(Icon.size(), QSize(32, 32));

    // Starting at Button1 puts it first in the list. Memo2 is expected too, although it is hidden
    // in this state.
    EXPECT_EQ(TabOrder(Form, Child<QWidget>(Form, "Button1")),
              QStringList({QStringLiteral("Button1"), QStringLiteral("RzURLLabel4"),
                           QStringLiteral("RzURLLabel1"), QStringLiteral("Memo2"),
                           QStringLiteral("Memo1")}))
        << "the links follow the button, the texts keep their order";

    const Qt::WindowFlags Flags = Form.windowFlags();
    EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
    // The three flags are tested as one mask, so any one of them being set fails the check.
    EXPECT_FALSE(Flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
}

TEST_F(TAboutFormTest, LinksComeFromTheSettings) {
    TUrlLabel* Home = Link(Form, "RzURLLabel4");
    TUrlLabel* Mail = Link(Form, "RzURLLabel1");
    // Stops the test here if a link is not found, before the lines below dereference it.
    ASSERT_TRUE(Home && Mail);
    EXPECT_EQ(Home->text(), HomePage);
    EXPECT_EQ(Home->Url(), QUrl(HomePage));
    EXPECT_EQ(Mail->text(), QString::fromUtf8(ContactEmailAddress));
    EXPECT_EQ(Mail->Url(), MailUrl);
    for (TUrlLabel* Each : {Home, Mail}) {
        EXPECT_EQ(Each->font().family(), QStringLiteral("Verdana"));
        EXPECT_EQ(Each->font().pixelSize(), 11);
        EXPECT_TRUE(Each->font().underline());
        EXPECT_EQ(Each->cursor().shape(), Qt::PointingHandCursor);
        // The colour of an unvisited link; the click tests expect (130, 95, 70) once it has been
        // followed.
        EXPECT_EQ(TextColor(Each), QColor(60, 60, 120));
        EXPECT_FALSE(Each->Visited());
    }
}

TEST_F(TAboutFormTest, ClickOpensTheLinkAndMarksItVisited) {
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    TUrlLabel* Home = Link(Form, "RzURLLabel4");
    TUrlLabel* Mail = Link(Form, "RzURLLabel1");

    QTest::mouseClick(Home, Qt::RightButton);
    EXPECT_TRUE(Opener.Opened.empty()) << "only the left button follows a link";
    QTest::mousePress(Home, Qt::LeftButton);
    // The release goes to the link that got the press, but 5 pixels beyond its right edge, as
    // happens when the mouse is dragged away with the button held.
    QTest::mouseRelease(Home, Qt::LeftButton, {}, QPoint(Home->width() + 5, 2));
    EXPECT_TRUE(Opener.Opened.empty()) << "a press dragged off the link is no click";

    QTest::mouseClick(Home, Qt::LeftButton);
    // An assertion rather than an expectation, because the next line indexes the vector.
    ASSERT_EQ(Opener.Opened.size(), 1u);
    EXPECT_EQ(Opener.Opened[0], QUrl(HomePage));
    EXPECT_TRUE(Home->Visited());
    EXPECT_EQ(TextColor(Home), QColor(130, 95, 70));
    EXPECT_EQ(TextColor(Mail), QColor(60, 60, 120)) << "each link keeps its own state";

    QTest::mouseClick(Mail, Qt::LeftButton);
    ASSERT_EQ(Opener.Opened.size(), 2u);
    EXPECT_EQ(Opener.Opened[1], MailUrl);
    EXPECT_EQ(TextColor(Mail), QColor(130, 95, 70));
}

TEST_F(TAboutFormTest, LinksTakeTheFocusInTurnAndOpenWithEnterOrSpace) {
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    // focusWidget() is null while no window of the application is active, so the key checks below
    // depend on this.
    QApplication::setActiveWindow(&Form);
    TUrlLabel* Home = Link(Form, "RzURLLabel4");
    TUrlLabel* Mail = Link(Form, "RzURLLabel1");
    EXPECT_EQ(Home->focusPolicy(), Qt::StrongFocus);
    ASSERT_EQ(QApplication::focusWidget(), Form.findChild<QPushButton*>("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Home);
    // Taken while Home has the focus. The same link is grabbed again after Tab, so a difference
    // between the two images comes from the focus.
    const QImage Unfocused = Mail->grab().toImage();
    QTest::keyClick(Home, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Mail);
    EXPECT_NE(Mail->grab().toImage(), Unfocused) << "the focus shows on the link";

    QTest::keyClick(Mail, Qt::Key_A);
    EXPECT_TRUE(Opener.Opened.empty());
    QTest::keyClick(Mail, Qt::Key_Return);
    // QTest sends the key straight to the given widget, so Home reacts even though Mail was the
    // last to be reached with Tab.
    QTest::keyClick(Home, Qt::Key_Space);
    // The keypad's Enter is a different key code from Return. This is also a second opening of
    // Home, which shows that a visited link can be followed again.
    QTest::keyClick(Home, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Opener.Opened, (std::vector<QUrl>{MailUrl, QUrl(HomePage), QUrl(HomePage)}));
    EXPECT_EQ(TextColor(Mail), QColor(130, 95, 70));
    EXPECT_TRUE(Home->Visited());
}

TEST_F(TAboutFormTest, FailedOpenLeavesTheLinkUnvisited) {
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    TUrlLabel* Mail = Link(Form, "RzURLLabel1");
    // The fake now reports failure. The attempt is still recorded, so the size check below finds 1
    // while the link keeps its unvisited colour.
    Opener.Succeeds = false;
    QTest::mouseClick(Mail, Qt::LeftButton);
    ASSERT_EQ(Opener.Opened.size(), 1u);
    EXPECT_FALSE(Mail->Visited());
    EXPECT_EQ(TextColor(Mail), QColor(60, 60, 120));

    Opener.Succeeds = true;
    QTest::mouseClick(Mail, Qt::LeftButton);
    EXPECT_EQ(TextColor(Mail), QColor(130, 95, 70));
}

// What one showing of the About window looked like.
struct TAboutSeen {
    bool Shown = false;
    QStringList Captions;
    QColor HomeColor;
};

// Opens the window through the board's menu command. Form here is the pointer to the board's
// window from the base fixture, not an About window.
class TAboutMenuTest : public TBoardTest {
protected:
    // Runs the About command; Examine sees the modal window, then Button1 closes it.
    TAboutSeen OpenAbout(const std::function<void(QDialog&)>& Examine) {
        TAboutSeen Seen;
        // A QPointer turns null when its object is deleted. That shows after the click whether the
        // window still exists, and after the command whether it was destroyed.
        QPointer<QDialog> Shown;
        QTimer Examiner;
        Examiner.setSingleShot(true);
        QObject::connect(&Examiner, &QTimer::timeout, [&] {
            // Null if no modal window is up or it is not a dialog. Seen.Shown then stays false and
            // the expectation after the command reports it.
            Shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!Shown) {
                return;
            }
            Seen.Shown = true;
            // Captions and colour are copied before Examine runs, because Examine may click a link
            // and change its colour, and the window no longer exists when the caller reads them.
            Seen.Captions = Captions(*Shown);
            Seen.HomeColor = TextColor(Link(*Shown, "RzURLLabel4"));
            Examine(*Shown);
            QTest::mouseClick(Child<QPushButton>(*Shown, "Button1"), Qt::LeftButton);
            // If the button fails to close the window, done() ends its modal loop, so the test
            // reports a failure instead of hanging in trigger().
            if (Shown && Shown->isVisible()) {
                ADD_FAILURE() << "Button1 did not close the About window";
                Shown->done(QDialog::Rejected);
            }
        });
        // Must be started before the command, since trigger() does not return while the window is
        // open. The zero timeout fires once an event loop runs, which is then the window's own.
        Examiner.start(0);
        Action(*Form, "NAbout")->trigger();
        EXPECT_TRUE(Seen.Shown) << "the About command showed no modal window";
        EXPECT_TRUE(Shown.isNull()) << "the About window outlived its command";
        return Seen;
    }

    // The order must match the Expected list of the test that compares it: title, four labels,
    // button, then text, tooltip and URL of the home link, and text and URL of the mail link.
    static QStringList Captions(QDialog& Window) {
        return {Window.windowTitle(),
                Label(Window, "Label1")->text(),
                Label(Window, "Label2")->text(),
                Label(Window, "Label5")->text(),
                Label(Window, "Label6")->text(),
                Child<QPushButton>(Window, "Button1")->text(),
                Link(Window, "RzURLLabel4")->text(),
                Link(Window, "RzURLLabel4")->toolTip(),
                Link(Window, "RzURLLabel4")->Url().toString(),
                Link(Window, "RzURLLabel1")->text(),
                Link(Window, "RzURLLabel1")->Url().toString()};
    }

    TOpenerGuard Opener;
};

// No language is chosen here, so the Chinese captions are what the board fixture's starting state
// gives.
TEST_F(TAboutMenuTest, ShowsChineseCaptionsVersionAndRules) {
    const TAboutSeen Seen = OpenAbout([this](QDialog& Window) {
        EXPECT_EQ(Window.objectName(), QStringLiteral("FormAbout"));
        EXPECT_EQ(Window.parentWidget(), Form.get());
        EXPECT_EQ(Window.windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(Memo(Window, "Memo1")->isVisible());
        EXPECT_TRUE(Memo(Window, "Memo2")->isVisible());
        // Tab order 0: the button, not the memo first in the focus chain, starts with the focus.
        EXPECT_EQ(Window.focusWidget(), Child<QWidget>(Window, "Button1"));
        EXPECT_EQ(Lines(Memo(Window, "Memo2")), ChineseRules);
        EXPECT_EQ(Lines(Memo(Window, "Memo1")), EnglishRules);

        EXPECT_EQ(Window.size(), QSize(351, 348));
        const QRect Desktop = Window.screen()->availableGeometry();
        // manhattanLength() adds the horizontal and vertical distances, so the window may be one
        // pixel off centre each way, which leaves room for rounding with the odd width of 351.
        EXPECT_LE((Window.frameGeometry().center() - Desktop.center()).manhattanLength(), 2);

        // The run-time captions are longer than the layout's: none may be cut off.
        for (const char* Name : {"Label1", "Label2", "Label5", "RzURLLabel4", "RzURLLabel1"}) {
            QLabel* Each = Label(Window, Name);
            // The label must be at least as wide as its text drawn in its own font. Label6 is not
            // in the list because its whole rectangle is checked below.
            EXPECT_GE(Each->width(), Each->fontMetrics().horizontalAdvance(Each->text())) << Name;
        }
        EXPECT_EQ(Label(Window, "Label1")->pos(), QPoint(72, 50));
        // Label5 is right-aligned, so it may only grow to the left. QRect::right() is left + width
        // - 1, and the layout's x of 30 and width of 66 give 95.
        EXPECT_EQ(Label(Window, "Label5")->geometry().right(), 30 + 66 - 1);
        EXPECT_EQ(Label(Window, "Label6")->geometry(), QRect(8, 114, 88, 13));
    });
    const QStringList Expected = {
        QStringLiteral("关于"),
        QStringLiteral("Mosaro游戏(3x3 数字版)"),
        QStringLiteral("(Ver 2.5)"),
        QStringLiteral("主页:"),
        QStringLiteral("邮箱:"),
        QStringLiteral("关闭"),
        HomePage,
        HomePage,
        QUrl(HomePage).toString(),
        QString::fromUtf8(ContactEmailAddress),
        MailUrl.toString(),
    };
    EXPECT_EQ(Seen.Captions, Expected);
}

// On the larger boards the About window names the board on show and counts its tiles, whole in
// either language; the 3x3 board's window stays as it is.
TEST_F(TAboutMenuTest, NamesTheSizeOnShowAndCountsItsTiles) {
    for (const bool english : {false, true}) {
        const TWindowLanguage language(english);
        // The framework has already called SetUp once. This call builds the board's window again,
        // now under the language chosen above, and the second round needs it because the first one
        // ends by resetting Form.
        SetUp();
        for (const int width : {4, 5}) {
            SCOPED_TRACE(testing::Message() << width << (english ? " English" : " Chinese"));
            // Triggers NSize4 or NSize5. The temporary byte array behind constData() lives until
            // the end of the full expression, so the pointer is valid throughout the call.
            Action(*Form, QStringLiteral("NSize%1").arg(width).toLatin1().constData())->trigger();
            OpenAbout([&](QDialog& Window) {
                // One arg() call replaces both %1 markers, so a width of 4 gives "4x4".
                const QString size = QStringLiteral("%1x%1").arg(width);
                QLabel* title = Label(Window, "Label1");
                EXPECT_TRUE(title->text().contains(size)) << title->text().toStdString();
                EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
                QPlainTextEdit* rules = Memo(Window, "Memo2");
                const QString text = rules->toPlainText();
                // The rules must name the tiles and the places: 15 and 16 for width 4, 24 and 25
                // for width 5.
                EXPECT_TRUE(text.contains(QString::number(width * width - 1)) &&
                            text.contains(QString::number(width * width)))
                    << text.toStdString();
                // None of 15, 16, 24 and 25 contains an 8 or a 9, so either digit in the text can
                // only be a leftover of the 3x3 wording.
                EXPECT_FALSE(text.contains(QLatin1Char('8')) || text.contains(QLatin1Char('9')))
                    << "the 3x3 board's count of tiles";
                // A plain text document gives its height in lines, not pixels, so it is multiplied
                // by the line spacing before it is compared with the viewport.
                EXPECT_LE(rules->document()->size().height() * rules->fontMetrics().lineSpacing(),
                          rules->viewport()->height())
                    << "the rules are cut short";
            });
        }
        Action(*Form, "NSize3")->trigger();
        // Drops the window while this round's language object still exists, before the next round
        // builds another.
        Form.reset();
    }
}

TEST_F(TAboutMenuTest, EachOpeningStartsFromTheLayout) {
    const TAboutSeen First = OpenAbout([](QDialog& Window) {
        // Marks the link visited in the first window only. The second must show it unvisited, so
        // that state may not be kept per address or outlive the window.
        QTest::mouseClick(Link(Window, "RzURLLabel4"), Qt::LeftButton);
        EXPECT_EQ(TextColor(Link(Window, "RzURLLabel4")), QColor(130, 95, 70));
    });
    ASSERT_EQ(Opener.Opened.size(), 1u);
    EXPECT_EQ(Opener.Opened[0], QUrl(HomePage));

    const TAboutSeen Second = OpenAbout([](QDialog&) {});
    EXPECT_EQ(Second.Captions, First.Captions);
    EXPECT_EQ(Second.HomeColor, QColor(60, 60, 120));
    // Still one entry: opening the window again must not follow a link by itself.
    EXPECT_EQ(Opener.Opened.size(), 1u);
}

} // namespace
