// Key steps on the screen: keys pressed and released through the forms
// layer reach the window or the focused region, which judge them.
#include "held_key.h"
#include "keyboard_hand.h"
#include "panel/grading.h"
#include "screen_fixture.h"
#include "shell_sample_scripts.h"

#include <ostream>

namespace {

class KeySteps : public JudgingFixture {};

QString keyStep(const QString &action, const QString &a1 = QStringLiteral("00000"),
                const QString &a2 = QStringLiteral("00000"),
                const QString &a3 = QStringLiteral("00000")) {
    return StepBuilder().action(action).keyAlts(a1, a2, a3);
}

// Every element that judges a key on its release, given the keys as the
// candidate gives them: the window itself, by a click on nothing that
// takes the focus, and the regions, by a click on them.
struct ReleaseJudge {
    const char *what;
    std::function<StepBuilder(StepBuilder)> lay;
    std::function<forms::Control *(FrmMain *)> element;
};
QList<ReleaseJudge> releaseJudges() {
    return {
        {"window", [](StepBuilder b) { return b; }, nullptr},
        {"ImgElse",
         [](StepBuilder b) {
             return b.windowKind('T')
                 .viewVariant('9')
                 .target(600, 600, 1200, 390)
                 .put(167, QStringLiteral("j3e01hn"));
         },
         [](FrmMain *f) { return f->ImgElse; }},
        {"command bar", [](StepBuilder b) { return b.menuBar('A'); },
         [](FrmMain *f) { return f->PicMenu; }},
        {"tool strip", [](StepBuilder b) { return b.menuBar('A').paneFlags(1); },
         [](FrmMain *f) { return f->PicTool; }},
        {"task pane", [](StepBuilder b) { return b.menuBar('A').paneFlags(2); },
         [](FrmMain *f) { return f->PicHui; }},
    };
}

// Gives the keys to the element as the candidate does; the window keeps
// them without a click.
void giveKeysTo(const ReleaseJudge &e) {
    if (!e.element) return;
    forms::Control *at = e.element(forms::form<FrmMain>());
    ASSERT_TRUE(at->isShown());
    click(at, 15, 15);
}

} // namespace

