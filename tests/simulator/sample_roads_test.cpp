// Where a step's screen offers more than one road to what the step asks
// for, every road is taken: a program the start menu shows in two places
// opens from both, and a place of the desktop, the navigation pane or the
// Computer window opens from every region that shows it and from the start
// menu's entry of the same name. A tab is asked for by its name, never by
// its place on the strip. Checked over every step of the generated sample;
// each road is walked by a hand through the screen's real judging and must
// lead where the step's own answer leads.
#include "sample_questions.h"
#include "sample_shell.h"
#include "screen_fixture.h"
#include "simulator/shell_spots.h"
#include "simulator/shell_tab_strip.h"
#include "simulator/step_files.h"
#include "simulator/step_record.h"

#include <QRegularExpression>
#include <functional>

namespace {

// An answer entry that a click on a hot spot alone satisfies (no item of a
// panel after it), and the spot.
int plainSpot(const sim::ExpectedHit &e) {
    bool numeric = false;
    const int spot = e.hitCode().toInt(&numeric);
    const bool items = e.level1().toInt() || e.level2().toInt() || e.level3().toInt();
    return e.kind() == u"H" && numeric && !items ? spot : 0;
}

// The step an answer leads to.
int leadsTo(const sim::ExpectedHit &e, int step) {
    return e.branch() == u"0" ? step + 1 : sim::branchStep(e.branch());
}

class SampleRoads : public WholeSampleFixture {
protected:
    // A road to what a step asks for: what it is, and the gestures of the
    // hand on the screen; false when the screen did not offer the road on
    // the way.
    struct Road {
        QString what;
        std::function<bool(FrmMain *)> take;
    };

    // A step as the walk met it, with the regions it showed.
    struct Met {
        SampleStep at;
        sim::StepRecord record;
        bool desktop = false, pane = false, computer = false, startButton = false;
        QList<int> paneRows; // the rows the navigation pane shows
    };
    QList<Met> meetEveryStep() {
        QList<Met> steps;
        walkSample([&](FrmMain *f, const SampleStep &at) {
            Met m;
            m.at = at;
            m.record = sim::StepRecord(S().CurRecord);
            m.desktop = f->PicTable->visible();
            m.pane = f->PicHui->visible();
            m.computer = f->PicMyPc->visible();
            m.startButton = f->StartMenu->visible();
            for (int i = shell::TaskPaneSpots.first; i <= shell::TaskPaneSpots.last; ++i) {
                const forms::Label *row = f->LblZHU(i);
                if (m.pane && row->top() >= 0 && row->top() + row->height() <= f->PicHui->height())
                    m.paneRows << i;
            }
            steps << m;
        });
        return steps;
    }

    // The start menu's entry, reached as a hand reaches it: the start
    // button, the entry, then the entries of the panels it opens.
    static Road startMenuRoad(const sample::StartMenuEntry &e) {
        const QString what = QStringLiteral("the start menu's “%1” (%2 %3 %4 %5)")
                                 .arg(e.caption)
                                 .arg(e.spot)
                                 .arg(e.item1)
                                 .arg(e.item2)
                                 .arg(e.item3);
        return Road{what, [e](FrmMain *f) {
                        clickAt(f->StartMenu);
                        if (!f->PicStart->visible()) return false;
                        moveTo(f->LblZHU(e.spot));
                        clickAt(f->LblZHU(e.spot));
                        const std::pair<int, forms::PictureBox *> panels[] = {
                            {e.item1, f->Pic1J}, {e.item2, f->Pic2J}, {e.item3, f->Pic3J}};
                        for (const auto &[item, panel] : panels) {
                            if (!item) break;
                            if (!panel->visible()) return false;
                            forms::Label *label = panel == f->Pic1J   ? f->Lbl1J(item)
                                                  : panel == f->Pic2J ? f->Lbl2J(item)
                                                                      : f->Lbl3J(item);
                            moveTo(label);
                            clickAt(label);
                        }
                        return true;
                    }};
    }
    // A place of a region: a row of the navigation pane opens by a click,
    // an icon of the desktop or a drive of the Computer window by a
    // double-click.
    static Road placeRoad(int spot) {
        const bool pane = shell::TaskPaneSpots.contains(spot);
        const QString what = QStringLiteral("%1 “%2” (%3)")
                                 .arg(pane                                 ? "the pane's row"
                                      : shell::DesktopSpots.contains(spot) ? "the desktop's icon"
                                                                           : "the window's drive")
                                 .arg(sample::spotCaption(spot))
                                 .arg(spot);
        return Road{what, [spot, pane](FrmMain *f) {
                        forms::Label *place = f->LblZHU(spot);
                        moveTo(place);
                        if (pane)
                            clickAt(place);
                        else
                            dblClickAt(place);
                        return true;
                    }};
    }

    // Takes each road from the step as the candidate finds it and checks
    // that it leads to `to`. Returns the roads that do not, one line each.
    QStringList untaken(const Met &m, const QList<Road> &roads, int to) {
        QStringList faults;
        for (const Road &road : roads) {
            startOn(m.at.unit);
            S().CurQuestion = m.at.question;
            S().CurStep = 1;
            start();
            build(m.at.step);
            const QString where = QString::fromStdString(m.at.where()) + QStringLiteral(": ") +
                                  road.what + QStringLiteral(" ");
            if (!road.take(frm()))
                faults << where +
                              QStringLiteral("is out of reach: a panel on the way did not open");
            else if (step() != to)
                faults << where + QStringLiteral("leads to step %1, the step's answer to %2")
                                      .arg(step())
                                      .arg(to);
            forms::testing::unloadAll();
        }
        return faults;
    }
};

} // namespace

