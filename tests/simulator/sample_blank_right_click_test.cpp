// A step of the sample that asks for a right-click on a blank area takes it
// wherever the area is blank on the screen as drawn, not only where its red
// box stands: the desktop's wallpaper outside its icons and above the task
// bar, the Computer window's white outside its drives and the headers of
// their groups, the docked question panel's place left out (the candidate
// clicks the panel there). At every tenth pixel of that blank the menu the
// step's answer names opens, and it and the submenus the answer goes
// through lie on the screen, above the task bar and clear of the docked
// panel's place. So do the menu of a drive and its submenu, right-clicked
// anywhere on the drive's tile.
#include "screen_fixture.h"
#include "screen_places.h"
#include "simulator/step_record.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

using namespace onscreen;

namespace {

class SampleBlankRightClick : public WholeSampleFixture {
protected:
    // The answer's entries that name an entry of a menu.
    static std::vector<sim::ExpectedHit> menuEntries(const sim::StepRecord &r) {
        std::vector<sim::ExpectedHit> entries;
        for (int k = 1; k <= 4; ++k) {
            const sim::ExpectedHit e = r.expectedHit(k);
            if (e.kind() == u"H" && e.level1().toInt() != 0) entries.push_back(e);
        }
        return entries;
    }

    // Right-clicks the screen at `at` as the step stands, then goes along
    // the answer's way into the submenus, and tells what is out of place.
    static void rightClickAt(FrmMain *f, QPoint at, const std::vector<sim::ExpectedHit> &entries,
                             Faults &faults) {
        const std::string place = "right-clicked at " + text(at);
        f->setData();
        forms::testing::click(f, at.x() * 15 + 7, at.y() * 15 + 7, forms::vbRightButton);
        const auto answer = std::find_if(entries.begin(), entries.end(), [&](const auto &e) {
            return f->Pic1J->isShown() && e.hitCode() == f->HitCode;
        });
        if (answer == entries.end()) {
            faults.add({"the menu does not open"}, place);
            return;
        }
        if (answer->level2().toInt() != 0) {
            forms::Label *item = f->Lbl1J(answer->level1().toInt());
            forms::testing::click(item, item->width() / 2, item->height() / 2);
            if (!f->Pic2J->isShown()) faults.add({"the submenu does not open"}, place);
        }
        faults.add(misplacedMenus(f), place);
    }
};

} // namespace

TEST_F(SampleBlankRightClick, TheMenuOpensWhereverTheNamedAreaIsBlank) {
    int steps = 0, points = 0;
    Faults faults;
    walkSample([&](FrmMain *f, const SampleStep &at) {
        const QString hint = f->LHelp->caption();
        const sim::StepRecord r(S().CurRecord);
        if (r.actionCode() == u"9999" || !hint.startsWith(QStringLiteral("右击")) ||
            !hint.contains(QStringLiteral("空白处")))
            return;
        ++steps;
        const std::string where = at.where();
        // The whole blank is taken: the hint names no part of it.
        for (const char16_t *part : {u"左侧", u"右侧", u"上方", u"下方"})
            EXPECT_FALSE(hint.contains(QString::fromUtf16(part)))
                << "the hint names a part of the blank, " << where;
        const std::vector<sim::ExpectedHit> entries = menuEntries(r);
        ASSERT_FALSE(entries.empty()) << "no menu in the answer, " << where;
        const QImage screen = practiceScreen(f);
        const bool window = f->PicMyPc->isShown();
        const std::vector<QPoint> blank =
            window ? computerBlank(screen, kDockedPanel) : desktopBlank(screen, kDockedPanel);
        // Most of the desktop, most of the window's content.
        EXPECT_GT(blank.size(), window ? 1500u : 4000u) << where;
        for (const QPoint &p : blank) rightClickAt(f, p, entries, faults);
        points += int(blank.size());
        faults.report(where);
    });
    // The desktop's menu in 0205 and 0304, the Computer window's in 0307.
    EXPECT_EQ(steps, 3);
    EXPECT_GT(points, 10000);
}

TEST_F(SampleBlankRightClick, ADrivesMenuOpensWhereverItsTileIsRightClicked) {
    const QString drive = QStringLiteral("本地磁盘 (C:)");
    const auto tiles = sample::computerDriveTiles();
    const auto tile =
        std::find_if(tiles.begin(), tiles.end(), [&](const auto &t) { return t.first == drive; });
    ASSERT_NE(tile, tiles.end());
    int steps = 0, points = 0;
    Faults faults;
    walkSample([&](FrmMain *f, const SampleStep &at) {
        if (sim::StepRecord(S().CurRecord).actionCode() == u"9999" ||
            !f->LHelp->caption().startsWith(QStringLiteral("右击“%1”").arg(drive)))
            return;
        ++steps;
        const std::vector<sim::ExpectedHit> entries = menuEntries(sim::StepRecord(S().CurRecord));
        ASSERT_EQ(entries.size(), 1u) << at.where();
        // The answer goes through "共享" into its submenu.
        ASSERT_NE(entries.front().level2().toInt(), 0) << at.where();
        const QRect r = tile->second;
        for (int y = r.top(); y <= r.bottom(); y += 10)
            for (int x = r.left(); x <= r.right(); x += 10) {
                if (kDockedPanel.contains(x, y)) continue;
                rightClickAt(f, QPoint(x, y), entries, faults);
                ++points;
            }
        faults.report(at.where());
    });
    EXPECT_EQ(steps, 1);
    EXPECT_GT(points, 100);
}
