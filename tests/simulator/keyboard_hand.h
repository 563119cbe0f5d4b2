#pragma once
// A hand on the keyboard: each key event carries the modifiers held just
// before it, as X delivers it (Qt then counts a modifier's own press with
// it and its release without).
#include "forms/testing.h"

class KeyboardHand {
public:
    void down(int key) {
        forms::testing::keyDown(key, held_);
        held_ |= modifierOf(key);
    }
    void up(int key) {
        forms::testing::keyUp(key, held_);
        held_ &= ~modifierOf(key);
    }

private:
    static int modifierOf(int key) {
        return key == forms::vbKeyShift     ? forms::vbShiftMask
               : key == forms::vbKeyControl ? forms::vbCtrlMask
               : key == forms::vbKeyMenu    ? forms::vbAltMask
                                            : 0;
    }
    int held_ = 0;
};
