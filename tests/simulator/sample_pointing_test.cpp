// The pointer as a hand moves it over the sample's screens: it drifts off
// what it points at, far enough for the screen to close what was open, and
// comes back. A Control Panel link panel that opened by pointing opens
// again when the pointer comes back onto its block, and its link takes the
// click, whatever road the pointer took. The codes a click leaves stand
// through the same drift as they did: a release on a desktop icon or a
// drive still counts for the double-click after it, and the start menu
// stays open. Every step is found in the bank, walked as the candidate
// meets it.
#include "screen_fixture.h"
#include "screen_places.h"
#include "simulator/shell_spots.h"
#include "simulator/step_record.h"

#include <QRect>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace onscreen;

namespace {

// The step an answer leads to.
int leadsTo(const sim::ExpectedHit &e, int step) {
    return e.branch() == u"0" ? step + 1 : sim::branchStep(e.branch());
}

// The hot spot an answer entry names, with its level-1 item (0: none);
// spot 0 for an entry of another kind.
struct Spot {
    int index = 0, item = 0;
};
Spot spotOf(const sim::ExpectedHit &e) {
    bool numeric = false;
    const int index = e.hitCode().toInt(&numeric);
    if (e.kind() != u"H" || !numeric) return {};
    return Spot{index, e.level1().toInt()};
}

class SamplePointing : public WholeSampleFixture {
protected:
    // Every answer of every step of the sample that names a hot spot, with
    // the step built afresh for it.
    using Answer =
        std::function<void(FrmMain *, const SampleStep &, const sim::ExpectedHit &, Spot)>;
    void eachSpotAnswer(const Answer &look) {
        walkSample([&](FrmMain *f, const SampleStep &at) {
            const sim::StepRecord r(S().CurRecord);
            for (int k = 1; k <= 4; ++k) {
                const sim::ExpectedHit e = r.expectedHit(k);
                const Spot s = spotOf(e);
                if (s.index == 0) continue;
                f->setData();
                look(f, at, e, s);
            }
        });
    }

    // The distance, in pixels along either axis, beyond which a move of
    // the pointer resets what is open.
    double resetDistance() const { return 300 * S().ScaleX / 15; }

    // The pointer at a point of the window.
    void moveAt(FrmMain *f, QPoint p) { move(f, p.x() * 15, p.y() * 15); }
    // The pointer from one point to another by the shortest way, a pixel
    // or two at a time, as a hand moves it. Returns the controls it passed
    // over.
    std::vector<forms::Control *> glide(FrmMain *f, QPoint from, QPoint to) {
        std::vector<forms::Control *> passed;
        const QPoint d = to - from;
        const int steps = std::max(1, (std::max(std::abs(d.x()), std::abs(d.y())) + 1) / 2);
        for (int i = 1; i <= steps; ++i) {
            moveAt(f, from + d * i / steps);
            forms::Control *under = forms::testing::controlUnderPointer();
            if (passed.empty() || passed.back() != under) passed.push_back(under);
        }
        return passed;
    }

    // The other hot spots on show, which the pointer must not touch on its
    // way: reaching one resets the screen by itself.
    static std::vector<QRect> otherSpots(FrmMain *f, int spot) {
        std::vector<QRect> rects;
        for (int i = 1; i <= 99; ++i)
            if (i != spot && f->LblZHU(i)->isShown() && !f->LblZHU(i)->rectPx().isEmpty())
                rects.push_back(placeOf(f->LblZHU(i)));
        return rects;
    }

    // A point of `region` off both `spot` and `panel`, reached from `from`
    // by a straight way that touches no other spot and runs over the bare
    // region for more than twice the reset distance along one axis, so
    // that the screen resets on the way whatever the last reset's point.
    // The nearest such point; none when the region has no room.
    std::optional<QPoint> offPoint(FrmMain *f, int spot, QPoint from, const QRect &region,
                                   const QRect &panel) {
        const std::vector<QRect> others = otherSpots(f, spot);
        const QRect block = placeOf(f->LblZHU(spot));
        const double bare = 2 * resetDistance() + 4;
        std::optional<QPoint> best;
        double bestLength = 0;
        for (int deg = 0; deg < 360; deg += 10) {
            const double dx = std::cos(deg * std::numbers::pi / 180),
                         dy = std::sin(deg * std::numbers::pi / 180);
            QPoint leftAt; // where the way leaves the spot and the panel
            bool left = false;
            for (int r = 1; r < 1000; ++r) {
                const QPoint p(from.x() + int(std::lround(dx * r)),
                               from.y() + int(std::lround(dy * r)));
                if (!region.contains(p)) break;
                bool blocked = false;
                for (const QRect &o : others) blocked |= o.contains(p);
                if (blocked) break;
                const bool over = block.contains(p) || panel.contains(p);
                if (over) {
                    if (left) break; // back into the panel: no straight way
                    continue;
                }
                if (!left) {
                    left = true;
                    leftAt = p;
                }
                const QPoint run = p - leftAt;
                if (std::max(std::abs(run.x()), std::abs(run.y())) > bare) {
                    if (!best || r < bestLength) {
                        best = p;
                        bestLength = r;
                    }
                    break;
                }
            }
        }
        return best;
    }
};

} // namespace

