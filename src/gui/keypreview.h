// Key preview: a window's handler sees each key press once, before the focused widget uses it.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

class TKeyPreview : public QObject {
public:
    // True when the handler has used the key up; the widgets then never see it.
    using THandler = std::function<bool(const QKeyEvent& Press)>;

    // Watches Window and the widgets of First, which would otherwise use keys themselves (a
    // focused button takes Space). Owned by Window.
    TKeyPreview(QWidget& Window, std::vector<QWidget*> First, THandler Handler);
    // Watches one more widget as those of First; a widget destroyed is no longer watched.
    void Watch(QWidget& Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget& Window;
    std::vector<QWidget*> First;
    THandler Handler;
};
