/*
 * Computes where the shell's items and hot spots stand, in window twips, from design-twip tables
 * scaled per axis. Panel items are parked first, then stacked, placed or looped by the row found
 * for the hit code or sub-menu id. The fixed regions, menu bar, task pane and Control Panel spots
 * are written into SpotRects. Floating panels are kept clear of the question panel: a docked place
 * gets the simple dock rules, and any other place gets a search over mirrored candidates and then
 * the nearest clear corner inside menuRoom. Layout routines return an error code rather than
 * throwing, and leave written whatever items they reached.
 */
#include "simulator/shell_layout.h"

#include "panel/panel_rules.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace shell {

Rect scaled(const PlacedItem &p, Scale s) {
    return Rect{p.left * s.x, p.top * s.y, p.width * s.x, p.height * s.y};
}

namespace {

// A top is held as a 16-bit whole number of twips, halves to even.
bool toTop(double v, int16_t &out) {
    // roundEven sends 2.5 to 2 and 3.5 to 4; a result outside -32768..32767 is refused rather than
    // wrapped.
    const int64_t r = platform::roundEven(v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) {
        return false;
    }
    out = int16_t(r);
    return true;
}

} // namespace

int stackItems(ItemRects &items, QStringView groups, int32_t dWith, int16_t dHeight, int16_t dLeft,
               int16_t dTop, int16_t dJianju, Scale scale) {
    // Tops for items 1..20, plus a 21st entry that is never computed.
    constexpr int Computed = 20;
    // Index 0 is unused, and no loop writes tops[21].
    std::array<int16_t, Computed + 2> tops{};

    // Tops are rounded at every step, so one row's rounding carries into every row below it.
    if (!toTop(dTop * scale.y, tops[1])) return OverflowError;
    for (int i = 2; i <= Computed; ++i) {
        // Items beyond the panel's count must not stay where an earlier
        // panel put them.
        items[i].width = 30 * scale.x;
        // Items 2-20 are parked 60 design twips left of the panel with width 30; item 1 is not
        // parked here.
        items[i].left = -60 * scale.x;
        // Example at scale 1 with dTop 45 and dHeight 330: the tops run 45, 375, 705 and on.
        if (!toTop(tops[i - 1] + dHeight * scale.y, tops[i])) return OverflowError;
    }

    int n = 0;
    for (QChar c : groups) {
        n += groupSize(c);
        // Every item after the group just counted moves down by dJianju. With two groups, items of
        // the second group are pushed once and items after it twice.
        for (int j = n + 1; j <= Computed; ++j) {
            if (!toTop(tops[j] + dJianju * scale.y, tops[j])) return OverflowError;
        }
    }

    // Only items 1..n receive the stacked place; items n+1..20 keep the parked place set above.
    for (int i = 1; i <= n; ++i) {
        items[i].left = dLeft * scale.x;
        if (i > Computed + 1) return SubscriptError;
        items[i].top = tops[i];
        items[i].width = dWith * scale.x;
        items[i].height = dHeight * scale.y;
    }
    return NoError;
}

int stackItems(ItemRects &items, const GroupLayout &column, Scale scale) {
    const QString groups =
        QString::fromLatin1(column.groups.data(), qsizetype(column.groups.size()));
    return stackItems(items, groups, column.dWith, column.dHeight, column.dLeft, column.dTop,
                      column.dJianju, scale);
}

void parkItems(ItemRects &items) {
    // Every item goes to the same ParkedSpot, so the next layout starts with nothing left over
    // from the last panel.
    for (int i = 1; i <= PanelItemCount; ++i) items[i] = ParkedSpot;
}

int applyMenu1JRow(ItemRects &items, const Menu1JRow &row, Scale scale) {
    int error = NoError;
    switch (row.kind) {
    case Menu1JRow::Kind::Stacked:
        error = stackItems(items, row.column, scale);
        // The extra items are placed even when the stacking gave up.
        for (const PlacedItem &p : row.placed) items[p.item] = scaled(p, scale);
        break;
    case Menu1JRow::Kind::Placed:
        for (const PlacedItem &p : row.placed) items[p.item] = scaled(p, scale);
        break;
    case Menu1JRow::Kind::Looped:
        for (const TopRun &run : row.runs) {
            // Example: a run with first 3, base 60 and step 255 puts item 5 at 60 + 2 × 255 = 570
            // design twips, before scaling.
            for (int i = run.first; i <= run.last; ++i) {
                items[i].left = row.loopLeft * scale.x;
                items[i].width = row.loopWidth * scale.x;
                items[i].height = row.loopHeight * scale.y;
                items[i].top = run.base * scale.y + (i - run.first) * (run.step * scale.y);
            }
        }
        break;
    case Menu1JRow::Kind::StartMenu:
        // The range itself lays out nothing; findMenu1JRow resolves its panels.
        break;
    }
    return error;
}

