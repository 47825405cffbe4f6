// Tests of the progress window: layout, placement, clock, animation, break button and Esc.
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <utility>

#include "captionlabel.h"
#include "language.h"
#include "progress.h"

namespace {

// The tests drive a TForm2 through its own functions, its child widgets and direct calls of
// Timer1Timer, so that only the restart test needs to wait. Showing the window places it beside
// the main window, starts the clock and turns the button to "取消"; hiding it, closing it or
// StopProgress stops the timer and turns the button to "关闭". OnBreak is called on the closing
// paths, after the window has gone. What a test expects of the animation comes from the same
// resources that the window's frames are compared with.
QImage FrameImage(int Number) {
    // The detour through QPixmap gives the expected frame the same format conversion as the
    // label's pixmap. A missing resource gives a null image, and two null images compare equal, so
    // tests that compare frames check for null first.
    return QPixmap(QStringLiteral(":/ani/ANI%1.bmp").arg(Number)).toImage();
}

// GoogleTest builds a new fixture for each test, so the clock, the frame index and OnBreak start
// afresh every time.
class ProgressTest : public testing::Test {
protected:
    // Must stay declared above Form: members are initialised in order of declaration, and Form
    // takes this window as its parent.
    std::unique_ptr<QWidget> MainForm = std::make_unique<QWidget>();
    TForm2* Form = new TForm2(MainForm.get()); // owned by MainForm, as in the program

    // The window's parts, by the names the layout gives them.
    template <class T> T* Child(const char* Name) const {
        T* Found = Form->findChild<T*>(QLatin1String(Name));
        // An ASSERT would not compile here, as it returns without a value. A missing child is
        // reported by name and null goes back to the caller.
        EXPECT_NE(Found, nullptr) << Name;
        return Found;
    }
    QPushButton* Button1() const { return Child<QPushButton>("Button1"); }
    QTimer* Timer1() const { return Child<QTimer>("Timer1"); }

    void ShowMainAt(int Left, int Top) {
        MainForm->resize(300, 200);
        MainForm->move(Left, Top);
        MainForm->show();
        // The placement tests reckon from this position, so a platform that puts the window
        // elsewhere is reported here and not as a wrong place of the progress window.
        ASSERT_EQ(MainForm->frameGeometry().topLeft(), QPoint(Left, Top));
    }
};

TEST_F(ProgressTest, LayoutGeometryAndCaptionsAfterCreation) {
    EXPECT_EQ(Form->objectName(), "Form2");
    EXPECT_EQ(Form->size(), QSize(218, 123));
    // Equal limits are what make the window's size fixed.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_EQ(Form->font().family(), "Arial");
    EXPECT_EQ(Form->font().pixelSize(), 11);
    EXPECT_EQ(Form->windowTitle(), "求解...");
    // The caption of a window not shown yet; "取消" and "关闭" come only with showing and stopping.
    EXPECT_EQ(Button1()->text(), "隐藏");
    EXPECT_TRUE(Button1()->isDefault());
    EXPECT_FALSE(Form->isVisible());

    struct TCase {
        const char* Name;
        QRect Geometry;
        QString Caption;
        bool AutoSize;
    };
    const TCase Cases[] = {
        {"Label1", {64, 8, 68, 14}, "请等待...", true}, {"Label2", {64, 27, 88, 14}, "运算:", true},
        {"Label3", {156, 48, 53, 13}, "", false},       {"Label4", {64, 45, 62, 14}, "移动:", true},
        {"Label5", {156, 28, 53, 13}, "", false},       {"Image1", {4, 4, 48, 48}, "", false},
        {"Label6", {64, 64, 25, 14}, "时间", true},     {"LabelTime", {156, 64, 53, 13}, "", false},
    };
    for (const auto& Case : Cases) {
        const auto* Label = Form->findChild<QLabel*>(Case.Name);
        ASSERT_NE(Label, nullptr) << Case.Name;
        EXPECT_EQ(Label->text(), Case.Caption) << Case.Name;
        EXPECT_EQ(Label->pos(), Case.Geometry.topLeft()) << Case.Name;
        // Labels that fit their text depend on the font's metrics, so the size in the table is
        // compared only for the fixed ones, such as Label5 with 53x13.
        if (Case.AutoSize)
            EXPECT_EQ(Label->size(), Label->sizeHint()) << Case.Name;
        else
            EXPECT_EQ(Label->size(), Case.Geometry.size()) << Case.Name;
    }
    const auto* Button = Form->findChild<QPushButton*>("Button1");
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->geometry(), QRect(72, 92, 75, 25));

