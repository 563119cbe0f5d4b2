// Enter presses a dialog's default button. Wherever a step of the sample
// shows a dialog with a default button (the pictures its builder records)
// and a click on that button is taken, Enter on the same screen is taken
// too and leads to the same step. Both come after what the step asks for
// before the button: the tab chosen, the answer typed. A tab step's keys
// wait for its tab as its button does.
#include "screen_fixture.h"
#include "simulator/judging_rules.h"
#include "simulator/step_record.h"

namespace {

class SampleDialogKeys : public WholeSampleFixture {};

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
    everyStepReached([&](int q, int k, const SampleStep &at) {
        const sim::StepRecord r(S().CurRecord);
        const sim::TabSpec tabs = r.tabSpec();
        const std::vector<sim::ExpectedKey> keys = sim::expectedKeys(r);
        if (!tabs.isTabStep || keys.empty()) return;
        ++tabSteps;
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
}
