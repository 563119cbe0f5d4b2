#pragma once
// What the shell's pointer handlers of the simulated screen share: the
// window's cache of shell pictures, the judging loop over the step's
// answer entries and the geometry of its controls as the rules read it.
#include "simulator/frm_main.h"
#include "simulator/shell_judging.h"

namespace shelljudge {

shell::Scale scale();
shell::Rect rectOf(const forms::Control *c);
void place(forms::Control *c, shell::Rect r);
// The first character of a record field; none when the record ends early.
QChar firstChar(const QString &s);

// The items of a panel through a layout routine; its error (the stacking
// giving up) is returned after every item has been written back.
template <class Items, class Layout> int layoutItems(Items &array, Layout layout) {
    shell::ItemRects items{};
    for (int i = 1; i <= shell::PanelItemCount; ++i) items[size_t(i)] = rectOf(array(i));
    const int error = layout(items);
    for (int i = 1; i <= shell::PanelItemCount; ++i) place(array(i), items[size_t(i)]);
    return error;
}

// A picture file, from the window's cache (blank when it cannot be loaded).
forms::Picture cachedPicture(FrmMain &f, const QString &path);
// A shell picture by name, from the window's cache.
forms::Picture shellPicture(FrmMain &f, const QString &name);
// Shows a picture from the cache; a missing one leaves the control blank,
// so that the click, hover or reset goes on to its end.
void showCachedPicture(forms::Image *img, const forms::Picture &p);
void showCachedPicture(forms::PictureBox *box, const forms::Picture &p);
void showShellPicture(FrmMain &f, forms::Image *img, const QString &name);
void showShellPicture(FrmMain &f, forms::PictureBox *box, const QString &name);
// The Computer window's drive named by the step keeps its selected look.
void showSelectedDrive(FrmMain &f, const sim::StepRecord &r);

// Where the question panel stands over the screen now, in the screen's
// twips (shell::panelPlaceOverScreen): read from the panel window's Left and
// Top, which its move event keeps in step however it moved (its drag, the
// window manager). None while the panel is hidden or minimised by the
// window manager.
std::optional<shell::Rect> questionPanelPlace(const FrmMain &f);
// Moves a level-1 panel opened at `point` (window twips) aside from the
// question panel's place (shell::asideFromPanel).
void moveAsideFromPanel(forms::Control *panel, shell::Point point,
                        const std::optional<shell::Rect> &place);
// Moves a level-2 panel aside from the question panel's place, beside its
// level-1 panel (shell::level2AsideFromPanel).
void moveLevel2AsideFromPanel(forms::Control *level2, const forms::Control *level1,
                              const std::optional<shell::Rect> &place);
// The same from the docked place, where the demonstration's screen keeps
// the panel.
void moveAsideFromDock(forms::Control *panel, shell::Point point);
void moveLevel2AsideFromDock(forms::Control *level2, const forms::Control *level1);

// The image of a region that shows a hover or pressed look.
forms::Image *carrierImage(const FrmMain &f, shell::Carrier carrier);

// Judges a click against the step's four answer entries, in order and
// without stopping at a match: each entry is read when its turn comes, so
// after a match the later ones are those of the step now shown, compared
// with the same click and with Sel1J and Sel2J as they now stand. A match
// takes its branch and closes the start menu.
void judgeClick(FrmMain &f, const shell::Click &click);

} // namespace shelljudge
