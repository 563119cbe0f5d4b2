// What the sample opens lies where the candidate can see all of it: every
// menu, list, pane and dialog a step shows stays on the simulated screen
// above its task bar, and every menu a step asks the candidate to choose
// from lies clear of the question panel docked at the screen's lower-right
// corner. A menu that opens at the pointer is opened at every place the
// step lets the candidate open it (a grid over the target, the region or
// the spot, outside the docked panel's place), with the submenus the
// step's answer goes through; a menu at a place of its own is opened by
// the gesture the step asks for.
#include "panel/panel_rules.h"
#include "sample_chrome.h"
#include "screen_fixture.h"
#include "screen_places.h"
#include "simulator/shell_spots.h"
#include "simulator/shell_tables.h"
#include "simulator/step_record.h"

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

using namespace onscreen;

namespace {

// Where the screen opens the start button's menu, beside the button.
const QPoint kStartButtonMenuPlace(shell::StartButtonPanelPlace.left / 15,
                                   shell::StartButtonPanelPlace.top / 15);

// Where the menu a step asks for opens at the pointer: the target of a
// context-menu step, a region of the shell or an extra picture that opens
// it where it is right-clicked, or a spot of the Computer window. Null when
// the code's menu opens at a place of its own.
const forms::Control *atPointerArea(FrmMain *f, const sim::StepRecord &r, const QString &code) {
    const QString action = r.actionCode();
    if ((action == u"7772" || action == u"7777") && r.contextPanelCode() == code) return f->Label1;
    if (code == u"69" && f->PicTable->isShown()) return f->PicTable;
    if (code == u"92" && f->PicMyPc->isShown()) return f->PicMyPc;
    if (code == u"25" && f->PicTool->isShown()) return f->PicTool;
    if (f->ImgElse->isShown() && code == r.windowAndView() && code >= u"T0") return f->ImgElse;
    const int spot = code.toInt();
    if (spot >= 93 && spot <= 99 && f->PicMyPc->isShown()) return f->LblZHU(spot);
    return nullptr;
}

// An entry the step gives the demonstration alone: a code whose menu the
// demonstration opens at the step's target ("S" to "V"), where the screen
// opens it neither (the step is no context-menu step of its own, and shows
// no extra picture of that code). The screen's own entry names the menu
// it opens.
bool demonstrationsOnly(FrmMain *f, const sim::StepRecord &r, const QString &code) {
    const bool atTarget = code.front() >= u'S' && code.front() <= u'V';
    const bool extraPicture = f->ImgElse->isShown() && code == r.windowAndView();
    return atTarget && !extraPicture && !atPointerArea(f, r, code);
}

// Opens a menu that stands at a place of its own as the candidate does:
// the start menu first for its entries, a Control Panel link by pointing,
// a drop-down under an extra picture by its click, a desktop icon's menu
// by a right click; any other spot by a click.
void openAtItsPlace(FrmMain *f, const QString &code) {
    if (code.front().isLetter() && f->ImgElse->isShown() && code == f->rec().windowAndView()) {
        clickAt(f->ImgElse);
        return;
    }
    const int n = code.front().isLetter() ? code.mid(1).toInt() : code.toInt();
    if (n < 1 || n > 99) return;
    if (shell::StartMenuSpots.contains(n)) {
        clickInTurn({f->StartMenu, f->LblZHU(n)});
    } else if (shell::CtrlPanelSpots.contains(n)) {
        moveTo(f->LblZHU(n));
    } else if (shell::DesktopSpots.contains(n)) {
        clickAt(f->LblZHU(n), forms::vbRightButton);
    } else if (shell::ToolStripSpots.contains(n)) {
        clickNearTop(f->LblZHU(n));
    } else {
        clickAt(f->LblZHU(n));
    }
}

// Follows the answer's entries into the submenus, by a click on each entry
// that opens the next level (which answers nothing), and takes down what
// lies out of place at each level.
void openSubmenus(FrmMain *f, const sim::ExpectedHit &e, Faults &faults, const std::string &place) {
    faults.add(misplacedMenus(f), place);
    const int item1 = e.level1().toInt(), item2 = e.level2().toInt();
    if (item1 == 0 || item2 == 0 || !f->Pic1J->isShown()) return;
    clickAt(f->Lbl1J(item1));
    EXPECT_TRUE(f->Pic2J->isShown()) << "no submenu, " << place;
    faults.add(misplacedMenus(f), place);
    if (e.level3().toInt() == 0 || !f->Pic2J->isShown()) return;
    clickAt(f->Lbl2J(item2));
    EXPECT_TRUE(f->Pic3J->isShown()) << "no list, " << place;
    faults.add(misplacedMenus(f), place);
}

// Every tenth pixel of a length, and its last.
std::vector<int> gridAcross(int length) {
    std::vector<int> at;
    for (int i = 0; i < length - 1; i += 10) at.push_back(i);
    at.push_back(length - 1);
    return at;
}

class SampleOpenedInPlace : public WholeSampleFixture {};

} // namespace

