// One path for the mouse and the keys: real Qt events and the test driver
// both come here. The router decides what a point hits (windowed children
// first, then the windowless ones top-first), keeps the control pressed
// captured until the last button is released, and makes Click and DblClick.
#include "internal_p.h"
#include "screen.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScopedValueRollback>

// Each repeat of a held key, and how it was told: by the toolkit's mark, or
// by its time where the toolkit left both halves unmarked. Off unless asked
// for (QT_LOGGING_RULES="w7practice.keys.repeat.debug=true").
Q_LOGGING_CATEGORY(lcKeyRepeat, "w7practice.keys.repeat", QtWarningMsg)

namespace forms {

Router &Router::instance() {
    static Router r;
    return r;
}

namespace {

Router::Hit hitIn(Container *c, QPoint p) {
    QWidget *w = c->widget();
    if (w) {
        const QObjectList &kids = w->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto *cw = qobject_cast<QWidget *>(*it);
            if (!cw || cw->isWindow()) continue;
            WindowedControl *ctl = controlOf(cw);
            if (!ctl || !ctl->visible() || !cw->geometry().contains(p)) continue;
            if (!ctl->enabled()) return Router::Hit{}; // a disabled window swallows the mouse
            if (auto *cc = dynamic_cast<Container *>(ctl)) return hitIn(cc, p - cw->pos());
            return Router::Hit{ctl, true};
        }
    }
    if (WindowlessControl *wl = c->windowlessAt(p - c->clientOffsetPx()))
        return Router::Hit{wl, false};
    return Router::Hit{c, false};
}

// The modifier a key is itself (its own release does not carry it).
int ownModifier(int keyCode) {
    switch (keyCode) {
    case 16:
        return 1;
    case 17:
        return 2;
    case 18:
        return 4;
    default:
        return 0;
    }
}

bool isUser(Control *c) {
    return dynamic_cast<UserControl *>(c) != nullptr;
}

// Controls whose Click the router makes (a check box makes its own from
// its value; a user control raises its own).
bool makesClick(Control *c) {
    return !isUser(c) && !dynamic_cast<CheckBox *>(c) && !dynamic_cast<WebView *>(c);
}

// Was an act of time `act` made by `mark`? The times are the server's 32-bit
// milliseconds, which wrap: the later of two is the one up to half the
// range ahead.
bool madeBy(Router::Time act, Router::Time mark) {
    return act && mark && qint32(*act - *mark) <= 0;
}

bool isNative(Control *c) {
    return dynamic_cast<TextBox *>(c) || dynamic_cast<CheckBox *>(c) || dynamic_cast<WebView *>(c);
}

void forwardNative(Control *c, QPoint px, QEvent::Type type, int button, int buttons, int shift) {
    auto *w = static_cast<WindowedControl *>(c)->widget();
    if (!w) return;
    const QPoint local = px - c->originInFormPx();
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), qtButtonFromCode(button),
                  qtButtonsFromCodes(buttons), qtModifiersFromShift(shift));
    if (auto *t = dynamic_cast<TextBoxWidget *>(w))
        t->nativeMouse(&e);
    else if (auto *cb = dynamic_cast<CheckBoxWidget *>(w))
        cb->nativeMouse(&e);
}

} // namespace

Router::Hit Router::hitTest(Form *f, QPoint px) const {
    // A form made but not shown still takes the driver's mouse (tests lay
    // windows out without showing them); an unloaded one takes nothing.
    if (!f || f->unloaded_ || !f->enabled()) return Hit{};
    if (!QRect(QPoint(0, 0), f->rectPx().size()).contains(px)) return Hit{};
    return hitIn(f, px);
}

void Router::deliverDown(Control *c, QPoint px, int button, int shift, bool synthetic,
                         QEvent::Type type) {
    const double x = relX(c, px), y = relY(c, px);
    if (auto *uc = dynamic_cast<UserControl *>(c))
        runHandler([&] { uc->userMouseDown(button, shift, x, y); });
    else
        c->raiseMouseDown(button, shift, x, y);
    if (synthetic && captured_ == c && isNative(c))
        forwardNative(c, px, type, button, buttons_, shift);
}