TEST_F(KeySteps, ActionCodesAlternativesAndShiftStates) {
    struct Case {
        const char *what;
        QString step;
        int key, shift;
        bool answers;
    };
    const Case cases[] = {
        {"Enter", keyStep("6013"), forms::vbKeyReturn, 0, true},
        {"Shift+Enter for Enter", keyStep("6013"), forms::vbKeyReturn, forms::vbShiftMask, false},
        {"Ctrl+A", keyStep("6265"), forms::vbKeyA, forms::vbCtrlMask, true},
        {"A for Ctrl+A", keyStep("6265"), forms::vbKeyA, 0, false},
        {"Ctrl+Shift+A for Ctrl+A", keyStep("6265"), forms::vbKeyA, 3, false},
        {"Shift+Delete", keyStep("6146"), forms::vbKeyDelete, forms::vbShiftMask, true},
        {"Alt+Tab", keyStep("6409"), forms::vbKeyTab, forms::vbAltMask, true},
        {"Esc for Enter", keyStep("6013"), forms::vbKeyEscape, 0, false},
        {"alternative 1 P6012 is F1", keyStep("0000", "P6012"), forms::vbKeyF1, 0, true},
        {"alternative 1 P6020 is F9", keyStep("0000", "P6020"), forms::vbKeyF1 + 8, 0, true},
        {"alternative 1 P6021 is 21, not F10", keyStep("0000", "P6021"), forms::vbKeyF1 + 9, 0,
         false},
        {"alternative 2 P6012 is not F1", keyStep("0000", "00000", "P6012"), forms::vbKeyF1, 0,
         false},
        {"alternative 2 P6046 is Delete", keyStep("0000", "00000", "P6046"), forms::vbKeyDelete, 0,
         true},
        {"alternative 3 P6021 is F10", keyStep("0000", "00000", "00000", "P6021"),
         forms::vbKeyF1 + 9, 0, true},
        {"alternative 3 P6415 is Alt+F4", keyStep("0000", "00000", "00000", "P6415"),
         forms::vbKeyF1 + 3, forms::vbAltMask, true},
        {"alternative 3 with the wrong Shift", keyStep("0000", "00000", "00000", "P6415"),
         forms::vbKeyF1 + 3, 0, false},
        {"a click step with a Delete alternative", keyStep("0001", "P6146"), forms::vbKeyDelete,
         forms::vbShiftMask, true},
        {"an alternative without its P", keyStep("0000", "06046"), forms::vbKeyDelete, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        useSteps({c.step, marker()});
        start();
        keyDown(c.key, c.shift);
        EXPECT_EQ(step(), 1) << "the window judges on the release";
        keyUp(c.key, c.shift);
        EXPECT_EQ(step(), c.answers ? 2 : 1);
        forms::testing::unloadAll();
    }
}

TEST_F(KeySteps, AKeyNamedTwiceAnswersOneStep) {
    // Enter is both the action code and alternative 2.
    useSteps({keyStep("6013", "00000", "P6013"), keyStep("6013"), marker()});
    start();
    forms::testing::pressKey(forms::vbKeyReturn);
    EXPECT_EQ(step(), 2);
}

TEST_F(KeySteps, AHeldKeyIsJudgedOnceOnReleaseAndOnEveryRepeatOnPress) {
    // The window judges releases: repeats of a held key give one answer.
    useSteps({keyStep("6013"), keyStep("6013"), marker()});
    start();
    keyDown(forms::vbKeyReturn);
    for (int i = 0; i < 3; ++i) {
        keyUp(forms::vbKeyReturn, 0, true);
        keyDown(forms::vbKeyReturn, 0, true);
    }
    keyUp(forms::vbKeyReturn);
    EXPECT_EQ(step(), 2);

    // A picture that judges presses answers at every repeat.
    forms::testing::unloadAll();
    const QString withPicture =
        StepBuilder().action("6013").picture(6, 3000, 3000, "j30105").build();
    useSteps({withPicture, withPicture, marker()});
    start();
    click(frm()->Image6, 30, 30);
    keyDown(forms::vbKeyReturn);
    EXPECT_EQ(step(), 2);
    keyDown(forms::vbKeyReturn, 0, true);
    EXPECT_EQ(step(), 3);
}

TEST_F(KeySteps, EachElementJudgesOnItsOwnEvent) {
    struct Case {
        const char *what;
        StepBuilder step;
        std::function<forms::Control *(FrmMain *)> element;
        double x, y;
        bool onPress; // judged on KeyDown, else on KeyUp
    };
    const StepBuilder base = StepBuilder().action("6046");
    const Case cases[] = {
        {"Image6", StepBuilder(base).picture(6, 3000, 3000, "j30105"),
         [](FrmMain *f) { return f->Image6; }, 30, 30, true},
        {"ImgElse",
         StepBuilder(base)
             .windowKind('T')
             .viewVariant('9')
             .target(600, 600, 1200, 390)
             .put(167, QStringLiteral("j3e01hn")),
         [](FrmMain *f) { return f->ImgElse; }, 30, 30, false},
        {"desktop", StepBuilder(base).menuBar('M'), [](FrmMain *f) { return f->PicTable; }, 12000,
         6000, true},
        {"Computer window", StepBuilder(base).windowKind('P'),
         [](FrmMain *f) { return f->PicMyPc; }, 60, 60, true},
        {"Control Panel", StepBuilder(base).windowKind('N'), [](FrmMain *f) { return f->PicCtrl; },
         60, 60, true},
        {"command bar", StepBuilder(base).menuBar('A'), [](FrmMain *f) { return f->PicMenu; }, 15,
         15, false},
        {"tool strip", StepBuilder(base).menuBar('A').paneFlags(1),
         [](FrmMain *f) { return f->PicTool; }, 15, 15, false},
        {"task pane", StepBuilder(base).menuBar('A').paneFlags(2),
         [](FrmMain *f) { return f->PicHui; }, 15, 15, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        useSteps({c.step, marker()});
        start();
        forms::Control *e = c.element(frm());
        ASSERT_TRUE(e->isShown());
        // Held down, so that no click of the region's own is judged.
        press(e, c.x, c.y);
        keyDown(forms::vbKeyDelete);
        EXPECT_EQ(step(), c.onPress ? 2 : 1);
        keyUp(forms::vbKeyDelete);
        EXPECT_EQ(step(), 2);
        release(e, c.x, c.y);
        forms::testing::unloadAll();
    }
}

TEST_F(KeySteps, TheOpenPanelJudgesOnPress) {
    // A context menu step that also takes Delete: the right click opens
    // the panel, a press on it gives it the keys.
    useSteps({StepBuilder()
                  .action("7777")
                  .contextPanel("T1")
                  .target(3000, 3000, 1200, 1200)
                  .keyAlts("00000", "P6046"),
              marker()});
    start();
    click(frm()->Label1, 600, 600, forms::vbRightButton);
    ASSERT_TRUE(frm()->Pic1J->isShown());
    press(frm()->Pic1J, 2, 2);
    keyDown(forms::vbKeyDelete);
    EXPECT_EQ(step(), 2);
}

TEST_F(KeySteps, AKeyAnsweredOnItsPressIsSpentUntilItComesUp) {
    // The Computer window judges Enter as it goes down and stays on show,
    // with the focus, in the next step, which takes Enter on its bar.
    const StepBuilder onComputer = StepBuilder().action("6013").windowKind('P');
    useSteps({onComputer, StepBuilder(onComputer).menuBar('A'), marker()});
    start();
    click(frm()->PicMyPc, 60, 60);
    keyDown(forms::vbKeyReturn);
    ASSERT_EQ(step(), 2);
    keyUp(forms::vbKeyReturn);
    EXPECT_EQ(step(), 2);
    // Come up on the window that took it, the key is pressed afresh on
    // the bar: the bar's release judges it.
    press(frm()->PicMenu, 15, 15);
    pressKey(forms::vbKeyReturn);
    EXPECT_EQ(step(), 3);
}

TEST_F(KeySteps, AKeySpentOnAPressIsFreshOnceLetGoWhereverItCameUp) {
    // Enter answers the Computer window as it goes down. The next step's
    // build gives its answer box the focus, and a box drops the release of
    // a press it never saw, so no KeyUp of the screen judges it; or the
    // keys went to another program meanwhile and the screen never hears it
    // come up. Either way the candidate's next Enter, on an element that
    // judges releases, is a fresh one: on the same step, or on a step
    // built by another act (the answer typed).
    struct Road {
        const char *what;
        bool letGoInTheBox;
        bool sameStep;
    };
    const Road roads[] = {
        {"let go in the box, pressed again on its step", true, true},
        {"let go in the box, pressed again once the answer is typed", true, false},
        {"let go elsewhere, pressed again once the answer is typed", false, false},
    };
    useAnswers({QStringLiteral("abc")});
    const StepBuilder withBox = StepBuilder().textBox(1500, 2400, 6000, 330);
    const StepBuilder typed = StepBuilder(withBox).action("0020").answerLine(1);
    for (const Road &road : roads)
        for (const ReleaseJudge &e : releaseJudges()) {
            // The window has the keys only when no box is on show.
            if (road.sameStep && !e.element) continue;
            SCOPED_TRACE(std::string(road.what) + ", on the " + e.what);
            // On its own step the box stands beside the element; the step
            // asks for Enter there.
            const QString afterEnter = road.sameStep
                                           ? QString(e.lay(StepBuilder(withBox).action("6013")))
                                           : QString(typed);
            useSteps({StepBuilder().action("6013").windowKind('P'), afterEnter,
                      e.lay(StepBuilder().action("6013")), marker()});
            start();
            click(frm()->PicMyPc, 60, 60);
            keyDown(forms::vbKeyReturn);
            ASSERT_EQ(step(), 2);
            ASSERT_TRUE(frm()->Text1->hasFocus());
            if (road.letGoInTheBox) {
                keyUp(forms::vbKeyReturn);
                ASSERT_EQ(step(), 2) << "the box judged the release";
            }
            if (!road.sameStep) {
                typeText(QStringLiteral("abc"));
                ASSERT_EQ(step(), 3) << "the typed answer is not taken";
            }
            const int before = step();
            giveKeysTo(e);
            ASSERT_EQ(step(), before) << "the click answered something";
            pressKey(forms::vbKeyReturn);
            EXPECT_EQ(step(), before + 1) << "the fresh Enter is taken for the one spent before";
            forms::testing::unloadAll();
        }
}

TEST_F(KeySteps, AKeyThatWentDownWhileTheProgramHadNoKeysAnswersNothing) {
    // Held down in another program, the key comes up here, or repeats
    // here, once the screen has the keys: the candidate never pressed it
    // on this step.
    for (const ReleaseJudge &e : releaseJudges()) {
        SCOPED_TRACE(std::string("let go on the ") + e.what);
        useSteps({e.lay(StepBuilder().action("6013")), marker()});
        start();
        giveKeysTo(e);
        keyUp(forms::vbKeyReturn);
        EXPECT_EQ(step(), 1);
        pressKey(forms::vbKeyReturn);
        EXPECT_EQ(step(), 2) << "a key pressed here is refused";
        forms::testing::unloadAll();
    }
    SCOPED_TRACE("repeated on a picture that judges presses");
    const QString withPicture =
        StepBuilder().action("6013").picture(6, 3000, 3000, "j30105").build();
    useSteps({withPicture, marker()});
    start();
    click(frm()->Image6, 30, 30);
    keyDown(forms::vbKeyReturn, 0, true);
    keyUp(forms::vbKeyReturn, 0, true);
    keyDown(forms::vbKeyReturn, 0, true);
    EXPECT_EQ(step(), 1);
    keyUp(forms::vbKeyReturn);
    keyDown(forms::vbKeyReturn);
    EXPECT_EQ(step(), 2) << "a key pressed here is refused";
}

TEST_F(KeySteps, AnEnterHeldInTheBoxAcrossAQuestionsLoadAnswersNothing) {
    // Enter confirms a typed answer as it comes up in the box. Held since
    // the question before, it comes up in the same box of the question
    // loaded meanwhile, whose answer the box already holds; inside the
    // load, the box still holds the question before's own right answer.
    useAnswers({QStringLiteral("abc")});
    const StepBuilder box =
        StepBuilder().action("0022").textBox(1500, 2400, 6000, 330).answerLine(1);
    const StepBuilder answered = StepBuilder(box).textBox(1500, 2400, 6000, 330, 1);
    for (bool insideTheLoad : {true, false}) {
        SCOPED_TRACE(insideTheLoad ? "let go inside the load" : "let go after the build");
        useSteps({answered, marker(), answered, marker()}, {2, 2});
        start();
        ASSERT_TRUE(frm()->Text1->hasFocus());
        keyDown(forms::vbKeyReturn);
        S().CurQuestion = 2;
        forms::form<FrmTm>()->DqExam();
        if (insideTheLoad) keyUp(forms::vbKeyReturn);
        forms::testing::advance(100);
        ASSERT_TRUE(frm()->Text1->hasFocus());
        if (!insideTheLoad) keyUp(forms::vbKeyReturn);
        EXPECT_EQ(step(), 1);
        EXPECT_EQ(S().StepMemo[0], 1);
        EXPECT_EQ(frm()->Text1->text(), QStringLiteral("abc"));
        pressKey(forms::vbKeyReturn);
        EXPECT_EQ(step(), 2) << "a fresh Enter is refused";
        forms::testing::unloadAll();
    }
}

TEST_F(KeySteps, AKeyHeldAcrossAQuestionsLoadRepeatsUnjudged) {
    // The picture of slot 6 judges a key as it goes down and at each
    // repeat. Held since the question before, where it answered nothing,
    // Enter repeats on the same picture of the question loaded meanwhile,
    // which takes Enter.
    const QString takesAClick = StepBuilder().action("0001").picture(6, 3000, 3000, "j30105");
    const QString takesEnter = StepBuilder().action("6013").picture(6, 3000, 3000, "j30105");
    useSteps({takesAClick, marker(), takesEnter, marker()}, {2, 2});
    start();
    click(frm()->Image6, 30, 30);
    ASSERT_EQ(step(), 1);
    keyDown(forms::vbKeyReturn);
    S().CurQuestion = 2;
    forms::form<FrmTm>()->DqExam();
    keyUp(forms::vbKeyReturn, 0, true);
    keyDown(forms::vbKeyReturn, 0, true);
    forms::testing::advance(100);
    ASSERT_TRUE(frm()->Image6->hasFocus());
    for (int i = 0; i < 3; ++i) {
        keyUp(forms::vbKeyReturn, 0, true);
        keyDown(forms::vbKeyReturn, 0, true);
    }
    keyUp(forms::vbKeyReturn);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(S().StepMemo[0], 1);
    keyDown(forms::vbKeyReturn);
    EXPECT_EQ(step(), 2) << "a fresh Enter is refused";
}

TEST_F(KeySteps, KeysInTheInputBoxNeverReachTheWindow) {
    useAnswers({QStringLiteral("abc")});
    useSteps({StepBuilder().action("0024").textBox(1500, 2400, 6000, 330).answerLine(1), marker()});
    start();
    ASSERT_TRUE(frm()->Text1->hasFocus());
    int windowKeys = 0;
    frm()->onKeyUp = [&](int &, int) { ++windowKeys; };
    forms::testing::pressKey(forms::vbKeyDelete);
    forms::testing::pressKey(forms::vbKeyReturn);
    EXPECT_EQ(windowKeys, 0);
    EXPECT_EQ(step(), 1);
}

TEST_F(KeySteps, AChordCountsHoweverItsKeysAreLetGo) {
    struct Chord {
        const char *what;
        StepBuilder step;
        int modifier, key;
    };
    const Chord chords[] = {
        {"Shift+Delete", StepBuilder().action("6146"), forms::vbKeyShift, forms::vbKeyDelete},
        {"Ctrl+A", StepBuilder().action("6265"), forms::vbKeyControl, forms::vbKeyA},
        // F4 has a code of its own only as the third alternative.
        {"Alt+F4", StepBuilder().action("0000").keyAlts("00000", "00000", "P6415"),
         forms::vbKeyMenu, forms::vbKeyF1 + 3},
    };
    // The orders of the four events; the modifier pressed after the key
    // went down does not make the chord.
    struct Order {
        const char *what;
        std::function<void(KeyboardHand &, int modifier, int key)> play;
        bool answers;
    };
    const Order orders[] = {
        {"key let go first",
         [](KeyboardHand &h, int m, int k) { h.down(m), h.down(k), h.up(k), h.up(m); }, true},
        {"modifier let go first",
         [](KeyboardHand &h, int m, int k) { h.down(m), h.down(k), h.up(m), h.up(k); }, true},
        {"modifier pressed after the key",
         [](KeyboardHand &h, int m, int k) { h.down(k), h.down(m), h.up(k), h.up(m); }, false},
    };
    for (const ReleaseJudge &e : releaseJudges())
        for (const Chord &c : chords)
            for (const Order &o : orders) {
                SCOPED_TRACE(std::string(e.what) + ", " + c.what + ", " + o.what);
                useSteps({e.lay(c.step), marker()});
                start();
                giveKeysTo(e);
                ASSERT_EQ(step(), 1) << "the click answered nothing";
                KeyboardHand hand;
                o.play(hand, c.modifier, c.key);
                EXPECT_EQ(step(), o.answers ? 2 : 1);
                forms::testing::unloadAll();
            }
}

TEST_F(KeySteps, AKeyCountsWithoutAModifierPressedAfterIt) {
    // Delete, then Shift while Delete is held: Delete alone.
    useSteps({keyStep("6046"), marker()});
    start();
    KeyboardHand hand;
    hand.down(forms::vbKeyDelete);
    hand.down(forms::vbKeyShift);
    hand.up(forms::vbKeyDelete);
    hand.up(forms::vbKeyShift);
    EXPECT_EQ(step(), 2);
}

namespace {

using testsupport::HeldKey;
using testsupport::Repeats;

// What the screen stands at: the step on show, whether the question is
// done, and the answer box's text while the box is on show.
struct Seen {
    int step = 0;
    bool done = false;
    QString box;
    bool operator==(const Seen &) const = default;
};
void PrintTo(const Seen &s, std::ostream *os) {
    *os << "step " << s.step << (s.done ? " (done)" : "") << ", box \"" << s.box.toStdString()
        << '"';
}
using Look = std::function<void()>;
using Play = std::function<void(Repeats, const Look &)>;

// A hold of 1.5 s: the press and X's 22 repeats, the first 660 ms after
// it and then one every 40 ms.
constexpr qint64 kHoldMs = 1500;
constexpr int kPressesInAHold = 23;

// The key held, a look, the key let go, a look.
Play holdAndLetGo(int key, int shift = 0) {
    return [=](Repeats r, const Look &look) {
        HeldKey held(key, shift, r);
        held.holdUntil(kHoldMs);
        look();
        held.letGo();
        look();
    };
}

// The sample's questions whose steps take keys, as the panel shows them.
const QString kKeys = QStringLiteral("按Ctrl+A键选中全部文件，按Delete键删除，再按回车键确认。");
const QString kFind =
    QStringLiteral("在记事本的“查找”对话框中，在“查找内容”框中输入“Abc123”（区分大小写）。");
const QString kOpenWith = QStringLiteral("在“打开方式”对话框中单击“记事本”，再单击“确定”按钮。");
const QString kRun = QStringLiteral("在“运行”对话框中按下“确定”按钮。");
// 0308: its step 2 takes Enter for 文件夹选项's 确定; its step 3, a strip
// opened on 常规, takes Enter for 高级设置's 确定 once 区域 is in front.
constexpr int kTabsQuestion = 7; // 0308 among the questions answered on the shell
constexpr int kRegionTab = 9;

class SampleKeySteps : public WholeSampleFixture {
protected:
    // The question with this text of the bank's unit, at its first step.
    void open(int unit, const QString &text) {
        startOn(unit);
        const int q = questionNumber(text);
        ASSERT_GT(q, 0) << text.toStdString();
        reach(q, 1);
    }
    Seen seen() {
        FrmMain *f = frm();
        return {step(), panel::isDone(S().QuestionStatus[S().CurQuestion - 1]),
                f->Text1->isShown() ? f->Text1->text() : QString()};
    }
    // 0308's steps before step k, worked as its script works them.
    static void tabsQuestionUpTo(FrmMain *f, int k) {
        const std::vector<shellsample::Gestures> script = shellsample::scriptOf(kTabsQuestion);
        for (int n = 1; n < k; ++n) script[size_t(n - 1)](f);
    }
};

} // namespace

TEST_F(SampleKeySteps, AKeyHeldOnAStepGivesWhatMarkedRepeatsGive) {
    // A key held on a step, with the desktop's key repeat on or off, as the
    // toolkit marks its repeats or as it hands them on unmarked. The window
    // judges a key as it comes up: held, it answers once, when let go, and
    // the step it leads to waits for a key of its own; an answer box types
    // a held key's character again and again, and Backspace held deletes
    // as many.
    struct Row {
        const char *what;
        int unit;
        QString question;
        std::function<void(FrmMain *)> reach; // from its first step
        Play play;
        std::vector<Seen> withRepeats;         // marked or not
        std::vector<Seen> withoutRepeats = {}; // where it differs
    };
    const int judging = sample::kJudgingUnit, shell = sample::kShellJudgingUnit;
    const QString tabs = sample::shellJudgingQuestionTexts()[kTabsQuestion];
    const auto nothing = [](FrmMain *) {};
    const auto chooseNotepad = [this](FrmMain *f) {
        clickAt(f->Label1);
        ASSERT_EQ(step(), 2) << "记事本 not chosen";
    };
    const auto ctrlA = [](FrmMain *) { pressKey(forms::vbKeyA, forms::vbCtrlMask); };
    const auto ctrlAThenDelete = [](FrmMain *) {
        pressKey(forms::vbKeyA, forms::vbCtrlMask);
        pressKey(forms::vbKeyDelete);
    };
    const auto toRegion = [this](FrmMain *f) {
        tabsQuestionUpTo(f, 3);
        ASSERT_EQ(step(), 3);
        ASSERT_EQ(f->TabExpected, kRegionTab);
        clickAt(f->LblXXK(kRegionTab));
    };
    // Then a fresh Enter, which the step after takes.
    const auto andAFreshEnter = [](Play play) {
        return [play](Repeats r, const Look &look) {
            play(r, look);
            pressKey(forms::vbKeyReturn);
            look();
        };
    };
    const QString c = QString(kPressesInAHold, u'c');
    const Row rows[] = {
        {"0422's 确定, Enter held once 记事本 is chosen",
         judging,
         kOpenWith,
         chooseNotepad,
         holdAndLetGo(forms::vbKeyReturn),
         {{2, false, {}}, {3, true, {}}}},
        {"0423's 确定, Enter held",
         judging,
         kRun,
         nothing,
         holdAndLetGo(forms::vbKeyReturn),
         {{1, false, {}}, {2, true, {}}}},
        {"0409's Ctrl+A, its A held",
         judging,
         kKeys,
         nothing,
         [](Repeats r, const Look &look) {
             KeyboardHand hand;
             hand.down(forms::vbKeyControl);
             HeldKey a(forms::vbKeyA, forms::vbCtrlMask, r);
             a.holdUntil(kHoldMs);
             look();
             a.letGo();
             hand.up(forms::vbKeyControl);
             look();
         },
         {{1, false, {}}, {2, false, {}}}},
        {"0409's Delete held, then a fresh Enter",
         judging,
         kKeys,
         ctrlA,
         andAFreshEnter(holdAndLetGo(forms::vbKeyDelete)),
         {{2, false, {}}, {3, false, {}}, {4, true, {}}}},
        {"0409's Enter held",
         judging,
         kKeys,
         ctrlAThenDelete,
         holdAndLetGo(forms::vbKeyReturn),
         {{3, false, {}}, {4, true, {}}}},
        // The last key pressed is the one X repeats: Delete stops once Enter
        // goes down. Enter let go first comes up on Delete's step; let go
        // after Delete it comes up on its own.
        {"0409's Delete held, Enter down and up, Delete let go last, then a fresh Enter",
         judging,
         kKeys,
         ctrlA,
         andAFreshEnter([](Repeats r, const Look &look) {
             HeldKey del(forms::vbKeyDelete, 0, r);
             del.holdUntil(kHoldMs);
             look();
             keyDown(forms::vbKeyReturn);
             keyUp(forms::vbKeyReturn);
             look();
             del.letGo();
             look();
         }),
         {{2, false, {}}, {2, false, {}}, {3, false, {}}, {4, true, {}}}},
        {"0409's Delete held, Enter down, Delete let go, Enter up",
         judging,
         kKeys,
         ctrlA,
         [](Repeats r, const Look &look) {
             HeldKey del(forms::vbKeyDelete, 0, r);
             del.holdUntil(kHoldMs);
             look();
             keyDown(forms::vbKeyReturn);
             del.letGo();
             look();
             keyUp(forms::vbKeyReturn);
             look();
         },
         {{2, false, {}}, {3, false, {}}, {4, true, {}}}},
        {"0308's 确定 of 文件夹选项 (step 2), Enter held, then a fresh Enter with 常规 in front",
         shell,
         tabs,
         [](FrmMain *f) { tabsQuestionUpTo(f, 2); },
         andAFreshEnter(holdAndLetGo(forms::vbKeyReturn)),
         {{2, false, {}}, {3, false, {}}, {3, false, {}}}},
        {"0308's 确定 of 高级设置 (step 3) on 区域, Enter held",
         shell,
         tabs,
         toRegion,
         holdAndLetGo(forms::vbKeyReturn),
         {{3, false, {}}, {4, true, {}}}},
        {"0308's step 3, Enter held from 常规 in front, 区域 chosen while it is held",
         shell,
         tabs,
         [](FrmMain *f) { tabsQuestionUpTo(f, 3); },
         [](Repeats r, const Look &look) {
             HeldKey enter(forms::vbKeyReturn, 0, r);
             enter.holdUntil(kHoldMs / 2);
             look();
             clickAt(forms::loadedForm<FrmMain>()->LblXXK(kRegionTab));
             enter.holdUntil(kHoldMs);
             look();
             enter.letGo();
             look();
         },
         {{3, false, {}}, {3, false, {}}, {4, true, {}}}},
        {"0413's box, c held after Ab, Backspace held, then c123",
         judging,
         kFind,
         nothing,
         [](Repeats r, const Look &look) {
             typeText(QStringLiteral("Ab"));
             {
                 HeldKey held(forms::vbKeyA + 2, 0, r); // C
                 held.holdUntil(kHoldMs);
                 look();
                 held.letGo();
             }
             HeldKey back(forms::vbKeyBack, 0, r);
             back.holdUntil(kHoldMs);
             look();
             back.letGo();
             typeText(QStringLiteral("c123"));
             look();
         },
         {{1, false, QStringLiteral("Ab") + c}, {1, false, QStringLiteral("Ab")}, {2, true, {}}},
         {{1, false, QStringLiteral("Abc")}, {1, false, QStringLiteral("Ab")}, {2, true, {}}}},
    };
    for (const Row &row : rows)
        for (Repeats r : {Repeats::None, Repeats::Marked, Repeats::Unmarked}) {
            SCOPED_TRACE(std::string(row.what) + ", " + testsupport::repeatsName(r));
            ASSERT_NO_FATAL_FAILURE(open(row.unit, row.question));
            ASSERT_NO_FATAL_FAILURE(row.reach(frm()));
            std::vector<Seen> seenInTurn;
            row.play(r, [&] { seenInTurn.push_back(seen()); });
            const bool plain = r == Repeats::None && !row.withoutRepeats.empty();
            EXPECT_EQ(seenInTurn, plain ? row.withoutRepeats : row.withRepeats);
        }
}

TEST_F(SampleKeySteps, AQuickDoublePressIsTwoPresses) {
    // No two steps in a row of the sample take one key without an act
    // between (0308's step 3 takes Enter as its step 2 does, once 区域 is
    // chosen), but 0413's box judges its text as it changes: Backspace
    // pressed twice takes back two mistyped characters, and the answer's
    // last one then completes it. Each key event 60 ms after the one
    // before; the layer holds a release back until it knows that no press
    // of its time follows, and a release that the server has not answered
    // yet is told by the press after it: a press of its own, not a repeat.
    struct Row {
        const char *what;
        int presses;
        bool answeredAtOnce;
        QString box;
        bool done;
    };
    const Row rows[] = {
        {"twice, each release answered at once", 2, true, QStringLiteral("Abc12"), true},
        {"twice, each release told by the key event after it", 2, false, QStringLiteral("Abc12"),
         true},
        {"once", 1, true, QStringLiteral("Abc12x"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(open(sample::kJudgingUnit, kFind));
        ASSERT_TRUE(frm()->Text1->hasFocus());
        typeText(QStringLiteral("Abc12xy"));
        const quint64 pressesBefore = forms::lastKeyPress();
        for (int i = 0; i < row.presses; ++i) {
            keyDown(forms::vbKeyBack);
            forms::testing::advance(60);
            if (row.answeredAtOnce)
                keyUp(forms::vbKeyBack);
            else
                forms::testing::keyUpUnanswered(forms::vbKeyBack);
            forms::testing::advance(60);
        }
        EXPECT_EQ(forms::lastKeyPress() - pressesBefore, quint64(row.presses));
        EXPECT_EQ(frm()->Text1->text(), row.box);
        typeText(QStringLiteral("3"));
        EXPECT_EQ(seen(), (Seen{row.done ? 2 : 1, row.done,
                                row.done ? QString() : row.box + QStringLiteral("3")}));
    }
}
