// The docked question panel covers the screen's lower-right corner. A menu
// that opens at a point steps aside from that place as from an edge, and a
// submenu that would reach into it opens on the other side of its menu:
// the rules without a window, then every handler of the screen that opens
// a menu at the pointer.
#include "screen_fixture.h"
#include "simulator/shell_judging.h"
#include "simulator/shell_layout.h"

#include <algorithm>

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
