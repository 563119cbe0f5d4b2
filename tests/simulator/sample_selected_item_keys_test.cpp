// Enter opens a selected item. Wherever a step of the sample shows a
// picture with a file or folder selected (the pictures its builder
// records) and a double-click on that item opens it, Enter on the same
// screen is taken too and leads to the same step; the other steps of the
// question take no Enter, unless they ask for a key or show a dialog whose
// default button Enter presses. One press of a key answers one step: an
// Enter that answers the step before on a region leaves the selected
// item's step waiting for the next.
#include "screen_fixture.h"
#include "simulator/step_record.h"

namespace {

class SampleSelectedItemKeys : public WholeSampleFixture {
protected:
    // A step that opens a selected item on a double-click, as the walk
    // found it: where, its record, and the step the double-click leads to.
    struct OpeningStep {
        SampleStep at;
        QString record;
        int opened = 0;
    };

    // The listed items the step on show draws selected: where each stands
    // on the screen (pixels), by the picture's place, the background at the
    // screen's corner and each overlay shown where it lies.
    QList<QRect> selectedItemsOnShow(int q) {
        FrmMain *f = frm();
        const auto &pictures = S().QuestionPictures[q - 1];
        QList<QPair<QString, QPoint>> shown{{pictures[0], QPoint()}};
        forms::Control *overlays[] = {f->Image1, f->Image2, f->Image3,
                                      f->Image4, f->Image5, f->Image6};
        for (int slot = 1; slot <= 6; ++slot) {
            forms::Control *c = overlays[slot - 1];
            if (c->isShown())
                shown.append({pictures[slot], QPoint(int(c->left()) / 15, int(c->top()) / 15)});
        }
        QList<QRect> items;
        for (const sample::SelectedItem &s : sample::selectedItems())
            for (const auto &[picture, at] : shown)
                if (s.picture == picture) items << s.item.translated(at);
        return items;
    }

    // The number of steps of question q of the unit on show.
    int stepCount(int q) const {
        const auto records = platform::readLines(S().StepFilePath).value_or(QStringList());
        const int next = q < S().QuestionCount ? S().QuestionFirstLine[q] : int(records.size()) + 1;
        return next - S().QuestionFirstLine[q - 1];
    }

    // A step on show that may take Enter for a reason of its own: a key
    // step, or a dialog whose default button Enter presses; and the last
    // step, which takes nothing anyway.
    bool mayTakeEnter(int q) const {
        const QString code = sim::StepRecord(S().CurRecord).actionCode();
        if (code == u"9999" || code.startsWith(u'6')) return true;
        for (const sample::DefaultButtonDialog &d : sample::defaultButtonDialogs())
            if (d.picture == S().QuestionPictures[q - 1][0]) return true;
        return false;
    }

    // A pixel of the screen, in the window's twips: the middle of the pixel.
    static QPointF twipsOf(const QPoint &px) { return QPointF(px.x() * 15 + 7, px.y() * 15 + 7); }

    // Every step of the sample that shows a listed item selected and is
    // answered by a double-click on it, not by a click; `shown` counts the
    // steps that show one.
    QList<OpeningStep> openingSteps(int *shown = nullptr) {
        QList<OpeningStep> found;
        everyStepReached([&](int q, int k, const SampleStep &at) {
            const QList<QRect> items = selectedItemsOnShow(q);
            if (items.isEmpty()) return;
            if (shown) ++*shown;
            const QString record = S().CurRecord;
            for (const QRect &item : items) {
                const QPointF middle = twipsOf(item.center());
                reach(q, k);
                dblClick(frm(), middle.x(), middle.y());
                const int opened = step();
                if (opened == k) continue;
                reach(q, k);
                click(frm(), middle.x(), middle.y());
                if (step() != k) continue; // a click takes it: nothing is opened
                found << OpeningStep{at, record, opened};
                break;
            }
        });
        return found;
    }
};

// A key step judged when the key goes down, on each region that judges so,
// which a press on it gives the keys.
struct PressRegion {
    const char *what;
    StepBuilder step;
    std::function<forms::Control *(FrmMain *)> region;
    double x, y;
};
QList<PressRegion> pressRegions() {
    const StepBuilder enter = StepBuilder().action("6013");
    return {{"the desktop", StepBuilder(enter).menuBar('M'), [](FrmMain *f) { return f->PicTable; },
             12000, 6000},
            {"the Computer window", StepBuilder(enter).windowKind('P'),
             [](FrmMain *f) { return f->PicMyPc; }, 60, 60},
            {"the Control Panel", StepBuilder(enter).windowKind('N'),
             [](FrmMain *f) { return f->PicCtrl; }, 60, 60},
            {"picture 6", StepBuilder(enter).picture(6, 3000, 3000, "j30105"),
             [](FrmMain *f) { return f->Image6; }, 30, 30}};
}

} // namespace

TEST_F(SampleSelectedItemKeys, EnterOpensTheSelectedItemAndNothingElseOfItsQuestion) {
    int shown = 0;
    const QList<OpeningStep> found = openingSteps(&shown);
    for (const OpeningStep &o : found) {
        SCOPED_TRACE(o.at.where());
        startOn(o.at.unit);
        reach(o.at.question, o.at.step);
        pressKey(forms::vbKeyReturn);
        EXPECT_EQ(step(), o.opened) << "Enter does not open the selected item";

        // The question's other steps, but those that may take Enter anyway.
        for (int k = 1; k <= stepCount(o.at.question); ++k) {
            if (k == o.at.step) continue;
            reach(o.at.question, k);
            if (mayTakeEnter(o.at.question)) continue;
            pressKey(forms::vbKeyReturn);
            EXPECT_EQ(step(), k) << "step " << k << " takes Enter too";
        }
    }
    // The steps that show a file or folder selected (twelve, all in "文档"
    // windows), and the two of them whose double-click opens it: 0101's
    // 报告 on its overlay, and 0401's 报告 once a click has selected it.
    EXPECT_GE(shown, 12);
    EXPECT_EQ(found.size(), 2);
}

TEST_F(SampleSelectedItemKeys, AnEnterThatAnswersTheStepBeforeOnARegionAnswersThatStepAlone) {
    const QList<OpeningStep> found = openingSteps();
    ASSERT_FALSE(found.isEmpty());
    for (const OpeningStep &o : found) {
        for (const PressRegion &r : pressRegions()) {
            SCOPED_TRACE(o.at.where() + ", after " + r.what);
            forms::testing::unloadAll();
            startOn(o.at.unit);
            useSteps({r.step, o.record, marker(), marker()});
            start();
            forms::Control *region = r.region(frm());
            ASSERT_TRUE(region->isShown());
            click(region, r.x, r.y);
            keyDown(forms::vbKeyReturn);
            EXPECT_EQ(step(), 2) << "the region does not take Enter";
            keyUp(forms::vbKeyReturn);
            EXPECT_EQ(step(), 2) << "the release of the same Enter opens the item too";
            pressKey(forms::vbKeyReturn);
            EXPECT_EQ(step(), 3) << "the next Enter does not open the item";
        }
    }
}
