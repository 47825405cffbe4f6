// The counter label's frame-paced text.
#include "captionlabel.h"

#include <QTimerEvent>

namespace {

// Values that come sooner than this after a change of text overwrite one another in Latest until
// the timer shows the last.
constexpr qint64 FrameMs = 16;

} // namespace

void TCaptionLabel::SetCaption(const std::string& Text) {
    Latest = Text;
    if (Pending.isActive()) {
        return;
    }
    // The first value shows at once; one that comes 10 ms after a change waits the remaining 6.
    const qint64 since = LastShown.isValid() ? LastShown.elapsed() : FrameMs;
    if (since >= FrameMs) {
        Show();
    } else {
        Pending.start(static_cast<int>(FrameMs - since), Qt::PreciseTimer, this);
    }
}

// A value waits exactly while the timer runs.
void TCaptionLabel::FlushCaption() {
    if (Pending.isActive()) {
        Show();
    }
}

void TCaptionLabel::Show() {
    // A QBasicTimer repeats until stopped, and while it runs SetCaption only stores.
    Pending.stop();
    const QString shown = QString::fromStdString(Latest);
    // An equal text leaves LastShown alone, so it delays no later value.
    if (shown != text()) {
        setText(shown);
        LastShown.start();
    }
}

void TCaptionLabel::timerEvent(QTimerEvent* Event) {
    if (Event->timerId() == Pending.timerId()) {
        Show();
    } else {
        QLabel::timerEvent(Event);
    }
}