void Router::deliverMove(Control *c, QPoint px, int buttons, int shift, bool synthetic) {
    const double x = relX(c, px), y = relY(c, px);
    if (auto *uc = dynamic_cast<UserControl *>(c))
        runHandler([&] { uc->userMouseMove(buttons, shift, x, y); });
    else
        c->raiseMouseMove(buttons, shift, x, y);
    if (synthetic && isNative(c) && (captured_ == c || hover_ == c))
        forwardNative(c, px, QEvent::MouseMove, 0, buttons, shift);
}

void Router::deliverUp(Control *c, QPoint px, int button, int shift, bool synthetic) {
    const double x = relX(c, px), y = relY(c, px);
    if (synthetic && isNative(c))
        forwardNative(c, px, QEvent::MouseButtonRelease, button, buttons_, shift);
    if (auto *uc = dynamic_cast<UserControl *>(c))
        runHandler([&] { uc->userMouseUp(button, shift, x, y); });
    else
        c->raiseMouseUp(button, shift, x, y);
}

void Router::updateCursor(Control *c) {
    if (!c) return;
    if (!c->isWindowed()) {
        if (Container *ct = c->container(); ct && ct->widget())
            ct->widget()->setCursor(c->cursor());
    } else if (auto *w = static_cast<WindowedControl *>(c)->widget();
               w && c->mousePointer() != vbDefault) {
        w->setCursor(c->cursor());
    }
}

void Router::press(Form *f, QPoint px, int button, int shift, bool synthetic, Time time) {
    if (!f || button == 0) return;
    settleKnownRelease();
    pointerForm_ = f;
    pointerPx_ = px;
    setActiveForm(f);
    if (captured_) {
        // Another button while one is held: same control, no new capture.
        buttons_ |= button;
        const QScopedValueRollback<Time> act(actTime_, capturePressTime_);
        deliverDown(captured_, px, button, shift, synthetic, QEvent::MouseButtonPress);
        return;
    }
    if (madeBeforeForgotten(f, time, button)) return;
    Hit h = hitTest(f, px);
    if (!h.control) return;
    Control *t = h.control;
    Control *focus = t->canFocus() ? t
                     : (!t->isWindowed() && t->container() && t->container()->canFocus())
                         ? t->container()
                         : nullptr;
    if (focus && focus->isEnabledInChain() && f->activeControl() != focus)
        f->setFocusControl(focus);
    captured_ = t;
    capturePressTime_ = time;
    buttons_ = button;
    suppressClick_ = false;
    lastPressed_ = t;
    hover_ = t;
    const bool outerReal = realPress_;
    realPress_ = !synthetic;
    const unsigned givenUpBefore = capturesGivenUp_;
    const QScopedValueRollback<Time> act(actTime_, time);
    deliverDown(t, px, button, shift, synthetic, QEvent::MouseButtonPress);
    realPress_ = outerReal;
    // A press that became a window drag: its release never comes here.
    if (capturesGivenUp_ != givenUpBefore) f->raiseInputDone();
}

void Router::doubleClick(Form *f, QPoint px, int button, int shift, bool synthetic, Time time) {
    if (!f || button == 0) return;
    settleKnownRelease();
    if (captured_ || button != vbLeftButton) {
        press(f, px, button, shift, synthetic, time);
        return;
    }
    Hit h = hitTest(f, px);
    if (!h.control || h.control != lastPressed_) {
        press(f, px, button, shift, synthetic, time);
        return;
    }
    Control *t = h.control;
    pointerForm_ = f;
    pointerPx_ = px;
    setActiveForm(f);
    if (madeBeforeForgotten(f, time, button)) return;
    captured_ = t;
    capturePressTime_ = time;
    buttons_ = button;
    suppressClick_ = true;
    hover_ = t;
    if (synthetic && isNative(t))
        forwardNative(t, px, QEvent::MouseButtonDblClick, button, buttons_, shift);
    const QScopedValueRollback<Time> act(actTime_, time);
    if (!isUser(t)) t->raiseDblClick();
}

bool Router::madeBeforeForgotten(Form *f, Time time, int button) {
    // Made before the form forgot its presses (its screen changed), though
    // the program gets it only now: X input waits behind the program's
    // own timers. Its release goes as a given-up capture's.
    const auto forgotten = pressesForgottenAt_.find(f);
    if (forgotten == pressesForgottenAt_.end() || !madeBy(time, forgotten->second)) return false;
    hover_ = hitTest(f, pointerPx_).control;
    lastPressed_ = nullptr;
    ignoreButtons_ |= button;
    f->raiseInputDone();
    return true;
}

