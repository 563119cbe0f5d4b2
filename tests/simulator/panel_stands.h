#pragma once
// The question panel where a candidate may leave it, and the menus opened
// at a point beside it, for the tests that open a menu at many points:
// docked, dragged to the middle of the screen or to its upper-left corner,
// and minimised to its bar with the bar dragged. The panel is moved as the
// window manager moves a window: the window alone, the program hearing of
// it only through the window's move event. At every point the menu and the
// submenu on the answer's way lie on the screen, above its task bar and
// clear of the panel's place wherever the screen holds such a place.
// Docked, each lies where the docked rules have always put it; minimised,
// each lies where the window's edges put it unless that place meets the
// bar or leaves the screen.
#include "screen_fixture.h"
#include "screen_places.h"

#include <QRectF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beside {

using namespace onscreen;

enum class Stand { Docked, Middle, UpperLeft, BarDragged };
inline constexpr Stand kStands[] = {Stand::Docked, Stand::Middle, Stand::UpperLeft,
                                    Stand::BarDragged};

inline std::string nameOf(Stand s) {
    switch (s) {
    case Stand::Docked:
        return "the panel docked";
    case Stand::Middle:
        return "the panel dragged to the middle";
    case Stand::UpperLeft:
        return "the panel dragged to the upper-left corner";
    case Stand::BarDragged:
        return "the panel minimised, its bar dragged";
    }
    return {};
}

// Where the window is dragged, in the screen's pixels: the middle as a
// candidate left it (on a 1366 x 768 display its window at x 368-700,
// y 140-385), the corner, and the bar amid the desktop.
inline QPoint dragTo(Stand s) {
    switch (s) {
    case Stand::Middle:
        return {197, 56};
    case Stand::UpperLeft:
        return {0, 0};
    case Stand::BarDragged:
        return {480, 260};
    case Stand::Docked:
        break;
    }
    return {};
}

// Puts the panel there: restored and docked by the program, minimised by
// its own button, then moved by its window alone.
inline void stand(FrmMain *f, Stand s) {
    FrmTm *tm = forms::form<FrmTm>();
    tm->Command2_Click();
    if (s == Stand::BarDragged) tm->LblZXH_Click();
    if (s == Stand::Docked) return;
    const QPoint to = f->widget()->geometry().topLeft() + dragTo(s);
    tm->widget()->move(to);
    // The window's move event told the program.
    EXPECT_EQ(tm->left(), to.x() * 15.0) << nameOf(s);
    EXPECT_EQ(tm->top(), to.y() * 15.0) << nameOf(s);
}

inline QRectF rectF(const forms::Control *c) {
    return QRectF(c->left(), c->top(), c->width(), c->height());
}
inline QRectF twipsOf(const QRect &px) {
    return QRectF(px.x() * 15.0, px.y() * 15.0, px.width() * 15.0, px.height() * 15.0);
}
inline QPoint pixelOf(QPointF twips) {
    return QPoint(int(twips.x() / 15), int(twips.y() / 15));
}

// One way to open a menu at a point: the gesture, the point in window
// twips as the screen hears it (on a whole pixel), the menu's code (empty: any) and the item of the
// menu whose submenu the answer goes through (0: none).
struct Opening {
    std::function<void(FrmMain *)> open;
    QPointF point;
    QString code;
    int submenuItem = 0;
};

// The menu and the submenu as they opened, in window twips; null where
// they did not open.
struct Opened {
    QRectF menu, submenu;
};

// Opens the menu as the step stands and follows the answer's way into its
// submenu; the menu first moved to `menuAt`, when given, before its item is
// chosen.
inline Opened open(FrmMain *f, const Opening &o, std::optional<QPointF> menuAt = std::nullopt) {
    f->setData();
    o.open(f);
    Opened m;
    if (!f->Pic1J->isShown() || (!o.code.isEmpty() && f->HitCode != o.code)) return m;
    m.menu = rectF(f->Pic1J);
    if (o.submenuItem == 0) return m;
    if (menuAt) f->Pic1J->move(menuAt->x(), menuAt->y());
    clickAt(f->Lbl1J(o.submenuItem));
    if (f->Pic2J->isShown()) m.submenu = rectF(f->Pic2J);
    return m;
}

// The docked place, in window twips.
inline QRectF dockTwips() {
    return twipsOf(kDockedPanel);
}

