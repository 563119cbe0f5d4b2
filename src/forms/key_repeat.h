#pragma once
// How a held key's repeats are told from a release and a fresh press, apart
// from the router that acts on it.
//
// X repeats a held key as a release and a press that carry one and the
// same event time. Qt marks the two as a repeat only when, as it reads the
// release, the press is already in its queue; on a loaded machine it often
// is not, and both halves come unmarked. Taken as they come, such a pair is
// a KeyUp and a fresh press: a key held across a question's load would
// count as pressed on the question that came, and an element that judges
// releases would judge one held key again and again. So the layer goes by
// the events' own times: a release followed by a press of the same key at
// the same time is one repeat, whatever the toolkit marks.
//
// A release is therefore held back until it is known whether such a press
// follows: the next key event tells, and so does the X server's own stream
// of events, which the layer reads before the toolkit translates it. In
// that stream the two halves of a repeat come back to back (the server
// makes both at one tick of its repeat), so the first event after a release
// tells: the press of its time, or anything else read after it (a key, a
// button, or the answer to a round trip the layer asks for, which comes
// after every event the server sent before it).
#include <QtGlobal>
#include <array>
#include <optional>

namespace forms::keys {

// X's event times are the server's milliseconds in 32 bits; they wrap about
// every 49.7 days, after 0xFFFFFFFF comes 0. Two times are the same when
// their low 32 bits are; no time is ever taken as later than another.
bool sameEventTime(quint64 a, quint64 b);

// A key event as the repeat rule sees it: the layer's key code, the key's
// code on the keyboard (X's keycode; 0 where the platform gives none) and
// the event's time, unless it lost it on its way (an input method hands
// the keys it lets through on with none).
struct Stroke {
    int keyCode = 0;
    quint32 scanCode = 0;
    quint64 time = 0;
    bool timed = true;
};

// The same key, whatever the times.
bool sameKey(const Stroke &a, const Stroke &b);
// Is `press` the second half of the repeat whose first half is `release`:
// the same key at the same time? (Not to be told by times that are lost.)
bool secondHalf(const Stroke &release, const Stroke &press);

// What the server's stream says of a release so far.
enum class Verdict {
    Unknown,  // nothing read after it yet (or it was never read)
    Repeat,   // the press of its time came right after it
    Released, // something else came first: the key is up
};

// The last releases read from the server's stream, each with its verdict
// once the event after it is read. A few are kept: the toolkit hands a
// release on soon after the stream showed it, or later when an input method
// had it first.
//
// An input method (fcitx5's Qt front end) hands on the keys it lets through
// without their times, but in the order the server sent them (now and then
// a repeat's press goes ahead of its release), and it lets every release
// through (it keeps only presses, for its composition). So a release that
// comes without its time is the oldest of its key's releases not yet handed
// on: the stream gives it its time back, and with it its verdict.
class RawKeyStream {
public:
    // How long an input method may hold a key before handing it on: an
    // older release is not taken for one it hands on now.
    static constexpr quint32 kHandOnWithinMs = 2000;

    void keyReleased(quint32 scanCode, quint32 time);
    void keyPressed(quint32 scanCode, quint32 time);
    // A button pressed or let go, or the answer to a round trip: nothing of
    // a repeat pair comes after it.
    void otherInput();
    Verdict verdict(quint32 scanCode, quint32 time) const;
    // The toolkit hands a release of the key on, with its time or without:
    // the time of the release read that it is, or none when the stream
    // never read it. Each read release is handed on once.
    std::optional<quint32> handOn(quint32 scanCode, std::optional<quint32> time);
    // Now and then the input method hands a repeat's press on ahead of its
    // release. Is the release that press would follow (the key's next one
    // still to be handed on; of the press's time, where it has one) a
    // repeat's, read with its press?
    bool repeatAhead(quint32 scanCode, std::optional<quint32> time) const;

private:
    struct Release {
        quint32 scanCode = 0, time = 0;
        Verdict verdict = Verdict::Unknown;
        bool used = false;
        bool handedOn = false;
    };
    void decideLast(Verdict v);
    // The release a hand-on of the key would be, or -1.
    int toHandOn(quint32 scanCode, std::optional<quint32> time) const;
    std::array<Release, 32> releases_{};
    int last_ = -1; // the latest release read, whose verdict may wait
};

} // namespace forms::keys
