// The X server's stream of key events, read as the toolkit takes it off the
// connection and before it translates it, and the round trip that tells a
// held-back release once nothing more of it can come (key_repeat.h says
// why). Off X there is no stream: a release waits for the next key event or
// for the event loop's next turn.
#include "internal_p.h"
#include "key_repeat.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#if W7_WITH_XCB
#include <QAbstractNativeEventFilter>
#include <cstring>
#include <xcb/xcb.h>
#if W7_WITH_XCB_SYNC
#include <xcb/sync.h>
#endif
#endif

namespace forms::detail {

namespace {

void answerLater(quint64 serial) {
    if (!QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [serial] { Router::instance().keyRoundTripAnswered(serial); },
        Qt::QueuedConnection);
}

#if W7_WITH_XCB

// XInput 2's button events, which Qt asks for instead of the core ones.
constexpr uint16_t kXiButtonPress = 4, kXiButtonRelease = 5;

class ServerKeys final : public QAbstractNativeEventFilter {
public:
    static ServerKeys *instance() {
        static ServerKeys *keys = make();
        return keys;
    }

    keys::RawKeyStream stream;

    // A client message to a window of our own, which the server puts in our
    // stream after every event it sent us before: when it comes back, each
    // of them has been read (a repeat's press among them).
    void askRoundTrip(quint64 serial) {
        xcb_client_message_event_t e;
        std::memset(&e, 0, sizeof e);
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window_;
        e.type = atom_;
        e.data.data32[0] = quint32(serial);
        e.data.data32[1] = quint32(serial >> 32);
        xcb_send_event(c_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
        xcb_flush(c_);
    }

    // The server's clock now, which its events carry their times by (the
    // low 32 bits of its SERVERTIME counter): one round trip.
    std::optional<quint32> serverTime() const {
#if W7_WITH_XCB_SYNC
        if (serverTime_ == XCB_NONE) return std::nullopt;
        xcb_sync_query_counter_reply_t *r =
            xcb_sync_query_counter_reply(c_, xcb_sync_query_counter(c_, serverTime_), nullptr);
        if (!r) return std::nullopt;
        const quint32 now = r->counter_value.lo;
        free(r);
        return now;
#else
        return std::nullopt;
#endif
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        switch (e->response_type & 0x7f) {
        case XCB_KEY_PRESS: {
            const auto *k = reinterpret_cast<const xcb_key_press_event_t *>(e);
            stream.keyPressed(k->detail, k->time);
            break;
        }
        case XCB_KEY_RELEASE: {
            const auto *k = reinterpret_cast<const xcb_key_release_event_t *>(e);
            stream.keyReleased(k->detail, k->time);
            break;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            stream.otherInput();
            break;
        case XCB_GE_GENERIC: {
            const auto *g = reinterpret_cast<const xcb_ge_generic_event_t *>(e);
            if (xiOpcode_ && g->extension == xiOpcode_ &&
                (g->event_type == kXiButtonPress || g->event_type == kXiButtonRelease))
                stream.otherInput();
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(e);
            if (m->window != window_ || m->type != atom_) return false;
            stream.otherInput();
            // The translated key events read with it are still to be handed
            // out: the answer comes after them.
            answerLater(quint64(m->data.data32[0]) | quint64(m->data.data32[1]) << 32);
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    static ServerKeys *make() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (!c || xcb_connection_has_error(c)) return nullptr;
        auto *keys = new ServerKeys;
        keys->c_ = c;
        keys->window_ = xcb_generate_id(c);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        // Never mapped and never destroyed: a round trip never meets a
        // window that went meanwhile.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, keys->window_, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        static const char name[] = "_W7PRACTICE_KEY_ROUND_TRIP";
        if (auto *atom =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr)) {
            keys->atom_ = atom->atom;
            free(atom);
        }
        static const char xi[] = "XInputExtension";
        if (auto *ext =
                xcb_query_extension_reply(c, xcb_query_extension(c, sizeof xi - 1, xi), nullptr)) {
            if (ext->present) keys->xiOpcode_ = ext->major_opcode;
            free(ext);
        }
#if W7_WITH_XCB_SYNC
        keys->serverTime_ = serverTimeCounter(c);
#endif
        if (keys->atom_ == XCB_ATOM_NONE) {
            delete keys;
            return nullptr;
        }
        QCoreApplication::instance()->installNativeEventFilter(keys);
        return keys;
    }

#if W7_WITH_XCB_SYNC
    static xcb_sync_counter_t serverTimeCounter(xcb_connection_t *c) {
        const xcb_query_extension_reply_t *sync = xcb_get_extension_data(c, &xcb_sync_id);
        if (!sync || !sync->present) return XCB_NONE;
        if (auto *init = xcb_sync_initialize_reply(
                c, xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION), nullptr))
            free(init);
        else
            return XCB_NONE;
        xcb_sync_counter_t found = XCB_NONE;
        auto *list =
            xcb_sync_list_system_counters_reply(c, xcb_sync_list_system_counters(c), nullptr);
        if (!list) return XCB_NONE;
        // Read by hand: libxcb's iterator over the counters steps wrongly
        // over their padding. Each: its id (4 bytes), resolution (8), name
        // length (2), name, padded to 4 bytes.
        const auto *at = reinterpret_cast<const uint8_t *>(list + 1);
        const auto *end = reinterpret_cast<const uint8_t *>(list + 1) + 4 * size_t(list->length);
        for (uint32_t k = 0; k < list->counters_len && end - at >= 14; ++k) {
            uint32_t id = 0;
            uint16_t length = 0;
            std::memcpy(&id, at, 4);
            std::memcpy(&length, at + 12, 2);
            if (end - at < 14 + length) break;
            if (QByteArray(reinterpret_cast<const char *>(at + 14), length) == "SERVERTIME")
                found = id;
            at += (14 + length + 3) & ~3u;
        }
        free(list);
        return found;
    }
    xcb_sync_counter_t serverTime_ = XCB_NONE;
#endif
    xcb_connection_t *c_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    uint8_t xiOpcode_ = 0;
};

#endif

} // namespace

namespace {

// The layer's own widgets hand their keys to the router themselves; a web
// view's go on to the container under it.
bool layersOwn(QObject *o) {
    return dynamic_cast<ControlLink *>(o) != nullptr;
}

// The widget a key event goes to first, as Qt's window picks it: the
// widget that grabs the keyboard, else the open pop-up's focused widget or
// the pop-up, else the focused widget, else the window itself. A key the
// first one leaves unused goes on to its parents, which must not count it
// as a key event of its own.
bool firstToHear(QWidget *w) {
    if (QWidget *grabber = QWidget::keyboardGrabber()) return w == grabber;
    if (QWidget *popup = QApplication::activePopupWidget())
        return w == (popup->focusWidget() ? popup->focusWidget() : popup);
    if (QWidget *focus = QApplication::focusWidget()) return w == focus;
    return w->isWindow();
}

class ForeignKeys final : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) ||
            !o->isWidgetType() || layersOwn(o) || !firstToHear(static_cast<QWidget *>(o)))
            return false;
        return Router::instance().foreignKey(static_cast<QWidget *>(o),
                                             static_cast<QKeyEvent *>(e));
    }
};

} // namespace

