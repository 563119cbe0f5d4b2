// The program with a real input method: fcitx5 and its pinyin on a session
// bus of the test's own, the program on a virtual display under openbox
// with QT_IM_MODULE=fcitx, clicked and typed at with real X events. The
// candidate answers 0102 (its name box, the name box again for "Windows
// 7", and the box that takes its place) in pinyin and English, switching
// with the panel's input-method menu; fcitx5's controller says which
// method the answer box has after each choice, and the unit's record says
// the question was judged done. And with fcitx5
// installed but not running, nothing the program does starts it.
// The keys go once the program has handled the act before, with what it
// asked of the window manager for it (the panel's sign, panel_sign.h), and
// a question's step once the screen shows it built.
#include "file_bytes.h"
#include "forms/keys.h"
#include "panel_sign.h"
#include "private_session_bus.h"
#include "program_on_display.h"
#include "real_fcitx5.h"
#include "sample_bank.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace testsupport;

const QString kFcitx5 = QStringLiteral("org.fcitx.Fcitx5");

// Sizes and places of the program's windows at the sample's scale, from
// screenshots (pixels from the window's origin).
constexpr int kScreenWidth = 1024, kScreenHeight = 600;
constexpr int kPanelWidth = 332, kPanelHeight = 242;
struct At {
    int x, y;
};
// The home page.
constexpr At kUnitsTab{234, 274}, kUnitStart{660, 522};
// The panel: 下一题, 结束练习, the question's text, and the small label
// that opens the input-method menu.
constexpr At kNext{91, 42}, kHandIn{34, 198}, kQuestionText{60, 90}, kImeLabel{294, 223};
// The menu's items, one row each: "英语（美国）", then the group's
// pinyin (without fcitx5, "中文1").
constexpr At kEnglishItem{60, 12}, kSecondItem{60, 36};
// 0102 on the screen: the name box of 另存为 (and of the boxes that take
// its place), the menu 文件 of 记事本 and its 另存为.
constexpr At kNameBox{250, 432}, kNotepadFile{127, 130}, kNotepadSaveAs{170, 221};
// Where a step shows it was judged: the window's top (另存为's title
// bar, then 记事本 on the desktop), the far end of the name box (no text
// typed reaches it; the box of the next step has another colour) and the
// middle, where "操作成功！" comes when the question is done. And where
// 文件's menu opens over 记事本.
const Geometry kTop{0, 0, kScreenWidth, 60};
const Geometry kBoxFarEnd{505, 425, 30, 16};
const Geometry kMiddle{250, 250, 400, 100};
const Geometry kAtSaveAs{kNotepadSaveAs.x - 20, kNotepadSaveAs.y - 6, 40, 12};
const QString kQuestion = QStringLiteral("0102");
// The forms layer's codes of the letters held.
constexpr int kECode = forms::vbKeyA + ('E' - 'A'), kWCode = forms::vbKeyA + ('W' - 'A');

class Fcitx5Round : public ProgramOnDisplay {
protected:
    // The key repeat off unless a case holds a key on purpose: a letter
    // that a loaded machine holds past the repeat delay (between its press
    // and its release by xdotool) would add a letter to the pinyin typed,
    // and 年度总结 would not come.
    explicit Fcitx5Round(KeyRepeat repeat = KeyRepeat::Off) : ProgramOnDisplay(repeat, true) {}

    void SetUp() override {
        W7_SKIP_UNLESS_TOOLS(display_.missingTools() + bus_.missingTools() + fcitx5_.missingTools(),
                             "scripts/test_deps.sh installs them");
        ASSERT_NO_FATAL_FAILURE(expectReady());
        ASSERT_TRUE(bus_.error().isEmpty()) << bus_.error().toStdString();
        ASSERT_TRUE(fcitx5_.error().isEmpty()) << fcitx5_.error().toStdString();
        const QString wm = display_.startWindowManager();
        ASSERT_TRUE(wm.isEmpty()) << wm.toStdString();
        // 调用输入法 on, as the candidate left it in the options.
        ASSERT_TRUE(writeBytes(copy_.program() + QStringLiteral("/ksdata/288890.mxy"), "1\r\n"));
    }

