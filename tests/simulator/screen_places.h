#pragma once
// Where the simulated screen shows what it shows, in pixels of its window,
// for the tests that look over whole screens of the sample: the screen, its
// part above the task bar, the question panel's docked place and where its
// window stands now, the blank a candidate right-clicks, the menus on show
// and what lies out of place among them, and the faults of a menu opened at
// many places, each kind told once.
#include "panel/frm_tm.h"
#include "panel/panel_rules.h"
#include "sample_shell.h"
#include "simulator/frm_main.h"
#include "startup/run_state.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace onscreen {

inline const QRect kScreen(0, 0, 1024, 600);
inline const QRect kAboveTaskbar(0, 0, 1024, 560);
inline const QRect kDockedPanel(int(panel::kDockedPanelLeft / 15), int(panel::kDockedPanelTop / 15),
                                int(panel::kPanelWidth / 15), int(panel::kPanelHeight / 15));

inline QRect placeOf(const forms::Control *c) {
    return QRect(c->originInFormPx(), c->rectPx().size());
}

inline std::string text(QPoint p) {
    return QStringLiteral("%1, %2").arg(p.x()).arg(p.y()).toStdString();
}
inline std::string text(const QRect &r) {
    return QStringLiteral(" at %1, %2, %3 x %4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// Whether the colours of two pixels are plainly others, not a shade apart
// (a picture may be kept as JPEG, a clock drawn in another face).
inline bool plainlyOther(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))}) > 40;
}

// The open menus: the three panel levels and the start menu.
inline std::vector<std::pair<const char *, const forms::Control *>> openMenus(FrmMain *f) {
    std::vector<std::pair<const char *, const forms::Control *>> menus;
    if (f->PicStart->isShown()) menus.emplace_back("the start menu", f->PicStart);
    if (f->Pic1J->isShown()) menus.emplace_back("the menu", f->Pic1J);
    if (f->Pic2J->isShown()) menus.emplace_back("the submenu", f->Pic2J);
    if (f->Pic3J->isShown()) menus.emplace_back("the list", f->Pic3J);
    return menus;
}

// Where the question panel's window lies over the screen as the platform
// has the two windows now (not as the program last placed them), in the
// screen's pixels; empty while the panel is hidden or minimised by the
// window manager.
inline QRect panelSeen(FrmMain *f) {
    const FrmTm *tm = forms::loadedForm<FrmTm>();
    if (!tm || !tm->widget()->isVisible() || tm->widget()->isMinimized()) return QRect();
    return tm->widget()
        ->geometry()
        .translated(-f->widget()->geometry().topLeft())
        .intersected(kScreen);
}

// Whether the screen above its task bar holds a place for a menu of `size`
// clear of `panel`: left or right of it, above or below it.
inline bool roomBeside(QSize size, const QRect &panel) {
    const QRect room = kAboveTaskbar;
    if (size.width() > room.width() || size.height() > room.height()) return false;
    if (panel.isEmpty()) return true;
    return size.width() <= panel.x() ||
           size.width() <= room.width() - (panel.x() + panel.width()) ||
           size.height() <= panel.y() ||
           size.height() <= room.height() - (panel.y() + panel.height());
}

// What lies out of place among the open menus: a menu that runs off the
// screen or over the task bar, or that lies under the question panel's
// place (the start menu stands at its button, clear of the docked panel).
// A menu for which the screen holds no place clear of the panel is only
// counted in `noRoom`. Empty when all lie in place.
inline std::vector<std::string> misplacedMenus(FrmMain *f, const QRect &panel, int &noRoom) {
    std::vector<std::string> faults;
    for (const auto &[what, menu] : openMenus(f)) {
        const QRect r = placeOf(menu);
        if (menu != f->PicStart && !roomBeside(r.size(), panel)) {
            ++noRoom;
            continue;
        }
        if (!kAboveTaskbar.contains(r))
            faults.push_back(std::string(what) + " runs off the screen or over the task bar" +
                             text(r));
        if (menu != f->PicStart && r.intersects(panel))
            faults.push_back(std::string(what) + " lies under the question panel" + text(r));
    }
    return faults;
}
// The same beside the docked panel, where every menu has room.
inline std::vector<std::string> misplacedMenus(FrmMain *f) {
    int noRoom = 0;
    std::vector<std::string> faults = misplacedMenus(f, kDockedPanel, noRoom);
    if (noRoom > 0) faults.emplace_back("a menu has no room beside the docked panel");
    return faults;
}