void watchKeys() {
    if (!qApp) return;
    static ForeignKeys *foreign = [] {
        auto *f = new ForeignKeys;
        f->setParent(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    (void)foreign;
#if W7_WITH_XCB
    ServerKeys::instance();
#endif
}

keys::RawKeyStream *g_playedStream = nullptr;

keys::RawKeyStream *serverStream() {
#if W7_WITH_XCB
    if (ServerKeys *x = qGuiApp ? ServerKeys::instance() : nullptr) return &x->stream;
#endif
    return g_playedStream;
}

keys::Verdict serverVerdict(const keys::Stroke &release) {
    keys::RawKeyStream *stream = serverStream();
    if (!stream || !release.timed) return keys::Verdict::Unknown;
    return stream->verdict(release.scanCode, quint32(release.time));
}

bool serverRepeatAhead(const keys::Stroke &press) {
    keys::RawKeyStream *stream = serverStream();
    return stream && stream->repeatAhead(press.scanCode,
                                         press.timed ? std::optional<quint32>(quint32(press.time))
                                                     : std::nullopt);
}

std::function<quint32()> g_driverInputClock;

std::optional<quint32> inputTimeNow() {
    if (g_driverInputClock) return g_driverInputClock();
#if W7_WITH_XCB
    if (ServerKeys *x = qGuiApp ? ServerKeys::instance() : nullptr) return x->serverTime();
#endif
    return std::nullopt;
}

void askKeyRoundTrip(quint64 serial) {
#if W7_WITH_XCB
    if (ServerKeys *x = qGuiApp ? ServerKeys::instance() : nullptr) {
        x->askRoundTrip(serial);
        return;
    }
#endif
    // Nothing reads events ahead of the toolkit here: whatever was sent
    // before is handed out before the loop's next turn. Under the test
    // driver's clock the driver answers, as the server would, when it has
    // sent what it means to send.
    if (!manualMode()) answerLater(serial);
}

} // namespace forms::detail