// The link a step asks for in a Control Panel link panel: the panel opens
// by pointing at its block; the pointer goes off onto the bare window, far
// enough for the screen to close the panel, and straight back onto the
// link, which takes the click.
TEST_F(SamplePointing, ALinkPanelOpensAgainWhenThePointerComesBackToItsBlock) {
    int links = 0;
    eachSpotAnswer([&](FrmMain *f, const SampleStep &at, const sim::ExpectedHit &e, Spot s) {
        if (!shell::CtrlPanelSpots.contains(s.index) || s.item == 0) return;
        forms::Label *block = f->LblZHU(s.index);
        if (!f->PicCtrl->isShown() || !block->isShown()) return;
        // Opened by pointing, with the link on show in it.
        moveTo(block);
        forms::Label *link = f->Lbl1J(s.item);
        if (!f->Pic1J->isShown() || f->HitCode != shell::twoDigits(s.index) || !link->isShown())
            return;
        ++links;
        const std::string where = at.where() + ", the link " + std::to_string(s.item) +
                                  " of the panel " + std::to_string(s.index);
        SCOPED_TRACE(where);
        const QPoint onLink = placeOf(link).center();
        ASSERT_TRUE(placeOf(block).contains(onLink))
            << "the link lies off its block at " << text(onLink)
            << ": the shortest way back to it does not cross the block";

        const std::optional<QPoint> off =
            offPoint(f, s.index, onLink, placeOf(f->PicCtrl), placeOf(f->Pic1J));
        ASSERT_TRUE(off) << "the window has no bare room around the block";
        moveAt(f, onLink);
        for (forms::Control *c : glide(f, onLink, *off))
            ASSERT_TRUE(c == f->PicCtrl || c == block || c == f->Pic1J ||
                        c->container() == f->Pic1J)
                << "on its way off, the pointer passed over " << c->name().toStdString();
        // What the candidate met: the panel closed, its block still
        // named as the open one.
        ASSERT_FALSE(f->Pic1J->isShown()) << "the screen did not reset at " << text(*off);
        ASSERT_EQ(f->HitCode, shell::twoDigits(s.index));

        glide(f, *off, onLink);
        EXPECT_TRUE(f->Pic1J->isShown()) << "the link panel did not open again";
        click(f, onLink.x() * 15, onLink.y() * 15);
        EXPECT_EQ(step(), leadsTo(e, at.step)) << "the link did not take the click";
    });
    // Both views' panels, in the Control Panel question and in the shell's.
    EXPECT_GE(links, 4);
}