    void TearDown() override {
        // An fcitx5 that the bus started (the program's fault, or the
        // test's own call) ends before its folders go; so does the test's.
        if (!bus_.address().isEmpty())
            RealFcitx5::exitThroughController(bus_.address(), kHangGuardMs);
    }

    // The program as a desktop with fcitx5 starts it: Qt's fcitx5 module,
    // the test's bus, and no IBus that could answer in fcitx5's place.
    void startProgram() {
        auto env = display_.environment();
        env.insert(env.end(),
                   {{QStringLiteral("QT_IM_MODULE"), QStringLiteral("fcitx")},
                    {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address()},
                    {QStringLiteral("IBUS_ADDRESS"), QStringLiteral("unix:path=") + bus_.folder() +
                                                         QStringLiteral("/no-ibus-runs-here")},
                    repeatLogging()});
        copy_.prepare(program_.process(), env);
        program_.process().start(copy_.executable(), {});
        ASSERT_TRUE(program_.process().waitForStarted(kHangGuardMs));
        home_ = homeWindow(program_);
        ASSERT_FALSE(home_.isEmpty()) << "no home page: " << whyNoWindow(program_);
    }

    // A second click on the same spot comes 8 pixels aside, as a hand's
    // does: on the spot itself it could make a double-click.
    void click(const QString &window, At at) {
        const bool again = window == lastWindow_ && at.x == lastAt_.x && at.y == lastAt_.y;
        display_.click(window, at.x + (again ? 8 : 0), at.y);
        lastWindow_ = window;
        lastAt_ = again ? At{at.x + 8, at.y} : at;
    }
    void type(const QString &text) {
        display_.xdo(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }

    QString windowOfSize(int width, int height) {
        const QString w = display_.waitForWindowOfSize(program_, width, height, kHangGuardMs);
        EXPECT_FALSE(w.isEmpty()) << "no window of " << width << " x " << height;
        return w;
    }

    // Unit 1 from the home page, on 0102: 下一题 once the first question is
    // built. 0102's first step is built after the set's second load of its
    // first question too (the program's timers run in turn, and a build timer
    // already on is not started again), so that no step build is on its way
    // once the screen shows it; its window's title differs from 0101's.
    void startUnitOne() {
        click(home_, kUnitsTab);
        click(home_, kUnitStart);
        screen_ = windowOfSize(kScreenWidth, kScreenHeight);
        panel_ = windowOfSize(kPanelWidth, kPanelHeight);
        ASSERT_FALSE(screen_.isEmpty());
        ASSERT_FALSE(panel_.isEmpty());
        ASSERT_TRUE(showsBackground(1, kTop, true, QStringLiteral("0101")))
            << "the unit's first question is not on the screen";
        click(panel_, kNext);
        ASSERT_TRUE(showsBackground(1, kTop)) << "0102 is not on the screen";
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("0102 from the unit's start"));
    }
    // The keys are with the screen once the program has handled the acts
    // before, what it asked of the window manager for them answered.
    void expectKeysWithScreen(const char *after) {
        const QString missing = waitForPanelSign(display_, copy_.program(), panel_, kHangGuardMs);
        ASSERT_TRUE(missing.isEmpty()) << "after " << after << ": " << missing.toStdString();
        ASSERT_TRUE(display_.waitForKeys(screen_, kHangGuardMs))
            << "after " << after << " the keys are with " << display_.inputFocus().toStdString()
            << ", not the screen " << screen_.toStdString();
    }
    // 结束练习: the home page again.
    void endSet() {
        click(panel_, kHandIn);
        ASSERT_TRUE(display_.waitForWindowGone(program_, panel_, kHangGuardMs));
        home_ = windowOfSize(kHomeWidth, kHomeHeight);
        ASSERT_FALSE(home_.isEmpty());
    }