    const auto* Timer = Form->findChild<QTimer*>("Timer1");
    ASSERT_NE(Timer, nullptr);
    EXPECT_EQ(Timer->interval(), 1000);
    // The timer runs from creation on, before the window is ever shown.
    EXPECT_TRUE(Timer->isActive());
}

TEST_F(ProgressTest, WindowStaysOnTopWithTitleButNoSystemMenuOrCloseBox) {
    const Qt::WindowFlags Flags = Form->windowFlags();
    // The window type is a value of several bits, not a single flag, so it is masked out and
    // compared whole.
    EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(Flags.testFlag(Qt::WindowStaysOnTopHint));
    // With this hint Qt adds no default decorations, which is why the title has to be asked for by
    // its own flag.
    EXPECT_TRUE(Flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(Flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(Flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(Flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(Flags.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(Form->parentWidget(), MainForm.get());
}

TEST_F(ProgressTest, CounterLabelsTakeUtf8ThroughTheCaptionInterfaceAndKeepTheirSize) {
    for (TCaptionLabel* Label : {Form->Label5, Form->Label3}) {
        // Goes through the base class on purpose, to test the interface and not the label's own
        // type.
        TCaption& Caption = *Label;
        Caption.SetCaption("1234567890 运算");
        EXPECT_EQ(Label->text(), "1234567890 运算");
        EXPECT_EQ(Label->size(), QSize(53, 13));
    }
}

// A larger board's search counts into the billions: its counters have the room for ten digits,
// the bound stands on its caption's row and every caption has its colon, in either language; the
// 3x3 search gets the window as designed back.
TEST(ProgressOfALargerSearch, CountsAreWholeAndEachValueStandsOnItsCaptionsRow) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Declared before the window, so that the language is in force when the form is built and
        // outlives it.
        const TWindowLanguage language(english);
        QWidget main;
        auto* form = new TForm2(&main);
        const auto label = [&](const char* Name) { return form->findChild<QLabel*>(Name); };
        form->ShowBound(true);
        form->Label5->SetCaption("1234567890");
        form->Label3->SetCaption("80");
        // The widths below are measured on these captions, so both are flushed first.
        form->Label5->FlushCaption();
        form->Label3->FlushCaption();
        EXPECT_EQ(label("Label6")->text(),
                  english ? QStringLiteral("Time:") : QStringLiteral("时间:"));
        for (const char* name : {"Label2", "Label4", "Label5", "Label3", "Label6", "LabelTime"}) {
            EXPECT_LE(label(name)->sizeHint().width(), label(name)->width()) << name << " is cut";
            // QRect::right() is the last column inside the rectangle: x 156 and width 53 give 208,
            // not 209. The last column of the form is therefore width() - 1.
            EXPECT_LE(label(name)->geometry().right(), form->width() - 1) << name;
        }
        for (const auto& [caption, value] : {std::pair{"Label2", "Label5"}, {"Label4", "Label3"}}) {
            // One pixel is allowed because centres are rounded down to whole pixels: heights 14 at
            // y 27 and 13 at y 28 give 33 and 34, which is one row. Label4 and Label3 as designed
            // give 51 and 54, so ShowBound(true) has to bring them together.
            EXPECT_LE(std::abs(label(caption)->geometry().center().y() -
                               label(value)->geometry().center().y()),
                      1)
                << value << " is not on the row of " << caption;
            EXPECT_LT(label(caption)->geometry().right(), label(value)->x()) << value;
        }
        // Going back must restore the designed geometry exactly, and in Chinese also drop the
        // colon that was added to Label6.
        form->ShowBound(false);
        EXPECT_EQ(label("Label3")->geometry(), QRect(156, 48, 53, 13));
        EXPECT_EQ(label("Label5")->geometry(), QRect(156, 28, 53, 13));
        EXPECT_EQ(label("Label6")->text(),
                  english ? QStringLiteral("Time:") : QStringLiteral("时间"));
    }
}

TEST_F(ProgressTest, PlacedAtTheMainWindowsTopAndLeftOfItOrAtTheScreenEdge) {
    // The expected left is the main window's left less 226, but never below 0: 500 gives 274, 227
    // gives 1, and from 226 down it stays at 0.
    const std::pair<int, int> Cases[] = {{500, 274}, {227, 1}, {226, 0},
                                         {225, 0},   {0, 0},   {-10, 0}};
    for (const auto& [MainLeft, ExpectedLeft] : Cases) {
        // The top changes with the left, from 170 for 500 to 119 for -10, so a window that ignored
        // the main window's top would be noticed.
        ShowMainAt(MainLeft, 120 + MainLeft / 10);
        Form->show();
        EXPECT_EQ(Form->frameGeometry().topLeft(), QPoint(ExpectedLeft, 120 + MainLeft / 10))
            << MainLeft;
        // Showing a visible window does nothing in Qt, so without this the next case would not be
        // placed anew.
        Form->hide();
    }
}

TEST_F(ProgressTest, FirstShowingStartsTheClockWithAFrameAndZeroAtOnce) {
    ASSERT_FALSE(FrameImage(1).isNull()) << "animation frames missing from the resources";
    ShowMainAt(400, 100);
    Form->show();
    // No events are processed after show(), so the time, frame and caption must be set during the
    // call itself and not by the first tick.
    EXPECT_EQ(Child<QLabel>("LabelTime")->text(), "0:00:00");
    EXPECT_FALSE(Child<QLabel>("Image1")->pixmap().isNull());
    EXPECT_EQ(Button1()->text(), "取消");
    EXPECT_TRUE(Timer1()->isActive());

    const QRegularExpression TimeFormat(QStringLiteral("^\\d+:[0-5]\\d:[0-5]\\d$"));
    QString Previous = Child<QLabel>("LabelTime")->text();
    for (int Tick = 0; Tick < 3; ++Tick) {
        // Called directly, the ticks take almost no real time, so the text may stay the same but
        // must not go back.
        Form->Timer1Timer(Timer1());
        const QString Text = Child<QLabel>("LabelTime")->text();
        EXPECT_TRUE(TimeFormat.match(Text).hasMatch()) << Text.toStdString();
        EXPECT_GE(Text, Previous); // same width while under ten hours
        Previous = Text;
    }
}

TEST_F(ProgressTest, TicksCycleThroughTheEightFramesInOrder) {
    std::array<QImage, 8> Expected;
    for (int Number = 1; Number <= 8; ++Number) {
        Expected[Number - 1] = FrameImage(Number);
        ASSERT_FALSE(Expected[Number - 1].isNull()) << "ANI" << Number << " missing";
    }
    // From creation the index is 1: ANI1 ... ANI8, then ANI1 again, twice round.
    for (int Tick = 0; Tick < 17; ++Tick) {
        Form->Timer1Timer(Timer1());
        // Ticks 0, 8 and 16 all expect ANI1; the seventeenth tick proves that the second round
        // closes as well.
        EXPECT_EQ(Child<QLabel>("Image1")->pixmap().toImage(), Expected[Tick % 8])
            << "tick " << Tick;
    }
}

TEST_F(ProgressTest, StopProgressFreezesAndASecondShowDoesNotRestart) {
    ShowMainAt(400, 100);
    Form->show();
    Form->Timer1Timer(Timer1());
    Form->StopProgress();
    EXPECT_FALSE(Timer1()->isActive());
    EXPECT_EQ(Button1()->text(), "关闭");

    const QImage Frame = Child<QLabel>("Image1")->pixmap().toImage();
    const QString Time = Child<QLabel>("LabelTime")->text();
    MainForm->move(600, 50); // would move the window if FormShow ran again
    // Read after the main window has moved and before the second show(), so a difference at the
    // end can only come from that show().
    const QPoint Placed = Form->frameGeometry().topLeft();
    Form->show();
    EXPECT_FALSE(Timer1()->isActive());
    EXPECT_EQ(Button1()->text(), "关闭");
    EXPECT_EQ(Child<QLabel>("Image1")->pixmap().toImage(), Frame);
    EXPECT_EQ(Child<QLabel>("LabelTime")->text(), Time);
    EXPECT_EQ(Form->frameGeometry().topLeft(), Placed);
}

TEST_F(ProgressTest, ShowingAgainAfterHidingRestartsTheClock) {
    ShowMainAt(400, 100);
    Form->show();
    Form->hide();
    // Hiding stops the clock just as StopProgress does, but here the next show starts it again
    // from zero.
    EXPECT_FALSE(Timer1()->isActive());
    EXPECT_EQ(Button1()->text(), "关闭");
    // Long enough for a clock that kept counting to show a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Form->show();
    EXPECT_TRUE(Timer1()->isActive());
    EXPECT_EQ(Button1()->text(), "取消");
    EXPECT_EQ(Child<QLabel>("LabelTime")->text(), "0:00:00");
}

// Button, Esc and the window manager's close all hide first and then break, once.
TEST_F(ProgressTest, EveryWayOfClosingHidesThenCallsOnBreakOnceIfSet) {
    // The Esc key is sent to the button, not to the window, so it also has to find its way from
    // the child to the form.
    const std::pair<const char*, std::function<void(TForm2*)>> Presses[] = {
        {"click",
         [](TForm2* F) {
             QTest::mouseClick(F->findChild<QPushButton*>("Button1"), Qt::LeftButton);
         }},
        {"Esc",
         [](TForm2* F) { QTest::keyClick(F->findChild<QPushButton*>("Button1"), Qt::Key_Escape); }},
        {"close", [](TForm2* F) { F->close(); }},
    };
    ShowMainAt(400, 100);
    for (const auto& [Name, Press] : Presses) {
        int Calls = 0;
        // The handler holds a reference to this round's Calls, so it must be replaced before the
        // round ends; the nullptr below does that.
        Form->OnBreak = [&](QObject* Sender) {
            ++Calls;
            EXPECT_EQ(Sender, Form) << Name;
            // Checked inside the handler, because after the press it could no longer be seen
            // whether hiding or breaking came first.
            EXPECT_FALSE(Form->isVisible()) << Name;
            EXPECT_EQ(Button1()->text(), "关闭") << Name;
        };
        Form->show();
        Press(Form);
        EXPECT_FALSE(Form->isVisible()) << Name;
        EXPECT_EQ(Calls, 1) << Name;

        Form->OnBreak = nullptr;
        Form->show();
        // Calling an empty std::function throws, so the form has to test OnBreak before it calls
        // it. The count stays at 1 from the first press.
        Press(Form);
        EXPECT_FALSE(Form->isVisible()) << Name;
        EXPECT_FALSE(Timer1()->isActive()) << Name;
        EXPECT_EQ(Calls, 1) << Name;
    }
}

TEST_F(ProgressTest, OnBreakMayClearItselfWhileRunning) {
    // The closure is too big for std::function's inline buffer, so clearing OnBreak frees it:
    // reading Tag afterwards is caught by AddressSanitizer unless the caller kept a copy.
    int Calls = 0;
    const std::string Tag(40, 'x');
    Form->OnBreak = [this, &Calls, Tag](QObject*) {
        // Destroys the stored closure while its body is running; Tag and the reference to Calls
        // live in that closure.
        Form->OnBreak = nullptr;
        Calls += static_cast<int>(Tag.size());
    };
    Form->show();
    Button1()->click();
    // Exactly 40 means one call with Tag intact; a second call would have made it 80.
    EXPECT_EQ(Calls, 40);
    EXPECT_FALSE(Form->OnBreak);
}

} // namespace
