// Making the application object: Qt chooses the display, and failing to open one ends in a line.
#include "startup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

// One message Qt gave while the application object was being made.
struct THeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QByteArray File;
    QByteArray Function;
    int Line;
    QString Text;
};

// Qt's messages while the application object is being made, held back until it is known whether
// a display could be opened. Any thread that logs writes, under Lock.
struct THeldMessages {
    std::mutex Lock;
    std::vector<THeldMessage> Messages;
    QtMessageHandler Previous = nullptr;
};

THeldMessages Held;

void Pass(QtMessageHandler Handler, const THeldMessage& Message) {
    const QMessageLogContext context(Message.File.constData(), Message.Line,
                                     Message.Function.constData(), Message.Category.constData());
    if (Handler != nullptr) {
        Handler(Message.Type, context, Message.Text);
    } else {
        std::fprintf(stderr, "%s\n",
                     qPrintable(qFormatLogMessage(Message.Type, context, Message.Text)));
    }
}

// The platform plugin's own words for why it found no display, if it gave any.
QString Reason() {
    for (const THeldMessage& message : Held.Messages) {
        if (message.Category.startsWith("qt.qpa")) {
            return QStringLiteral(" (") + message.Text.trimmed() + QLatin1Char(')');
        }
    }
    return {};
}

void HoldBack(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    const std::lock_guard<std::mutex> lock(Held.Lock);
    // A fatal message before any platform is up: Qt could start none, for want of a display.
    if (Type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        std::fprintf(stderr,
                     "mosaro: no display could be opened%s; start it from a desktop session, or "
                     "under a virtual display: xvfb-run -a mosaro\n",
                     qPrintable(Reason()));
        std::_Exit(1);
    }
    Held.Messages.push_back(
        {Type, Context.category, Context.file, Context.function, Context.line, Text});
    if (Type == QtFatalMsg) {
        for (const THeldMessage& message : Held.Messages) {
            Pass(Held.Previous, message);
        }
    }
}

#endif

} // namespace

// Qt itself chooses the platform (-platform or --platform on the command line, QT_QPA_PLATFORM
// and its fallback lists, the session type, the build's default) and opens its display: a probe
// of our own would have to guess that choice. What we add is the end: on X11 and Wayland systems a
// display that cannot be opened makes Qt give a fatal message before any platform is up, which
// here becomes one line and status 1. Elsewhere Qt's own handling stands.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    Held.Previous = qInstallMessageHandler(HoldBack);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(Held.Previous);
    const std::lock_guard<std::mutex> lock(Held.Lock);
    for (const THeldMessage& message : Held.Messages) {
        Pass(Held.Previous, message);
    }
    Held.Messages.clear();
    return app;
#else
    return std::make_unique<QApplication>(argc, argv);
#endif
}
