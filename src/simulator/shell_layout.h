#pragma once
// The layout routines of the simulated shell, on plain arrays of
// rectangles: a window copies its labels' rectangles in, lets a routine
// move them as the tables say, and copies them back. Each routine changes
// only what its table sets, so a value a layout leaves alone (a Height the
// command bars never set, the Tops of a task-pane variant without rows)
// carries over from the previous step exactly as it would on the labels.
#include "simulator/shell_tables.h"

#include <QStringView>
#include <array>
#include <optional>

namespace shell {

// Hot spots 1..99 by index; [0] is not used.
using SpotRects = std::array<Rect, LastHotSpot + 1>;
// Panel items 1..44 by index; [0] is not used.
using ItemRects = std::array<Rect, PanelItemCount + 1>;

// A table item's rectangle at `s`, each side scaled on its own.
Rect scaled(const PlacedItem &p, Scale s);

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

// Error numbers a layout routine can end with; its caller skips the call.
inline constexpr int NoError = 0;
inline constexpr int OverflowError = 6;
inline constexpr int SubscriptError = 9;

// Stacks items 1..n of a panel from a group string (the level-1 and
// level-2 stacking are the same routine). The tops are summed in whole
// twips, halves to the even neighbour, so rounding accumulates at scales
// other than 1. There are tops for 20 items: a 21st item lands at Top 0
// and a 22nd ends the routine with SubscriptError after its Left is set;
// items already placed stay. A top beyond a 16-bit integer ends it with
// OverflowError. Returns NoError otherwise.
int stackItems(ItemRects &items, QStringView groups, int32_t dWith, int16_t dHeight, int16_t dLeft,
               int16_t dTop, int16_t dJianju, Scale scale);
int stackItems(ItemRects &items, const GroupLayout &column, Scale scale);

// Puts every item 1..44 into the parked state (unscaled).
void parkItems(ItemRects &items);

// Lays out a level-1 panel for `hitCode`: parks all 44 items, then applies
// the row of the level-1 table. A stacking error is returned, but the
// items the row places afterwards are placed all the same.
int layoutLevel1(ItemRects &items, QStringView hitCode, Scale scale);
// Applies one row to already parked items (the demonstration offsets the
// result by its panel position afterwards).
int applyMenu1JRow(ItemRects &items, const Menu1JRow &row, Scale scale);

// Lays out a level-2 panel: parks all 44 items, then stacks the row of
// `subMenuId`; an id without a row leaves them parked.
int layoutLevel2(ItemRects &items, QStringView subMenuId, Scale scale);

// The nine rows of the level-3 list, inside the list picture (the
// demonstration's rows are narrower).
std::array<Rect, Level3RowCount + 1> level3Rows(Scale scale, int rowWidth = Level3Width);

// The level-1 item a "D" entry asks to show highlighted in advance, with
// the picture it shows there. Only an entry of kind "D" for the open
// panel counts, and only when its item number names an item (1..44): an
// entry naming no item shows nothing rather than a stray picture.
struct PreHighlight {
    int item;
    QString picture; // without folder and ".mxy"
};
std::optional<PreHighlight> preHighlight(QStringView entry, QStringView hitCode);

// ---- Hot-spot regions ----------------------------------------------------

// The fixed spots laid out once when the screen is set up: 11..23, 61..91
// and 93..99, in the order the window has always set them.
void layoutFixedSpots(SpotRects &spots, Scale scale);

// Where the bar goes: (0, 840) unless the step gives a place.
Point menuBarPlace(std::optional<Point> stepPlace, Scale scale);
// Spots 1..10 for bar `letter`; a letter without a row changes nothing.
void layoutMenuBar(SpotRects &spots, QChar letter, Scale scale);

// The task-pane variant of the pane flags (column 7 read as a digit, / 2).
int taskPaneVariant(QChar paneFlags);
// Spots 24..40 for `variant`; variants without rows keep their Tops.
void layoutTaskPane(SpotRects &spots, int variant, Scale scale);

// The Control Panel view number: a digit's value, anything else 0.
int ctrlPanelView(QChar viewVariant);
// Spots 41..60 for `view`: all parked first, then the view's spots.
void layoutCtrlPanel(SpotRects &spots, int view, Scale scale);

// ---- The question panel's place -----------------------------------------

// Where the question panel stands docked, in window twips: its restored
// size at the screen's lower-right corner, from the scale as the panel
// docks itself. A menu opened under it could not be chosen from, so the
// menus that open at a point step aside from it as from an edge.
Rect dockedPanelPlace(Scale scale);

// Whether two rectangles share some area (rectangles that only touch do not).
bool overlaps(const Rect &a, const Rect &b);

// A menu opened at a point (the pointer, an icon's centre, the place the
// demonstration clicks), put at `at` by the window's edges, that would
// reach into the docked place opens to the left of the point when the point
// lies left of the place, and above it otherwise, a Top above the window
// becoming 0. A point inside the place (where the screen takes no click
// while the panel stands docked) leaves the menu where the edges put it.
Point asideFromDock(Point at, Point point, double width, double height, const Rect &dock);

// A level-2 panel at `at` that would reach into the docked place, beside a
// level-1 panel `menu` clear of it, opens on the other side of its menu:
// to its left, overlapping it by 15 design twips as at the window's right
// edge. One that lies there already, or reaches into the place there too,
// is raised to end at the place's top, as the window's foot raises it. The
// level-2 panel of a menu that reaches into the place stays where the
// window's edges put it.
Point level2AsideFromDock(Point at, double width, double height, const Rect &menu, const Rect &dock,
                          Scale scale);

// The panel stands wherever the candidate has dragged it, restored or
// minimised to its bar. What a menu steps aside from is the part of the
// panel's window (`panel`) that lies over the screen's window (`screen`,
// both in screen twips), in the screen window's twips; none where they
// share no area. A hidden panel, or one the window manager has minimised
// (off the screen), has no place: the window that knows it says so.
std::optional<Rect> panelPlaceOverScreen(const Rect &panel, const Rect &screen);

// Whether a place is the docked place: each edge within half a pixel of
// it, as windows stand on whole pixels.
bool isDockedPlace(const Rect &place, Scale scale);

// Where a menu may lie: on the simulated screen and above its task bar.
Rect menuRoom(Scale scale);

// The place in `room` for a menu of width x height, clear of `place`,
// nearest to `at` (the straight distance between their top-left corners);
// none where the room holds no such place.
std::optional<Point> nearestClearPlace(Point at, double width, double height, const Rect &room,
                                       const Rect &place);

// A menu opened at `point`, put at `at` by the window's edges, steps aside
// from the panel's place. At the docked place the docked rules hold
// (asideFromDock), so the menus open where they always did. At any other,
// the menu takes the first of `at`, `at` mirrored left-right across the
// point, mirrored up-down, mirrored both ways, that lies in the menu room
// clear of the place; else the nearest place to `at` that does; where the
// room holds none, `at`. No place: `at`.
Point asideFromPanel(Point at, Point point, double width, double height,
                     const std::optional<Rect> &place, Scale scale);

// A level-2 panel at `at`, beside its level-1 panel `menu`, steps aside
// from the panel's place: at the docked place by level2AsideFromDock; at
// any other it takes the first of `at`, the other side of its menu
// (overlapping it by 15 design twips), that side raised to end at the
// place's top, that lies in the menu room clear of the place; else the
// nearest place to `at` that does; where none exists, `at`. No place: `at`.
Point level2AsideFromPanel(Point at, double width, double height, const Rect &menu,
                           const std::optional<Rect> &place, Scale scale);

// ---- Context panels ------------------------------------------------------

// How each region's context panel is opened: its code, where the panel's
// corner starts, and which edges flip or pin it.
enum class ContextRegion { Desktop, Computer, ToolStrip, StartButton };
struct ContextPanelRule {
    ContextRegion region;
    const char *code;
    bool rightButtonOnly; // else every button but the left
    bool flipAtRightEdge; // room to the right tested against the window
    // Room below: against the region picture's height, or its foot (its Top
    // plus its height; the Computer window ends on the task bar, which a
    // menu covering it would hide).
    enum class Below { NotTested, RegionHeight, RegionFoot } below;
    bool pinTopAtZero;    // a Top above the screen becomes 0
    bool parkFramesFirst; // ShapeCSH before anything else
};
const ContextPanelRule &contextPanelRule(ContextRegion region);

// What the handler knows when it places the panel.
struct ContextPanelInput {
    Point pointer;       // X, Y of the event, in the region's coordinates
    Point regionOrigin;  // Left, Top of the region picture in the window
    double regionHeight; // height of the region picture
    double windowWidth;
    double panelWidth; // the panel takes the size of its picture
    double panelHeight;
    // The demonstration's scripted click opens the panel at a spot's
    // centre: it flips only when the corner lies beyond the room left (not
    // at its edge) and never pins the Top.
    bool flipOnlyBeyond = false;
    // The question panel's place, which a panel opened at the pointer
    // steps aside from (asideFromPanel); none: the window's edges alone.
    std::optional<Rect> panelPlace = std::nullopt;
};
// The panel's Left and Top in window twips. The start button's panel has
// a place of its own; the others open at the pointer.
Point placeContextPanel(ContextRegion region, const ContextPanelInput &in, Scale scale);

} // namespace shell
