#pragma once
// Where the simulated screen shows what it shows, in pixels of its window,
// for the tests that look over whole screens of the sample: the screen, its
// part above the task bar, the question panel's docked place, the menus on
// show and what lies out of place among them, and the faults of a menu
// opened at many places, each kind told once.
#include "panel/panel_rules.h"
#include "simulator/frm_main.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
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

// What lies out of place among the open menus: a menu that runs off the
// screen or over the task bar, or that lies under the docked panel (the
// start menu stands at its button, clear of it). Empty when all lie in
// place.
inline std::vector<std::string> misplacedMenus(FrmMain *f) {
    std::vector<std::string> faults;
    for (const auto &[what, menu] : openMenus(f)) {
        const QRect r = placeOf(menu);
        if (!kAboveTaskbar.contains(r))
            faults.push_back(std::string(what) + " runs off the screen or over the task bar" +
                             text(r));
        if (menu != f->PicStart && r.intersects(kDockedPanel))
            faults.push_back(std::string(what) + " lies under the question panel" + text(r));
    }
    return faults;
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
