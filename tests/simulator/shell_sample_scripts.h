#pragma once
// The gestures with which a candidate works each sample question answered
// on the shell (unit 3 of the panel, the bank's unit 2), step by step, as a
// person who sees the screen makes them: shared by the tests that work
// these questions to their end and those that start them by another road.
// Every menu a gesture chooses from is first seen whole on the screen and
// clear of the question panel docked at its lower-right corner.
#include "panel/panel_rules.h"
#include "screen_fixture.h"
#include "simulator/shell_tables.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace shellsample {

using Gestures = std::function<void(FrmMain *)>;

// The open menus of every level lie whole on the screen above its task bar
// and hold no entry under the docked panel.
inline void expectMenusClearOfThePanel(FrmMain *f) {
    const QRect panel(int(panel::kDockedPanelLeft / 15), int(panel::kDockedPanelTop / 15),
                      int(panel::kPanelWidth / 15), int(panel::kPanelHeight / 15));
    // The task bar's top edge is the start button's.
    const QRect screen(0, 0, f->rectPx().width(), int(shell::StartButtonRect.top / 15));
    struct Level {
        forms::PictureBox *box;
        std::function<forms::Label *(int)> item;
        int count;
    };
    const Level levels[] = {{f->Pic1J, [f](int i) { return f->Lbl1J(i); }, 44},
                            {f->Pic2J, [f](int i) { return f->Lbl2J(i); }, 44},
                            {f->Pic3J, [f](int i) { return f->Lbl3J(i); }, 9}};
    for (const Level &level : levels) {
        if (!level.box->isShown()) continue;
        const QRect box(level.box->originInFormPx(), level.box->rectPx().size());
        EXPECT_TRUE(screen.contains(box))
            << level.box->name().toStdString() << " cut off or over the task bar at " << box.x()
            << ", " << box.y() << ", " << box.width() << " x " << box.height();
        for (int i = 1; i <= level.count; ++i) {
            forms::Label *item = level.item(i);
            const QRect r = QRect(item->originInFormPx(), item->rectPx().size()).intersected(box);
            if (r.isEmpty()) continue;
            EXPECT_FALSE(r.intersects(panel))
                << level.box->name().toStdString() << " entry " << i << " at " << r.x() << ", "
                << r.y() << " lies under the question panel";
        }
    }
}

// Chooses an entry of an open menu, once every open menu is seen clear of
// the panel.
inline void choose(forms::Control *entry) {
    expectMenusClearOfThePanel(forms::loadedForm<FrmMain>());
    clickAt(entry);
}

// A right click at a place of the form (twips), where the candidate is
// shown a blank spot.
inline void rightClickAt(FrmMain *f, QPointF at) {
    click(f, at.x(), at.y(), forms::vbRightButton);
}

// The close button of the window in front, where a hand finds it: the red
// of its face among the top rows of the screen (twips of the screen).
inline QPointF closeButtonSeen(FrmMain *f) {
    const QImage shot = f->widget()->grab().toImage();
    QPoint sum;
    int n = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 170 && c.green() < 110 && c.blue() < 110) {
                sum += QPoint(x, y);
                ++n;
            }
        }
    EXPECT_GT(n, 0) << "no close button to be seen";
    return n ? QPointF(sum.x() * 15.0 / n, sum.y() * 15.0 / n) : QPointF();
}