TEST_F(SampleOpenedInPlace, EveryMenuAStepAsksForOpensClearOfThePanelAndTheTaskbar) {
    int atPointer = 0, atPlace = 0, places = 0;
    Faults faults;
    walkSample([&](FrmMain *f, const SampleStep &at) {
        const sim::StepRecord r(S().CurRecord);
        for (int k = 1; k <= 4; ++k) {
            const sim::ExpectedHit e = r.expectedHit(k);
            const QString code = e.hitCode();
            if (e.kind() != u"H" || e.level1().toInt() == 0 || code.trimmed().size() != 2) continue;
            if (demonstrationsOnly(f, r, code)) continue;
            const std::string where = at.where() + ", the menu " + code.toStdString();
            f->setData();
            if (const forms::Control *area = atPointerArea(f, r, code)) {
                ++atPointer;
                // Every 10 pixels across the area, and along its far edges.
                const QSize size = area->rectPx().size();
                int opened = 0;
                for (const int y : gridAcross(size.height())) {
                    for (const int x : gridAcross(size.width())) {
                        // Under the docked question panel the candidate
                        // clicks the panel.
                        if (kDockedPanel.contains(placeOf(area).topLeft() + QPoint(x, y))) continue;
                        f->setData();
                        click(const_cast<forms::Control *>(area), x * 15 + 7, y * 15 + 7,
                              forms::vbRightButton);
                        // A spot of the region opens a menu of its own there.
                        if (!f->Pic1J->isShown() || f->HitCode != code) continue;
                        ++opened;
                        openSubmenus(f, e, faults,
                                     QStringLiteral("right-clicked at %1, %2")
                                         .arg(placeOf(area).x() + x)
                                         .arg(placeOf(area).y() + y)
                                         .toStdString());
                    }
                }
                EXPECT_GT(opened, 0) << "the menu never opens where the step lets it, " << where;
                places += opened;
            } else {
                ++atPlace;
                openAtItsPlace(f, code);
                openSubmenus(f, e, faults, "opened at its place");
            }
            faults.report(where);
        }
    });
    // The desktop's, the Computer window's, a drive's and the recycle
    // bin's menus at the pointer; the menu bars', the start menu's and the
    // Control Panel's in their places.
    EXPECT_GE(atPointer, 4);
    EXPECT_GE(atPlace, 10);
    EXPECT_GT(places, 100);
}

namespace {

// The pixels of the task bar's band that a screen shows otherwise than the
// task bar the sample draws, among those of `columns`.
int otherThanTheTaskbar(const QImage &screen, int fromX, int toX) {
    static const QImage bar = [] {
        QImage img(kScreen.width(), kScreen.height() - kAboveTaskbar.height(),
                   QImage::Format_RGB32);
        QPainter p(&img);
        sample::drawTaskbar(p, img.rect());
        return img;
    }();
    int other = 0;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            other += plainlyOther(screen.pixel(x, kAboveTaskbar.height() + y), bar.pixel(x, y));
    return other;
}

} // namespace

TEST_F(SampleOpenedInPlace, EveryPictureAStepShowsLiesAboveTheTaskbarClearOfThePanel) {
    int pictures = 0, taskbars = 0;
    walkSample([&](FrmMain *f, const SampleStep &at) {
        const std::string where = at.where();
        // What the step lays over its background: its pictures, the
        // picture of the extra button and the start menu.
        std::vector<const forms::Control *> laid{f->Image6, f->ImgElse, f->PicStart};
        for (const forms::Control *c : {f->Image1, f->Image2, f->Image3, f->Image4, f->Image5})
            laid.push_back(c);
        for (const forms::Control *c : laid) {
            if (!c->isShown() || c->rectPx().isEmpty()) continue;
            ++pictures;
            const QRect r = placeOf(c);
            // The start button's menu, drawn where the screen opens it: at
            // the button, on the task bar.
            if (r.topLeft() == kStartButtonMenuPlace) continue;
            EXPECT_TRUE(kAboveTaskbar.contains(r))
                << c->name().toStdString() << " runs off the screen or over the task bar, " << where
                << text(r);
            EXPECT_FALSE(r.intersects(kDockedPanel))
                << c->name().toStdString() << " lies under the question panel, " << where
                << text(r);
        }
        // A background that draws the task bar draws all of it: no pane
        // or window of the background covers a part of it. One that shows
        // the start orb has the bar.
        const QImage screen = f->picture().image().convertToFormat(QImage::Format_RGB32);
        if (screen.size() != kScreen.size() || otherThanTheTaskbar(screen, 0, 60) > 0) return;
        ++taskbars;
        // Beyond a few pixels of the clock's figures.
        EXPECT_LT(otherThanTheTaskbar(screen, 0, kScreen.width()), 400)
            << "the background covers its task bar, " << where;
    });
    EXPECT_GT(pictures, 40);
    EXPECT_GT(taskbars, 40);
}