    // The panel's input-method menu opened from its label, the item clicked.
    void choose(At item) {
        const QStringList before = display_.visibleWindows(program_.pid());
        click(panel_, kImeLabel);
        const QString menu = display_.waitForWindow(program_, before, kHangGuardMs);
        ASSERT_FALSE(menu.isEmpty()) << "the menu did not open";
        click(menu, item);
        ASSERT_TRUE(display_.waitForWindowGone(program_, menu, kHangGuardMs));
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("a choice in the menu"));
    }
    void expectInputMethod(const QString &id, const char *after) {
        EXPECT_EQ(RealFcitx5::waitForInputMethod(bus_.address(), id, kHangGuardMs), id)
            << "fcitx5's input method after " << after;
    }

    // What a step of 0102 (or of `code`) lays on the screen at the part:
    // its background.
    QImage background(int step, const Geometry &part, const QString &code = kQuestion) {
        return stepBackground(copy_.program(), code, step)
            .copy(part.x, part.y, part.width, part.height);
    }
    // True once the part of the screen shows step's background there;
    // with shown false, once it shows something else over it.
    bool showsBackground(int step, const Geometry &part, bool shown = true,
                         const QString &code = kQuestion) {
        const QImage back = background(step, part, code);
        return !back.isNull() &&
               display_.waitForPicture(
                   screen_, part, [&](const QImage &now) { return samePixels(now, back) == shown; },
                   kHangGuardMs);
    }
    // True once the far end of the name box is all in the colour of step's
    // box; with filled false, once it is not.
    bool boxFarEnd(int step, bool filled = true) {
        const QColor colour = stepBoxColour(copy_.program(), kQuestion, step);
        QImage all(kBoxFarEnd.width, kBoxFarEnd.height, QImage::Format_RGB32);
        all.fill(colour);
        return colour.isValid() &&
               display_.waitForPicture(
                   screen_, kBoxFarEnd,
                   [&](const QImage &now) { return samePixels(now, all) == filled; }, kHangGuardMs);
    }

    // fcitx5 and the program started, unit 1's first question on show, and
    // 拼音 chosen from the panel's menu for its name box, which keeps the
    // focus while the question's text is read on the panel.
    void startWithPinyinInTheNameBox() {
        const QString started = fcitx5_.start(bus_.address(), display_.name());
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_NO_FATAL_FAILURE(startUnitOne());
        click(screen_, kNameBox);
        click(panel_, kQuestionText);
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("the question's text"));
        ASSERT_NO_FATAL_FAILURE(choose(kSecondItem));
        expectInputMethod(QStringLiteral("pinyin"), "拼音 in the name box");
    }

    // The first line of the units' record (unit 1): "T" for each question
    // judged done.
    QByteArray unitOneRecord() {
        return readBytes(copy_.program() + QStringLiteral("/ksdata/288893.mxy"))
            .split('\n')
            .value(0)
            .trimmed();
    }

    // Declared in this order: the program ends first, then fcitx5, then
    // the bus, each before what it runs on.
    PrivateSessionBus bus_;
    RealFcitx5 fcitx5_;
    Child program_;
    QString home_, screen_, panel_;
    QString lastWindow_;
    At lastAt_{};
};