void Router::move(Form *f, QPoint px, int shift, bool synthetic, Time time) {
    if (!f) return;
    pointerForm_ = f;
    pointerPx_ = px;
    if (captured_) {
        hover_ = captured_;
        const QScopedValueRollback<Time> act(actTime_, capturePressTime_);
        deliverMove(captured_, px, buttons_, shift, synthetic);
        return;
    }
    if (ignoreButtons_) return;
    Hit h = hitTest(f, px);
    hover_ = h.control;
    if (!h.control) return;
    updateCursor(h.control);
    const QScopedValueRollback<Time> act(actTime_, time);
    deliverMove(h.control, px, 0, shift, synthetic);
}

void Router::release(Form *f, QPoint px, int button, int shift, bool synthetic, Time time) {
    if (!f || button == 0) return;
    settleKnownRelease();
    pointerForm_ = f;
    pointerPx_ = px;
    if (ignoreButtons_ & button) {
        // The release of a press whose capture was given up (window drag).
        ignoreButtons_ &= ~button;
        return;
    }
    if (!captured_) {
        // A press that met no control ends here too.
        const QScopedValueRollback<Time> act(actTime_, time);
        f->raiseInputDone();
        return;
    }
    if (!(buttons_ & button)) return;
    Control *c = captured_;
    buttons_ &= ~button;
    const bool wasDouble = suppressClick_;
    // The act is the press that began it.
    const QScopedValueRollback<Time> act(actTime_, capturePressTime_);
    if (buttons_ == 0) {
        captured_ = nullptr;
        suppressClick_ = false;
    }
    // Kept alive through the handlers: deletion waits until none runs.
    Control *watch = c;
    watched_.push_back(&watch);
    deliverUp(c, px, button, shift, synthetic);
    watched_.pop_back();
    const bool alive = watch != nullptr;
    const bool click = alive && !wasDouble && (button == vbLeftButton || button == vbRightButton) &&
                       makesClick(c) && hitTest(f, px).control == c;
    if (click) c->raiseClick();
    if (!captured_) {
        Hit h = hitTest(f, px);
        hover_ = h.control;
        // The form itself lives until no handler runs.
        f->raiseInputDone();
    }
}

void Router::leave(Form *f) {
    if (pointerForm_ == f && !captured_) {
        hover_ = nullptr;
        pointerForm_ = nullptr;
    }
}

keys::Stroke Router::strokeOf(int keyCode, const QKeyEvent *e) {
    keys::Stroke s{keyCode, e->nativeScanCode(), e->timestamp()};
    // An input method now and then hands on a key it made up itself, with
    // no keycode: it is the key held, if that one is.
    if (!s.scanCode)
        if (auto held = heldKeys_.find(keyCode); held != heldKeys_.end())
            s.scanCode = held->second.scanCode;
    keys::RawKeyStream *stream = detail::serverStream();
    if (!stream) return s;
    // The server's times are never 0 (but for one millisecond as its clock
    // wraps): 0 is a time lost on the way.
    const std::optional<quint32> time =
        s.time ? std::optional<quint32>(quint32(s.time)) : std::nullopt;
    const std::optional<quint32> found =
        e->type() == QEvent::KeyRelease ? stream->handOn(s.scanCode, time) : time;
    s.timed = found.has_value();
    s.time = found.value_or(0);
    return s;
}

bool Router::secondHalf(const keys::Stroke &release, const keys::Stroke &press) {
    if (release.timed && press.timed) return keys::secondHalf(release, press);
    // A press an input method handed on without its time: the stream read
    // what came after the release by the time the press is handed on.
    return keys::sameKey(release, press) && detail::serverVerdict(release) == keys::Verdict::Repeat;
}

