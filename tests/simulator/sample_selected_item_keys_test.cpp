// Enter opens a selected item. Wherever a step of the sample shows a
// picture with a file or folder selected (the pictures its builder
// records) and a double-click on that item opens it, Enter on the same
// screen is taken too and leads to the same step; no other step of the
// sample takes Enter, unless it asks for Enter itself or shows a dialog
// whose default button Enter presses. One press of a key answers one step: an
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
        return code == u"9999" || code.startsWith(u'6') || dialogOnShow(q);
    }

    // A pixel of the screen, in the window's twips: the middle of the pixel.
    static QPointF twipsOf(const QPoint &px) { return QPointF(px.x() * 15 + 7, px.y() * 15 + 7); }

    // Where a double-click, and not a click, on each listed item that step
    // k of question q, on show, draws selected leads: the steps of the
    // items it opens. Leaves the step on show again.
    QList<int> openedOnDoubleClick(int q, int k) {
        QList<int> opened;
        for (const QRect &item : selectedItemsOnShow(q)) {
            const QPointF middle = twipsOf(item.center());
            click(frm(), middle.x(), middle.y());
            const bool clickTakesIt = step() != k;
            reach(q, k);
            if (clickTakesIt) continue; // nothing is opened
            dblClick(frm(), middle.x(), middle.y());
            if (step() != k) opened << step();
            reach(q, k);
        }
        return opened;
    }

    // Every step of the sample that shows a listed item selected and is
    // answered by a double-click on it, not by a click; `shown` counts the
    // steps that show one.
    QList<OpeningStep> openingSteps(int *shown = nullptr) {
        QList<OpeningStep> found;
        everyStepReached([&](int q, int k, const SampleStep &at) {
            if (selectedItemsOnShow(q).isEmpty()) return;
            if (shown) ++*shown;
            const QString record = S().CurRecord;
            const QList<int> opened = openedOnDoubleClick(q, k);
            if (!opened.isEmpty()) found << OpeningStep{at, record, opened.first()};
        });
        return found;
    }
};

// A key step judged when the key goes down, on each place that judges so,
// which a press on it gives the keys. The open menu and its submenu are
// opened first; the key that answers on them hides them, so its release
// comes up on the window.
struct PressRegion {
    const char *what;
    StepBuilder step;
    std::function<forms::Control *(FrmMain *)> region;
    double x, y;
    std::function<void(FrmMain *)> open = nullptr;
};
QList<PressRegion> pressRegions() {
    const StepBuilder enter = StepBuilder().action("6013");
    const StepBuilder desktop = StepBuilder(enter).menuBar('M');
    auto desktopMenu = [](FrmMain *f) { click(f->PicTable, 12000, 6000, forms::vbRightButton); };
    return {{"the desktop", desktop, [](FrmMain *f) { return f->PicTable; }, 12000, 6000},
            {"the Computer window", StepBuilder(enter).windowKind('P'),
             [](FrmMain *f) { return f->PicMyPc; }, 60, 60},
            {"the Control Panel", StepBuilder(enter).windowKind('N'),
             [](FrmMain *f) { return f->PicCtrl; }, 60, 60},
            {"picture 6", StepBuilder(enter).picture(6, 3000, 3000, "j30105"),
             [](FrmMain *f) { return f->Image6; }, 30, 30},
            {"the open menu", desktop, [](FrmMain *f) { return f->Pic1J; }, 30, 30, desktopMenu},
            {"the open submenu", desktop, [](FrmMain *f) { return f->Pic2J; }, 30, 30,
             [desktopMenu](FrmMain *f) {
                 desktopMenu(f);
                 // "查看" opens its submenu on a click.
                 forms::Control *view = f->Lbl1J(1);
                 click(view, view->width() / 2, view->height() / 2);
             }}};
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

TEST_F(SampleSelectedItemKeys, EnterIsTakenOnlyWhereTheStepOrWhatItShowsAsksForIt) {
    // Why a step may take Enter, each told by the step or by what the
    // sample's builder says it drew, and checked by the step's own answer:
    // its action code is Enter; it shows a dialog whose default button a
    // click takes to where Enter went, with nothing typed (a tab step takes
    // Enter only on the page of its tab, as it takes the click, so there
    // the tab the step names is chosen first); it shows a file or folder
    // selected that a double-click, and not a click, opens where Enter went.
    int reached = 0, byCode = 0, byDialog = 0, byItem = 0, onItsTab = 0;
    everyStepReached([&](int q, int k, const SampleStep &at) {
        ++reached;
        SCOPED_TRACE(at.where());
        const sim::StepRecord r(S().CurRecord);
        const bool enterStep = r.actionCode() == u"6013";
        pressKey(forms::vbKeyReturn);
        if (r.tabSpec().isTabStep && r.tabSpec().shown != r.tabSpec().expected) {
            EXPECT_EQ(step(), k) << "Enter taken before the step's tab is chosen";
            if (step() != k) return;
            chooseTheTab();
            pressKey(forms::vbKeyReturn);
            if (step() != k) ++onItsTab;
        }
        const int byEnter = step();
        if (byEnter == k) return;
        if (enterStep) {
            ++byCode;
            return;
        }
        reach(q, k);
        if (const auto dialog = dialogOnShow(q)) {
            chooseTheTab();
            const QPointF button = twipsOf(dialog->button.center());
            click(frm(), button.x(), button.y());
            if (step() == byEnter) {
                ++byDialog;
                return;
            }
            reach(q, k);
        }
        if (openedOnDoubleClick(q, k).contains(byEnter)) {
            ++byItem;
            return;
        }
        ADD_FAILURE() << "Enter goes on to step " << byEnter
                      << ", though the step asks for no Enter, and no default button of a dialog "
                         "nor an item selected on show leads there";
    });
    // Every step of the sample that a candidate answers, and Enter taken on
    // ten: 0409's key step; seven dialogs that need nothing typed first
    // (0103, 0203, 0302, 0308 twice, 0422, 0423), 0308's second only once
    // its tab is chosen; 0101's and 0401's 报告, selected.
    EXPECT_EQ(reached, 105);
    EXPECT_EQ(byCode, 1);
    EXPECT_EQ(byDialog, 7);
    EXPECT_EQ(onItsTab, 1);
    EXPECT_EQ(byItem, 2);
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
            if (r.open) r.open(frm());
            forms::Control *region = r.region(frm());
            ASSERT_TRUE(region->isShown());
            click(region, r.x, r.y);
            ASSERT_TRUE(region->isShown()) << "the click closed it";
            ASSERT_EQ(step(), 1) << "the click answered the step";
            keyDown(forms::vbKeyReturn);
            EXPECT_EQ(step(), 2) << "the region does not take Enter";
            keyUp(forms::vbKeyReturn);
            EXPECT_EQ(step(), 2) << "the release of the same Enter opens the item too";
            pressKey(forms::vbKeyReturn);
            EXPECT_EQ(step(), 3) << "the next Enter does not open the item";
        }
    }
}
