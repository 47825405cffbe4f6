// Watching the X server's word that a window is gone. Its events come as they go over the wire:
// a DestroyNotify is code 17 in the first byte and the destroyed window's id in bytes 8 to 11.
#include "windowgone.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint8_t DestroyNotify = 17;
constexpr std::size_t DestroyedWindow = 8;

} // namespace

TWindowGone::TWindowGone(QWidget& Window, std::function<void()> Gone)
    : Window(&Window), Gone(std::move(Gone)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowGone::~TWindowGone() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool TWindowGone::nativeEventFilter(const QByteArray& Type, void* Message, qintptr* /*Result*/) {
    if (Type != "xcb_generic_event_t" || !Window || !Gone) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(Message);
    if ((bytes[0] & 0x7f) != DestroyNotify || !Window->testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    std::uint32_t destroyed = 0;
    std::memcpy(&destroyed, bytes + DestroyedWindow, sizeof destroyed);
    if (destroyed != static_cast<std::uint32_t>(Window->winId())) {
        return false;
    }
    // Not from inside the event's delivery: the window's end may tear down what delivers it.
    QMetaObject::invokeMethod(Window, std::exchange(Gone, nullptr), Qt::QueuedConnection);
    return false;
}
