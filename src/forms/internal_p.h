#pragma once
// Private machinery of the layer: handler bracketing, deferred deletion,
// the widgets behind windowed controls, and the event router.
#include "form.h"
#include "forms.h"
#include "key_repeat.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

// Marks an event handler of the layer as running; errors escaping the
// handler are reported, not thrown on.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;
};

// Runs f as an event handler: errors go to the unhandled-error hook.
template <class F> void runHandler(F &&f) {
    HandlerScope scope;
    try {
        f();
    } catch (...) {
        reportUnhandled(toError(std::current_exception()));
    }
}

namespace detail {
// Controls and forms whose deletion waits until no handler runs.
void bury(std::unique_ptr<Control> c);
void buryForm(Form *f);
// Deletes what is buried (only when no handler runs), except forms whose
// own modal loop is still on the stack.
void flushGraveyard();
// Asks for a flush once the event loop runs again (the program only).
void flushLater();
// Deletes buried children of c now (c is being destroyed).
void exhumeChildrenOf(Container *c);
bool unregisterForm(Form *f);
void forgetAllRegistered();
// Every Form object alive, in the order made; every Control alive.
const std::vector<Form *> &liveForms();
int liveControls();
bool manualMode();
// The keys (key_stream.cpp): from the application's start, the X server's
// stream of key events and the key events of widgets not the layer's; the verdict it gives on a
// release (Unknown off X); a round trip through the server for a held-back release, answered to
// Router::keyRoundTripAnswered once every event sent before is handled.
void watchKeys();
keys::RawKeyStream *serverStream();
keys::Verdict serverVerdict(const keys::Stroke &release);
// Is the press a repeat's whose release the toolkit has yet to hand on?
bool serverRepeatAhead(const keys::Stroke &press);
// Off X, the stream a test plays (testing.h), else null.
extern keys::RawKeyStream *g_playedStream;
void askKeyRoundTrip(quint64 serial);
// The clock the key and mouse events carry their times by, read now: the X
// server's, or the test driver's under its clock (which sets the hook).
std::optional<quint32> inputTimeNow();
extern std::function<quint32()> g_driverInputClock;
} // namespace detail

// The link from a widget back to its control.
struct ControlLink {
    WindowedControl *control = nullptr;
    virtual ~ControlLink() = default;
};
WindowedControl *controlOf(QWidget *w);

