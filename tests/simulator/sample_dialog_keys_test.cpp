// Enter presses a dialog's default button. Wherever a step of the sample
// shows a dialog with a default button (the pictures its builder records)
// and a click on that button is taken, Enter on the same screen is taken
// too and leads to the same step. Both come after what the step asks for
// before the button: the tab chosen, the answer typed. A tab step's keys
// wait for its tab as its button does, also on the step reached again
// after its tab was chosen there.
#include "panel/frm_tm.h"
#include "screen_fixture.h"
#include "shell_sample_scripts.h"
#include "simulator/judging_rules.h"
#include "simulator/step_record.h"

namespace {

class SampleDialogKeys : public WholeSampleFixture {
protected:
    // A button of the panel, and the build of the question it loads.
    static void takeRoad(int button) {
        clickAt(forms::loadedForm<FrmTm>()->CmdGN(button));
        forms::testing::advance(100);
    }
};

} // namespace

TEST_F(SampleDialogKeys, EnterPressesTheDefaultButtonWhereverAClickOnItIsTaken) {
    int shown = 0, taken = 0;
    everyStepReached([&](int q, int k, const SampleStep &at) {
        const auto dialog = dialogOnShow(q);
        if (!dialog) return;
        ++shown;
        SCOPED_TRACE(at.where() + ", the dialog " + dialog->picture.toStdString());
        prepareForTheButton();
        if (step() != k) return; // the typed answer alone takes the step
        const QPoint button = dialog->button.center();
        click(frm(), button.x() * 15 + 7, button.y() * 15 + 7);
        const int byClick = step();
        if (byClick == k) return; // the click is not taken here
        ++taken;
        reach(q, k);
        prepareForTheButton();
        pressKey(forms::vbKeyReturn);
        EXPECT_EQ(step(), byClick) << "Enter does not press the default button";
    });
    // The sample's dialogs, on many steps, and the nine whose button a step
    // takes: the two save dialogs, the folder options twice, the advanced
    // settings, the font dialog, the run dialog twice and the open-with
    // dialog.
    EXPECT_GE(shown, 15);
    EXPECT_EQ(taken, 9);
}

TEST_F(SampleDialogKeys, ATabStepTakesItsKeysOnlyOnItsOwnTab) {
    // Every tab step of the sample that takes a key, each key as the step
    // names it: on another tab's page it waits, as a click on the target
    // cannot be made there; on the step's own tab it is taken.
    int tabSteps = 0;
    std::vector<std::pair<SampleStep, QString>> found; // and its record
    everyStepReached([&](int q, int k, const SampleStep &at) {
        const QString record = S().CurRecord;
        const sim::StepRecord r(record);
        const sim::TabSpec tabs = r.tabSpec();
        const std::vector<sim::ExpectedKey> keys = sim::expectedKeys(r);
        if (!tabs.isTabStep || keys.empty()) return;
        ++tabSteps;
        found.emplace_back(at, record);
        const int otherTab = tabs.expected == 1 ? 2 : 1;
        for (const sim::ExpectedKey &key : keys) {
            SCOPED_TRACE(at.where() + ", key " + std::to_string(key.keyCode) + " with " +
                         std::to_string(key.shift));
            reach(q, k);
            FrmMain *f = frm();
            if (tabs.shown != tabs.expected) {
                pressKey(key.keyCode, key.shift);
                EXPECT_EQ(step(), k) << "taken before the step's tab is chosen";
            }
            clickAt(f->LblXXK(tabs.expected));
            clickAt(f->LblXXK(otherTab));
            pressKey(key.keyCode, key.shift);
            EXPECT_EQ(step(), k) << "taken on another tab";
            clickAt(f->LblXXK(tabs.expected));
            pressKey(key.keyCode, key.shift);
            EXPECT_NE(step(), k) << "not taken on the step's own tab";
        }
    });
    // 0308's 高级设置 on its 区域 tab, which takes Enter for 确定.
    EXPECT_EQ(tabSteps, 1);

    // Reached again once its tab was chosen there, the step opens on the
    // tab its record shows, whatever was in front before, and its keys wait
    // for their own tab again. The steps before it are worked as a
    // candidate works them.
    for (const auto &[at, record] : found) {
        ASSERT_EQ(at.unit, sample::kShellJudgingUnit) << "no script works the steps before";
        const int q = at.question, k = at.step;
        const std::vector<shellsample::Gestures> script =
            shellsample::scriptOf(int(sample::shellJudgingQuestionTexts().indexOf(at.text)));
        ASSERT_GE(script.size(), size_t(k - 1));
        const auto stepsBefore = [&](int from) {
            for (int n = from; n < k; ++n) script[size_t(n - 1)](frm());
        };
        struct Road {
            const char *what;
            std::function<void()> take;
        };
        const Road roads[] = {
            {"its back button, the step before answered again",
             [&] {
                 clickAt(frm()->LblXXK(0));
                 ASSERT_EQ(step(), k - 1);
                 stepsBefore(k - 1);
             }},
            {"重做本题, the steps before answered again",
             [&] {
                 takeRoad(panel::Redo);
                 ASSERT_EQ(step(), 1);
                 stepsBefore(1);
             }},
            {"another question and back, resumed at the step",
             [&] {
                 takeRoad(q > 1 ? panel::Previous : panel::Next);
                 ASSERT_NE(S().CurQuestion, q);
                 takeRoad(q > 1 ? panel::Next : panel::Previous);
                 ASSERT_EQ(S().CurQuestion, q);
             }},
        };
        const sim::StepRecord r(record);
        const sim::TabSpec tabs = r.tabSpec();
        ASSERT_NE(tabs.shown, tabs.expected) << "the step opens on its own tab";
        for (const Road &road : roads)
            for (const sim::ExpectedKey &key : sim::expectedKeys(r)) {
                SCOPED_TRACE(at.where() + ", reached again by " + road.what + ", key " +
                             std::to_string(key.keyCode) + " with " + std::to_string(key.shift));
                forms::testing::unloadAll();
                openSetAt(at.unit, q);
                ASSERT_NO_FATAL_FAILURE(stepsBefore(1));
                ASSERT_EQ(step(), k);
                clickAt(frm()->LblXXK(tabs.expected));
                ASSERT_NO_FATAL_FAILURE(road.take());
                ASSERT_EQ(step(), k);
                pressKey(key.keyCode, key.shift);
                EXPECT_EQ(step(), k) << "taken before the step's tab is chosen again";
                clickAt(frm()->LblXXK(tabs.expected));
                pressKey(key.keyCode, key.shift);
                EXPECT_NE(step(), k) << "not taken on the step's own tab";
            }
    }
}