// Step by step as a candidate with 调用输入法 on: the choices in the
// menu switch fcitx5 for the answer box that kept the focus while the
// question was read on the panel, also in the next name box, which holds
// the name just saved, and in the "0021" step's box, which takes the name
// box's place.
TEST_F(Fcitx5Round, TheCandidateAnswers0102InPinyinChoosingFromThePanelsMenu) {
    // "0022": 年度总结 in the name box, then Enter.
    ASSERT_NO_FATAL_FAILURE(startWithPinyinInTheNameBox());
    ASSERT_NO_FATAL_FAILURE(choose(kEnglishItem));
    expectInputMethod(QStringLiteral("keyboard-us"), "英语（美国） in the name box");
    ASSERT_NO_FATAL_FAILURE(choose(kSecondItem));
    expectInputMethod(QStringLiteral("pinyin"), "拼音 again in the name box");
    type(QStringLiteral("nianduzongjie"));
    display_.key(QStringLiteral("space"));
    display_.key(QStringLiteral("Return"));
    ASSERT_TRUE(showsBackground(2, kTop)) << "年度总结 typed in pinyin was not judged";

    // 文件, 另存为 in 记事本, once the menu is open.
    click(screen_, kNotepadFile);
    ASSERT_TRUE(showsBackground(2, kAtSaveAs, false)) << "文件 opened no menu";
    click(screen_, kNotepadSaveAs);
    ASSERT_TRUE(showsBackground(3, kTop)) << "另存为 was not judged";

    // "0020": Windows 7 over the name just saved, which the box holds with
    // the caret in front of it: the candidate selects it first. The next
    // step's box shows the name at its far end.
    expectInputMethod(QStringLiteral("pinyin"),
                      "the step's box took the focus, as the last choice left it");
    ASSERT_NO_FATAL_FAILURE(choose(kEnglishItem));
    expectInputMethod(QStringLiteral("keyboard-us"), "英语（美国） in the second name box");
    ASSERT_NO_FATAL_FAILURE(choose(kSecondItem));
    expectInputMethod(QStringLiteral("pinyin"), "拼音 in the second name box");
    ASSERT_NO_FATAL_FAILURE(choose(kEnglishItem));
    expectInputMethod(QStringLiteral("keyboard-us"), "英语（美国） again in the second name box");
    ASSERT_TRUE(boxFarEnd(3)) << "the name box of 0020 is not on show";
    display_.key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("Windows 7"));
    ASSERT_TRUE(boxFarEnd(3, false)) << "Windows 7 was not judged";

    // "0021": 年度总结 again over Windows 7. The box comes in place of the
    // name box that had the focus, and does not always get it: the
    // candidate clicks it, then chooses 拼音 for it in the menu.
    ASSERT_TRUE(showsBackground(4, kMiddle));
    click(screen_, kNameBox);
    click(panel_, kQuestionText);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("the question's text"));
    ASSERT_NO_FATAL_FAILURE(choose(kSecondItem));
    expectInputMethod(QStringLiteral("pinyin"), "拼音 in the box in the name box's place");
    display_.key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("nianduzongjie"));
    display_.key(QStringLiteral("space"));
    ASSERT_TRUE(showsBackground(4, kMiddle, false))
        << "年度总结 typed in pinyin again was not judged";

    ASSERT_NO_FATAL_FAILURE(endSet());
    EXPECT_EQ(unitOneRecord().toStdString(), "FTFFFF");
}

// fcitx5 installed as its package leaves it (its service file on the bus)
// but not running: the program started with Qt's fcitx5 module, two
// panels loaded and every item of their menus chosen with the answer box
// focused never start it, where one call to its name does.
TEST_F(Fcitx5Round, AnFcitx5ThatDoesNotRunIsNeverStarted) {
    QStringList missing;
    if (!bus_.offerInstalledService(kFcitx5))
        missing << QStringLiteral("fcitx5's D-Bus service file");
    W7_SKIP_UNLESS_TOOLS(missing, "the fcitx5 package installs it");
    ASSERT_TRUE(bus_.error().isEmpty()) << bus_.error().toStdString();
    ASSERT_TRUE(
        bus_.setActivationEnvironment(fcitx5_.environment(bus_.address(), display_.name())));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    for (int set = 1; set <= 2; ++set) {
        SCOPED_TRACE(set);
        ASSERT_NO_FATAL_FAILURE(startUnitOne());
        click(screen_, kNameBox);
        for (const At item : {kSecondItem, kEnglishItem, kSecondItem})
            ASSERT_NO_FATAL_FAILURE(choose(item));
        ASSERT_NO_FATAL_FAILURE(endSet());
    }
    EXPECT_FALSE(bus_.activated(kFcitx5)) << bus_.log().toStdString();
    EXPECT_TRUE(bus_.waitForNoOwner(kFcitx5, kHangGuardMs)) << "fcitx5 runs";

    // The service is the real one: a call to fcitx5's name starts it.
    ASSERT_TRUE(bus_.startByCall(kFcitx5));
    EXPECT_TRUE(bus_.activated(kFcitx5)) << bus_.log().toStdString();
    EXPECT_TRUE(RealFcitx5::exitThroughController(bus_.address(), kHangGuardMs))
        << "the started fcitx5 did not end: " << bus_.log().toStdString();
}

