#include "panel/question_focus.h"

#include "forms/forms.h"
#include "panel/frm_tm.h"
#include "simulator/frm_main.h"
#include "startup/run_state.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if W7_WITH_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace panel {

namespace {

bool questionOn(FrmMain *m) {
    // The demonstration hands the screen back itself when it ends.
    return m && forms::loadedForm<FrmTm>() && !startup::state().DemoPlaying && !forms::boxOnShow();
}

// The window system's active window, when it is one of the program's forms.
forms::Form *activeWindowForm() {
    const QWindow *active = QGuiApplication::focusWindow();
    if (!active) return nullptr;
    for (forms::Form *f : forms::loadedForms())
        if (f->widget()->windowHandle() == active) return f;
    return nullptr;
}

// A mouse button held down now. A window manager makes the window it is
// clicked in active as the press arrives, and the program may hear of the
// activation before it hears of the press: on X the server is asked.
bool mouseButtonHeld() {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return true;
#if W7_WITH_XCB
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        xcb_connection_t *c = x11->connection();
        if (!c || xcb_connection_has_error(c)) return false;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        if (!screen) return false;
        xcb_query_pointer_reply_t *pointer =
            xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
        const bool held = pointer && (pointer->mask &
                                      (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3));
        std::free(pointer);
        return held;
    }
#endif
    return false;
}

void takeKeysBackFromWindowManager();

// Asks again until a button the program never heard of is let go.
void askAgainOnceLetGo() {
    // Often enough that the keys are back before the candidate types on.
    constexpr int kPollMs = 50;
    static QTimer *poll = [] {
        auto *t = new QTimer(qApp);
        t->setSingleShot(true);
        t->setInterval(kPollMs);
        QObject::connect(t, &QTimer::timeout, qApp, takeKeysBackFromWindowManager);
        return t;
    }();
    poll->start();
}

// A window manager decides for itself which window gets the keys: it
// focuses a window it maps (the panel shown again after the hand-in boxes,
// the illustration) and one that is clicked, possibly after the program
// asked for the screen. Whenever another of the program's windows has
// become active while a question is on, the screen asks for the keys again,
// unless the candidate is still pressing a button there or has minimised
// the screen. The release hands them back: the program's own, or, for a
// press the program never hears of (the window manager's Alt and drag
// moves the window, and keeps the press and the release to itself), the
// server's word that no button is held any more.
void takeKeysBackFromWindowManager() {
    FrmMain *m = forms::loadedForm<FrmMain>();
    if (!questionOn(m) || !m->visible() || m->windowState() == forms::vbMinimized) return;
    forms::Form *active = activeWindowForm();
    if (!active || active == m) return;
    if (mouseButtonHeld()) {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) askAgainOnceLetGo();
        return;
    }
    keysToScreen();
}

void watchWindowManager() {
    static bool watching = false;
    // Without a window system nobody but the program moves the keys.
    if (watching || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    watching = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *w) {
        // After the activation has been handled all round.
        if (w) QTimer::singleShot(0, qApp, takeKeysBackFromWindowManager);
    });
}

} // namespace

void keysToScreen() {
    FrmMain *m = forms::loadedForm<FrmMain>();
    if (!questionOn(m)) return;
    forms::skip([&] {
        if (m->windowState() == forms::vbMinimized) m->setWindowState(forms::vbNormal);
        m->show();
    });
}

void handKeysBackAfterInput(forms::Form &f) {
    watchWindowManager();
    f.onInputDone = [] { keysToScreen(); };
}

} // namespace panel
