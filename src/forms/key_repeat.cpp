/*
 * Keeps the last 32 releases read from the server's stream in a ring, each getting a verdict from
 * the first event read after it. keyReleased settles the previous newest release as Released and
 * takes the next slot; keyPressed and otherInput settle the newest release. A verdict is set only
 * once. handOn and repeatAhead both find the stored release a toolkit release stands for through
 * toHandOn.
 */
#include "key_repeat.h"

namespace forms::keys {

bool sameEventTime(quint64 a, quint64 b) {
    // Only the low 32 bits are compared, so 0x100000005 and 5 count as the same time.
    return quint32(a) == quint32(b);
}

// A keyCode of 0 never matches, not even another 0.
bool sameKey(const Stroke &a, const Stroke &b) {
    // Two keys that the layer codes alike (Enter and the keypad's Enter)
    // are told apart by their keycodes where the platform gives them.
    return a.keyCode != 0 && a.keyCode == b.keyCode && a.scanCode == b.scanCode;
}

bool secondHalf(const Stroke &release, const Stroke &press) {
    return sameKey(release, press) && release.timed && press.timed &&
           sameEventTime(release.time, press.time);
}

void RawKeyStream::decideLast(Verdict v) {
    // Only an Unknown verdict is overwritten, so a settled one stays.
    if (last_ >= 0 && releases_[size_t(last_)].verdict == Verdict::Unknown)
        releases_[size_t(last_)].verdict = v;
}

void RawKeyStream::keyReleased(quint32 scanCode, quint32 time) {
    decideLast(Verdict::Released);
    // From -1 the first release lands in slot 0; after slot 31 it wraps to 0 and overwrites the
    // oldest.
    last_ = (last_ + 1) % int(releases_.size());
    releases_[size_t(last_)] = Release{scanCode, time, Verdict::Unknown, true, false};
}

void RawKeyStream::keyPressed(quint32 scanCode, quint32 time) {
    if (last_ < 0) return;
    const Release &r = releases_[size_t(last_)];
    // A press counts as the repeat's second half only if its key and time both equal the newest
    // release's.
    decideLast(r.scanCode == scanCode && r.time == time ? Verdict::Repeat : Verdict::Released);
}

void RawKeyStream::otherInput() {
    decideLast(Verdict::Released);
}

int RawKeyStream::toHandOn(quint32 scanCode, std::optional<quint32> time) const {
    if (last_ < 0) return -1;
    const size_t n = releases_.size();
    const quint32 latest = releases_[size_t(last_)].time;
    int found = -1;
    // Oldest first: the first of the key's releases after the last one
    // handed on (one an input method kept never holds the others back).
    for (size_t i = 1; i <= n; ++i) {
        // Starting at last_ + 1 walks from the oldest slot and ends on the newest.
        const size_t at = (size_t(last_) + i) % n;
        const Release &r = releases_[at];
        if (!r.used || r.scanCode != scanCode) continue;
        if (time) {
            // With a time given, the newest matching slot wins, whether or not it was handed on.
            if (r.time == *time) found = int(at);
        } else if (r.handedOn) {
            found = -1;
        } else if (found < 0 && latest - r.time <= kHandOnWithinMs) {
            // The unsigned difference holds across the wrap: with latest 3 and r.time 0xFFFFFFFF
            // it gives 4.
            found = int(at);
        }
    }
    return found;
}

std::optional<quint32> RawKeyStream::handOn(quint32 scanCode, std::optional<quint32> time) {
    const int i = toHandOn(scanCode, time);
    // With no stored release found, the caller's own time, or none, comes back.
    if (i < 0) return time;
    Release &r = releases_[size_t(i)];
    r.handedOn = true;
    return r.time;
}

bool RawKeyStream::repeatAhead(quint32 scanCode, std::optional<quint32> time) const {
    const int i = toHandOn(scanCode, time);
    // A timed lookup can land on a release already handed on, which is not counted here.
    return i >= 0 && !releases_[size_t(i)].handedOn &&
           releases_[size_t(i)].verdict == Verdict::Repeat;
}

Verdict RawKeyStream::verdict(quint32 scanCode, quint32 time) const {
    for (const Release &r : releases_)
        if (r.used && r.scanCode == scanCode && r.time == time) return r.verdict;
    return Verdict::Unknown;
}

} // namespace forms::keys