// The display repeats a held key, as a candidate's desktop does. What the
// case types is exposed to what the other cases keep off: a letter that a
// loaded machine holds past the repeat delay is repeated.
class Fcitx5RoundWithKeyRepeat : public Fcitx5Round {
protected:
    Fcitx5RoundWithKeyRepeat() : Fcitx5Round(KeyRepeat::On) {}
};

// A letter held in 0102's name box. In pinyin fcitx5 takes the press and
// its repeats into its composition, which runs on past the box's far end;
// Escape takes it all back, and nothing of it was typed: 年度总结 typed
// after it is judged. In English fcitx5 hands the keys on, and the program
// hears each repeat as one, which types one letter: "Windo", W held past a
// few repeats, as many BackSpaces as repeats heard, then "s 7" make
// Windows 7, which is judged. How many repeats the program heard, and how
// they came, is printed.
TEST_F(Fcitx5RoundWithKeyRepeat, AHeldLetterGoesToTheCompositionInPinyinAndTypesInEnglish) {
    ASSERT_NO_FATAL_FAILURE(startWithPinyinInTheNameBox());
    type(QStringLiteral("nianduzongji"));
    const qsizetype heldInPinyin = program_.output().size();
    display_.keyDown(QStringLiteral("e"));
    // The box draws the composition: far longer than the pinyin typed.
    const bool composed = boxFarEnd(1, false);
    display_.keyUp(QStringLiteral("e"));
    ASSERT_TRUE(composed) << "the composition did not take the repeats of E";
    display_.key(QStringLiteral("Escape"));
    type(QStringLiteral("nianduzongjie"));
    display_.key(QStringLiteral("space"));
    display_.key(QStringLiteral("Return"));
    ASSERT_TRUE(showsBackground(2, kTop)) << "年度总结 typed after the held E was not judged";
    std::printf("[ figure ] repeats of E the program heard in pinyin: %d\n",
                repeatsHeard(program_.output().mid(heldInPinyin), kECode).all());

    click(screen_, kNotepadFile);
    ASSERT_TRUE(showsBackground(2, kAtSaveAs, false)) << "文件 opened no menu";
    click(screen_, kNotepadSaveAs);
    ASSERT_TRUE(showsBackground(3, kTop)) << "另存为 was not judged";
    ASSERT_NO_FATAL_FAILURE(choose(kEnglishItem));
    expectInputMethod(QStringLiteral("keyboard-us"), "英语（美国） in the second name box");
    ASSERT_TRUE(boxFarEnd(3)) << "the name box of 0020 is not on show";
    display_.key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("Windo"));
    const qsizetype held = program_.output().size();
    display_.keyDown(QStringLiteral("w"));
    const bool repeated = program_.waitForOutput(
        [&](const QByteArray &out) { return repeatsHeard(out.mid(held), kWCode).all() >= 5; },
        kHangGuardMs);
    display_.keyUp(QStringLiteral("w"));
    ASSERT_TRUE(repeated) << "W held: the program printed "
                          << program_.output().mid(held).toStdString();
    // Every repeat comes before the release, which fcitx5 hands on last.
    ASSERT_TRUE(waitForLetGo(program_, held, kWCode, kHangGuardMs));
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("W let go"));
    const RepeatsHeard heard = repeatsHeard(program_.output().mid(held), kWCode);
    recordRepeats(heard, "repeats of W through fcitx5 in English");
    for (int i = 0; i < heard.all(); ++i) display_.key(QStringLiteral("BackSpace"));
    type(QStringLiteral("s 7"));
    EXPECT_TRUE(boxFarEnd(3, false) && showsBackground(4, kMiddle))
        << "Windows 7 typed with W held for " << heard.all()
        << " repeats heard and as many BackSpaces was not judged (a repeat not heard as one, "
           "or one that typed no letter, leaves another text)";
}

} // namespace
