#pragma once
// The gesture a candidate makes at a step's place, as its hint tells it,
// for the tests that copy the demonstration and that read the hints.
#include "demo/demo_rules.h"
#include "simulator/step_record.h"

// What a candidate does at a place, as the step's hint tells it; a place
// pointed at and then clicked opens something under the pointer first.
enum class Gesture { Click, DoubleClick, RightClick, Point, PointAndClick };

// The gesture a hot-spot step asks for at its spot: a double-click opens a
// desktop icon, a drive of the Computer window or the double-clicked
// button of a window's extra picture; a right-click opens the menu of an
// icon, a drive, the desktop, the window's blank, the start button or the
// target of a context-menu step, or a region's menu the demonstration
// opens at the step's target; a Control Panel link opens under the pointer
// and is clicked there; every other spot is clicked (for an entry of the
// start menu the start button first).
inline Gesture hotSpotGesture(const sim::StepRecord &r, const demo::HotSpotClick &c) {
    const QString code = r.actionCode();
    if (code == QLatin1String("7772")) return Gesture::DoubleClick;
    if (code == QLatin1String("7777")) return Gesture::RightClick;
    if (demo::opensAtTarget(c.hitCode)) {
        // A button of the window's extra picture, or a region's menu that
        // the demonstration opens at the step's target.
        const bool extraPicture = r.windowKind() >= QLatin1String("S");
        if (!extraPicture) return Gesture::RightClick;
        return r.expectedHit(1).kind() == QLatin1String("H") ? Gesture::Click
                                                             : Gesture::DoubleClick;
    }
    const int n = demo::hotSpotIndex(c.hitCode);
    const bool menu = c.target1 != 0 || c.target2 != 0;
    if (n >= 41 && n <= 60) return Gesture::PointAndClick;
    if ((n >= 61 && n <= 65) || (n >= 93 && n <= 99))
        return menu ? Gesture::RightClick : Gesture::DoubleClick;
    if ((n >= 66 && n <= 70) || n == 92) return Gesture::RightClick;
    return Gesture::Click;
}
