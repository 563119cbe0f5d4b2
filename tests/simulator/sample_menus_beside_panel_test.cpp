// The candidate may drag the question panel anywhere or minimise it and
// drag its bar: the menus a step asks for step aside from the panel where
// it stands. For every step of the sample that asks for a right-click on a
// blank area, and for the drive whose menu opens at the pointer, the menu
// is opened at every tenth pixel of the blank (of the drive's tile) outside
// the panel, with the panel docked, dragged to the middle of the screen or
// to its upper-left corner, and minimised with its bar dragged; the menu
// and the submenu the answer goes through lie on the screen, above its task
// bar and clear of the panel, and docked or minimised they stand where they
// always did (panel_stands.h).
#include "panel_stands.h"
#include "simulator/step_record.h"

#include <QImage>
#include <algorithm>
#include <map>
#include <optional>

using namespace beside;

namespace {

class SampleMenusBesidePanel : public WholeSampleFixture {};

// The answer's entry for the menu the screen opens at the point: the one
// whose code is a hot spot's (a letter's code is the demonstration's).
std::optional<sim::ExpectedHit> screensEntry(const sim::StepRecord &r) {
    for (int k = 1; k <= 4; ++k) {
        const sim::ExpectedHit e = r.expectedHit(k);
        bool number = false;
        e.hitCode().toInt(&number);
        if (e.kind() == u"H" && e.level1().toInt() != 0 && number) return e;
    }
    return std::nullopt;
}

// A right-click at each point (pixels of the screen), opening the entry's
// menu and going into its submenu.
std::vector<Opening> rightClicks(const std::vector<QPoint> &points, const sim::ExpectedHit &e) {
    std::vector<Opening> openings;
    for (const QPoint &p : points) {
        openings.push_back(Opening{
            [p](FrmMain *f) { click(f, p.x() * 15 + 7, p.y() * 15 + 7, forms::vbRightButton); },
            QPointF(p) * 15, e.hitCode(), e.level2().toInt() ? e.level1().toInt() : 0});
    }
    return openings;
}

} // namespace

TEST_F(SampleMenusBesidePanel, EveryMenuAtAPointStepsAsideWhereverThePanelStands) {
    const QString drive = QStringLiteral("本地磁盘 (C:)");
    const auto tiles = sample::computerDriveTiles();
    const auto tile =
        std::find_if(tiles.begin(), tiles.end(), [&](const auto &t) { return t.first == drive; });
    ASSERT_NE(tile, tiles.end());
    int blanks = 0, drives = 0;
    std::map<Stand, Tally> tallies;
    Faults faults;
    walkSample([&](FrmMain *f, const SampleStep &at) {
        const sim::StepRecord r(S().CurRecord);
        const QString hint = f->LHelp->caption();
        const bool blank =
            hint.startsWith(QStringLiteral("右击")) && hint.contains(QStringLiteral("空白处"));
        const bool onDrive = hint.startsWith(QStringLiteral("右击“%1”").arg(drive));
        if (r.actionCode() == u"9999" || (!blank && !onDrive)) return;
        (blank ? blanks : drives)++;
        const std::optional<sim::ExpectedHit> entry = screensEntry(r);
        ASSERT_TRUE(entry) << "no menu of the screen in the answer, " << at.where();
        const QImage screen = practiceScreen(f);
        const bool window = f->PicMyPc->isShown();
        for (const Stand s : kStands) {
            stand(f, s);
            const QRect panel = panelSeen(f);
            std::vector<QPoint> points;
            if (blank) {
                points = window ? computerBlank(screen, panel) : desktopBlank(screen, panel);
            } else {
                const QRect t = tile->second;
                for (int y = t.top(); y <= t.bottom(); y += 10)
                    for (int x = t.left(); x <= t.right(); x += 10) points.emplace_back(x, y);
            }
            checkStand(f, s, rightClicks(points, *entry), faults, tallies[s]);
            faults.report(at.where() + ", " + nameOf(s));
        }
        stand(f, Stand::Docked);
    });
    // The desktop's menu in 0205 and 0304, the Computer window's in 0307,
    // and C:'s there.
    EXPECT_EQ(blanks, 3);
    EXPECT_EQ(drives, 1);
    for (const Stand s : kStands) {
        SCOPED_TRACE(nameOf(s));
        const Tally &t = tallies[s];
        EXPECT_GT(t.opened, 10000);
        // Every menu of these steps finds room beside the panel.
        EXPECT_EQ(t.noRoom, 0);
        if (s == Stand::Docked || s == Stand::BarDragged) {
            EXPECT_GT(t.compared, 10000);
        }
    }
}