int layoutLevel1(ItemRects &items, QStringView hitCode, Scale scale) {
    // Parking comes first, so items a row does not mention stay out of sight. With no row at all,
    // every item stays parked and NoError is returned.
    parkItems(items);
    const Menu1JRow *row = findMenu1JRow(hitCode);
    return row ? applyMenu1JRow(items, *row, scale) : NoError;
}

int layoutLevel2(ItemRects &items, QStringView subMenuId, Scale scale) {
    parkItems(items);
    const Menu2JRow *row = findMenu2JRow(subMenuId);
    return row ? stackItems(items, row->column, scale) : NoError;
}

std::array<Rect, Level3RowCount + 1> level3Rows(Scale scale, int rowWidth) {
    std::array<Rect, Level3RowCount + 1> rows{};
    for (int k = 1; k <= Level3RowCount; ++k) {
        rows[k] = Rect{Level3Left * scale.x, (k - 1) * Level3RowHeight * scale.y,
                       rowWidth * scale.x, Level3RowHeight * scale.y};
    }
    return rows;
}

std::optional<PreHighlight> preHighlight(QStringView entry, QStringView hitCode) {
    const QString e = entry.toString();
    if (platform::mid1(e, 1, 1) != QLatin1String("D")) return std::nullopt;
    if (platform::mid1(e, 2, 2) != hitCode) return std::nullopt;
    // Columns 4-5 are read as a number and rounded half to even; a pair that reads 0 or more than
    // PanelItemCount gives no highlight.
    const int64_t item = platform::roundEven(platform::val(platform::mid1(e, 4, 2)));
    if (item < 1 || item > PanelItemCount) return std::nullopt;
    // The picture is the four characters from column 7 with "77" appended.
    return PreHighlight{int(item), platform::mid1(e, 7, 4) + QStringLiteral("77")};
}

void layoutFixedSpots(SpotRects &spots, Scale scale) {
    for (const PlacedItem &p : toolStripSpots()) spots[p.item] = scaled(p, scale);
    for (const PlacedItem &p : desktopSpots()) spots[p.item] = scaled(p, scale);
    for (const PlacedItem &p : startMenuSpots()) spots[p.item] = scaled(p, scale);
    for (const PlacedItem &p : computerSpots()) spots[p.item] = scaled(p, scale);
}

Point menuBarPlace(std::optional<Point> stepPlace, Scale scale) {
    // A place given by the step is in design twips and is scaled; without one, the bar stands at x
    // 0 and MenuBarDefaultTop.
    if (stepPlace) return Point{stepPlace->x * scale.x, stepPlace->y * scale.y};
    return Point{0, MenuBarDefaultTop * scale.y};
}

void layoutMenuBar(SpotRects &spots, QChar letter, Scale scale) {
    const MenuBarRow *row = findMenuBarRow(letter);
    // An unknown letter leaves spots 1-10 as they were.
    if (!row) return;
    for (int n = 1; n <= 10; ++n) {
        Rect &r = spots[n];
        if (row->commandBar) {
            // Command bars never set a Height: the spots keep the one
            // they had, whatever bar set it last.
            r.top = row->top * scale.y;
            r.left = row->lefts[n - 1] * scale.x;
            r.width = row->widths[n - 1] * scale.x;
        } else {
            // Example: baseLeft 100 and step 600 put spot 3 at 100 + 600 × 2 = 1300 design twips,
            // before scaling.
            r.left = (row->baseLeft + row->step * (n - 1)) * scale.x;
            r.top = row->top * scale.y;
            r.width = row->width * scale.x;
            r.height = row->height * scale.y;
        }
    }
    // fixedLefts are applied last and override the left set by either kind of bar.
    for (const auto &[spot, left] : row->fixedLefts) spots[spot].left = left * scale.x;
}

int taskPaneVariant(QChar paneFlags) {
    if (paneFlags < QLatin1Char('0') || paneFlags > QLatin1Char('9')) return 0;
    // Example: '7' gives 7 / 2 = 3. '8' and '9' give 4, which layoutTaskPane treats like 0 by
    // leaving the tops alone; any non-digit gives 0.
    return (paneFlags.unicode() - '0') / 2;
}

