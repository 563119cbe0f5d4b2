// Keys: codes, auto-repeat, KeyPress cancelling, text boxes and focus.
#include "forms/key_repeat.h"
#include "forms_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

using namespace forms;
using formstest::FormsTest;
namespace ft = forms::testing;

namespace {

// Two boxes; a label the pointer crosses and a timer that ticks every 50 ms
// once on, for what comes between a repeat's two halves.
class KeyForm : public Form {
public:
    KeyForm() : Form("KeyForm") {
        setBorderStyle(vbBSNone);
        move(0, 0, 6000, 4500);
        Text1 = add<TextBox>("Text1");
        Text1->move(300, 300, 3000, 300);
        Text2 = add<TextBox>("Text2");
        Text2->move(300, 900, 3000, 300);
        Label1 = add<Label>("Label1");
        Label1->move(300, 3000, 1500, 600);
        Tick = new Timer(this, "Tick");
        Tick->setInterval(50);
    }
    TextBox *Text1, *Text2;
    Label *Label1;
    Timer *Tick;
};

} // namespace

TEST_F(FormsTest, QtKeysMapToWindowsKeyCodes) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_A, {}, 65},
        {Qt::Key_Z, {}, 90},
        {Qt::Key_0, {}, 48},
        {Qt::Key_9, {}, 57},
        {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Tab, {}, 9},
        {Qt::Key_Backtab, {}, 9},
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},
        {Qt::Key_Right, {}, 39},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_Shift, {}, 16},
        {Qt::Key_Control, {}, 17},
        {Qt::Key_Alt, {}, 18},
        {Qt::Key_Space, {}, 32},
        {Qt::Key_Home, {}, 36},
        {Qt::Key_PageDown, {}, 34},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(keyCodeFromQt(c.qtKey, c.mods), c.code);
    }
    // And back, for the driver.
    for (int code : {8, 9, 13, 27, 37, 40, 46, 48, 65, 90, 112, 123})
        EXPECT_EQ(keyCodeFromQt(qtKeyFromKeyCode(code)), code);
    EXPECT_EQ(shiftFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST_F(FormsTest, HeldKeyRepeatsKeyDownButKeyUpComesOnce) {
    KeyForm f;
    f.show();
    QStringList got;
    f.onKeyDown = [&](int &k, int s) { got << QStringLiteral("down %1 %2").arg(k).arg(s); };
    f.onKeyUp = [&](int &k, int s) { got << QStringLiteral("up %1 %2").arg(k).arg(s); };
    ft::keyDown(vbKeyDown, vbCtrlMask);
    ft::keyUp(vbKeyDown, vbCtrlMask, true); // auto-repeat pair
    ft::keyDown(vbKeyDown, vbCtrlMask, true);
    ft::keyUp(vbKeyDown, vbCtrlMask, true);
    ft::keyDown(vbKeyDown, vbCtrlMask, true);
    ft::keyUp(vbKeyDown, vbCtrlMask);
    EXPECT_EQ(got, QStringList({"down 40 2", "down 40 2", "down 40 2", "up 40 2"}));
}

TEST_F(FormsTest, KeyPressCanCancelOrReplaceTheCharacter) {
    KeyForm f;
    f.show();
    f.Text1->setFocus();
    QStringList got;
    f.Text1->onKeyDown = [&](int &k, int) { got << QStringLiteral("down %1").arg(k); };
    f.Text1->onKeyPress = [&](int &a) {
        got << QStringLiteral("press %1").arg(a);
        if (a == 'x')
            a = 0; // cancelled
        else if (a == 'a')
            a = 'b';
    };
    ft::typeText("axc");
    EXPECT_EQ(f.Text1->text(), "bc");
    EXPECT_EQ(got,
              QStringList({"down 65", "press 97", "down 88", "press 120", "down 67", "press 99"}));
    // Enter and Backspace give character codes too; Backspace cancelled
    // keeps the text.
    got.clear();
    f.Text1->onKeyPress = [&](int &a) {
        got << QStringLiteral("press %1").arg(a);
        if (a == 8) a = 0;
    };
    ft::pressKey(vbKeyReturn);
    ft::pressKey(vbKeyBack);
    EXPECT_EQ(got, QStringList({"down 13", "press 13", "down 8", "press 8"}));
    EXPECT_EQ(f.Text1->text(), "bc");
}

TEST_F(FormsTest, AnAltChordTypesNothingInATextBoxWhileAThirdLevelCharacterTypes) {
    // X hands Alt+C to the box as C with Alt and the text "c"; the desktop's
    // box takes the chord as a command and types nothing. AltGr, the
    // layout's third level, comes without Alt (German AltGr+Q is @ with
    // Qt's group switch) and types. Each key is pressed and let go, by the
    // driver or as the raw events X makes.
    KeyForm f;
    f.show();
    f.Text1->setFocus();
    QStringList got;
    f.Text1->onKeyDown = [&](int &k, int s) { got << QStringLiteral("down %1 %2").arg(k).arg(s); };
    f.Text1->onKeyPress = [&](int &a) { got << QStringLiteral("press %1").arg(a); };
    f.Text1->onKeyUp = [&](int &k, int s) { got << QStringLiteral("up %1 %2").arg(k).arg(s); };
    const auto fromX = [&f](int qtKey, Qt::KeyboardModifiers mods, const QString &text) {
        return [&f, qtKey, mods, text] {
            QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
            QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
            QApplication::sendEvent(f.Text1->widget(), &press);
            QApplication::sendEvent(f.Text1->widget(), &release);
            ft::answerRoundTrip();
        };
    };
    const auto driver = [](int keyCode, int shift) {
        return [keyCode, shift] { ft::pressKey(keyCode, shift); };
    };
    const int S = vbShiftMask, C = vbCtrlMask, A = vbAltMask;
    const int kC = vbKeyA + 2;
    // Qt names no key for a euro sign: its key is the character's code.
    const int kEuro = 0x20AC;
    struct Case {
        const char *what;
        std::function<void()> keys;
        const char *text; // after the box held "ab"
        QStringList events;
    };
    const Case cases[] = {
        {"a plain letter", driver(kC, 0), "abc", {"down 67 0", "press 99", "up 67 0"}},
        {"Alt+C", driver(kC, A), "ab", {"down 67 4", "up 67 4"}},
        {"Alt+Shift+C", driver(kC, S | A), "ab", {"down 67 5", "up 67 5"}},
        {"Alt+1", driver(vbKey0 + 1, A), "ab", {"down 49 4", "up 49 4"}},
        {"Ctrl+Alt+C", driver(kC, C | A), "ab", {"down 67 6", "up 67 6"}},
        // The line edit still acts on the chord by its own bindings (an
        // undo, or a Backspace): the C typed before it goes.
        {"c, then Alt+Backspace",
         [] {
             ft::typeText("c");
             ft::pressKey(vbKeyBack, vbAltMask);
         },
         "ab",
         {"down 67 0", "press 99", "up 67 0", "down 8 4", "up 8 4"}},
        {"Alt+C as X sends it",
         fromX(Qt::Key_C, Qt::AltModifier, "c"),
         "ab",
         {"down 67 4", "up 67 4"}},
        {"the Windows key with C as X sends it",
         fromX(Qt::Key_C, Qt::MetaModifier, "c"),
         "ab",
         {"down 67 0", "up 67 0"}},
        {"Ctrl+Alt+1 as X sends it, with its digit",
         fromX(Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, "1"),
         "ab",
         {"down 49 6", "up 49 6"}},
        {"AltGr+Q as X sends it",
         fromX(Qt::Key_At, Qt::GroupSwitchModifier, "@"),
         "ab@",
         {"down 50 0", "press 64", "up 50 0"}},
        {"AltGr+E, reported with no modifier",
         fromX(kEuro, Qt::NoModifier, "€"),
         "ab€",
         {"press 8364"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.Text1->setText("ab");
        f.Text1->setSelStart(2);
        got.clear();
        c.keys();
        EXPECT_EQ(f.Text1->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(got, c.events);
    }
}

TEST_F(FormsTest, KeyPreviewGivesTheFormTheKeysBeforeTheFocusedControl) {
    KeyForm f;
    f.show();
    f.Text1->setFocus();
    QStringList got;
    f.onKeyDown = [&](int &k, int) { got << QStringLiteral("form down %1").arg(k); };
    f.onKeyPress = [&](int &a) {
        got << QStringLiteral("form press %1").arg(a);
        if (a == 'x') a = 0;
    };
    f.onKeyUp = [&](int &k, int) {
        got << QStringLiteral("form up %1").arg(k);
        if (k == vbKeyEscape) k = 0;
    };
    f.Text1->onKeyDown = [&](int &k, int) { got << QStringLiteral("box down %1").arg(k); };
    f.Text1->onKeyPress = [&](int &a) { got << QStringLiteral("box press %1").arg(a); };
    f.Text1->onKeyUp = [&](int &k, int) { got << QStringLiteral("box up %1").arg(k); };

    // Off (the default): the focused box alone.
    ft::pressKey(vbKeySpace);
    EXPECT_EQ(got, QStringList({"box down 32", "box press 32", "box up 32"}));

    got.clear();
    f.setKeyPreview(true);
    ft::pressKey(vbKeySpace);
    ft::typeText("x");
    ft::pressKey(vbKeyEscape);
    EXPECT_EQ(got, QStringList({"form down 32", "box down 32", "form press 32", "box press 32",
                                "form up 32", "box up 32", "form down 88", "box down 88",
                                "form press 120", "form up 88", "box up 88", "form down 27",
                                "box down 27", "form press 27", "box press 27", "form up 27"}));
    // The character the form cancelled never reached the box.
    EXPECT_EQ(f.Text1->text(), "  ");
}

TEST_F(FormsTest, TextBoxChangeIsRaisedAtOnceAlsoWhenCodeSetsTheText) {
    KeyForm f;
    f.show();
    QStringList changes;
    f.Text1->onChange = [&] { changes << f.Text1->text(); };
    f.Text1->setText("abc");
    f.Text1->setText("abc"); // the same text: no Change
    f.Text1->setText("");
    EXPECT_EQ(changes, QStringList({"abc", ""}));

    changes.clear();
    f.Text1->setFocus();
    ft::typeText("Hi");
    ft::pressKey(vbKeyBack);
    EXPECT_EQ(changes, QStringList({"H", "Hi", "H"}));
}

TEST_F(FormsTest, TextBoxSelection) {
    KeyForm f;
    f.Text1->setText("Windows 7");
    f.Text1->setSelStart(2);
    f.Text1->setSelLength(4);
    EXPECT_EQ(f.Text1->selStart(), 2);
    EXPECT_EQ(f.Text1->selLength(), 4);
    EXPECT_EQ(f.Text1->selText(), "ndow");
    f.Text1->setSelText("X");
    EXPECT_EQ(f.Text1->text(), "WiXs 7");
    EXPECT_EQ(f.Text1->selStart(), 3);
    EXPECT_EQ(f.Text1->selLength(), 0);
    f.Text1->setSelLength(100); // clipped at the end
    EXPECT_EQ(f.Text1->selText(), "s 7");
    EXPECT_THROW(f.Text1->setSelStart(-1), Error);

    // MaxLength limits typing, not code; 0 means no limit.
    f.show();
    f.Text2->setMaxLength(3);
    f.Text2->setText("12345");
    EXPECT_EQ(f.Text2->text(), "12345");
    f.Text2->setText("");
    f.Text2->setFocus();
    ft::typeText("abcdef");
    EXPECT_EQ(f.Text2->text(), "abc");
    f.Text2->setLocked(true);
    ft::typeText("z");
    EXPECT_EQ(f.Text2->text(), "abc");
}

TEST_F(FormsTest, FocusRaisesGotAndLostFocusAndFailsOnHiddenControls) {
    KeyForm f;
    QStringList got;
    f.Text1->onGotFocus = [&] { got << "1 got"; };
    f.Text1->onLostFocus = [&] { got << "1 lost"; };
    f.Text2->onGotFocus = [&] { got << "2 got"; };
    // Not shown yet: SetFocus fails, as in a Load.
    try {
        f.Text1->setFocus();
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), 5);
    }
    f.show();
    f.Text1->setFocus();
    f.Text1->setFocus(); // already there: nothing
    ft::click(f.Text2, 30, 30);
    EXPECT_EQ(got, QStringList({"1 got", "1 lost", "2 got"}));
    f.Text1->setVisible(false);
    EXPECT_THROW(f.Text1->setFocus(), Error);
    // Hiding the focused box gives the keys back to the form.
    f.Text2->setVisible(false);
    int formKey = 0;
    f.onKeyUp = [&](int &k, int) { formKey = k; };
    ft::pressKey(vbKeyEscape);
    EXPECT_EQ(formKey, 27);
}

TEST_F(FormsTest, RealQtKeyEventsReachTheFocusedControl) {
    KeyForm f;
    f.show();
    f.Text1->setFocus();
    int down = 0, up = 0;
    f.Text1->onKeyDown = [&](int &k, int s) { down = k * 10 + s; };
    f.Text1->onKeyUp = [&](int &k, int s) { up = k * 10 + s; };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::AltModifier);
    QApplication::sendEvent(f.Text1->widget(), &press);
    QApplication::sendEvent(f.Text1->widget(), &release);
    ft::answerRoundTrip();
    EXPECT_EQ(down, 116 * 10 + 4);
    EXPECT_EQ(up, 116 * 10 + 4);
}

TEST_F(FormsTest, CheckBoxClickFollowsItsValue) {
    KeyForm f;
    f.show();
    auto *c = f.add<CheckBox>("Check1");
    c->move(300, 1500, 1455, 255);
    c->setCaption("调用输入法");
    int clicks = 0;
    c->onClick = [&] { ++clicks; };
    c->setValue(vbChecked);
    c->setValue(vbChecked);
    EXPECT_EQ(clicks, 1);
    ft::click(c, 60, 120);
    EXPECT_EQ(c->value(), vbUnchecked);
    EXPECT_EQ(clicks, 2);
    EXPECT_THROW(c->setValue(3), Error);
}

TEST_F(FormsTest, AReleaseCarriesTheModifiersHeldWhenItsKeyWentDown) {
    // Each event as X delivers it: with the modifiers held just before it
    // (Qt then counts a modifier's own press with it and its release
    // without; a held key repeats as a release and a press, both marked
    // as repeats). The keys go to the form itself, which has no focused
    // control.
    Form f("Pad");
    f.move(0, 0, 3000, 3000);
    f.show();
    std::vector<std::pair<int, int>> ups;
    f.onKeyUp = [&](int &k, int s) { ups.emplace_back(k, s); };
    struct Event {
        bool down;
        int key, held;
        bool repeat = false;
    };
    struct Case {
        const char *what;
        std::vector<Event> events;
        std::vector<std::pair<int, int>> expected;
    };
    const int S = vbShiftMask, C = vbCtrlMask, A = vbAltMask;
    const Case cases[] = {
        {"Ctrl let go before A",
         {{true, vbKeyControl, 0}, {true, vbKeyA, C}, {false, vbKeyControl, C}, {false, vbKeyA, 0}},
         {{vbKeyControl, 0}, {vbKeyA, C}}},
        {"A held until it repeats, Ctrl let go first",
         {{true, vbKeyControl, 0},
          {true, vbKeyA, C},
          {false, vbKeyA, C, true},
          {true, vbKeyA, C, true},
          {false, vbKeyControl, C},
          {false, vbKeyA, 0, true},
          {true, vbKeyA, 0, true},
          {false, vbKeyA, 0}},
         {{vbKeyControl, 0}, {vbKeyA, C}}},
        {"Ctrl pressed after A",
         {{true, vbKeyA, 0}, {true, vbKeyControl, 0}, {false, vbKeyA, C}, {false, vbKeyControl, C}},
         {{vbKeyA, 0}, {vbKeyControl, 0}}},
        {"a modifier's own release carries the others held when it went down",
         {{true, vbKeyShift, 0},
          {true, vbKeyMenu, S},
          {false, vbKeyShift, S | A},
          {true, vbKeyControl, A},
          {false, vbKeyMenu, A | C},
          {false, vbKeyControl, C}},
         {{vbKeyShift, 0}, {vbKeyMenu, S}, {vbKeyControl, A}}},
        {"a release whose press was never seen has the modifiers held now",
         {{false, vbKeyF1, C | A}},
         {{vbKeyF1, C | A}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ups.clear();
        for (const Event &e : c.events) {
            if (e.down)
                ft::keyDown(e.key, e.held, e.repeat);
            else
                ft::keyUp(e.key, e.held, e.repeat);
        }
        EXPECT_EQ(ups, c.expected);
    }
}

TEST_F(FormsTest, AKeyLetGoInAnotherWindowCarriesTheModifiersHeldThen) {
    // Alt+F4 closes a box at its press; the screen under it gets the F4's
    // release after Alt was let go: that is no Alt+F4 aimed at the screen.
    const int kF4 = vbKeyF1 + 3;
    Form screen("Screen"), box("Box");
    screen.move(0, 0, 3000, 3000);
    box.move(600, 600, 1500, 1500);
    screen.show();
    box.show();
    std::vector<std::pair<int, int>> screenUps;
    screen.onKeyUp = [&](int &k, int s) { screenUps.emplace_back(k, s); };
    box.onKeyDown = [&](int &k, int s) {
        if (k != kF4 || s != vbAltMask) return;
        box.hide();
        ft::setActiveForm(&screen);
    };
    ft::keyDown(vbKeyMenu);
    ft::keyDown(kF4, vbAltMask);
    ASSERT_FALSE(box.visible());
    ft::keyUp(vbKeyMenu, vbAltMask);
    ft::keyUp(kF4);
    EXPECT_EQ(screenUps.back(), std::make_pair(int(kF4), 0));
}

TEST_F(FormsTest, KeyPressesAreNumberedAndTheirRepeatsAndReleasesKeepTheirNumber) {
    // A window whose screen changed under a held key tells by the numbers
    // whether the key went down before the change: whichever window it went
    // down on, however long it was held.
    Form screen("Screen"), panel("Panel");
    screen.move(0, 0, 3000, 3000);
    panel.move(3000, 0, 1500, 1500);
    screen.show();
    panel.show();
    auto gone = std::make_unique<Form>("Gone");
    gone->move(0, 3000, 1500, 1500);
    gone->show();
    QStringList heard;
    for (Form *f : {&screen, &panel, gone.get()}) {
        const QString name = f->name();
        f->onKeyDown = [&heard, name](int &k, int) {
            heard << QStringLiteral("%1 down %2 #%3").arg(name).arg(k).arg(pressOfKeyInHand());
        };
        f->onKeyUp = [&heard, name](int &k, int) {
            heard << QStringLiteral("%1 up %2 #%3").arg(name).arg(k).arg(pressOfKeyInHand());
        };
    }
    const quint64 before = lastKeyPress();
    const auto number = [before](quint64 n) { return QString::number(before + n); };
    const int kA = vbKeyA, kB = vbKeyA + 1, kC = vbKeyA + 2, kD = vbKeyA + 3;

    ft::setActiveForm(&screen);
    ft::keyDown(kA);
    ft::keyUp(kA, 0, true);
    ft::keyDown(kA, 0, true);
    ft::setActiveForm(&panel);
    ft::keyDown(kB);
    ft::setActiveForm(gone.get());
    ft::keyDown(kD);
    gone.reset();
    ft::setActiveForm(&screen);
    ft::keyUp(kA);
    ft::keyUp(kB);
    ft::keyUp(kC);
    ft::keyUp(kD);
    EXPECT_EQ(lastKeyPress(), before + 3) << "a repeat counted as a press";
    EXPECT_EQ(pressOfKeyInHand(), 0u) << "outside every key handler";
    EXPECT_EQ(heard, QStringList({
                         "Screen down 65 #" + number(1),
                         "Screen down 65 #" + number(1),
                         "Panel down 66 #" + number(2),
                         "Gone down 68 #" + number(3),
                         "Screen up 65 #" + number(1),
                         "Screen up 66 #" + number(2),
                         // Never pressed here, or pressed on a window gone since.
                         "Screen up 67 #0",
                         "Screen up 68 #0",
                     }));
}

TEST_F(FormsTest, AnActIsMadeWhenItsPressIsByItsEventTime) {
    // A window whose screen changed keeps the input clock's reading then;
    // an act the program gets later, made by then, was made on the screen
    // before: a key by its press (its repeats and release with it), the
    // mouse by the press that began it, whenever the program gets them.
    Form f("F");
    f.move(0, 0, 3000, 3000);
    f.show();
    ft::setActiveForm(&f);
    std::optional<quint32> mark;
    QStringList heard;
    // What the handlers hear once the screen changed.
    const auto hear = [&](const char *what) {
        if (mark)
            heard << QStringLiteral("%1 %2").arg(what, actInHandMadeBy(mark) ? "before" : "after");
    };
    f.onKeyDown = [&](int &, int) { hear("down"); };
    f.onKeyUp = [&](int &, int) { hear("up"); };
    f.onMouseDown = [&](int, int, double, double) { hear("mouse down"); };
    f.onMouseMove = [&](int, int, double, double) { hear("move"); };
    f.onMouseUp = [&](int, int, double, double) { hear("mouse up"); };
    f.onClick = [&] { hear("click"); };
    const auto changeScreen = [&] {
        ft::advance(100);
        mark = inputTimeNow();
        ASSERT_TRUE(mark);
    };
    const auto got = [](const std::function<void()> &acts) { ft::madeEarlier(50, acts); };
    const int kA = vbKeyA;
    struct Row {
        const char *what;
        std::function<void()> play;
        QStringList heard;
    };
    const Row rows[] = {
        {"a key pressed before, repeated and let go after",
         [&] {
             ft::keyDown(kA);
             changeScreen();
             ft::keyRepeat(kA);
             ft::keyUp(kA);
         },
         {"down before", "up before"}},
        {"a key pressed before, got after",
         [&] {
             changeScreen();
             got([&] { ft::keyDown(kA); });
             ft::keyUp(kA);
         },
         {"down before", "up before"}},
        {"a key pressed after",
         [&] { changeScreen(), ft::pressKey(kA); },
         {"down after", "up after"}},
        {"a button pressed before, moved and let go after",
         [&] {
             ft::press(&f, 300, 300);
             changeScreen();
             ft::move(&f, 600, 300);
             ft::release(&f, 600, 300);
         },
         {"move before", "mouse up before", "click before"}},
        {"a click after, the pointer moved there before, got after",
         [&] {
             changeScreen();
             got([&] { ft::move(&f, 300, 300); });
             ft::press(&f, 300, 300);
             ft::release(&f, 300, 300);
         },
         {"move before", "mouse down after", "mouse up after", "click after"}},
        {"a key pressed before the clock wrapped, got after; one pressed after",
         [&] {
             ft::setKeyTime(0xFFFFFF80u);
             changeScreen();
             got([&] { ft::keyDown(kA); });
             ft::keyUp(kA);
             ft::advance(100);
             ft::pressKey(kA);
             ASSERT_LT(ft::lastKeyTime(), 0x100u) << "the clock did not wrap";
         },
         {"down before", "up before", "down after", "up after"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        heard.clear();
        mark.reset();
        row.play();
        EXPECT_EQ(heard, row.heard);
    }
    // Nothing in hand (a timer's tick): no act made by then.
    EXPECT_FALSE(actInHandMadeBy(inputTimeNow()));
}

TEST_F(FormsTest, ATextBoxGetsNoReleaseOfAKeyItNeverGot) {
    // An input method takes the press that ends its composition and lets
    // the release through; a key pressed in one box and let go in the next
    // was not typed in the second.
    KeyForm f;
    f.show();
    int ups1 = 0, ups2 = 0, formUps = 0;
    f.Text1->onKeyUp = [&](int &, int) { ++ups1; };
    f.Text2->onKeyUp = [&](int &, int) { ++ups2; };
    f.setKeyPreview(true);
    f.onKeyUp = [&](int &, int) { ++formUps; };
    // The hand has still finished with the form: a window that hands the
    // keys back after every key hands them back after this one too.
    int done = 0;
    f.onInputDone = [&] { ++done; };
    // The form hears every key let go, dropped or not, after the KeyUps
    // (counted with each): what a press started ends wherever its key came
    // up.
    QList<std::pair<int, int>> letGo;
    f.onKeyLetGo = [&](int k) { letGo.append({k, ups2 + formUps}); };
    f.Text1->setFocus();
    ft::keyUp(vbKeyReturn);
    EXPECT_EQ(ups1 + formUps, 0);
    EXPECT_EQ(done, 1);
    ft::keyDown(vbKeyReturn);
    f.Text2->setFocus();
    ft::keyUp(vbKeyReturn);
    EXPECT_EQ(ups2 + formUps, 0);
    ft::pressKey(vbKeyReturn);
    EXPECT_EQ(ups2, 1);
    EXPECT_EQ(formUps, 1);
    // A key the box saw go down and up once: the next release is again one
    // whose press it never got.
    ft::keyUp(vbKeyReturn);
    EXPECT_EQ(ups2, 1);
    EXPECT_EQ(formUps, 1);
    // A held key's repeats are not let go.
    ft::keyDown(vbKeyDelete);
    ft::keyUp(vbKeyDelete, 0, true);
    ft::keyDown(vbKeyDelete, 0, true);
    ft::keyUp(vbKeyDelete);
    const QList<std::pair<int, int>> expected{
        {vbKeyReturn, 0}, {vbKeyReturn, 0}, {vbKeyReturn, 2}, {vbKeyReturn, 2}, {vbKeyDelete, 4}};
    EXPECT_EQ(letGo, expected);
}

TEST_F(FormsTest, AHeldKeysRepeatIsOnePressWhateverTheToolkitMarks) {
    // Key events as X sends them, each with its time: a held key repeats as
    // a release and a press with one time, which the toolkit may or may not
    // mark as a repeat. Whatever it marks, the pair is one repeat: KeyDown
    // (and KeyPress) again with the press's number, no KeyUp, no let-go.
    // A release is held back until the next key event or the server's
    // answer shows whether a press of its time follows, and any key event
    // after it comes after its KeyUp.
    KeyForm f;
    f.show();
    quint64 before = 0;
    const auto number = [&before] {
        const quint64 n = pressOfKeyInHand();
        return n == 0 ? QStringLiteral("#none") : QStringLiteral("#%1").arg(n - before);
    };
    for (Control *c : std::initializer_list<Control *>{&f, f.Text1}) {
        c->onKeyDown = [&](int &k, int) {
            log << QStringLiteral("down %1 %2").arg(k).arg(number());
        };
        c->onKeyUp = [&](int &k, int) { log << QStringLiteral("up %1 %2").arg(k).arg(number()); };
        c->onKeyPress = [&](int &a) { log << QStringLiteral("char %1").arg(a); };
    }
    f.onKeyLetGo = [&](int k) { log << QStringLiteral("let go %1").arg(k); };
    f.Tick->onTimer = [&] { log << QStringLiteral("tick"); };
    f.Label1->onMouseMove = [&](int, int, double, double) { log << QStringLiteral("move"); };
    f.Label1->onMouseDown = [&](int, int, double, double) { log << QStringLiteral("mouse down"); };
    f.Tick->setEnabled(true);

    const int kA = vbKeyA, kDel = vbKeyDelete, kRet = vbKeyReturn, kBack = vbKeyBack;
    const auto down = [](int k) { return [k] { ft::keyDown(k); }; };
    const auto up = [](int k) { return [k] { ft::keyUp(k); }; };
    const auto markedRepeat = [](int k) {
        return [k] {
            ft::keyUp(k, 0, true);
            ft::keyDown(k, 0, true);
        };
    };
    const auto repeat = [](int k, std::function<void()> between = {}) {
        return [k, between] { ft::keyRepeat(k, 0, between); };
    };
    const auto upUnanswered = [](int k) { return [k] { ft::keyUpUnanswered(k); }; };
    const auto answer = [] { ft::answerRoundTrip(); };
    const auto tick = [] { ft::advance(50); };
    const auto time = [](quint32 t) { return [t] { ft::setKeyTime(t); }; };
    // The server's stream as the layer reads it ahead of the toolkit: a
    // repeat's two halves at the time given, or the last key event's
    // release and a button after it.
    const auto streamRepeat = [](quint32 t) {
        return [t] {
            ft::streamReadsKey(QEvent::KeyRelease, t);
            ft::streamReadsKey(QEvent::KeyPress, t);
        };
    };
    const auto streamReleaseThenButton = [] {
        ft::streamReadsKey(QEvent::KeyRelease, ft::lastKeyTime());
        ft::streamReadsButton();
    };
    // An input method (fcitx5's Qt front end) hands on the keys it lets
    // through in the order the server sent them, but with no time; the
    // stream read each with its time before.
    // As on X, where keys carry their keycodes (38: A), the input method
    // now and then hands on a key of its own making, without one (0).
    const auto reads = [](QEvent::Type type, quint32 t, quint32 scan = 0) {
        return [type, t, scan] { ft::streamReadsKey(type, t, scan); };
    };
    const auto handedOn = [&f](QEvent::Type type, quint32 scan = 0) {
        return [&f, type, scan] {
            QKeyEvent e(type, Qt::Key_A, Qt::NoModifier, scan, 0, 0, QStringLiteral("a"));
            e.setTimestamp(0);
            QApplication::sendEvent(f.widget(), &e);
        };
    };
    const auto P = QEvent::KeyPress, R = QEvent::KeyRelease;
    using Keys = std::vector<std::function<void()>>;
    struct Row {
        const char *what;
        bool inBox;
        QString text; // the box's text before and after, when in the box
        QString typed;
        Keys keys;
        QStringList heard;
    };
    const QStringList onePress{"down 65 #1", "char 97", "up 65 #1", "let go 65"};
    const QStringList oneRepeat{"down 65 #1", "char 97",  "down 65 #1",
                                "char 97",    "up 65 #1", "let go 65"};
    const Row rows[] = {
        {"pressed and let go", false, {}, {}, {down(kA), up(kA)}, onePress},
        {"held, a repeat marked", false, {}, {}, {down(kA), markedRepeat(kA), up(kA)}, oneRepeat},
        {"held, a repeat unmarked, read together",
         false,
         {},
         {},
         {down(kA), repeat(kA), up(kA)},
         oneRepeat},
        {"held, a repeat unmarked with a paint between its halves",
         false,
         {},
         {},
         {down(kA), repeat(kA, [&f] { f.widget()->repaint(); }), up(kA)},
         oneRepeat},
        {"held, a repeat unmarked with a timer's tick between its halves",
         false,
         {},
         {},
         {down(kA), repeat(kA, tick), up(kA)},
         {"down 65 #1", "char 97", "tick", "down 65 #1", "char 97", "up 65 #1", "let go 65"}},
        {"held, a repeat unmarked with a pointer move between its halves",
         false,
         {},
         {},
         {down(kA), repeat(kA, [&f] { ft::move(f.Label1, 300, 300); }), up(kA)},
         {"down 65 #1", "char 97", "move", "down 65 #1", "char 97", "up 65 #1", "let go 65"}},
        {"let go, then pressed again at a later time",
         false,
         {},
         {},
         {down(kA), up(kA), down(kA), up(kA)},
         {"down 65 #1", "char 97", "up 65 #1", "let go 65", "down 65 #2", "char 97", "up 65 #2",
          "let go 65"}},
        {"let go, then pressed again before the server answered",
         false,
         {},
         {},
         {down(kA), upUnanswered(kA), down(kA), up(kA)},
         {"down 65 #1", "char 97", "up 65 #1", "let go 65", "down 65 #2", "char 97", "up 65 #2",
          "let go 65"}},
        {"a release waits for the answer, not for a tick",
         false,
         {},
         {},
         {down(kA), upUnanswered(kA), tick, answer},
         {"down 65 #1", "char 97", "tick", "up 65 #1", "let go 65"}},
        {"Delete held, Enter pressed over it, Delete let go first",
         false,
         {},
         {},
         {down(kDel), repeat(kDel), down(kRet), repeat(kRet), upUnanswered(kDel),
          upUnanswered(kRet), answer},
         {"down 46 #1", "down 46 #1", "down 13 #2", "char 13", "down 13 #2", "char 13", "up 46 #1",
          "let go 46", "up 13 #2", "let go 13"}},
        {"Delete held, Enter pressed over it, Enter let go first",
         false,
         {},
         {},
         {down(kDel), repeat(kDel), down(kRet), repeat(kRet), upUnanswered(kRet),
          upUnanswered(kDel), answer},
         {"down 46 #1", "down 46 #1", "down 13 #2", "char 13", "down 13 #2", "char 13", "up 13 #2",
          "let go 13", "up 46 #1", "let go 46"}},
        {"a letter held in a box types again and again",
         true,
         {},
         "aaaa",
         {down(kA), repeat(kA), repeat(kA), repeat(kA), up(kA)},
         {"down 65 #1", "char 97", "down 65 #1", "char 97", "down 65 #1", "char 97", "down 65 #1",
          "char 97", "up 65 #1", "let go 65"}},
        {"Backspace held in a box deletes again and again",
         true,
         "abcd",
         "a",
         {down(kBack), repeat(kBack), repeat(kBack), up(kBack)},
         {"down 8 #1", "char 8", "down 8 #1", "char 8", "down 8 #1", "char 8", "up 8 #1",
          "let go 8"}},
        {"the repeats of a key that went down in another program",
         false,
         {},
         {},
         {repeat(kA), repeat(kA), up(kA)},
         {"down 65 #none", "char 97", "down 65 #none", "char 97", "up 65 #none", "let go 65"}},
        {"a repeat at the end of X's 32-bit clock",
         false,
         {},
         {},
         {time(0xFFFFFFFE), down(kA), repeat(kA), up(kA)},
         oneRepeat},
        {"let go at the end of X's clock, pressed again as it wraps",
         false,
         {},
         {},
         {time(0xFFFFFFFE), down(kA), upUnanswered(kA), down(kA), up(kA)},
         {"down 65 #1", "char 97", "up 65 #1", "let go 65", "down 65 #2", "char 97", "up 65 #2",
          "let go 65"}},
        {"the stream read the repeat before the toolkit handed it on",
         false,
         {},
         {},
         {down(kA), time(5000), streamRepeat(5000), repeat(kA), up(kA)},
         oneRepeat},
        {"the stream read a button after the release: it is let go at once",
         false,
         {},
         {},
         {down(kA), time(6000),
          [] {
              ft::streamReadsKey(QEvent::KeyRelease, 6000);
              ft::streamReadsButton();
          },
          upUnanswered(kA), [&] { log << QStringLiteral("unanswered"); }},
         {"down 65 #1", "char 97", "up 65 #1", "let go 65", "unanswered"}},
        {"a release the stream decides before a button's press",
         false,
         {},
         {},
         {down(kA), upUnanswered(kA), streamReleaseThenButton,
          [&f] { ft::click(f.Label1, 300, 300); }},
         {"down 65 #1", "char 97", "move", "up 65 #1", "let go 65", "mouse down"}},
        {"a release the stream decides before a timer's tick",
         false,
         {},
         {},
         {down(kA), upUnanswered(kA), streamReleaseThenButton, tick},
         {"down 65 #1", "char 97", "up 65 #1", "let go 65", "tick"}},
        {"held, handed on by an input method that lost the times",
         false,
         {},
         {},
         {reads(P, 100), handedOn(P), reads(R, 760), reads(P, 760), handedOn(R), handedOn(P),
          reads(R, 900), [] { ft::streamReadsButton(); }, handedOn(R)},
         oneRepeat},
        {"... the round trip answered before the input method hands the press on",
         false,
         {},
         {},
         {reads(P, 100), handedOn(P), reads(R, 760), handedOn(R), reads(P, 760), answer,
          handedOn(P), reads(R, 900), handedOn(R), answer},
         oneRepeat},
        {"... the presses kept for the input method's composition, the releases handed on",
         false,
         {},
         {},
         {reads(P, 100), reads(R, 760), reads(P, 760), handedOn(R), answer, reads(R, 800),
          reads(P, 800), handedOn(R), answer, reads(R, 900), handedOn(R), answer},
         {"up 65 #none", "let go 65"}},
        {"... a repeat's press handed on ahead of its release",
         false,
         {},
         {},
         {reads(P, 100), handedOn(P), reads(R, 760), reads(P, 760), handedOn(P), handedOn(R),
          reads(R, 800), reads(P, 800), handedOn(R), handedOn(P), reads(R, 900),
          [] { ft::streamReadsButton(); }, handedOn(R)},
         {"down 65 #1", "char 97", "down 65 #1", "char 97", "down 65 #1", "char 97", "up 65 #1",
          "let go 65"}},
        {"... a repeat's press handed on without its keycode",
         false,
         {},
         {},
         {reads(P, 100, 38), handedOn(P, 38), reads(R, 760, 38), reads(P, 760, 38), handedOn(R, 38),
          handedOn(P), reads(R, 800, 38), reads(P, 800, 38), handedOn(P), handedOn(R, 38),
          reads(R, 900, 38), [] { ft::streamReadsButton(); }, handedOn(R, 38)},
         {"down 65 #1", "char 97", "down 65 #1", "char 97", "down 65 #1", "char 97", "up 65 #1",
          "let go 65"}},
        {"pressed twice, handed on by an input method that lost the times",
         false,
         {},
         {},
         {reads(P, 100), handedOn(P), reads(R, 160), handedOn(R), reads(P, 220), answer,
          handedOn(P), reads(R, 280), handedOn(R), answer},
         {"down 65 #1", "char 97", "up 65 #1", "let go 65", "down 65 #2", "char 97", "up 65 #2",
          "let go 65"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (row.inBox) {
            f.Text1->setFocus();
            f.Text1->setText(row.text);
            f.Text1->setSelStart(int(row.text.size()));
        } else {
            f.setFocusControl(nullptr);
        }
        log.clear();
        before = lastKeyPress();
        for (const auto &k : row.keys) k();
        ft::answerRoundTrip();
        EXPECT_EQ(log, row.heard);
        if (row.inBox) {
            EXPECT_EQ(f.Text1->text(), row.typed);
        }
    }
}

TEST(KeyRepeatRules, TheServersStreamTellsAReleaseByTheEventReadAfterIt) {
    // X makes both halves of a repeat at one tick: nothing comes between
    // them, so whatever is read after a release decides it.
    using forms::keys::Verdict;
    enum Kind { Release, Press, Button };
    struct Read {
        Kind kind;
        quint32 scan = 0, time = 0;
    };
    const auto play = [](forms::keys::RawKeyStream &stream, const std::vector<Read> &reads) {
        for (const Read &r : reads) {
            if (r.kind == Release)
                stream.keyReleased(r.scan, r.time);
            else if (r.kind == Press)
                stream.keyPressed(r.scan, r.time);
            else
                stream.otherInput();
        }
    };
    struct Row {
        const char *what;
        std::vector<Read> reads;
        quint32 scan, time; // the release asked about
        Verdict verdict;
    };
    const quint32 kEnter = 36, kA = 38, kEnd = 0xFFFFFFFF;
    const Row rows[] = {
        {"the press of its time",
         {{Release, kEnter, 100}, {Press, kEnter, 100}},
         kEnter,
         100,
         Verdict::Repeat},
        {"a press of the key a millisecond on",
         {{Release, kEnter, 100}, {Press, kEnter, 101}},
         kEnter,
         100,
         Verdict::Released},
        {"another key's press at its time",
         {{Release, kEnter, 100}, {Press, kA, 100}},
         kEnter,
         100,
         Verdict::Released},
        {"a button", {{Release, kEnter, 100}, {Button}}, kEnter, 100, Verdict::Released},
        {"nothing yet", {{Release, kEnter, 100}}, kEnter, 100, Verdict::Unknown},
        {"another release after it",
         {{Release, kEnter, 100}, {Release, kA, 100}},
         kEnter,
         100,
         Verdict::Released},
        {"the later release, with nothing after it",
         {{Release, kEnter, 100}, {Release, kA, 100}},
         kA,
         100,
         Verdict::Unknown},
        {"a repeat's release, once its key is let go for good",
         {{Release, kEnter, 100}, {Press, kEnter, 100}, {Release, kEnter, 140}, {Button}},
         kEnter,
         100,
         Verdict::Repeat},
        {"a release never read", {{Press, kEnter, 100}}, kEnter, 100, Verdict::Unknown},
        {"a repeat as X's clock ends",
         {{Release, kEnter, kEnd}, {Press, kEnter, kEnd}},
         kEnter,
         kEnd,
         Verdict::Repeat},
        {"let go as X's clock ends, pressed as it wraps",
         {{Release, kEnter, kEnd}, {Press, kEnter, 0}},
         kEnter,
         kEnd,
         Verdict::Released},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        forms::keys::RawKeyStream stream;
        play(stream, row.reads);
        EXPECT_EQ(stream.verdict(row.scan, row.time), row.verdict);
    }
    // A release read long before the layer asks (an input method held the
    // toolkit's events back meanwhile) is kept among the last few.
    forms::keys::RawKeyStream stream;
    stream.keyReleased(kEnter, 1);
    stream.keyPressed(kEnter, 1);
    for (quint32 t = 2; t < 12; ++t) stream.keyReleased(kA, t);
    EXPECT_EQ(stream.verdict(kEnter, 1), Verdict::Repeat);
    // Releases handed on by an input method without their times get them
    // back in the order the stream read them.
    struct HandOn {
        const char *what;
        std::vector<quint32> read;                 // kEnter's releases read
        std::vector<std::optional<quint32>> given; // handed on, time or none
        std::optional<quint32> expected;           // of the last handed on
    };
    const HandOn handOns[] = {
        {"the first", {100, 140, 180}, {std::nullopt}, 100},
        {"the next", {100, 140, 180}, {std::nullopt, std::nullopt}, 140},
        {"after one handed on with its time", {100, 140, 180}, {100, std::nullopt}, 140},
        {"one kept behind one handed on", {100, 140, 180}, {140, std::nullopt}, 180},
        {"none left", {100}, {std::nullopt, std::nullopt}, std::nullopt},
        {"one read too long before the last", {100, 100 + 2001}, {std::nullopt}, 2101},
        {"with its own time", {100, 140}, {140}, 140},
    };
    for (const HandOn &h : handOns) {
        SCOPED_TRACE(h.what);
        forms::keys::RawKeyStream stream;
        for (quint32 t : h.read) {
            stream.keyReleased(kA, t - 1); // another key's between: no repeats
            stream.keyReleased(kEnter, t);
        }
        std::optional<quint32> got;
        for (const auto &g : h.given) got = stream.handOn(kEnter, g);
        EXPECT_EQ(got, h.expected);
    }
    // A press handed on ahead of its release is a repeat's only while that
    // release, read with the press of its time, is still to be handed on.
    struct Ahead {
        const char *what;
        std::vector<Read> reads;
        std::vector<std::optional<quint32>> given; // releases handed on first
        std::optional<quint32> press;              // the press's time, if it has one
        bool repeat;
    };
    const Ahead aheads[] = {
        {"a repeat's release", {{Release, kEnter, 100}, {Press, kEnter, 100}}, {}, {}, true},
        {"... and the press with its time",
         {{Release, kEnter, 100}, {Press, kEnter, 100}},
         {},
         100,
         true},
        {"... and a press of another time",
         {{Release, kEnter, 100}, {Press, kEnter, 100}},
         {},
         160,
         false},
        {"... once handed on",
         {{Release, kEnter, 100}, {Press, kEnter, 100}},
         {std::nullopt},
         {},
         false},
        {"... once handed on, and the press with its time",
         {{Release, kEnter, 100}, {Press, kEnter, 100}},
         {std::nullopt},
         100,
         false},
        {"a release let go for good", {{Release, kEnter, 100}, {Button}}, {}, {}, false},
        {"a release pressed again later",
         {{Release, kEnter, 100}, {Press, kEnter, 160}},
         {},
         {},
         false},
        {"no release read", {{Press, kEnter, 100}}, {}, {}, false},
    };
    for (const Ahead &a : aheads) {
        SCOPED_TRACE(a.what);
        forms::keys::RawKeyStream stream;
        play(stream, a.reads);
        for (const auto &g : a.given) stream.handOn(kEnter, g);
        EXPECT_EQ(stream.repeatAhead(kEnter, a.press), a.repeat);
    }
    // Times are X's 32 bits: a toolkit's wider timestamp compares by them.
    EXPECT_TRUE(forms::keys::sameEventTime(0x100000005ULL, 5));
    EXPECT_FALSE(forms::keys::sameEventTime(kEnd, 0));
}

TEST_F(FormsTest, TheNativeControlsHearAHeldKeyOnceAndKeepIt) {
    // A check box clicks when Space comes up, and a held Space's repeats,
    // marked or not, are no release: it clicks once. The check box and the
    // rich text box keep every key they are given, also one they have no
    // use for: the form under them hears it only by KeyPreview (heard
    // twice, its release would be taken for the next key event, and one
    // press would count as two).
    KeyForm f;
    f.show();
    auto *check = f.add<CheckBox>("Check1");
    check->move(300, 1500, 1455, 255);
    auto *rich = f.add<RichTextBox>("Rich1");
    rich->move(300, 2100, 3000, 900);
    rich->setText("question");
    int clicks = 0, formKeys = 0;
    check->onClick = [&] { ++clicks; };
    f.onKeyDown = [&](int &, int) { ++formKeys; };
    f.onKeyUp = [&](int &, int) { ++formKeys; };
    int ups = 0;
    for (Control *c : std::initializer_list<Control *>{check, rich})
        c->onKeyUp = [&](int &, int) { ++ups; };
    const struct {
        const char *what;
        std::function<void(int)> repeat;
    } holds[] = {
        {"marked",
         [](int k) {
             ft::keyUp(k, 0, true);
             ft::keyDown(k, 0, true);
         }},
        {"unmarked", [](int k) { ft::keyRepeat(k); }},
    };
    for (const auto &h : holds) {
        SCOPED_TRACE(h.what);
        check->setFocus();
        clicks = ups = formKeys = 0;
        const int before = check->value();
        ft::keyDown(vbKeySpace);
        for (int i = 0; i < 3; ++i) h.repeat(vbKeySpace);
        EXPECT_EQ(clicks, 0);
        ft::keyUp(vbKeySpace);
        EXPECT_EQ(clicks, 1);
        EXPECT_NE(check->value(), before);
        EXPECT_EQ(ups, 1);
        EXPECT_EQ(formKeys, 0);

        for (Control *c : std::initializer_list<Control *>{check, rich}) {
            SCOPED_TRACE(c->name().toStdString());
            c->setFocus();
            ups = formKeys = 0;
            const quint64 presses = lastKeyPress();
            ft::keyDown(vbKeyA);
            h.repeat(vbKeyA);
            ft::keyUp(vbKeyA);
            EXPECT_EQ(lastKeyPress(), presses + 1);
            EXPECT_EQ(ups, 1);
            EXPECT_EQ(formKeys, 0);
        }
    }
}