// The gestures of one question, step by step; the question is its place
// in sample::shellJudgingQuestionTexts(), from 0.
inline std::vector<Gestures> scriptOf(int question) {
    switch (question) {
    case 0: // the command bar "A"
        return {
            [](FrmMain *f) {
                clickAt(f->LblZHU(1));
                choose(f->Lbl1J(9));
            },
            [](FrmMain *f) {
                clickAt(f->LblZHU(1));
                choose(f->Lbl1J(7));
                choose(f->Lbl2J(1));
            },
            [](FrmMain *f) {
                clickAt(f->LblZHU(7));
                choose(f->Lbl1J(3));
            },
            [](FrmMain *f) { clickAt(f->LblZHU(5)); },
            [](FrmMain *f) {
                clickAt(f->LblZHU(1));
                choose(f->Lbl1J(9));
            },
        };
    case 1: // the menu bar "G"
        return {
            [](FrmMain *f) {
                clickAt(f->LblZHU(1));
                choose(f->Lbl1J(3));
                choose(f->Lbl2J(2));
            },
            // "保存(S)" of the dialog the entry opened.
            [](FrmMain *f) { clickAt(f->Label1); },
            [](FrmMain *f) {
                clickAt(f->LblZHU(3));
                choose(f->Lbl1J(4));
            },
        };
    case 2: // the tool strip and the task pane
        return {
            [](FrmMain *f) {
                clickAt(f->LblZHU(23));
                choose(f->Lbl1J(3));
            },
            [](FrmMain *f) { clickAt(f->LblZHU(26)); },
            [](FrmMain *f) { clickAt(f->LblZHU(15)); },
        };
    case 3: // the desktop
        return {
            [](FrmMain *f) { dblClickAt(f->LblZHU(63)); },
            [](FrmMain *f) { dblClickAt(f->LblZHU(96)); },
            [](FrmMain *f) {
                const QPointF close = closeButtonSeen(f);
                click(f, close.x(), close.y());
            },
            [](FrmMain *f) {
                clickAt(f->Label1, forms::vbRightButton);
                choose(f->Lbl1J(1));
                choose(f->Lbl2J(2));
            },
        };
    case 4: // the start menu
        return {
            [](FrmMain *f) {
                clickInTurn({f->StartMenu, f->LblZHU(84)});
                choose(f->Lbl1J(10));
                choose(f->Lbl2J(1));
                choose(f->Lbl3J(1));
            },
            [](FrmMain *f) {
                clickAt(f->StartMenu);
                clickAt(f->LblZHU(79));
            },
            [](FrmMain *f) {
                clickAt(f->StartMenu);
                clickAt(f->LblZHU(80));
                choose(f->Lbl1J(3));
            },
            // The start button's menu, shown by the step after the
            // right-click where the screen opens it.
            [](FrmMain *f) { clickAt(f->StartMenu, forms::vbRightButton); },
            [](FrmMain *f) { clickAt(f->Label1); },
            [](FrmMain *f) {
                clickAt(f->StartMenu);
                clickAt(f->LblZHU(82));
                choose(f->Lbl1J(2));
            },
        };
    case 5: // the Control Panel, and back to its home by the address row
        return {
            [](FrmMain *f) {
                moveTo(f->LblZHU(45));
                choose(f->Lbl1J(2));
            },
            [](FrmMain *f) { clickAt(f->Label1); },
            [](FrmMain *f) {
                moveTo(f->LblZHU(41));
                choose(f->Lbl1J(1));
            },
            [](FrmMain *f) {
                moveTo(f->LblZHU(53));
                choose(f->Lbl1J(3));
            },
        };
    case 6: // the Computer window
        return {
            [](FrmMain *f) {
                // At both ends of the blank the guided mode frames, then
                // in its middle.
                for (const double x : {0.0, f->Label1->width() - 1}) {
                    forms::testing::click(f->Label1, x, f->Label1->height() - 1,
                                          forms::vbRightButton);
                    expectMenusClearOfThePanel(f);
                }
                clickAt(f->Label1, forms::vbRightButton);
                choose(f->Lbl1J(9));
            },
            [](FrmMain *f) {
                const QPointF close = closeButtonSeen(f);
                click(f, close.x(), close.y());
            },
            [](FrmMain *f) {
                clickAt(f->LblZHU(95), forms::vbRightButton);
                choose(f->Lbl1J(4));
                choose(f->Lbl2J(1));
            },
        };
    case 7: // the tab strips, with a detour through the back button
        return {
            [](FrmMain *f) {
                clickAt(f->LblXXK(3));
                clickAt(f->Label1);
                clickAt(f->LblXXK(2));
                clickAt(f->Label1);
            },
            // "确定" of the folder options.
            [](FrmMain *f) { clickAt(f->Label1); },
            [](FrmMain *f) {
                clickAt(f->LblXXK(3));
                clickAt(f->LblXXK(0));
                ASSERT_EQ(startup::state().CurStep, 2);
                clickAt(f->Label1);
                ASSERT_EQ(startup::state().CurStep, 3);
                clickAt(f->LblXXK(9));
                clickAt(f->Label1);
            },
        };
    }
    return {};
}

} // namespace shellsample
