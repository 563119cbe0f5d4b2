// Key steps on the screen: keys pressed and released through the forms
// layer reach the window or the focused region, which judge them.
#include "keyboard_hand.h"
#include "screen_fixture.h"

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