void Router::keyPress(Control *c, QKeyEvent *e, bool *cancelChar, int *charOut) {
    detail::watchKeys();
    int kc = keyCodeFromQt(e->key(), e->modifiers());
    const int shift = shiftFromQt(e->modifiers());
    const keys::Stroke stroke = strokeOf(kc, e);
    // A held key's repeat, marked by the toolkit or told by its time: the
    // release held back before it was its first half.
    bool repeat = e->isAutoRepeat();
    const char *toldBy = repeat ? "marked" : nullptr;
    if (pending_ && secondHalf(pending_->stroke, stroke)) {
        dropPending(false);
        if (!repeat) toldBy = stroke.timed ? "told by its time" : "told by the server's stream";
        repeat = true;
    } else if (!settlePending(c)) {
        return;
    }
    if (awaitedRepeat_) {
        if (!repeat && secondHalf(*awaitedRepeat_, stroke)) {
            toldBy = "told by the server's stream";
            repeat = true;
        }
        awaitedRepeat_.reset();
    }
    // The input method handed the press on ahead of its release, which the
    // stream read as a repeat's: that release, when it comes, is no let-go.
    if (!repeat && detail::serverRepeatAhead(stroke)) {
        toldBy = "told by the server's stream";
        repeat = true;
    }
    if (toldBy) qCDebug(lcKeyRepeat, "repeat of key %d: %s", kc, toldBy);
    // A repeat is its press's, held since; one the program never saw go
    // down has none.
    quint64 press = 0;
    Time pressTime;
    if (kc && !repeat) {
        press = ++keyPresses_;
        // A time lost on the way (0) tells nothing.
        if (stroke.timed && stroke.time) pressTime = quint32(stroke.time);
        heldKeys_[kc] =
            HeldKey{c->form(), c, shift & ~ownModifier(kc), press, stroke.scanCode, pressTime};
    } else if (auto held = heldKeys_.find(kc); kc && held != heldKeys_.end()) {
        press = held->second.press;
        pressTime = held->second.pressTime;
    }
    // The press whose key the handlers hear, for as long as they run (a
    // handler may open a box whose own keys come in meanwhile).
    const QScopedValueRollback<quint64> inHand(keyInHand_, press);
    const QScopedValueRollback<Time> act(actTime_, pressTime);
    lastKeyAct_ = {press, pressTime};
    Control *watch = c;
    watched_.push_back(&watch);
    // A form that previews the keys sees them first; a key or character it
    // sets to 0 does not reach the control.
    Form *preview = previewingForm(c);
    if (kc && preview) preview->raiseKeyDown(kc, shift);
    if (kc && watch) c->raiseKeyDown(kc, shift);
    const QString text = e->text();
    int ch = text.isEmpty() ? 0 : text.at(0).unicode();
    if (ch && watch) {
        const int orig = ch;
        if (preview) preview->raiseKeyPress(ch);
        if (ch && watch) c->raiseKeyPress(ch);
        if (cancelChar) *cancelChar = ch == 0;
        if (charOut) *charOut = (ch != orig && ch != 0) ? ch : 0;
    }
    watched_.pop_back();
}

void Router::keyRelease(Control *c, QKeyEvent *e, std::function<void(QKeyEvent *)> native) {
    detail::watchKeys();
    const int kc = keyCodeFromQt(e->key(), e->modifiers());
    const keys::Stroke stroke = strokeOf(kc, e);
    // Every key event comes after the release held back before it.
    if (!settlePending(c)) return;
    awaitedRepeat_.reset();
    if (e->isAutoRepeat()) return; // a held key repeats KeyDown only
    if (!kc) {
        if (native) native(e);
        return;
    }
    const int shiftNow = shiftFromQt(e->modifiers());
    switch (detail::serverVerdict(stroke)) {
    case keys::Verdict::Repeat:
        awaitedRepeat_ = stroke;
        return;
    case keys::Verdict::Released:
        deliverRelease(c, c->form(), stroke, shiftNow, native, e);
        return;
    case keys::Verdict::Unknown:
        break;
    }
    holdBack(c, c->form(), stroke, shiftNow, std::move(native), e);
}

void Router::holdBack(Control *c, Form *f, const keys::Stroke &stroke, int shiftNow,
                      std::function<void(QKeyEvent *)> native, const QKeyEvent *e) {
    pending_.emplace();
    pending_->control = c;
    pending_->form = f;
    pending_->stroke = stroke;
    pending_->shiftNow = shiftNow;
    pending_->native = std::move(native);
    pending_->event.reset(e->clone());
    pending_->roundTrip = ++roundTrips_;
    detail::askKeyRoundTrip(pending_->roundTrip);
}

