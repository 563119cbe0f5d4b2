// The question panel docks at the screen's lower-right corner. A menu that
// opens at a point steps aside from that place as from an edge, and a
// submenu that would reach into it opens on the other side of its menu.
// Dragged elsewhere, or minimised to its bar, the panel takes along the
// place the menus step aside from. The rules without a window, then every
// handler of the screen that opens a menu at a point, with the panel
// wherever the candidate leaves it.
#include "panel_stands.h"
#include "screen_fixture.h"
#include "shell_test_print.h"
#include "simulator/shell_judging.h"
#include "simulator/shell_layout.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>

namespace {

using namespace shell;

constexpr Scale One{1, 1};
// The place at scale 1 (twips): the panel of 4980 x 3630 in the corner of
// the 15360 x 9000 screen.
constexpr Rect kDock{10380, 5370, 4980, 3630};

} // namespace

TEST(DockedPlace, ThePanelsRestoredSizeAtTheScreensLowerRightCorner) {
    EXPECT_EQ(dockedPanelPlace(One), kDock);
    EXPECT_EQ(dockedPanelPlace(Scale{1.5, 1.25}), (Rect{15570, 6712.5, 7470, 4537.5}));
}

TEST(DockedPlace, AMenuOpenedAtAPointStepsAsideAsFromAnEdge) {
    struct Case {
        const char *name;
        Point at;    // where the window's edges put the menu
        Point point; // where it was opened
        Point expected;
    };
    // A menu of 3000 x 3600 twips.
    const Case cases[] = {
        {"clear of the place", {1000, 1000}, {1000, 1000}, {1000, 1000}},
        {"left of the place: to the left of the point", {9000, 3000}, {9000, 3000}, {6000, 3000}},
        {"beside the place, turned up by the foot: to the left too",
         {9000, 3400},
         {9000, 7000},
         {6000, 3400}},
        {"above the place: above the point", {12000, 5000}, {12000, 5000}, {12000, 1400}},
        {"at the place's left edge counts as above it",
         {10380, 5000},
         {10380, 5000},
         {10380, 1400}},
        {"turned left by the window's edge, above the place: above the point",
         {12000, 3000},
         {15000, 4000},
         {12000, 400}},
        {"above, taller than the room: from the window's top",
         {12000, 3000},
         {12000, 3000},
         {12000, 0}},
        {"ending on the place's top edge: clear", {12000, 1770}, {12000, 1770}, {12000, 1770}},
        {"ending on the place's left edge: clear", {7380, 6000}, {7380, 6000}, {7380, 6000}},
        {"the point inside the place, where the panel no longer stands: the edges alone",
         {11000, 5500},
         {11000, 5500},
         {11000, 5500}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(asideFromDock(c.at, c.point, 3000, 3600, kDock), c.expected) << c.name;
}

TEST(DockedPlace, ASubmenuOpensOnTheOtherSideOfItsMenu) {
    struct Case {
        const char *name;
        Point at;
        Rect menu;
        Scale scale;
        Point expected;
    };
    const Rect menu{6000, 1500, 3000, 3600};
    // A menu right of the place's left edge, above it.
    const Rect highMenu{11000, 500, 3000, 4000};
    // A submenu of 3000 x 2700 twips.
    const Case cases[] = {
        {"beside its menu, clear of the place", {8925, 1500}, menu, One, {8925, 1500}},
        {"reaching into the place: left of its menu, overlapping it by 15",
         {8925, 3000},
         menu,
         One,
         {3015, 3000}},
        {"the overlap scales", {8940, 3000}, menu, {0.8, 0.8}, {3012, 3000}},
        {"on the left already: raised to end at the place's top",
         {8015, 3500},
         highMenu,
         One,
         {8015, 2670}},
        {"the other side reaches in too: there, raised",
         {13925, 3500},
         highMenu,
         One,
         {8015, 2670}},
        {"its menu reaches into the place itself: the edges alone",
         {11925, 6000},
         Rect{9000, 5000, 3000, 3600},
         One,
         {11925, 6000}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(level2AsideFromDock(c.at, 3000, 2700, c.menu, kDock, c.scale), c.expected)
            << c.name;
}

TEST(DockedPlace, TheMenusOfTheRegionsAndTheItemsStepAside) {
    // The desktop's menu, right-clicked left of the place.
    ContextPanelInput desk{{9000, 3000}, {0, 0}, 8400, 15360, 3000, 3600};
    EXPECT_EQ(placeContextPanel(ContextRegion::Desktop, desk, One), (Point{9000, 3000}));
    desk.panelPlace = kDock;
    EXPECT_EQ(placeContextPanel(ContextRegion::Desktop, desk, One), (Point{6000, 3000}));
    // The Computer window's, above the place: above the pointer.
    ContextPanelInput pc{{9600, 2600}, {2400, 1350}, 7050, 15360, 3000, 3600};
    pc.panelPlace = kDock;
    EXPECT_EQ(placeContextPanel(ContextRegion::Computer, pc, One), (Point{12000, 350}));
    // The start button's has a place of its own, and keeps it.
    ContextPanelInput start{{800, 700}, {0, 8400}, 795, 15360, 3000, 3600};
    start.panelPlace = Rect{0, 0, 15360, 9000};
    EXPECT_EQ(placeContextPanel(ContextRegion::StartButton, start, One), (Point{360, 7920}));

    ReleasePanelInput in;
    in.windowWidth = 15360;
    in.windowHeight = 9000;
    in.panelWidth = 3000;
    in.panelHeight = 3600;
    in.panelPlace = kDock;
    // A drive's menu at the pointer: left of it.
    in.region = Rect{2400, 1350, 12960, 7050};
    in.spot = Rect{4020, 495, 3750, 855};
    in.pointer = Point{2000, 300};
    EXPECT_EQ(placeReleasePanel(PanelPlace::AtPointer, in, One), (Point{5420, 2145}));
    // An icon's menu at its centre: left of it.
    in.spot = Rect{8000, 4000, 1170, 1080};
    EXPECT_EQ(placeReleasePanel(PanelPlace::IconCentre, in, One), (Point{5585, 4540}));
    // A drop-down under its bar stands where the bar hangs it.
    in.spot = Rect{9000, 60, 495, 375};
    in.region = Rect{300, 4000, 15360, 600};
    EXPECT_EQ(placeReleasePanel(PanelPlace::UnderBar, in, One), (Point{9300, 4600}));
}

TEST(ContextPanels, TheComputerWindowsMenuTurnsUpAtTheWindowsFoot) {
    // The window ends on the task bar, 600 twips above the screen's foot;
    // a menu that fits above the screen's foot but not above the window's
    // opens upward.
    const ContextPanelInput in{{1000, 3900}, {2400, 1350}, 7050, 15360, 3000, 3450};
    EXPECT_EQ(placeContextPanel(ContextRegion::Computer, in, One), (Point{3400, 1800}));
    ContextPanelInput higher = in;
    higher.pointer.y = 3585;
    EXPECT_EQ(placeContextPanel(ContextRegion::Computer, higher, One), (Point{3400, 4935}));
}

// ---- The panel where it stands -------------------------------------------

namespace {

// The panel dragged to the middle of the screen: x 2955..7935, y 840..4470.
constexpr Rect kMiddle{2955, 840, 4980, 3630};
// A place that covers the whole screen above the task bar.
constexpr Rect kEverywhere{0, 0, 15360, 8400};

} // namespace

TEST(PanelPlace, ThePartOfThePanelsWindowOverTheScreen) {
    struct Case {
        const char *name;
        Rect panel; // screen twips
        std::optional<Rect> expected;
    };
    // The screen's window at 171, 84 pixels of a 1366 x 768 display.
    const Rect screen{2565, 1260, 15360, 9000};
    const Case cases[] = {
        {"docked", {12945, 6630, 4980, 3630}, kDock},
        {"in the middle", {5520, 2100, 4980, 3630}, kMiddle},
        {"half beyond the screen's right edge",
         {16000, 3000, 4980, 3630},
         Rect{13435, 1740, 1925, 3630}},
        {"above the screen's top", {3000, 0, 4980, 3630}, Rect{435, 0, 4980, 2370}},
        {"the bar at the screen's lower-left corner",
         {2565, 9390, 810, 870},
         Rect{0, 8130, 810, 870}},
        {"beside the screen, touching it", {17925, 3000, 4980, 3630}, std::nullopt},
        {"far off it", {20000, 3000, 4980, 3630}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(panelPlaceOverScreen(c.panel, screen), c.expected) << c.name;
}

TEST(PanelPlace, TheDockedPlaceToWithinHalfAPixel) {
    struct Case {
        const char *name;
        Rect place;
        Scale scale;
        bool docked;
    };
    const Case cases[] = {
        {"where it docks", kDock, One, true},
        {"7 twips off", Rect{10387, 5363, 4980, 3630}, One, true},
        {"8 twips off", Rect{10372, 5370, 4980, 3630}, One, false},
        {"a pixel lower", Rect{10380, 5385, 4980, 3630}, One, false},
        {"cut by the screen's edge", Rect{10380, 5370, 4980, 3000}, One, false},
        {"the bar in the corner", Rect{14550, 8130, 810, 870}, One, false},
        {"in the middle", kMiddle, One, false},
        {"at another scale", Rect{15570, 6712.5, 7470, 4537.5}, Scale{1.5, 1.25}, true},
        {"at scale 1 on a larger screen", Rect{15570, 6712.5, 7470, 4537.5}, One, false},
    };
    for (const Case &c : cases) EXPECT_EQ(isDockedPlace(c.place, c.scale), c.docked) << c.name;
}

TEST(PanelPlace, TheNearestPlaceClearOfThePanel) {
    struct Case {
        const char *name;
        Point at;
        Rect place;
        double width;
        std::optional<Point> expected;
    };
    // Menus 3600 high in the room above the task bar.
    const Case cases[] = {
        {"clear where it is", {10000, 1000}, kMiddle, 3000, Point{10000, 1000}},
        {"below the place is nearest", {2000, 2000}, kMiddle, 3000, Point{2000, 4470}},
        {"right of it is nearest", {7000, 1000}, kMiddle, 3000, Point{7935, 1000}},
        {"off the room: the nearest inside", {5000, 6000}, kMiddle, 3000, Point{5000, 4800}},
        {"the place fills the room", {1000, 1000}, kEverywhere, 3000, std::nullopt},
        {"wider than the room", {0, 0}, kMiddle, 16000, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nearestClearPlace(c.at, c.width, 3600, menuRoom(One), c.place), c.expected)
            << c.name;
}

TEST(PanelPlace, AMenuTakesTheFirstPlaceClearOfThePanel) {
    struct Case {
        const char *name;
        Point at;    // where the window's edges put the menu
        Point point; // where it was opened
        std::optional<Rect> place;
        Point expected;
    };
    // A menu of 3000 x 3600 twips.
    const Case cases[] = {
        {"no place: the edges alone, over the task bar too",
         {14000, 7000},
         {14000, 7000},
         std::nullopt,
         {14000, 7000}},
        {"docked: above the point, as the docked rules put it",
         {11000, 3000},
         {11000, 3000},
         kDock,
         {11000, 0}},
        {"half a pixel from docked: the same",
         {11000, 3000},
         {11000, 3000},
         Rect{10387, 5370, 4980, 3630},
         {11000, 0}},
        {"a pixel from docked: the nearest place, not above the point",
         {11000, 3000},
         {11000, 3000},
         Rect{10395, 5370, 4980, 3630},
         {11000, 1770}},
        {"clear of the place", {9000, 1000}, {9000, 1000}, kMiddle, {9000, 1000}},
        {"mirrored left-right", {6000, 2000}, {9000, 2000}, kMiddle, {9000, 2000}},
        {"left-right before up-down, both clear",
         {5200, 1100},
         {8200, 4700},
         kMiddle,
         {8200, 1100}},
        {"mirrored up-down where left-right meets the place",
         {5000, 1000},
         {5000, 4600},
         kMiddle,
         {5000, 4600}},
        {"mirrored both ways: the edges' place and left-right over the task bar, up-down "
         "under the panel",
         {5000, 6000},
         {5000, 6000},
         Rect{5500, 2000, 3000, 2000},
         {2000, 2400}},
        {"none of the four: the nearest place", {7000, 1000}, {7000, 1000}, kMiddle, {7935, 1000}},
        {"over the task bar, the mirrors under the panel: the nearest place",
         {5000, 6000},
         {5000, 6000},
         kMiddle,
         {5000, 4800}},
        {"no place on the screen: the edges'",
         {1000, 1000},
         {1000, 1000},
         kEverywhere,
         {1000, 1000}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(asideFromPanel(c.at, c.point, 3000, 3600, c.place, One), c.expected) << c.name;
}

TEST(PanelPlace, ASubmenuTakesTheFirstPlaceClearOfThePanel) {
    struct Case {
        const char *name;
        Point at;
        Rect menu;
        std::optional<Rect> place;
        Point expected;
    };
    // A submenu of 3000 x 2700 twips.
    const Case cases[] = {
        {"no place: the edges alone",
         {11925, 6000},
         {9000, 5000, 3000, 3600},
         std::nullopt,
         {11925, 6000}},
        {"docked, its menu in the place: the edges alone, as the docked rules have it",
         {11925, 6000},
         {9000, 5000, 3000, 3600},
         kDock,
         {11925, 6000}},
        {"clear beside its menu", {10925, 1000}, {8000, 1000, 3000, 3600}, kMiddle, {10925, 1000}},
        {"on the left into the place: its menu's right side",
         {5015, 1000},
         {8000, 1000, 3000, 3600},
         kMiddle,
         {10985, 1000}},
        {"on the right into the place: its menu's left side",
         {8925, 3000},
         {6000, 3000, 3000, 3600},
         Rect{11500, 3000, 3000, 3000},
         {3015, 3000}},
        {"the other side into the place too: raised to end at its top",
         {8925, 3500},
         {6000, 1000, 3000, 2900},
         Rect{4000, 4000, 10000, 3000},
         {3015, 1300}},
        {"the three under the panel or off the screen: the nearest place",
         {6425, 4000},
         {3500, 5000, 3000, 3600},
         kMiddle,
         {6425, 4470}},
        {"its menu in the place: the submenu steps aside all the same",
         {11925, 6000},
         {9000, 5000, 3000, 3600},
         Rect{9000, 4500, 6000, 2000},
         {6015, 1800}},
        {"no place on the screen: the edges'",
         {8925, 3000},
         {6000, 3000, 3000, 3600},
         kEverywhere,
         {8925, 3000}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(level2AsideFromPanel(c.at, 3000, 2700, c.menu, c.place, One), c.expected)
            << c.name;
}

namespace {

class DockedPlaceScreen : public ShellJudgingFixture {
protected:
    static QRectF rectF(const forms::Control *c) {
        return QRectF(c->left(), c->top(), c->width(), c->height());
    }
    static QRectF dock() {
        const Rect d = dockedPanelPlace(One);
        return QRectF(d.left, d.top, d.width, d.height);
    }
    // The point of a control's twips in the window.
    static QPointF inWindow(const forms::Control *c, QPointF at) {
        QPointF p = at + QPointF(c->left(), c->top());
        for (const forms::Control *up = c->container(); up && up != c->form(); up = up->container())
            p += QPointF(up->left(), up->top());
        return p;
    }
};

StepBuilder desktopStep() {
    return StepBuilder().action("7000").background(sample::DesktopScreenPicture).menuBar(u'M');
}
StepBuilder computerStep() {
    return StepBuilder()
        .action("7000")
        .background(sample::ComputerScreenPicture)
        .windowKind(u'P')
        .menuBar(u'D')
        .paneFlags(2);
}

} // namespace

TEST_F(DockedPlaceScreen, EveryMenuOpenedAtThePointerStepsAsideFromThePanelsPlace) {
    enum class Side { LeftOfThePointer, AboveThePointer, WhereTheEdgesPutIt };
    struct Case {
        const char *name;
        QString step;
        std::function<forms::Control *(FrmMain *)> control;
        QPointF at; // in the control's twips
        Side side;
    };
    const auto table = [](FrmMain *f) -> forms::Control * { return f->PicTable; };
    const Case cases[] = {
        {"the desktop, left of the place",
         desktopStep(),
         table,
         {9000, 3000},
         Side::LeftOfThePointer},
        {"the desktop, above the place",
         desktopStep(),
         table,
         {12000, 4500},
         Side::AboveThePointer},
        {"a short menu in the place the panel has left",
         StepBuilder().action("7777").contextPanel("T5").target(10995, 5505, 1500, 600),
         [](FrmMain *f) { return f->Label1; },
         {300, 300},
         Side::WhereTheEdgesPutIt},
        {"the Computer window's blank",
         computerStep(),
         [](FrmMain *f) { return f->PicMyPc; },
         {6000, 2505},
         Side::LeftOfThePointer},
        {"a drive",
         computerStep(),
         [](FrmMain *f) { return f->LblZHU(96); },
         {3000, 705},
         Side::LeftOfThePointer},
        {"a context-menu step's target",
         StepBuilder().action("7777").contextPanel("T5").target(8000, 3000, 3000, 1500),
         [](FrmMain *f) { return f->Label1; },
         {1500, 750},
         Side::LeftOfThePointer},
        {"an extra picture",
         StepBuilder()
             .action("7000")
             .windowKind(u'T')
             .viewVariant(u'6')
             .extraPicture("k2v001")
             .target(10995, 3000, 870, 375),
         [](FrmMain *f) { return f->ImgElse; },
         {300, 195},
         Side::AboveThePointer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useFirstStep(c.step);
        start();
        FrmMain *f = frm();
        forms::Control *control = c.control(f);
        ASSERT_TRUE(control->isShown());
        const QPointF pointer = inWindow(control, c.at);
        click(control, c.at.x(), c.at.y(), forms::vbRightButton);
        ASSERT_TRUE(f->Pic1J->isShown());
        const QRectF menu = rectF(f->Pic1J);
        switch (c.side) {
        case Side::LeftOfThePointer:
            EXPECT_EQ(menu.right(), pointer.x());
            EXPECT_EQ(menu.top(), pointer.y());
            break;
        case Side::AboveThePointer:
            EXPECT_EQ(menu.left(), pointer.x());
            EXPECT_EQ(menu.top(), std::max(0.0, pointer.y() - menu.height()));
            break;
        case Side::WhereTheEdgesPutIt:
            EXPECT_EQ(menu.left(), pointer.x());
            EXPECT_EQ(menu.top(), pointer.y());
            EXPECT_TRUE(menu.intersects(dock()));
            break;
        }
        if (c.side != Side::WhereTheEdgesPutIt) {
            EXPECT_FALSE(menu.intersects(dock()));
        }
        forms::testing::unloadAll();
    }
}

TEST_F(DockedPlaceScreen, ASubmenuThatWouldReachIntoThePlaceOpensLeftOfItsMenu) {
    useFirstStep(desktopStep());
    start();
    FrmMain *f = frm();
    click(f->PicTable, 6000, 3000, forms::vbRightButton);
    ASSERT_TRUE(f->Pic1J->isShown());
    ASSERT_FALSE(rectF(f->Pic1J).intersects(dock()));
    clickAt(f->Lbl1J(1));
    ASSERT_TRUE(f->Pic2J->isShown());
    // Beside the menu's right edge "查看"'s submenu would reach into it.
    ASSERT_TRUE(QRectF(f->Pic1J->left() + f->Pic1J->width() - 75, f->Pic2J->top(),
                       f->Pic2J->width(), f->Pic2J->height())
                    .intersects(dock()));
    EXPECT_EQ(f->Pic2J->left(), f->Pic1J->left() - f->Pic2J->width() + 15);
    EXPECT_EQ(f->Pic2J->top(), f->Pic1J->top() + f->Lbl1J(1)->top() - 45);
    EXPECT_FALSE(rectF(f->Pic2J).intersects(dock()));
}

// The candidate drags the panel by its strip into the middle of the screen
// (its window at x 368-700, y 140-385 of a 1366 x 768 display) and
// right-clicks the desktop beside it. Down and to the right is free at
// (750, 200), up and to the right at (700, 500): the menu opens there,
// clear of the panel, though it reaches into the corner the panel has left.
TEST_F(DockedPlaceScreen, APanelDraggedByItsStripTakesItsPlaceAlong) {
    useFirstStep(desktopStep());
    start();
    FrmMain *f = frm();
    FrmTm *tm = forms::form<FrmTm>();
    QWidget *w = tm->widget();
    const QPoint grip = tm->lblMove->originInFormPx() + QPoint(40, 10);
    const QPoint by = QPoint(368, 140) - w->pos();
    QObject guard;
    // Queued: with the drag under way they reach its loop.
    QTimer::singleShot(0, &guard, [&] {
        QTest::mouseMove(w, grip + by);
        QTest::mouseRelease(w, Qt::LeftButton, {}, grip);
    });
    QTest::mousePress(w, Qt::LeftButton, {}, grip);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->pos(), QPoint(368, 140));
    const QPoint screen = f->widget()->pos();
    const QRectF panel(QRectF(w->geometry().translated(-screen)).topLeft() * 15,
                       QSizeF(w->size()) * 15);
    struct Case {
        QPoint at; // on the display
        bool upward;
    };
    for (const Case &c : {Case{{750, 200}, false}, Case{{700, 500}, true}}) {
        SCOPED_TRACE(c.at.x());
        const QPointF pointer = QPointF(c.at - screen) * 15;
        click(f->PicTable, pointer.x(), pointer.y(), forms::vbRightButton);
        ASSERT_TRUE(f->Pic1J->isShown());
        const QRectF menu = rectF(f->Pic1J);
        EXPECT_EQ(menu.left(), pointer.x());
        EXPECT_EQ(c.upward ? menu.bottom() : menu.top(), pointer.y());
        EXPECT_TRUE(menu.intersects(dock()));
        EXPECT_FALSE(menu.intersects(panel));
    }
}

// Hidden, or minimised by the window manager, the panel stands nowhere on
// the screen: a menu opens where the window's edges put it, in the corner
// too. Restored, it steps aside from the docked place again.
TEST_F(DockedPlaceScreen, APanelHiddenOrMinimisedByTheWindowManagerHasNoPlace) {
    useFirstStep(desktopStep());
    start();
    FrmMain *f = frm();
    FrmTm *tm = forms::form<FrmTm>();
    const struct {
        const char *name;
        std::function<void()> act;
        bool aside;
    } cases[] = {
        {"docked", [] {}, true},
        {"hidden", [tm] { tm->hide(); }, false},
        {"shown again", [tm] { tm->show(); }, true},
        {"minimised by the window manager", [tm] { tm->widget()->showMinimized(); }, false},
        {"restored by the window manager", [tm] { tm->widget()->showNormal(); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        QCoreApplication::processEvents();
        f->setData();
        // Down and to the right of this point the menu reaches into the
        // docked place.
        click(f->PicTable, 9000, 3000, forms::vbRightButton);
        ASSERT_TRUE(f->Pic1J->isShown());
        const QRectF menu = rectF(f->Pic1J);
        EXPECT_EQ(menu.topLeft(), QPointF(c.aside ? 9000 - menu.width() : 9000, 3000));
        EXPECT_EQ(menu.intersects(dock()), !c.aside);
    }
}

// Every kind of menu that opens at a point, on a grid over where it opens
// (every twentieth pixel), with the panel wherever the candidate leaves it
// (panel_stands.h): an icon's menu at its centre, a target's context menu
// and its submenu, an extra picture's menu and its submenu, the Computer
// window's menu and its submenu, a drive's menu at the pointer.
TEST_F(DockedPlaceScreen, EveryKindOfMenuAtAPointStepsAsideWhereverThePanelStands) {
    using beside::Opening;
    // Right-clicks over a control every twentieth pixel, but where one of
    // its hot spots lies (it opens a menu of its own).
    const auto grid = [this](forms::Control *area, const QString &code, int submenuItem) {
        FrmMain *f = frm();
        std::vector<Opening> openings;
        const QRect place = onscreen::placeOf(area);
        for (int y = 0; y < place.height(); y += 20)
            for (int x = 0; x < place.width(); x += 20) {
                const QPoint at = place.topLeft() + QPoint(x, y);
                bool onSpot = false;
                for (int n = shell::ComputerSpots.first + 1; n <= shell::ComputerSpots.last; ++n)
                    onSpot |= area == f->PicMyPc && onscreen::placeOf(f->LblZHU(n)).contains(at);
                if (onSpot) continue;
                openings.push_back(Opening{[area, x, y](FrmMain *) {
                                               click(area, x * 15 + 7, y * 15 + 7,
                                                     forms::vbRightButton);
                                           },
                                           QPointF(at) * 15, code, submenuItem});
            }
        return openings;
    };
    const auto icons = [&]() {
        FrmMain *f = frm();
        std::vector<Opening> openings;
        for (int n = shell::DesktopSpots.first; n <= shell::DesktopSpots.last; ++n) {
            forms::Label *spot = f->LblZHU(n);
            const QString code = QString::number(n);
            const QPointF centre = inWindow(spot, QPointF(midX(spot), midY(spot)));
            if (!spot->isShown() || !onscreen::kScreen.contains(beside::pixelOf(centre)) ||
                !QFile::exists(dir().examFile(code + QStringLiteral("0077"))))
                continue;
            openings.push_back(Opening{[spot](FrmMain *) { clickAt(spot, forms::vbRightButton); },
                                       centre, code, 0});
        }
        return openings;
    };
    struct Kind {
        const char *name;
        QString step;
        std::function<std::vector<Opening>()> openings;
        int least; // points at which it opens, at the least
        // Docked, menus left over the task bar: the docked rules look at
        // the docked place alone, and keep every menu where it opened.
        int overTaskbarDocked = 0;
    };
    const Kind kinds[] = {
        // The lowest icon's menu reaches over the task bar; docked it stays
        // there, as it always has.
        {"an icon's menu", desktopStep(), icons, 3, 1},
        {"a target's context menu",
         StepBuilder().action("7777").contextPanel("T2").target(0, 0, 15360, 8400),
         [&] { return grid(frm()->Label1, QStringLiteral("T2"), 1); }, 1000},
        {"an extra picture's menu",
         StepBuilder()
             .action("7000")
             .windowKind(u'T')
             .viewVariant(u'6')
             .extraPicture("k2v001")
             .target(10995, 3000, 870, 375),
         [&] { return grid(frm()->ImgElse, QStringLiteral("T6"), 1); }, 4},
        {"the Computer window's menu", computerStep(),
         [&] { return grid(frm()->PicMyPc, QStringLiteral("92"), 1); }, 500},
        {"a drive's menu", computerStep(),
         [&] { return grid(frm()->LblZHU(96), QStringLiteral("96"), 0); }, 4},
    };
    for (const Kind &k : kinds) {
        useFirstStep(k.step);
        start();
        FrmMain *f = frm();
        const std::vector<Opening> openings = k.openings();
        for (const beside::Stand s : beside::kStands) {
            const std::string where = std::string(k.name) + ", " + beside::nameOf(s);
            beside::stand(f, s);
            beside::Tally tally;
            onscreen::Faults faults;
            beside::checkStand(f, s, openings, faults, tally);
            EXPECT_EQ(faults.known("the menu runs off the screen or over the task bar"),
                      s == beside::Stand::Docked ? k.overTaskbarDocked : 0)
                << where;
            faults.report(where);
            EXPECT_GE(tally.opened, k.least) << where;
            // Every one of these menus finds room beside the panel.
            EXPECT_EQ(tally.noRoom, 0) << where;
        }
        forms::testing::unloadAll();
    }
}