void layoutTaskPane(SpotRects &spots, int variant, Scale scale) {
    for (int n = TaskPaneSpots.first; n <= TaskPaneSpots.last; ++n) {
        spots[n].height = TaskPaneRowHeight * scale.y;
        spots[n].left = TaskPaneLeft * scale.x;
        spots[n].width = TaskPaneWidth * scale.x;
    }
    // The left, width and height are set for every variant; only variants 1-3 also set the tops.
    if (variant < 1 || variant > 3) return;
    const std::array<int, 17> &tops = taskPaneTops()[size_t(variant - 1)];
    for (int n = TaskPaneSpots.first; n <= TaskPaneSpots.last; ++n) {
        // The table row is indexed from the first task-pane spot, so TaskPaneSpots must span no
        // more than a row's 17 entries.
        spots[n].top = tops[size_t(n - TaskPaneSpots.first)] * scale.y;
    }
}

int ctrlPanelView(QChar viewVariant) {
    if (viewVariant < QLatin1Char('0') || viewVariant > QLatin1Char('9')) return 0;
    return viewVariant.unicode() - '0';
}

void layoutCtrlPanel(SpotRects &spots, int view, Scale scale) {
    for (int n = CtrlPanelSpots.first; n <= CtrlPanelSpots.last; ++n) {
        // Every Control Panel spot is parked first, so views other than 0 and 1 leave all of them
        // parked.
        spots[n] = scaled(CtrlPanelParked, scale);
    }
    if (view == 0) {
        for (const PlacedItem &p : ctrlPanelView0()) spots[p.item] = scaled(p, scale);
        // In view 0, spots 49 to the last share one spare place, and they keep the parked width.
        for (int n = 49; n <= CtrlPanelSpots.last; ++n) {
            spots[n].left = CtrlPanelView0SpareLeft * scale.x;
            spots[n].top = CtrlPanelView0SpareTop * scale.y;
            spots[n].height = CtrlPanelView0SpareHeight * scale.y;
        }
    } else if (view == 1) {
        for (const PlacedItem &p : ctrlPanelView1()) spots[p.item] = scaled(p, scale);
        const TopRun rows = CtrlPanelView1Rows;
        for (int n = rows.first; n <= rows.last; ++n) {
            spots[n].left = CtrlPanelView1RowLeft * scale.x;
            spots[n].top = (n - rows.first) * rows.step * scale.y + rows.base * scale.y;
            spots[n].width = CtrlPanelView1RowWidth * scale.x;
            spots[n].height = CtrlPanelView1RowHeight * scale.y;
        }
    }
}

Rect dockedPanelPlace(Scale scale) {
    return Rect{panel::kDockedPanelLeft * scale.x, panel::kDockedPanelTop * scale.y,
                panel::kPanelWidth * scale.x, panel::kPanelHeight * scale.y};
}

