// The progress window while synchronous calls come without pause: it paints, ticks and breaks,
// and its counters change once a frame and come to rest on the last values sent.
#include <QAction>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "boardfixture.h"
#include "captionlabel.h"
#include "flood.h"
#include "progress.h"
#include "runevents.h"
#include "solver.h"
#include "thread.h"

namespace {

// A label changes its text once a frame at most: 16 ms apart, plus the first change at once and
// the last one, which the end of a solve shows without waiting.
qint64 MostChangesIn(qint64 Milliseconds) {
    return Milliseconds / 16 + 2;
}

// Counts the paintings of a widget and the texts they showed, when it is a label.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget* Widget) : Label(qobject_cast<QLabel*>(Widget)) {
        Widget->installEventFilter(this);
    }

    int Paints = 0;
    int TextsShown = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            ++Paints;
            if (Label != nullptr && Label->text() != LastText) {
                LastText = Label->text();
                ++TextsShown;
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QLabel* Label;
    QString LastText;
};

TEST(BusyProgress, UnderAFloodOfCallsTheWindowPaintsTicksAndBreaks) {
    QWidget mainForm;
    mainForm.show();
    auto* progress = new TForm2(&mainForm);
    auto* counter = progress->findChild<TCaptionLabel*>(QStringLiteral("Label5"));
    auto* clock = progress->findChild<QLabel*>(QStringLiteral("LabelTime"));
    auto* button = progress->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_TRUE(counter && clock && button);
    progress->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progress));
    ASSERT_EQ(clock->text(), QStringLiteral("0:00:00"));

    TFlood flood(*counter);
    int sentAtBreak = -1;
    progress->OnBreak = [&](QObject*) {
        sentAtBreak = flood.Sent;
        flood.Terminate();
    };
    const TPaintWatch counterPaints(counter);
    const TPaintWatch clockPaints(clock);
    QElapsedTimer elapsed;
    elapsed.start();
    flood.Resume();

    EXPECT_TRUE(RunEventsUntil([&] {
        return clock->text() != QStringLiteral("0:00:00") && clockPaints.Paints > 0;
    })) << "the clock stood still, or its new time was never painted";
    EXPECT_GE(counterPaints.TextsShown, 2) << "the counter was not repainted";
    EXPECT_LE(counterPaints.TextsShown, MostChangesIn(elapsed.elapsed()));
    EXPECT_GT(flood.Sent, counterPaints.TextsShown) << "every value went to the screen";

    // A click comes in through the event queue, as the window system delivers it.
    PostClick(button);
    EXPECT_TRUE(RunEventsUntil([&] { return flood.Finished(); })) << "the break went unheard";
    EXPECT_FALSE(progress->isVisible());
    EXPECT_GE(sentAtBreak, 1);
    EXPECT_LE(flood.Sent, sentAtBreak + 1) << "calls went on after the break";
    EXPECT_TRUE(RunEventsUntil([&] { return counter->text() == QString::number(flood.Sent); }))
        << "the counter did not come to rest on the last value";
}

TEST(BusyProgress, TheCounterHoldsEveryValueAndShowsTheLastWithinAFrame) {
    TCaptionLabel label;
    label.show();
    TCaption& caption = label;
    caption.SetCaption("1");
    EXPECT_EQ(label.text(), QStringLiteral("1")) << "the first value shows at once";
    caption.SetCaption("2");
    caption.SetCaption("3");
    EXPECT_TRUE(RunEventsUntil([&] { return label.text() == QStringLiteral("3"); }))
        << "the last value never reached the screen";

    caption.SetCaption("4");
    caption.SetCaption("5");
    label.FlushCaption();
    EXPECT_EQ(label.text(), QStringLiteral("5"));
    label.setText(QStringLiteral("set elsewhere"));
    label.FlushCaption();
    EXPECT_EQ(label.text(), QStringLiteral("set elsewhere")) << "nothing was waiting";
}

class TSolveCounters : public TBoardTest {};

TEST_F(TSolveCounters, AfterARealSolveTheCountersShowTheLastPairSent) {
    auto* progress = new TForm2(Form.get());
    Form->SetProgressForm(progress);
    auto* evaluated = progress->findChild<TCaptionLabel*>(QStringLiteral("Label5"));
    auto* toGo = progress->findChild<TCaptionLabel*>(QStringLiteral("Label3"));
    ASSERT_TRUE(evaluated && toGo);
    const TPaintWatch evaluatedPaints(evaluated);

    SetBoard({8, 7, 6, 5, 4, 3, 2, 1, 0});
    QElapsedTimer elapsed;
    elapsed.start();
    Action(*Form, "NSolve")->trigger();
    ASSERT_TRUE(RunEventsUntil([&] { return CurrentSolver() && CurrentSolver()->Finished(); }));
    EXPECT_EQ(CurrentSolver()->Status, 0);
    EXPECT_EQ(evaluated->text(), QStringLiteral("17848"));
    EXPECT_EQ(toGo->text(), QStringLiteral("7810"));
    EXPECT_LE(evaluatedPaints.TextsShown, MostChangesIn(elapsed.elapsed()));
}

} // namespace
