#pragma once
// The program itself on a virtual X display of its own, looked at and
// clicked with xdotool as a candidate clicks: for the few tests whose fault
// shows only with a real X server between the program and the person.
//
//   testsupport::VirtualDisplay display(testsupport::KeyRepeat::Off);  // starts Xvfb
//   if (!display.missingTools().isEmpty()) GTEST_SKIP() << ...;
//   ASSERT_TRUE(display.error().isEmpty()) << display.error().toStdString();
//   testsupport::Child program;
//   copy.prepare(program.process(), display.environment());
//   program.process().start(copy.executable(), {});
//   const QString home = display.waitForWindowOfSize(program, 800, 600, 20000);
//   display.click(home, 782, 17);
//
// Waits poll the X server every 20 ms up to a generous deadline; none of
// them asserts on how long it took.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

// True when the display rounds must run (CI sets W7_DISPLAY_TESTS_REQUIRED):
// a missing tool then fails the test instead of skipping it, so that a
// round cannot pass by not running.
bool displayTestsRequired();

// For SetUp (or a test's start): skips, or fails when the rounds are
// required, naming what is missing. Does nothing when nothing is.
#define W7_SKIP_UNLESS_TOOLS(missing, why)                                                         \
    do {                                                                                           \
        const QStringList w7Missing_ = (missing);                                                  \
        if (!w7Missing_.isEmpty()) {                                                               \
            if (::testsupport::displayTestsRequired())                                             \
                FAIL() << "missing: " << w7Missing_.join(' ').toStdString() << " (" << (why)       \
                       << ")";                                                                     \
            GTEST_SKIP() << "missing: " << w7Missing_.join(' ').toStdString() << " (" << (why)     \
                         << ")";                                                                   \
        }                                                                                          \
    } while (0)

// A child process that is stopped when it goes out of scope, whatever ended
// the test.
class Child {
public:
    Child() { p_.setProcessChannelMode(QProcess::MergedChannels); }
    ~Child() { stop(); }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    QProcess &process() { return p_; }
    // Without an event loop QProcess learns of the end only in a wait.
    bool running() { return p_.state() != QProcess::NotRunning && !p_.waitForFinished(0); }
    qint64 pid() const { return p_.processId(); }
    // SIGTERM first: Xvfb then removes its socket and lock file.
    void stop();
    // Everything it printed so far, up to what is waiting in the pipe.
    QByteArray output();
    // True once what it printed satisfies `enough` (within timeoutMs);
    // false when it did not, or the process ended first without it.
    bool waitForOutput(const std::function<bool(const QByteArray &)> &enough, int timeoutMs);
    // How it ended ("exit code 1", "signal 11"); empty while it runs.
    QString end();

private:
    QProcess p_;
    QByteArray out_;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// True when the two pictures hold the same pixels, whatever their formats.
bool samePixels(const QImage &a, const QImage &b);

// Whether the display repeats a held key, as every desktop does. A round
// chooses: with the repeat on, a key that a loaded machine happens to hold
// past the delay (between two xdotool calls, or between the press and the
// release of one) is repeated.
enum class KeyRepeat {
    // Held as long as the test holds it (Xvfb's -r).
    Off,
    // The usual desktop timing: the first repeat 660 ms after the press,
    // then one every 40 ms, each a release and a press of one time.
    On,
};

class VirtualDisplay {
public:
    // Starts Xvfb (1280 x 800, no TCP, the key repeat as asked) on a free
    // display number, unless a tool is missing. With withWindowManagerTool,
    // openbox and import are among the tools it needs (see
    // startWindowManager()).
    explicit VirtualDisplay(KeyRepeat repeat, bool withWindowManagerTool = false);
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // The tools not installed (scripts/deps.sh installs them, openbox
    // scripts/test_deps.sh); the test skips then.
    const QStringList &missingTools() const { return missing_; }
    // Empty when the display runs, otherwise what went wrong.
    const QString &error() const { return error_; }
    // ":N"
    const QString &name() const { return name_; }
    // What a program started on the display needs in its environment.
    std::vector<std::pair<QString, QString>> environment() const;