bool overlaps(const Rect &a, const Rect &b) {
    // Edges are exclusive: a Rect ending at x 100 and one starting at x 100 do not overlap.
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

namespace {

bool inside(Point p, const Rect &r) {
    // Half-open: a point on the right or bottom edge is outside.
    return p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height;
}

} // namespace

Point asideFromDock(Point at, Point point, double width, double height, const Rect &dock) {
    // Nothing moves when the pointer is over the dock itself, or when the panel already misses it.
    if (inside(point, dock) || !overlaps(Rect{at.x, at.y, width, height}, dock)) return at;
    if (point.x < dock.left) {
        // Left of the dock, the panel's right edge goes to the pointer. Otherwise its bottom goes
        // to the pointer, with the top held at 0 or more.
        at.x = point.x - width;
    } else {
        at.y = std::max(0.0, point.y - height);
    }
    return at;
}

Point level2AsideFromDock(Point at, double width, double height, const Rect &menu, const Rect &dock,
                          Scale scale) {
    // When the level-1 menu itself overlaps the dock, nothing is changed.
    if (overlaps(menu, dock) || !overlaps(Rect{at.x, at.y, width, height}, dock)) return at;
    const bool onTheRight = at.x > menu.left;
    if (onTheRight) at.x = menu.left - width + 15 * scale.x;
    // A panel that was already on the left, or is still over the dock after moving left, is raised
    // so that its bottom meets the dock's top.
    if (!onTheRight || overlaps(Rect{at.x, at.y, width, height}, dock)) at.y = dock.top - height;
    return at;
}

std::optional<Rect> panelPlaceOverScreen(const Rect &panel, const Rect &screen) {
    if (!overlaps(panel, screen)) return std::nullopt;
    const double left = std::max(panel.left, screen.left);
    const double top = std::max(panel.top, screen.top);
    const double right = std::min(panel.left + panel.width, screen.left + screen.width);
    const double bottom = std::min(panel.top + panel.height, screen.top + screen.height);
    // Example: a screen at left 500 with width 10000 and a panel at 9000 with width 3000 give a
    // visible part from 9000 to 10500, that is left 8500 and width 1500 in the screen's
    // coordinates.
    return Rect{left - screen.left, top - screen.top, right - left, bottom - top};
}

bool isDockedPlace(const Rect &place, Scale scale) {
    const Rect dock = dockedPanelPlace(scale);
    // Each side may differ from the dock by less than 7.5 design twips, scaled per axis.
    const double halfX = 7.5 * scale.x, halfY = 7.5 * scale.y;
    return std::abs(place.left - dock.left) < halfX && std::abs(place.top - dock.top) < halfY &&
           std::abs(place.width - dock.width) < halfX &&
           std::abs(place.height - dock.height) < halfY;
}

Rect menuRoom(Scale scale) {
    // The task bar begins where the start button does.
    return Rect{0, 0, panel::kScreenWidth * scale.x, StartButtonRect.top * scale.y};
}

namespace {

bool fitsClear(Point at, double width, double height, const Rect &room, const Rect &place) {
    // Touching the room's edges still fits, and touching the place counts as clear because
    // overlaps is strict.
    return at.x >= room.left && at.y >= room.top && at.x + width <= room.left + room.width &&
           at.y + height <= room.top + room.height &&
           !overlaps(Rect{at.x, at.y, width, height}, place);
}

// The first of the candidates that fits in the room clear of the place;
// else the nearest place to `at` that does; else `at`.
Point firstClear(Point at, std::initializer_list<Point> candidates, double width, double height,
                 const Rect &room, const Rect &place) {
    for (const Point &c : candidates)
        if (fitsClear(c, width, height, room, place)) return c;
    // Candidates are tried in the order given, so the first one that fits wins even when a later
    // one is nearer.
    return nearestClearPlace(at, width, height, room, place).value_or(at);
}

} // namespace

std::optional<Point> nearestClearPlace(Point at, double width, double height, const Rect &room,
                                       const Rect &place) {
    // The corners a menu may take in the room, and the band of corners that
    // would put it over the place (its edges excepted: touching is clear).
    const double minX = room.left, maxX = room.left + room.width - width;
    const double minY = room.top, maxY = room.top + room.height - height;
    // A menu wider or taller than the room has no corner at all.
    if (maxX < minX || maxY < minY) return std::nullopt;
    const double bandLeft = place.left - width, bandRight = place.left + place.width;
    const double bandTop = place.top - height, bandBottom = place.top + place.height;
    // Clear of the place is left, right, above or below it: the nearest
    // corner of each of these four boxes, and the nearest of those.
    struct Box {
        double x0, x1, y0, y1;
    };
    const Box boxes[] = {
        {minX, std::min(maxX, bandLeft), minY, maxY},
        {std::max(minX, bandRight), maxX, minY, maxY},
        {minX, maxX, minY, std::min(maxY, bandTop)},
        {minX, maxX, std::max(minY, bandBottom), maxY},
    };
    std::optional<Point> best;
    double bestDistance = 0;
    for (const Box &b : boxes) {
        if (b.x1 < b.x0 || b.y1 < b.y0) continue;
        // Clamping at into a box gives that box's nearest point. Example: at x 5000, width 2000
        // and place left 6000 give bandLeft 4000, so the left box offers x 4000, 1000 away.
        const Point p{std::clamp(at.x, b.x0, b.x1), std::clamp(at.y, b.y0, b.y1)};
        const double d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
        // The strict < keeps the earlier box on a tie: left, then right, then above, then below.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

Point asideFromPanel(Point at, Point point, double width, double height,
                     const std::optional<Rect> &place, Scale scale) {
    if (!place) return at;
    if (isDockedPlace(*place, scale))
        return asideFromDock(at, point, width, height, dockedPanelPlace(scale));
    // The panel is reflected about the point. For at x 3000 opening from point x 3000 with width
    // 2000, the mirrored x is 1000, so the panel ends at the point instead of starting there.
    const Point mirrored{2 * point.x - at.x - width, 2 * point.y - at.y - height};
    return firstClear(at, {at, {mirrored.x, at.y}, {at.x, mirrored.y}, mirrored}, width, height,
                      menuRoom(scale), *place);
}

Point level2AsideFromPanel(Point at, double width, double height, const Rect &menu,
                           const std::optional<Rect> &place, Scale scale) {
    if (!place) return at;
    if (isDockedPlace(*place, scale))
        return level2AsideFromDock(at, width, height, menu, dockedPanelPlace(scale), scale);
    const double otherSide =
        at.x > menu.left ? menu.left - width + 15 * scale.x : menu.left + menu.width - 15 * scale.x;
    // The last candidate keeps the other side and raises the panel so that it ends at the place's
    // top.
    return firstClear(at, {at, {otherSide, at.y}, {otherSide, place->top - height}}, width, height,
                      menuRoom(scale), *place);
}

const ContextPanelRule &contextPanelRule(ContextRegion region) {
    using Below = ContextPanelRule::Below;
    static const ContextPanelRule rules[] = {
        {ContextRegion::Desktop, DesktopContextCode, true, true, Below::RegionHeight, true, true},
        {ContextRegion::Computer, ComputerContextCode, true, true, Below::RegionFoot, true, true},
        // The tool strip's panel always opens downward, however tall.
        {ContextRegion::ToolStrip, ToolStripContextCode, true, true, Below::NotTested, false, true},
        // The start button's panel has one place of its own.
        {ContextRegion::StartButton, StartButtonContextCode, false, false, Below::NotTested, false,
         false},
    };
    for (const ContextPanelRule &rule : rules) {
        if (rule.region == region) return rule;
    }
    // A region missing from the table gets the desktop's rule.
    return rules[0];
}

Point placeContextPanel(ContextRegion region, const ContextPanelInput &in, Scale scale) {
    const ContextPanelRule &rule = contextPanelRule(region);
    Point p;
    switch (region) {
    case ContextRegion::Desktop:
        // The desktop lies at the window's origin: its coordinates are the window's.
        p = in.pointer;
        break;
    case ContextRegion::Computer:
        p = Point{in.regionOrigin.x + in.pointer.x, in.regionOrigin.y + in.pointer.y};
        break;
    case ContextRegion::ToolStrip:
        p = Point{in.pointer.x, in.regionOrigin.y + in.pointer.y};
        break;
    case ContextRegion::StartButton:
        // The start button's panel returns here, before the edge tests and before stepping aside
        // from the question panel.
        return Point{StartButtonPanelPlace.left * scale.x, StartButtonPanelPlace.top * scale.y};
    }
    const Point pointer = p;
    // The edge tests compare single-precision values, as the window's
    // coordinates are held.
    auto beyond = [&](double room, double at) {
        // Example: window 12000, panel 3000, p.x 9000. The non-strict 9000 <= 9000 flips the
        // panel; with flipOnlyBeyond, 9000 < 9000 leaves it in place.
        return in.flipOnlyBeyond ? float(room) < float(at) : float(room) <= float(at);
    };
    if (rule.flipAtRightEdge && beyond(in.windowWidth - in.panelWidth, p.x)) {
        p.x -= in.panelWidth;
    }
    double roomBelow = 0;
    switch (rule.below) {
    case ContextPanelRule::Below::NotTested:
        break;
    case ContextPanelRule::Below::RegionHeight:
        // RegionHeight compares with the region's height alone, as the desktop starts at 0;
        // RegionFoot adds the region's origin.
        roomBelow = in.regionHeight - in.panelHeight;
        if (beyond(roomBelow, p.y)) p.y -= in.panelHeight;
        break;
    case ContextPanelRule::Below::RegionFoot:
        roomBelow = in.regionOrigin.y + in.regionHeight - in.panelHeight;
        if (beyond(roomBelow, p.y)) p.y -= in.panelHeight;
        break;
    }
    // The top is pinned at 0 only in the non-strict mode, after an upward flip may have made it
    // negative.
    if (rule.pinTopAtZero && !in.flipOnlyBeyond && p.y < 0) p.y = 0;
    // As in placeReleasePanel, the unflipped pointer is the mirror point.
    return asideFromPanel(p, pointer, in.panelWidth, in.panelHeight, in.panelPlace, scale);
}

} // namespace shell
