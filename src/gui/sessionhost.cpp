// The session's host: Qt's timers and event loop, and the progress window's show and counters.
#include "sessionhost.h"

#include <QMetaObject>
#include <QTimer>

#include "progress.h"

TSessionHost::TSessionHost(QObject& Window, std::function<void()> Changed,
                           std::function<void(TTimer)> Tick)
    : Window(Window), OnChanged(std::move(Changed)) {
    Clock.start();
    const std::pair<TTimer, const char*> timers[] = {{TTimer::Playback, "Timer1"},
                                                     {TTimer::Clock, "TimeTicker"},
                                                     {TTimer::Watch, "SearchWatch"},
                                                     {TTimer::Warmup, "Warmup"},
                                                     {TTimer::Keep, "KeepWatch"}};
    for (const auto& [which, name] : timers) {
        auto* timer = new QTimer(&Window);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(TimerInterval(which));
        // The playback keeps its pace to the millisecond, as it always has.
        if (which == TTimer::Playback) {
            timer->setTimerType(Qt::PreciseTimer);
        }
        QObject::connect(timer, &QTimer::timeout, &Window, [Tick, which] { Tick(which); });
        Timers[static_cast<std::size_t>(which)] = timer;
    }
}

void TSessionHost::SetProgressForm(TForm2* Form, std::function<void()> OnBreak) {
    Form2 = Form;
    Break = std::move(OnBreak);
}

void TSessionHost::Changed() {
    OnChanged();
}

void TSessionHost::Post(std::function<void()> Work) {
    // Queued to the window: dropped unrun if the window has gone by then.
    QMetaObject::invokeMethod(&Window, std::move(Work), Qt::QueuedConnection);
}

void TSessionHost::StartTimer(TTimer Which) {
    Timer(Which)->start();
}

void TSessionHost::StopTimer(TTimer Which) {
    Timer(Which)->stop();
}

void TSessionHost::PrepareProgress(bool Bound) {
    if (Form2) {
        // A window left on screen by an earlier solve does not show this one: its button only
        // hides it.
        Form2->OnBreak = nullptr;
        Form2->ShowBound(Bound);
    }
}

void TSessionHost::ShowProgress() {
    if (!Form2) {
        return;
    }
    Form2->OnBreak = [this](QObject*) { Break(); };
    // Still on screen from the last solve: its clock and button serve this one now.
    if (Form2->isVisible()) {
        Form2->RestartProgress();
    }
    Form2->show();
    Form2->raise();
}

void TSessionHost::EndProgress() {
    if (Form2) {
        Form2->OnBreak = nullptr;
        Form2->StopProgress();
    }
}

TCaption* TSessionHost::Counter(int Which) {
    if (!Form2) {
        return nullptr;
    }
    return Which == 0 ? static_cast<TCaption*>(Form2->Label5) : Form2->Label3;
}