// Where the docked rules have always put a menu opened at `point` that the
// window's edges put at `edges`: there when it is clear of the place or the
// point lies in it; else left of the point when the point lies left of the
// place, above the point otherwise, never above the screen.
inline QRectF dockedMenu(QRectF edges, QPointF point) {
    const QRectF dock = dockTwips();
    const bool pointInside = point.x() >= dock.left() && point.x() < dock.right() &&
                             point.y() >= dock.top() && point.y() < dock.bottom();
    if (pointInside || !edges.intersects(dock)) return edges;
    if (point.x() < dock.left())
        edges.moveLeft(point.x() - edges.width());
    else
        edges.moveTop(std::max(0.0, point.y() - edges.height()));
    return edges;
}

// And a submenu the edges put at `edges` beside its menu `menu`: there when
// it is clear or its menu reaches into the place; else on the other side
// of its menu overlapping it by 15 twips, raised to end at the place's top
// where that side is the left one already or reaches in too.
inline QRectF dockedSubmenu(QRectF edges, QRectF menu) {
    const QRectF dock = dockTwips();
    if (menu.intersects(dock) || !edges.intersects(dock)) return edges;
    const bool right = edges.left() > menu.left();
    if (right) edges.moveLeft(menu.left() - edges.width() + 15);
    if (!right || edges.intersects(dock)) edges.moveTop(dock.top() - edges.height());
    return edges;
}

inline std::string textF(const QRectF &r) {
    return text(QRect(int(r.x() / 15), int(r.y() / 15), int(r.width() / 15), int(r.height() / 15)));
}

// A menu that stands elsewhere than the rule puts it.
inline std::vector<std::string> unlike(const std::string &what, const QRectF &seen,
                                       const QRectF &expected) {
    if (seen == expected) return {};
    return {what + textF(seen) + ", not" + textF(expected)};
}

struct Tally {
    int opened = 0;   // points at which the menu opened
    int noRoom = 0;   // menus for which the screen holds no place clear of the panel
    int compared = 0; // menus compared with the docked rules or the edges' place
};

// Opens each menu with the panel standing as `s` put it, at the points
// outside the panel's place (the candidate clicks the panel there), and
// tells what lies out of place. Docked and minimised, then opens each again
// with the panel hidden, to learn where the window's edges put it, and
// tells where a menu stands elsewhere than the docked rules, or the edges
// clear of the bar, put it.
inline void checkStand(FrmMain *f, Stand s, const std::vector<Opening> &openings, Faults &faults,
                       Tally &tally) {
    const QRect panel = panelSeen(f);
    std::vector<std::pair<const Opening *, Opened>> seen;
    for (const Opening &o : openings) {
        if (panel.contains(pixelOf(o.point))) continue;
        const std::string place = "opened at " + text(pixelOf(o.point));
        const Opened m = open(f, o);
        if (m.menu.isNull()) {
            faults.add({"the menu does not open"}, place);
            continue;
        }
        if (o.submenuItem != 0 && m.submenu.isNull())
            faults.add({"the submenu does not open"}, place);
        ++tally.opened;
        faults.add(misplacedMenus(f, panel, tally.noRoom), place);
        seen.emplace_back(&o, m);
    }
    if (s != Stand::Docked && s != Stand::BarDragged) return;
    FrmTm *tm = forms::form<FrmTm>();
    tm->hide();
    const QRectF bar = twipsOf(panel), room = twipsOf(kAboveTaskbar);
    for (const auto &[o, m] : seen) {
        const std::string place = "opened at " + text(pixelOf(o->point));
        const Opened edges = open(f, *o, m.menu.topLeft());
        if (s == Stand::Docked) {
            faults.add(unlike("the menu stands elsewhere than the docked rules put it", m.menu,
                              dockedMenu(edges.menu, o->point)),
                       place);
            if (!m.submenu.isNull())
                faults.add(unlike("the submenu stands elsewhere than the docked rules put it",
                                  m.submenu, dockedSubmenu(edges.submenu, m.menu)),
                           place);
            tally.compared += m.submenu.isNull() ? 1 : 2;
            continue;
        }
        if (!edges.menu.intersects(bar) && room.contains(edges.menu)) {
            faults.add(
                unlike("the menu stands elsewhere than the edges put it", m.menu, edges.menu),
                place);
            ++tally.compared;
        }
        if (!m.submenu.isNull() && !edges.submenu.intersects(bar) && room.contains(edges.submenu)) {
            faults.add(unlike("the submenu stands elsewhere than the edges put it", m.submenu,
                              edges.submenu),
                       place);
            ++tally.compared;
        }
    }
    tm->show();
}

} // namespace beside