// A release on a desktop icon or a drive names it for the double-click
// that follows: the hand moves a pixel off it and back between the two
// clicks, and the screen resets meanwhile.
TEST_F(SamplePointing, ADoubleClickCountsThroughTheSmallMovesBetweenItsClicks) {
    int doubles = 0;
    eachSpotAnswer([&](FrmMain *f, const SampleStep &at, const sim::ExpectedHit &e, Spot s) {
        const bool icon = s.index >= 61 && s.index <= 65, drive = s.index >= 93;
        if ((!icon && !drive) || s.item > 1) return;
        forms::PictureBox *region = icon ? f->PicTable : f->PicMyPc;
        forms::Label *spot = f->LblZHU(s.index);
        if (!region->isShown() || !spot->isShown()) return;
        const std::string where = at.where() + ", the spot " + std::to_string(s.index);
        SCOPED_TRACE(where);
        ++doubles;

        // A pixel inside the spot's edge, with bare region just outside.
        const QRect place = placeOf(spot), bare = placeOf(region);
        const std::vector<QRect> others = otherSpots(f, s.index);
        const auto isBare = [&](QPoint p) {
            if (!bare.contains(p) || place.contains(p)) return false;
            for (const QRect &o : others)
                if (o.contains(p)) return false;
            return true;
        };
        const QPoint c = place.center();
        std::optional<std::pair<QPoint, QPoint>> edge;
        for (const auto &[inside, outside] :
             {std::pair{QPoint(place.right(), c.y()), QPoint(place.right() + 1, c.y())},
              std::pair{QPoint(place.left(), c.y()), QPoint(place.left() - 1, c.y())},
              std::pair{QPoint(c.x(), place.bottom()), QPoint(c.x(), place.bottom() + 1)},
              std::pair{QPoint(c.x(), place.top()), QPoint(c.x(), place.top() - 1)}})
            if (!edge && isBare(outside)) edge = std::pair{inside, outside};
        ASSERT_TRUE(edge) << "no bare region beside the spot";
        // From far across the region, so that the move off the spot
        // resets the screen whatever the last reset's point.
        const double far = 2 * resetDistance() + 4;
        std::optional<QPoint> away;
        for (int y = bare.top(); y <= bare.bottom() && !away; y += 5)
            for (int x = bare.left(); x <= bare.right() && !away; x += 5) {
                const QPoint p(x, y);
                if (isBare(p) && std::max(std::abs(p.x() - edge->second.x()),
                                          std::abs(p.y() - edge->second.y())) > far)
                    away = p;
            }
        ASSERT_TRUE(away);
        moveAt(f, *away);

        const auto [inside, outside] = *edge;
        click(f, inside.x() * 15, inside.y() * 15);
        moveAt(f, outside);
        ASSERT_EQ(forms::testing::controlUnderPointer(), region);
        const QPoint resetAt(f->LastMouseX, f->LastMouseY);
        moveAt(f, inside);
        forms::testing::secondPress(f, inside.x() * 15, inside.y() * 15);
        forms::testing::release(f, inside.x() * 15, inside.y() * 15);
        EXPECT_EQ(resetAt, QPoint(int(std::lround((outside.x() - bare.x()) * 15.0)),
                                  int(std::lround((outside.y() - bare.y()) * 15.0))))
            << "the move off the spot did not reset the screen";
        EXPECT_EQ(step(), leadsTo(e, at.step)) << "the double-click was not taken";
    });
    // 计算机 on the desktop and a drive of the Computer window.
    EXPECT_GE(doubles, 2);
}

// An entry of the start menu clicked open keeps the start menu open when
// the pointer goes far off onto the bare screen and the screen resets; the
// candidate goes on from it.
TEST_F(SamplePointing, TheStartMenuStaysOpenThroughAReset) {
    int entries = 0;
    eachSpotAnswer([&](FrmMain *f, const SampleStep &at, const sim::ExpectedHit &e, Spot s) {
        if (!shell::StartMenuSpots.contains(s.index) || s.item == 0) return;
        if (!f->StartMenu->isShown()) return;
        const std::string where = at.where() + ", the entry " + std::to_string(s.index);
        SCOPED_TRACE(where);
        if (!f->PicStart->isShown()) clickAt(f->StartMenu);
        forms::Label *entry = f->LblZHU(s.index);
        ASSERT_TRUE(f->PicStart->isShown());
        moveTo(entry);
        clickAt(entry);
        ASSERT_TRUE(f->Pic1J->isShown());
        ++entries;

        // Two bare places of the screen far apart, right of the start
        // menu and its panel (the desktop, or the window the step before
        // opened): the screen resets at one of them at least.
        const QRect menu = placeOf(f->PicStart) | placeOf(f->Pic1J);
        const QPoint first(menu.right() + 40, menu.top() + 40);
        const QPoint second(first.x() + int(3 * resetDistance()), first.y());
        for (const QPoint p : {first, second}) {
            moveAt(f, p);
            forms::Control *under = forms::testing::controlUnderPointer();
            ASSERT_TRUE(under == f || under == f->PicTable)
                << "the place " << text(p) << " is not bare: " << under->name().toStdString();
        }
        ASSERT_FALSE(f->Pic1J->isShown()) << "the screen did not reset";
        EXPECT_TRUE(f->PicStart->isShown()) << "the start menu closed";

        // On from the open start menu: the entry and its panels again.
        moveTo(entry);
        clickAt(entry);
        forms::Label *item = f->Lbl1J(s.item);
        ASSERT_TRUE(f->Pic1J->isShown() && item->isShown());
        moveTo(item);
        clickAt(item);
        if (const int second = e.level2().toInt()) {
            ASSERT_TRUE(f->Pic2J->isShown());
            moveTo(f->Lbl2J(second));
            clickAt(f->Lbl2J(second));
            if (const int third = e.level3().toInt()) {
                ASSERT_TRUE(f->Pic3J->isShown());
                moveTo(f->Lbl3J(third));
                clickAt(f->Lbl3J(third));
            }
        }
        EXPECT_EQ(step(), leadsTo(e, at.step)) << "the entry's item was not taken";
    });
    // 所有程序, the user's entry and the shut-down arrow.
    EXPECT_GE(entries, 3);
}
