// The window's side of the session: its timers, the progress window beside it, its clock, and
// the one way work done on other threads comes back to the GUI thread.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

#include "session.h"

class QTimer;
class TForm2;

class TSessionHost final : public THost {
public:
    // Window owns the timers and receives the posted work; Changed redraws it, Tick forwards a
    // timer's tick to the session.
    TSessionHost(QObject& Window, std::function<void()> Changed, std::function<void(TTimer)> Tick);

    // The progress window and what its button does while it serves a solve.
    void SetProgressForm(TForm2* Form, std::function<void()> Break);
    // The session's timers by the names the window has always given them: Timer1 the playback's,
    // TimeTicker the game's time, SearchWatch a search's counters, Warmup the tables' moment,
    // KeepWatch the unfinished games' write.
    QTimer* Timer(TTimer Which) const { return Timers[static_cast<std::size_t>(Which)]; }

    TMilliseconds Now() override { return Clock.elapsed(); }
    void Changed() override;
    void Post(std::function<void()> Work) override;
    void StartTimer(TTimer Timer) override;
    void StopTimer(TTimer Timer) override;
    void PrepareProgress(bool Bound) override;
    void ShowProgress() override;
    void EndProgress() override;
    TCaption* Counter(int Which) override;

private:
    QObject& Window;
    const std::function<void()> OnChanged;
    std::array<QTimer*, 5> Timers{};
    QElapsedTimer Clock;
    QPointer<TForm2> Form2;
    std::function<void()> Break;
};
