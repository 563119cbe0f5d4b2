/*
 * Connects the shell rules to the main window's controls. It reads the scale from the run state,
 * turns controls into Rects, and caches pictures from the exam data folder on the window. It also
 * finds the question panel's place and runs the judging loop over FrmMain::ExpectedHits. The move
 * helpers compute a place with the shell functions and then move a control only when its left or
 * top would change.
 */
#include "simulator/shell_judging_frm.h"

#include "panel/frm_tm.h"
#include "startup/run_state.h"

namespace shelljudge {

shell::Scale scale() {
    const auto &s = startup::state();
    return shell::Scale{s.ScaleX, s.ScaleY};
}

shell::Rect rectOf(const forms::Control *c) {
    return shell::Rect{c->left(), c->top(), c->width(), c->height()};
}

void place(forms::Control *c, shell::Rect r) {
    // The whole Rect is compared first, so a control that is already in place is not moved again.
    if (rectOf(c) != r) c->move(r.left, r.top, r.width, r.height);
}

QChar firstChar(const QString &s) {
    return s.isEmpty() ? QChar() : s.at(0);
}

forms::Picture cachedPicture(FrmMain &f, const QString &path) {
    auto it = f.PictureCache.find(path);
    if (it != f.PictureCache.end()) return it->second;
    forms::Picture picture;
    // picture stays default-constructed unless the load assigns it, and whichever picture results
    // is cached, so each path is read from disk once.
    forms::skip([&] { picture = forms::loadPicture(path); });
    f.PictureCache.emplace(path, picture);
    return picture;
}

forms::Picture shellPicture(FrmMain &f, const QString &name) {
    // An empty name returns a blank picture at once and leaves the cache untouched.
    if (name.isEmpty()) return forms::Picture();
    // The full path, including ExamDataDir and ".mxy", is the cache key.
    return cachedPicture(f, f.ExamDataDir + name + QStringLiteral(".mxy"));
}

void showCachedPicture(forms::Image *img, const forms::Picture &p) {
    // Setting the same picture again would only repaint the region.
    if (!(img->picture() == p)) img->setPicture(p);
}

void showCachedPicture(forms::PictureBox *box, const forms::Picture &p) {
    if (!(box->picture() == p)) box->setPicture(p);
}

void showShellPicture(FrmMain &f, forms::Image *img, const QString &name) {
    showCachedPicture(img, shellPicture(f, name));
}

void showShellPicture(FrmMain &f, forms::PictureBox *box, const QString &name) {
    showCachedPicture(box, shellPicture(f, name));
}

std::optional<shell::Rect> questionPanelPlace(const FrmMain &f) {
    const FrmTm *tm = forms::loadedForm<FrmTm>();
    // Minimised by the window manager, the panel keeps the Left and Top it
    // had, but stands off the screen.
    if (!tm || !tm->visible() || tm->windowState() == forms::vbMinimized) return std::nullopt;
    // The result is itself none when the panel lies wholly off the main window.
    return shell::panelPlaceOverScreen(rectOf(tm), rectOf(&f));
}

namespace {

void moveTo(forms::Control *c, shell::Point at) {
    // Only the left and top are compared and moved; the width and height stay as they are.
    if (at.x != c->left() || at.y != c->top()) c->move(at.x, at.y);
}

} // namespace

void moveAsideFromPanel(forms::Control *panel, shell::Point point,
                        const std::optional<shell::Rect> &place) {
    moveTo(panel, shell::asideFromPanel(shell::Point{panel->left(), panel->top()}, point,
                                        panel->width(), panel->height(), place, scale()));
}

void moveLevel2AsideFromPanel(forms::Control *level2, const forms::Control *level1,
                              const std::optional<shell::Rect> &place) {
    moveTo(level2,
           shell::level2AsideFromPanel(shell::Point{level2->left(), level2->top()}, level2->width(),
                                       level2->height(), rectOf(level1), place, scale()));
}

void moveAsideFromDock(forms::Control *panel, shell::Point point) {
    moveAsideFromPanel(panel, point, shell::dockedPanelPlace(scale()));
}

void moveLevel2AsideFromDock(forms::Control *level2, const forms::Control *level1) {
    moveLevel2AsideFromPanel(level2, level1, shell::dockedPanelPlace(scale()));
}

forms::Image *carrierImage(const FrmMain &f, shell::Carrier carrier) {
    switch (carrier) {
    case shell::Carrier::Menu:
        return f.ImgMenu;
    case shell::Carrier::Tool:
        return f.ImgTool;
    case shell::Carrier::Hui:
        return f.ImgHui;
    case shell::Carrier::Table:
        return f.ImgTable;
    case shell::Carrier::Start:
        return f.ImgStart;
    case shell::Carrier::MyPc:
        return f.ImgMyPc;
    case shell::Carrier::None:
        break;
    }
    // Carrier::None, or any value outside the enumerators, gives a null image, which the caller
    // must test before using it.
    return nullptr;
}

void judgeClick(FrmMain &f, const shell::Click &click) {
    for (int k = 1; k <= 4; ++k) {
        const QString entry = f.ExpectedHits[k];
        // The selection is read anew for each entry, so a branch taken for one entry can change
        // the Sel1J and Sel2J that the next entry is compared with.
        if (!shell::entryMatches(entry, click, shell::Selection{f.Sel1J, f.Sel2J})) continue;
        f.takeBranch(shell::branchOf(entry));
        f.PicStart->setVisible(false);
    }
}

} // namespace shelljudge