void Router::deliverRelease(Control *c, Form *f, const keys::Stroke &k, int shiftNow,
                            const std::function<void(QKeyEvent *)> &native, QKeyEvent *e) {
    qCDebug(lcKeyRepeat, "key %d let go", k.keyCode);
    if (!c && !f) {
        // A widget not the layer's (a message box's button): only its own
        // handling, which was held back.
        if (native) native(e);
        return;
    }
    int kc = k.keyCode;
    // A key counts with the modifiers held when it went down, however its
    // keys are let go; a modifier pressed after it does not. A release
    // whose press this window never saw has only the modifiers held now.
    int shift = shiftNow;
    bool boxSawPress = false;
    quint64 press = 0;
    Time pressTime;
    if (auto held = heldKeys_.find(kc); held != heldKeys_.end()) {
        if (held->second.form == f) shift = held->second.shift;
        boxSawPress = c && held->second.control == c;
        press = held->second.press;
        pressTime = held->second.pressTime;
        heldKeys_.erase(held);
    }
    const QScopedValueRollback<quint64> inHand(keyInHand_, press);
    const QScopedValueRollback<Time> act(actTime_, pressTime);
    // The form hears the key itself, whatever the handlers make of it.
    const int letGo = kc;
    // An input method takes the press that ends its composition (the Enter
    // or Space that commits) and lets the release through: in a text box
    // that release is not the candidate's key. A control that went while
    // its release was held back hears nothing of it either.
    if (c && !(dynamic_cast<TextBox *>(c) && !boxSawPress)) {
        Control *watch = c;
        watched_.push_back(&watch);
        if (Form *preview = previewingForm(c)) preview->raiseKeyUp(kc, shift);
        if (kc && watch) c->raiseKeyUp(kc, shift);
        watched_.pop_back();
        if (watch && native) native(e);
    }
    if (f) {
        f->raiseKeyLetGo(letGo);
        f->raiseInputDone();
    }
}

bool Router::settlePending(Control *c) {
    if (!pending_) return true;
    PendingRelease p = std::move(*pending_);
    pending_.reset();
    Control *watch = c;
    watched_.push_back(&watch);
    deliverRelease(p.control, p.form, p.stroke, p.shiftNow, p.native, p.event.get());
    watched_.pop_back();
    return !c || watch;
}

void Router::dropPending(bool awaitPress) {
    if (!pending_) return;
    if (awaitPress) awaitedRepeat_ = pending_->stroke;
    pending_.reset();
}

void Router::keyRoundTripAnswered(quint64 serial) {
    if (!pending_ || pending_->roundTrip != serial) return;
    // The stream may have read the press of its time before the answer
    // while the toolkit has not handed it out (an input method holds it).
    if (detail::serverVerdict(pending_->stroke) == keys::Verdict::Repeat)
        dropPending(true);
    else
        settlePending();
}

void Router::answerKeyRoundTrip() {
    if (pending_) keyRoundTripAnswered(pending_->roundTrip);
}

bool Router::foreignKey(QWidget *w, QKeyEvent *e) {
    if (redelivering_) return false;
    const keys::Stroke stroke = strokeOf(keyCodeFromQt(e->key(), e->modifiers()), e);
    if (e->type() == QEvent::KeyPress) {
        if (pending_ && secondHalf(pending_->stroke, stroke))
            dropPending(false);
        else
            settlePending();
        awaitedRepeat_.reset();
        return false;
    }
    settlePending();
    awaitedRepeat_.reset();
    // Of Qt's own widgets here only a button acts on a release: Space comes
    // up, it clicks. A held Space's repeats must not click it.
    if (e->isAutoRepeat() || !stroke.keyCode || !qobject_cast<QAbstractButton *>(w)) return false;
    switch (detail::serverVerdict(stroke)) {
    case keys::Verdict::Repeat:
        awaitedRepeat_ = stroke;
        return true;
    case keys::Verdict::Released:
        return false;
    case keys::Verdict::Unknown:
        break;
    }
    holdBack(
        nullptr, nullptr, stroke, 0,
        [target = QPointer<QWidget>(w), this](QKeyEvent *release) {
            if (!target) return;
            const QScopedValueRollback<bool> again(redelivering_, true);
            const std::unique_ptr<QKeyEvent> copy(release->clone());
            QCoreApplication::sendEvent(target, copy.get());
        },
        e);
    return true;
}