// A step that asks for an entry of the start menu is answered by every
// entry of the start menu and its panels that shows the same name.
TEST_F(SampleRoads, EveryStartMenuEntryWithTheNameAStepAsksForIsTaken) {
    const QList<sample::StartMenuEntry> entries = sample::startMenuEntries();
    int checked = 0;
    QStringList faults;
    for (const Met &m : meetEveryStep()) {
        for (int k = 1; k <= 4; ++k) {
            const sim::ExpectedHit e = m.record.expectedHit(k);
            bool numeric = false;
            const int spot = e.hitCode().toInt(&numeric);
            if (e.kind() != u"H" || !numeric || !shell::StartMenuSpots.contains(spot)) continue;
            QString name;
            for (const sample::StartMenuEntry &s : entries)
                if (s.spot == spot && s.item1 == e.level1().toInt() &&
                    s.item2 == e.level2().toInt() && s.item3 == e.level3().toInt())
                    name = s.caption;
            if (name.isEmpty()) {
                faults << QString::fromStdString(m.at.where()) +
                              QStringLiteral(": answer %1 names no entry the start menu shows")
                                  .arg(e.text());
                continue;
            }
            QList<Road> roads;
            for (const sample::StartMenuEntry &s : entries)
                if (s.caption == name) roads << startMenuRoad(s);
            checked += int(roads.size());
            faults << untaken(m, roads, leadsTo(e, m.at.step));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The sample's start-menu steps: the control panel, 画图 twice, the
    // accessories' tools, the personal folder, a task of "入门", the log-off.
    EXPECT_GE(checked, 8);
}

// A step that asks for a place of the desktop, the navigation pane or the
// Computer window (opened by a click or a double-click on it) is answered
// by every place of the same name the step shows in these regions, and by
// the start menu's entry of that name.
TEST_F(SampleRoads, APlaceOpensFromEveryRegionThatShowsIt) {
    const QList<sample::StartMenuEntry> entries = sample::startMenuEntries();
    int checked = 0;
    QStringList faults;
    for (const Met &m : meetEveryStep()) {
        for (int k = 1; k <= 4; ++k) {
            const sim::ExpectedHit e = m.record.expectedHit(k);
            const int spot = plainSpot(e);
            const bool place = shell::DesktopSpots.contains(spot) ||
                               shell::TaskPaneSpots.contains(spot) ||
                               shell::ComputerSpots.contains(spot);
            const QString name = place ? sample::spotCaption(spot) : QString();
            if (name.isEmpty()) continue;
            QList<Road> roads;
            const auto offer = [&](bool shown, const shell::HotSpotRange &range) {
                for (int i = range.first; shown && i <= range.last; ++i)
                    if (sample::spotCaption(i) == name &&
                        (range.first != shell::TaskPaneSpots.first || m.paneRows.contains(i)))
                        roads << placeRoad(i);
            };
            offer(m.desktop, shell::DesktopSpots);
            offer(m.pane, shell::TaskPaneSpots);
            offer(m.computer, shell::ComputerSpots);
            for (const sample::StartMenuEntry &s : entries)
                if (m.startButton && s.caption == name) roads << startMenuRoad(s);
            checked += int(roads.size());
            faults << untaken(m, roads, leadsTo(e, m.at.step));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(checked, 8);
}

// A tab step asks for its tab by the name the tab shows: on a strip of two
// rows "the ninth tab" is one tab counting the front row first and another
// counting from the top left. No question text or hint names a tab by its
// place, and a question whose tab stands on a strip of two rows names it.
TEST_F(SampleRoads, ATabIsAskedForByItsName) {
    const QList<Met> steps = meetEveryStep();
    const QStringList answers = platform::readLines(S().TextFilePath).value_or(QStringList());
    const auto line = [&](const QString &field) {
        const int n = field.toInt();
        return n >= 1 && n <= answers.size() ? answers[n - 1].mid(3) : QString();
    };
    const QRegularExpression byPlace(
        QStringLiteral("第\\s*[0-9一二三四五六七八九十]+\\s*个选项卡"));
    const QStringList table = sample::sampleTabSetTable();
    int checked = 0;
    QStringList faults;
    for (const Met &m : steps) {
        const sim::TabSpec tab = m.record.tabSpec();
        if (!tab.isTabStep) continue;
        ++checked;
        const QString where = QString::fromStdString(m.at.where()) + QStringLiteral(": ");
        for (const QString &text : {m.at.text, line(m.record.hintLineField())})
            if (text.contains(byPlace))
                faults << where + QStringLiteral("names a tab by its place: ") + text;
        const sim::TabSetRow row(table.value(tab.row));
        if (row.tabCount() < shell::TwoRowTabCount) continue;
        const QString caption = sample::sampleTabCaptions(tab.row).value(tab.expected - 1);
        if (caption.isEmpty() || !m.at.text.contains(u'“' + caption + u'”'))
            faults << where + QStringLiteral("tab %1 of two rows, “%2”, is not named by the text")
                                  .arg(tab.expected)
                                  .arg(caption);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(checked, 3);
}
