// Enter presses a dialog's default button. Wherever a step of the sample
// shows a dialog with a default button (the pictures its builder records)
// and a click on that button is taken, Enter on the same screen is taken
// too and leads to the same step. Both come after what the step asks for
// before the button: the tab chosen, the answer typed.
#include "screen_fixture.h"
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