    // xdotool on the display; its standard output.
    QString xdo(const QStringList &args);
    QStringList visibleWindows(qint64 pid);
    Geometry geometry(const QString &window);
    // Where the pointer is, in pixels of the screen.
    QPoint pointer();
    // True once the window's top left corner is at (x, y) of the screen
    // (within timeoutMs).
    bool waitForPlace(const QString &window, int x, int y, int timeoutMs);
    // The same for a window that a held button drags through the window
    // manager at the program's request. On a loaded machine the request
    // comes after the pointer's last move, and the window manager follows
    // only the moves after it: the pointer is nudged a pixel and back, each
    // nudge handled by the window manager, until the window has followed.
    bool followToPlace(const QString &window, int x, int y, int timeoutMs);
    // The first window of the program on show that is not among known, or
    // empty when none is within timeoutMs or the program ended.
    QString waitForWindow(Child &c, const QStringList &known, int timeoutMs);
    // The first window of the program on show of the given size (in
    // pixels), or empty as above.
    QString waitForWindowOfSize(Child &c, int width, int height, int timeoutMs);
    // True once the window is no longer on show (within timeoutMs).
    bool waitForWindowGone(Child &c, const QString &window, int timeoutMs);
    // True once the window is on show (within timeoutMs; false when the
    // program ended).
    bool waitForWindowShown(Child &c, const QString &window, int timeoutMs);
    // A left click at (x, y) pixels of the window.
    void click(const QString &window, int x, int y);
    // A left-button drag from (x, y) of the window by (dx, dy), in small
    // moves as a hand makes it.
    void drag(const QString &window, int x, int y, int dx, int dy);
    // Real key events through the X server's test extension, to whichever
    // window has the keyboard (xdotool's key names: "ctrl+a", "Return"):
    // key presses and lets go of each in turn; keyDown and keyUp do either half.
    void key(const QString &keys);
    void keyDown(const QString &key);
    void keyUp(const QString &key);

    // ----- with a window manager
    // Starts openbox on the display (its cache and configuration in a
    // folder of the test's own); empty when it runs, otherwise why not.
    // A missing openbox is in missingTools() from the start when asked for.
    QString startWindowManager();
    // The window the window manager says is active (_NET_ACTIVE_WINDOW),
    // empty when none.
    QString activeWindow();
    // True once the window manager says the window is active.
    bool waitForActive(const QString &window, int timeoutMs);
    // The window that has the keyboard: X's input focus, as the window of
    // a program it lies in; empty when none.
    QString inputFocus();
    // True once the window has the keys: X's input focus is on it and the
    // window manager says it is active (within timeoutMs).
    bool waitForKeys(const QString &window, int timeoutMs);
    // Returns once the window manager has handled everything that reached
    // it before (wmsyncPath(), built beside the tests where libX11 is): its
    // answer to a click (the window clicked focused), to a window mapped or
    // to a program's request for the keys is then given. False when it did
    // not answer.
    bool syncWithWindowManager();
    static QString wmsyncPath();
    // True once the program that owns the window asks the X server where the
    // pointer is and which buttons are held (xasksPath(), built beside the
    // tests where libXtst is), once this call has begun to listen; false
    // when it did not within timeoutMs.
    bool waitForPointerQuery(const QString &window, int timeoutMs);
    static QString xasksPath();
    // What the window shows now (a part of it: x, y, width, height in
    // pixels of the window), through ImageMagick's import.
    QImage picture(const QString &window, const Geometry &part);
    // True once the part shows a picture that shows() accepts (within
    // timeoutMs).
    bool waitForPicture(const QString &window, const Geometry &part,
                        const std::function<bool(const QImage &)> &shows, int timeoutMs);
    // True once the part shows exactly this picture (within timeoutMs).
    bool waitForPicture(const QString &window, const Geometry &part, const QImage &expected,
                        int timeoutMs);
    // Runs a program on the display to its end (at most 10 s); its exit
    // code, -1 when it did not end normally.
    int run(const QString &program, const QStringList &args);

private:
    void start(KeyRepeat repeat);
    // True once the window's top left corner is at (x, y), looked at again
    // after each betweenLooks() until it returns false or the time is up.
    bool placeReached(const QString &window, int x, int y, int timeoutMs,
                      const std::function<bool()> &betweenLooks);
    // A tool run on the display to its end (at most timeoutMs); what it
    // printed on its standard output.
    QByteArray toolOutput(const QString &program, const QStringList &args, int timeoutMs);
    // A program run on the display to its end (at most limitMs); its exit
    // code, -1 when it did not end normally in time.
    int runFor(const QString &program, const QStringList &args, int limitMs);

    QString xvfbPath_, xdotoolPath_, openboxPath_, importPath_;
    QStringList missing_;
    QString error_, name_;
    Child xvfb_;
    // The window manager stops before its folder goes.
    std::unique_ptr<QTemporaryDir> windowManagerHome_;
    Child windowManager_;
};

} // namespace testsupport