// The widget of every container (form, picture box, frame, user control).
class ContainerWidget : public QWidget, public ControlLink {
public:
    ContainerWidget(Container *c, QWidget *parent);
    Container *container() const { return static_cast<Container *>(control); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool event(QEvent *e) override;
};

// The overlay layer of a container: a see-through sheet over its windowed
// children on which the drawn-above windowless controls are painted. It is
// transparent to the mouse, so real events reach the widget beneath, and it
// is no ControlLink, so the router's hit test passes over it.
class OverlayWidget : public QWidget {
public:
    OverlayWidget(Container *c, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Container *container_;
};

class TextBoxWidget : public QLineEdit, public ControlLink {
public:
    explicit TextBoxWidget(TextBox *t, QWidget *parent);
    void nativeMouse(QMouseEvent *e);
    // Inserts text at the caret, each character judged by KeyPress when
    // the box filters arriving text.
    void insertArriving(const QString &text);
    // Ends the composition on show, the input method told to forget it.
    void dropComposition();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    bool filtering() const;
    bool refusing() const;
};

class CheckBoxWidget : public QCheckBox, public ControlLink {
public:
    explicit CheckBoxWidget(CheckBox *c, QWidget *parent);
    void nativeMouse(QMouseEvent *e);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
};

// The page takes the mouse for itself (links, selection), and tells the
// router too, so the control the pointer left knows it.
class WebViewWidget : public QTextBrowser, public ControlLink {
public:
    explicit WebViewWidget(WebView *w, QWidget *parent);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class RichTextBoxWidget : public QTextEdit, public ControlLink {
public:
    explicit RichTextBoxWidget(RichTextBox *t, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
};

// Mouse and keys: hit-testing, capture, click synthesis, focus.
class Router {
public:
    static Router &instance();

    struct Hit {
        Control *control = nullptr; // null: nothing takes it
        bool native = false;        // a text box / check box / web view
    };
    // What takes the mouse at px (form client pixels).
    Hit hitTest(Form *f, QPoint px) const;

    // Mouse events at px in the form's client pixels, with their event
    // times where the platform gives them. `synthetic` marks the test
    // driver (native widgets then get the event from here).
    using Time = std::optional<quint32>;
    void press(Form *f, QPoint px, int button, int shift, bool synthetic, Time time = {});
    void doubleClick(Form *f, QPoint px, int button, int shift, bool synthetic, Time time = {});
    void move(Form *f, QPoint px, int shift, bool synthetic, Time time = {});
    void release(Form *f, QPoint px, int button, int shift, bool synthetic, Time time = {});
    void leave(Form *f);

    // Keys raised by the widgets (also those the driver sends). A release
    // is held back until it is known not to be the first half of a repeat
    // (key_repeat.h); `native` then runs with it, for the widget's own
    // handling of a release (a check box's click), never for a repeat's.
    void keyPress(Control *c, QKeyEvent *e, bool *cancelChar, int *charOut);
    void keyRelease(Control *c, QKeyEvent *e, std::function<void(QKeyEvent *)> native = {});
    // The answer to the round trip asked for a held-back release: every
    // event sent before it has been handled, so no press of its time is
    // still to come.
    void keyRoundTripAnswered(quint64 serial);
    // The same, whichever release is held back (the test driver, which
    // knows it sends nothing more).
    void answerKeyRoundTrip();
    // A key event of a widget that is not the layer's (a message box's, a
    // menu's), before it gets it: it comes after the release held back
    // before it, and a button's release is held back as the layer's own
    // controls' are, then handed to it again. True when held back.
    bool foreignKey(QWidget *w, QKeyEvent *e);
    // Before a button or a timer's tick: a held-back release whose verdict
    // the server's stream already gives is settled first, so that what it
    // does comes before what they do.
    void settleKnownRelease();
    // The form of c when it previews the keys of its controls, else null.
    static Form *previewingForm(Control *c);

    // Drops capture without MouseUp (window drag).
    void releaseCapture();
    // A press held on one of the form's controls gets no MouseUp or Click,
    // and the next press there is no double-click's second; a press made by
    // now (by its event time) that comes later is not heard there at all.
    void forgetPressesOn(Form *f);
    // Was the act whose handlers run made by `time` (forms::actInHandMadeBy)?
    bool actInHandMadeBy(Time time) const;
    // The key of the press keyPress handed out last stays in hand while
    // its widget's own handling runs (a text box types it, its Change).
    class KeyStillInHand {
    public:
        explicit KeyStillInHand(Router &r)
            : press_(r.keyInHand_, r.lastKeyAct_.press), time_(r.actTime_, r.lastKeyAct_.time) {}

    private:
        QScopedValueRollback<quint64> press_;
        QScopedValueRollback<Time> time_;
    };
    // The numbers of key presses (see forms::lastKeyPress).
    quint64 lastKeyPress() const { return keyPresses_; }
    quint64 pressOfKeyInHand() const { return keyInHand_; }
    // Before a real mouse event: the buttons Qt says were held just before
    // it. A release the router never saw (a window drag or another window
    // took it, or the form went away in its MouseDown) is forgotten here.
    void reconcile(int heldBefore);
    // A press from a real Qt event is being delivered (not the driver's).
    bool inRealPress() const { return realPress_; }
    // Forgets everything (a test's start).
    void reset();
    void forget(Control *c);
    void forgetForm(Form *f);

    Control *hover() const { return hover_; }
    QPoint pointerPx() const { return pointerPx_; }
    Form *activeForm() const { return activeForm_; }
    void setActiveForm(Form *f);
    // The window a modal box belongs to: of the forms on show and not
    // minimised, other than the box, the one active most recently. Null
    // before any window is up.
    Form *boxOwner(const Form *box) const;

private:
    void deliverDown(Control *c, QPoint px, int button, int shift, bool synthetic,
                     QEvent::Type type);
    void deliverMove(Control *c, QPoint px, int buttons, int shift, bool synthetic);
    void deliverUp(Control *c, QPoint px, int button, int shift, bool synthetic);
    void updateCursor(Control *c);
    // A release that is no repeat's: its KeyUp and the form's let-go.
    void deliverRelease(Control *c, Form *f, const keys::Stroke &k, int shiftNow,
                        const std::function<void(QKeyEvent *)> &native, QKeyEvent *e);
    // Settles the held-back release as a real one, before a later key event
    // or once nothing more of it can come. False when c (the control of
    // the event that settles it) went meanwhile.
    bool settlePending(Control *c = nullptr);
    // A release whose verdict the stream does not give yet: held back
    // (with no control or form, a widget not the layer's) and a round trip
    // asked for.
    void holdBack(Control *c, Form *f, const keys::Stroke &stroke, int shiftNow,
                  std::function<void(QKeyEvent *)> native, const QKeyEvent *e);
    void dropPending(bool awaitPress);
    // A press on f made by the time f forgot its presses: dropped, true.
    bool madeBeforeForgotten(Form *f, Time time, int button);
    // The key and time of a key event; a release is handed on to the
    // server's stream, which gives back a time an input method lost.
    keys::Stroke strokeOf(int keyCode, const QKeyEvent *e);
    // Is the press the second half of the repeat that the release began?
    static bool secondHalf(const keys::Stroke &release, const keys::Stroke &press);
    Control *hover_ = nullptr;
    Control *captured_ = nullptr;
    Control *lastPressed_ = nullptr;
    std::vector<Control **> watched_; // cleared when that control goes
    int buttons_ = 0;
    int ignoreButtons_ = 0;
    // Captures given up (a window drag, the pressed control gone), counted:
    // a press knows its release will not come even when the drag has
    // already ended inside it (on X the program follows the pointer itself
    // until the release).
    unsigned capturesGivenUp_ = 0;
    bool suppressClick_ = false;
    bool realPress_ = false;
    Form *pointerForm_ = nullptr;
    QPoint pointerPx_;
    // The keys held down, by key code: where each went down and the
    // modifiers held then, which its release carries (a hand often lets go
    // of Ctrl before the A of Ctrl+A).
    struct HeldKey {
        Form *form = nullptr;
        Control *control = nullptr;
        int shift = 0;
        quint64 press = 0; // its number among the presses
        quint32 scanCode = 0;
        Time pressTime; // the press's event time
    };
    std::map<int, HeldKey> heldKeys_;
    // The release held back until it is known whether a press of its time
    // follows, with the round trip asked for it.
    struct PendingRelease {
        Control *control = nullptr; // null once it went
        Form *form = nullptr;
        keys::Stroke stroke;
        int shiftNow = 0;
        std::function<void(QKeyEvent *)> native;
        std::unique_ptr<QKeyEvent> event;
        quint64 roundTrip = 0;
    };
    std::optional<PendingRelease> pending_;
    quint64 roundTrips_ = 0;
    bool redelivering_ = false; // a held-back release handed to its widget
    // A release the server's stream showed to be a repeat's before its
    // press reached the layer (an input method hands keys on late): that
    // press, if it is the next key event, is the repeat.
    std::optional<keys::Stroke> awaitedRepeat_;
    quint64 keyPresses_ = 0;
    // The press of the key whose events the handlers are running for.
    quint64 keyInHand_ = 0;
    // The press of the key keyPress handed out last, and its time.
    struct {
        quint64 press = 0;
        Time time;
    } lastKeyAct_;
    // The time of the act whose handlers run: a key's press, the press
    // that began the mouse's act (that of the capture), a free move's own.
    Time actTime_;
    Time capturePressTime_;
    // The moment each form forgot its presses (forgetPressesOn).
    std::map<const Form *, quint32> pressesForgottenAt_;
    Form *activeForm_ = nullptr;
    std::vector<Form *> activeOrder_; // every form once active, the latest last
};

// Point in the control's own twips from a point in its form's pixels.
double relX(const Control *c, QPoint formPx);
double relY(const Control *c, QPoint formPx);
// Mouse pointer shape for a standard pointer number.
QCursor standardCursor(int kind);

} // namespace forms

namespace forms::detail {
// Test hooks (testing.h sets them; null in the program).
extern std::function<void(Form &)> g_modalHook;
extern std::function<int(const MsgBoxCall &)> g_msgBoxHook;
extern bool g_realBoxesOffscreen;
extern std::function<Menu *(Menu &, double, double)> g_popupHook;
extern std::vector<MsgBoxCall> g_msgBoxLog;
// Stops every timer of a container and the containers inside it.
void stopTimers(Container *c);
// A window of the program was minimised or restored (by the window manager
// or the program). A modal box blocks every other window: minimised, it
// takes them with it; it comes back, and so do they, with the box on top;
// one of them comes back, and so does the box.
void followBoxMinimise(QWidget *w, bool wasMinimised);
// A modal box closed: what it took along comes back.
void boxClosed(QWidget *box);
} // namespace forms::detail