void Router::settleKnownRelease() {
    if (!pending_) return;
    switch (detail::serverVerdict(pending_->stroke)) {
    case keys::Verdict::Repeat:
        dropPending(true);
        break;
    case keys::Verdict::Released:
        settlePending();
        break;
    case keys::Verdict::Unknown:
        break;
    }
}

Form *Router::previewingForm(Control *c) {
    Form *f = c->form();
    return f && f != c && f->keyPreview() ? f : nullptr;
}

void Router::releaseCapture() {
    if (!captured_) return;
    ++capturesGivenUp_;
    ignoreButtons_ |= buttons_;
    buttons_ = 0;
    captured_ = nullptr;
    suppressClick_ = false;
}

void Router::forgetPressesOn(Form *f) {
    auto inForm = [f](Control *c) { return c && c->form() == f; };
    if (inForm(captured_)) releaseCapture();
    if (inForm(lastPressed_)) lastPressed_ = nullptr;
    if (const Time now = detail::inputTimeNow())
        pressesForgottenAt_[f] = *now;
    else
        pressesForgottenAt_.erase(f);
}

bool Router::actInHandMadeBy(Time time) const {
    return madeBy(actTime_, time);
}

void Router::reconcile(int heldBefore) {
    ignoreButtons_ &= heldBefore;
    if (!captured_) return;
    buttons_ &= heldBefore;
    if (buttons_ == 0) {
        // The control pressed gets no MouseUp: its release went elsewhere.
        captured_ = nullptr;
        suppressClick_ = false;
    }
}

void Router::reset() {
    heldKeys_.clear();
    pressesForgottenAt_.clear();
    actTime_.reset();
    capturePressTime_.reset();
    pending_.reset();
    awaitedRepeat_.reset();
    hover_ = captured_ = lastPressed_ = nullptr;
    pointerForm_ = activeForm_ = nullptr;
    activeOrder_.clear();
    buttons_ = ignoreButtons_ = 0;
    suppressClick_ = realPress_ = false;
    pointerPx_ = QPoint();
}

void Router::forget(Control *c) {
    for (Control **w : watched_)
        if (*w == c) *w = nullptr;
    if (hover_ == c) hover_ = nullptr;
    if (lastPressed_ == c) lastPressed_ = nullptr;
    if (captured_ == c) releaseCapture();
    std::erase_if(heldKeys_, [c](const auto &k) { return k.second.control == c; });
    if (pending_ && pending_->control == c) {
        pending_->control = nullptr;
        pending_->native = nullptr;
    }
    if (activeForm_ == c) activeForm_ = nullptr;
    std::erase(activeOrder_, c);
    if (pointerForm_ == c) pointerForm_ = nullptr;
}

void Router::forgetForm(Form *f) {
    auto inForm = [f](Control *c) { return c && c->form() == f; };
    if (inForm(hover_)) hover_ = nullptr;
    if (inForm(lastPressed_)) lastPressed_ = nullptr;
    if (inForm(captured_)) releaseCapture();
    std::erase_if(heldKeys_, [f](const auto &k) { return k.second.form == f; });
    pressesForgottenAt_.erase(f);
    if (pending_ && pending_->form == f) pending_.reset();
    for (Control **w : watched_)
        if (inForm(*w)) *w = nullptr;
    if (activeForm_ == f) activeForm_ = nullptr;
    std::erase(activeOrder_, f);
    if (pointerForm_ == f) pointerForm_ = nullptr;
}

void Router::setActiveForm(Form *f) {
    activeForm_ = f;
    if (!f) return;
    std::erase(activeOrder_, f);
    activeOrder_.push_back(f);
}

Form *Router::boxOwner(const Form *box) const {
    for (auto it = activeOrder_.rbegin(); it != activeOrder_.rend(); ++it) {
        Form *f = *it;
        QWidget *w = f->widget();
        if (f != box && f->isLoaded() && w && w->isVisible() && !w->isMinimized()) return f;
    }
    return nullptr;
}

} // namespace forms
