#pragma once
// A key held down as the desktop sends it with its key repeat on: X's first
// repeat comes kRepeatDelayMs after the press, then one every
// kRepeatIntervalMs, each a release and a press with one event time. The
// toolkit marks such a pair as a repeat only when it reads both together;
// on a loaded machine both halves often come unmarked. The hold runs on the
// test driver's manual clock, so the program's timers (a question's build)
// tick in it where they fall.
#include "forms/testing.h"

namespace testsupport {

// How the repeats of a held key reach the program.
enum class Repeats {
    None,     // the key repeat off, or let go before its first repeat
    Marked,   // each pair marked as a repeat by the toolkit
    Unmarked, // neither half marked: told by the pair's one time
};

inline const char *repeatsName(Repeats r) {
    return r == Repeats::None     ? "no repeats"
           : r == Repeats::Marked ? "marked repeats"
                                  : "unmarked repeats";
}

class HeldKey {
public:
    static constexpr qint64 kRepeatDelayMs = 660, kRepeatIntervalMs = 40;

    // Presses the key now.
    HeldKey(int keyCode, int shift, Repeats repeats) : HeldKey(keyCode, shift, repeats, true) {}

    // A key pressed now while another program has the keys: the program
    // hears only its repeats and its release, once it has the keys back.
    static HeldKey pressedElsewhere(int keyCode, int shift, Repeats repeats) {
        return HeldKey(keyCode, shift, repeats, false);
    }

    // Holds it until `ms` after the press, the clock advanced through each
    // repeat due meanwhile (none when the hold has gone past that time).
    void holdUntil(qint64 ms) {
        const qint64 end = pressedAt_ + ms;
        for (;;) {
            const qint64 due = nextRepeat();
            if (repeats_ == Repeats::None || due > end) break;
            forms::testing::advance(std::max<qint64>(0, due - forms::testing::now()));
            repeat();
            ++repeatsSent_;
        }
        forms::testing::advance(std::max<qint64>(0, end - forms::testing::now()));
    }

    // Lets it go (a release that no press of its time follows).
    void letGo() { forms::testing::keyUp(key_, shift_); }

    int repeatsSent() const { return repeatsSent_; }

private:
    HeldKey(int keyCode, int shift, Repeats repeats, bool pressedHere)
        : key_(keyCode), shift_(shift), repeats_(repeats), pressedAt_(forms::testing::now()) {
        if (pressedHere) forms::testing::keyDown(key_, shift_);
    }

    qint64 nextRepeat() const {
        return pressedAt_ + kRepeatDelayMs + repeatsSent_ * kRepeatIntervalMs;
    }
    void repeat() {
        if (repeats_ == Repeats::Marked) {
            forms::testing::keyUp(key_, shift_, true);
            forms::testing::keyDown(key_, shift_, true);
        } else {
            forms::testing::keyRepeat(key_, shift_);
        }
    }

    int key_, shift_;
    Repeats repeats_;
    qint64 pressedAt_;
    int repeatsSent_ = 0;
};

} // namespace testsupport
