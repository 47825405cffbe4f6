// A label the core can write through its caption interface: the progress window's counters.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QString>

#include <string>

#include "caption.h"

// Takes every value as it comes, but changes its text at most once a frame: each change repaints
// and, with a screen reader listening, is announced, which thousands of values a second would
// drown. The text always comes to rest on the last value.
class TCaptionLabel : public QLabel, public TCaption {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void SetCaption(const std::string& Text) override;
    // Puts the last value on screen now, if it is not there yet.
    void FlushCaption();

protected:
    void timerEvent(QTimerEvent* Event) override;

private:
    void Show();

    std::string Latest;
    QBasicTimer Pending;     // runs while the last value waits for its frame
    QElapsedTimer LastShown; // since the text last changed
};
