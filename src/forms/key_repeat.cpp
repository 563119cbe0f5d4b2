#include "key_repeat.h"

namespace forms::keys {

bool sameEventTime(quint64 a, quint64 b) {
    return quint32(a) == quint32(b);
}

bool secondHalf(const Stroke &release, const Stroke &press) {
    // Two keys that the layer codes alike (Enter and the keypad's Enter)
    // are told apart by their keycodes where the platform gives them.
    return release.keyCode != 0 && release.keyCode == press.keyCode &&
           release.scanCode == press.scanCode && sameEventTime(release.time, press.time);
}

void RawKeyStream::decideLast(Verdict v) {
    if (last_ >= 0 && releases_[size_t(last_)].verdict == Verdict::Unknown)
        releases_[size_t(last_)].verdict = v;
}

void RawKeyStream::keyReleased(quint32 scanCode, quint32 time) {
    decideLast(Verdict::Released);
    last_ = (last_ + 1) % int(releases_.size());
    releases_[size_t(last_)] = Release{scanCode, time, Verdict::Unknown, true};
}

void RawKeyStream::keyPressed(quint32 scanCode, quint32 time) {
    if (last_ < 0) return;
    const Release &r = releases_[size_t(last_)];
    decideLast(r.scanCode == scanCode && r.time == time ? Verdict::Repeat : Verdict::Released);
}

void RawKeyStream::otherInput() {
    decideLast(Verdict::Released);
}

Verdict RawKeyStream::verdict(quint32 scanCode, quint32 time) const {
    for (const Release &r : releases_)
        if (r.used && r.scanCode == scanCode && r.time == time) return r.verdict;
    return Verdict::Unknown;
}

} // namespace forms::keys