// ---- The blank a candidate right-clicks ----------------------------------

// Whether the pixels within 3 of a point show what `blank` says of each.
template <class Blank> bool blankAround(const QImage &screen, QPoint at, Blank blank) {
    for (int y = at.y() - 3; y <= at.y() + 3; ++y)
        for (int x = at.x() - 3; x <= at.x() + 3; ++x)
            if (!screen.valid(x, y) || !blank(x, y)) return false;
    return true;
}

inline bool inAny(const QList<QRect> &places, QPoint at) {
    return std::any_of(places.begin(), places.end(),
                       [&](const QRect &r) { return r.contains(at); });
}

// The blank of the desktop at every tenth pixel: its wallpaper alone,
// outside its icons' tiles and the question panel's place (the candidate
// clicks the panel there).
inline std::vector<QPoint> desktopBlank(const QImage &screen, const QRect &panel) {
    static const QImage wallpaper =
        sample::desktopWallpaper().convertToFormat(QImage::Format_RGB32);
    const QList<QRect> icons = sample::desktopIconTiles();
    std::vector<QPoint> blank;
    for (int y = 0; y < screen.height(); y += 10)
        for (int x = 0; x < screen.width(); x += 10) {
            const QPoint at(x, y);
            if (panel.contains(at) || inAny(icons, at)) continue;
            if (blankAround(screen, at, [&](int px, int py) {
                    return wallpaper.valid(px, py) &&
                           !plainlyOther(screen.pixel(px, py), wallpaper.pixel(px, py));
                }))
                blank.push_back(at);
        }
    return blank;
}

// The blank of the Computer window at every tenth pixel: the white of its
// content, outside its drives' tiles, its groups' headers and the panel's
// place.
inline std::vector<QPoint> computerBlank(const QImage &screen, const QRect &panel) {
    const QRect content = sample::computerWindowContent();
    QList<QRect> drawn = sample::computerGroupHeaderRows();
    for (const auto &[name, tile] : sample::computerDriveTiles()) drawn << tile;
    std::vector<QPoint> blank;
    for (int y = content.top(); y <= content.bottom(); y += 10)
        for (int x = content.left(); x <= content.right(); x += 10) {
            const QPoint at(x, y);
            if (panel.contains(at) || inAny(drawn, at)) continue;
            if (blankAround(screen, at, [&](int px, int py) {
                    return screen.pixel(px, py) == qRgb(255, 255, 255);
                }))
                blank.push_back(at);
        }
    return blank;
}

// The screen as the candidate sees it in practice (no hint, no red box),
// without the panel: what lies under it is what the candidate sees once it
// is dragged away.
inline QImage practiceScreen(FrmMain *f) {
    auto &s = startup::state();
    const int mode = s.StudyMode;
    s.StudyMode = startup::Practice;
    f->setData();
    QImage img = f->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    s.StudyMode = mode;
    f->setData();
    return img;
}

// The faults of one menu opened at many places, each told once: where it
// showed first and at how many places.
class Faults {
public:
    void add(const std::vector<std::string> &faults, const std::string &place) {
        for (const std::string &f : faults) {
            // Told by what is wrong, not by where the menu went.
            const std::string kind = f.substr(0, f.find(" at "));
            auto it = seen_.find(kind);
            if (it == seen_.end()) it = seen_.emplace(kind, Seen{f + ", " + place, 0}).first;
            ++it->second.count;
        }
    }
    // Takes back a kind of fault known to show, and tells at how many
    // places it showed.
    int known(const std::string &kind) {
        const auto it = seen_.find(kind);
        if (it == seen_.end()) return 0;
        const int count = it->second.count;
        seen_.erase(it);
        return count;
    }
    void report(const std::string &where) {
        for (const auto &[kind, s] : seen_)
            ADD_FAILURE() << s.first << " (at " << s.count << " places), " << where;
        seen_.clear();
    }

private:
    struct Seen {
        std::string first;
        int count;
    };
    std::map<std::string, Seen> seen_;
};

} // namespace onscreen
