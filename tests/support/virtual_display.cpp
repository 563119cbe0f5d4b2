/*
 * Runs a private Xvfb server for the tests and works on it through short-lived helper processes,
 * each started with DISPLAY set to the server's name. Child wraps a QProcess and keeps everything
 * it has printed so far. VirtualDisplay's constructor looks up Xvfb and xdotool, plus openbox and
 * import when asked, and starts Xvfb only if none is missing. Most queries and input go through
 * xdo, which runs one xdotool call and reads its standard output. Every wait polls until its
 * condition holds or time runs out, and most also stop when the watched program ends; pictures
 * come from import and are compared on red, green and blue alone.
 */
#include "virtual_display.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {

namespace {
// The pause between looks in every polling loop; each look also costs a tool run, so a 20000 ms
// wait makes at most about a thousand looks.
constexpr int kPollMs = 20;

// xdotool's --shell answer: one KEY=value line each.
QHash<QString, int> shellValues(const QString &answer) {
    QHash<QString, int> values;
    // Each line is split at its first '=' and the rest is read as an int: "WIDTH=800" gives WIDTH
    // → 800, a value that is not a number gives 0, and a repeated key keeps its last value.
    for (const QString &l : answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values.insert(l.section(QLatin1Char('='), 0, 0), l.section(QLatin1Char('='), 1).toInt());
    return values;
}
} // namespace

bool displayTestsRequired() {
    // Any nonzero integer turns it on; an unset or non-numeric variable reads as 0, so false.
    return qEnvironmentVariableIntValue("W7_DISPLAY_TESTS_REQUIRED") != 0;
}

void Child::stop() {
    if (!running()) return;
    // SIGTERM first, so the program can end on its own; it is killed only if it is still running
    // after 3 s.
    p_.terminate();
    if (p_.waitForFinished(3000)) return;
    p_.kill();
    // A hang guard only: what comes next (another start on the same locks)
    // needs the process gone, however loaded the machine.
    p_.waitForFinished(60000);
}

QString Child::end() {
    // Empty while the process runs, which whyNoWindow reports as the program still running.
    if (running()) return {};
    if (p_.error() == QProcess::FailedToStart) return QStringLiteral("it did not start");
    // Qt gives a crashed process's signal as its exit code.
    return (p_.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code %1")
                                                    : QStringLiteral("signal %1"))
        .arg(p_.exitCode());
}

QByteArray Child::output() {
    // Without an event loop QProcess reads the pipe only in a wait.
    while (p_.waitForReadyRead(0)) {
    }
    // readAll drains Qt's buffer, so out_ accumulates: every call returns everything printed since
    // the start, and the offsets callers keep as marks stay valid.
    out_ += p_.readAll();
    return out_;
}

// enough sees the whole output so far, not only the newest part.
bool Child::waitForOutput(const std::function<bool(const QByteArray &)> &enough, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        // Once it has ended, what it printed before is all there is.
        const bool ran = running();
        if (enough(output())) return true;
        if (!ran || t.elapsed() >= timeoutMs) return false;
        // Waits up to kPollMs for new data; this is also the loop's pause.
        p_.waitForReadyRead(kPollMs);
    }
}

VirtualDisplay::VirtualDisplay(KeyRepeat repeat, bool withWindowManagerTool) {
    xvfbPath_ = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xdotoolPath_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfbPath_.isEmpty()) missing_ << QStringLiteral("Xvfb");
    if (xdotoolPath_.isEmpty()) missing_ << QStringLiteral("xdotool");
    if (withWindowManagerTool) {
        openboxPath_ = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        importPath_ = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (openboxPath_.isEmpty()) missing_ << QStringLiteral("openbox");
        if (importPath_.isEmpty()) missing_ << QStringLiteral("import");
    }
    // With a tool missing, no server starts, name_ stays empty and error_ stays empty, so callers
    // must check missingTools() before error().
    if (missing_.isEmpty()) start(repeat);
}

void VirtualDisplay::start(KeyRepeat repeat) {
    // Xvfb picks a free number and writes it to its standard output. It
    // starts its server anew whenever its last client leaves (each program
    // stopped between two cases, each xdotool call); a program that connects
    // while a loaded machine is still doing so is refused ("could not
    // connect to display"), so the server is kept as it is.
    QStringList args{QStringLiteral("-displayfd"),  QStringLiteral("1"),
                     QStringLiteral("-screen"),     QStringLiteral("0"),
                     QStringLiteral("1280x800x24"), QStringLiteral("-noreset"),
                     QStringLiteral("-nolisten"),   QStringLiteral("tcp")};
    // On: a held key starts repeating after 660 ms and then repeats every 40 ms; Off: -r turns the
    // server's autorepeat off.
    if (repeat == KeyRepeat::On)
        args << QStringLiteral("-ardelay") << QStringLiteral("660") << QStringLiteral("-arinterval")
             << QStringLiteral("40");
    else
        args << QStringLiteral("-r");
    QProcess &x = xvfb_.process();
    x.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard error is discarded, so the first line on standard output is the display number
    // alone.
    x.setStandardErrorFile(QProcess::nullDevice());
    x.start(xvfbPath_, args);
    if (!x.waitForStarted(5000)) {
        error_ = QStringLiteral("Xvfb did not start");
        return;
    }
    QElapsedTimer t;
    t.start();
    while (!x.canReadLine() && t.elapsed() < 10000 && xvfb_.running()) x.waitForReadyRead(100);
    const QByteArray number = x.readLine().trimmed();
    if (number.isEmpty()) {
        error_ = QStringLiteral("Xvfb gave no display number");
        return;
    }
    // A printed "99" gives the name ":99".
    name_ = QStringLiteral(":") + QString::fromLatin1(number);
}

std::vector<std::pair<QString, QString>> VirtualDisplay::environment() const {
    return {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
            {QStringLiteral("DISPLAY"), name_}};
}

QByteArray VirtualDisplay::toolOutput(const QString &program, const QStringList &args,
                                      int timeoutMs) {
    Child c;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    c.process().setProcessEnvironment(env);
    // Only standard output is returned; the tool's error messages stay out of it. Whatever was
    // printed is returned even if the tool did not finish in time.
    c.process().setProcessChannelMode(QProcess::SeparateChannels);
    c.process().start(program, args);
    c.process().waitForFinished(timeoutMs);
    return c.process().readAllStandardOutput();
}

QString VirtualDisplay::xdo(const QStringList &args) {
    // Every xdotool call has a 10 s limit.
    return QString::fromUtf8(toolOutput(xdotoolPath_, args, 10000));
}

QStringList VirtualDisplay::visibleWindows(qint64 pid) {
    // Returns the ids of the mapped windows of that process, one per line; an empty list when
    // there are none or the call fails.
    return xdo({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(pid)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

Geometry VirtualDisplay::geometry(const QString &window) {
    // A missing key reads as 0, so a failed call gives a geometry of 0, 0, 0 × 0.
    const auto v =
        shellValues(xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}));
    return Geometry{v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")),
                    v.value(QStringLiteral("WIDTH")), v.value(QStringLiteral("HEIGHT"))};
}

QPoint VirtualDisplay::pointer() {
    const auto v =
        shellValues(xdo({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}));
    return QPoint(v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")));
}

bool VirtualDisplay::placeReached(const QString &window, int x, int y, int timeoutMs,
                                  const std::function<bool()> &betweenLooks) {
    QElapsedTimer t;
    t.start();
    // Each look is one xdotool call followed by betweenLooks; when betweenLooks returns false, the
    // wait ends early.
    while (t.elapsed() < timeoutMs) {
        const Geometry g = geometry(window);
        if (g.x == x && g.y == y) return true;
        if (!betweenLooks()) return false;
    }
    return false;
}

bool VirtualDisplay::waitForPlace(const QString &window, int x, int y, int timeoutMs) {
    // A plain pause between looks.
    return placeReached(window, x, y, timeoutMs, [] {
        QThread::msleep(kPollMs);
        return true;
    });
}

bool VirtualDisplay::followToPlace(const QString &window, int x, int y, int timeoutMs) {
    return placeReached(window, x, y, timeoutMs, [&] {
        // Nudges the pointer one pixel right and back, so it ends where it was, then syncs with
        // the window manager; a failed sync ends the wait with false.
        for (const char *dx : {"1", "-1"})
            xdo({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                 QString::fromLatin1(dx), QStringLiteral("0")});
        return syncWithWindowManager();
    });
}

QString VirtualDisplay::waitForWindow(Child &c, const QStringList &known, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && c.running()) {
        // known holds the windows seen before; the first visible window not among them is
        // returned.
        for (const QString &w : visibleWindows(c.pid()))
            if (!known.contains(w)) return w;
        QThread::msleep(kPollMs);
    }
    return {};
}

QString VirtualDisplay::waitForWindowOfSize(Child &c, int width, int height, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    // Returns the first visible window of that exact size (800 × 600 for the home page), or empty
    // once the program ends or time runs out.
    while (t.elapsed() < timeoutMs && c.running()) {
        for (const QString &w : visibleWindows(c.pid())) {
            const Geometry g = geometry(w);
            if (g.width == width && g.height == height) return w;
        }
        QThread::msleep(kPollMs);
    }
    return {};
}

bool VirtualDisplay::waitForWindowGone(Child &c, const QString &window, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // An ended program counts as its window gone.
        if (!c.running() || !visibleWindows(c.pid()).contains(window)) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

bool VirtualDisplay::waitForWindowShown(Child &c, const QString &window, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs && c.running()) {
        if (visibleWindows(c.pid()).contains(window)) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

// The moves go without xdotool's --sync: it waits for the pointer to leave
// where it was, so that after a move to where the pointer already is the
// rest of the chain (the click) is dropped. The X server takes the moves
// and the buttons in turn anyway: each xdotool ends only once the server
// has handled its requests.
void VirtualDisplay::click(const QString &window, int x, int y) {
    // x and y are relative to the window; button 1 is the left button.
    xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

void VirtualDisplay::drag(const QString &window, int x, int y, int dx, int dy) {
    // In screen pixels: the window may move with the pointer.
    const Geometry g = geometry(window);
    // A window at (100, 50) with x = 10, y = 20 gives a start at screen point (110, 70).
    const int sx = g.x + x, sy = g.y + y;
    xdo({QStringLiteral("mousemove"), QString::number(sx), QString::number(sy),
         QStringLiteral("mousedown"), QStringLiteral("1")});
    constexpr int kMoves = 8;
    // Eight steps of the way: with dx = 80, each step adds 10 pixels, and the last step (i = 8)
    // lands exactly on sx + dx despite the integer division.
    for (int i = 1; i <= kMoves; ++i)
        xdo({QStringLiteral("mousemove"), QString::number(sx + dx * i / kMoves),
             QString::number(sy + dy * i / kMoves)});
    xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void VirtualDisplay::key(const QString &keys) {
    xdo({QStringLiteral("key"), keys});
}

void VirtualDisplay::keyDown(const QString &key) {
    xdo({QStringLiteral("keydown"), key});
}

void VirtualDisplay::keyUp(const QString &key) {
    xdo({QStringLiteral("keyup"), key});
}

QString VirtualDisplay::startWindowManager() {
    // Either openbox was not asked for in the constructor or it was not found.
    if (openboxPath_.isEmpty()) return QStringLiteral("openbox was not asked for");
    if (!error_.isEmpty()) return error_;
    // A fresh folder for openbox's cache, configuration and data, so nothing from the user's own
    // setup is read; a second call replaces it.
    windowManagerHome_ = std::make_unique<QTemporaryDir>();
    if (!windowManagerHome_->isValid()) return QStringLiteral("no folder for openbox");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    env.insert(QStringLiteral("XDG_CACHE_HOME"),
               windowManagerHome_->path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               windowManagerHome_->path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"),
               windowManagerHome_->path() + QStringLiteral("/data"));
    // Together with --sm-disable, this keeps openbox from looking for a session manager.
    env.remove(QStringLiteral("SESSION_MANAGER"));
    QProcess &wm = windowManager_.process();
    wm.setProcessEnvironment(env);
    wm.start(openboxPath_, {QStringLiteral("--sm-disable")});
    if (!wm.waitForStarted(5000)) return QStringLiteral("openbox did not start");
    // Managing the screen, it answers for the active window.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000 && windowManager_.running()) {
        // A window of class Openbox shows up once openbox manages the screen.
        if (!xdo({QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("Openbox")})
                 .trimmed()
                 .isEmpty())
            return {};
        QThread::msleep(kPollMs);
    }
    return QStringLiteral("openbox did not take the screen: ") +
           QString::fromUtf8(windowManager_.output());
}

QString VirtualDisplay::activeWindow() {
    return xdo({QStringLiteral("getactivewindow")}).trimmed();
}

QString VirtualDisplay::inputFocus() {
    return xdo({QStringLiteral("getwindowfocus")}).trimmed();
}

bool VirtualDisplay::waitForKeys(const QString &window, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // Keys reach the window only when it holds both the X input focus and the active-window
        // mark.
        if (inputFocus() == window && activeWindow() == window) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

QString VirtualDisplay::wmsyncPath() {
    // The helper programs are looked for next to the test executable.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/wmsync");
}

QString VirtualDisplay::xasksPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/xasks");
}

bool VirtualDisplay::waitForPointerQuery(const QString &window, int timeoutMs) {
    // The process limit is 10 s longer than the timeout passed to xasks, so the tool's own timeout
    // ends it first; only exit code 0 counts as success.
    return runFor(xasksPath(), {window, QString::number(timeoutMs)}, timeoutMs + 10000) == 0;
}

bool VirtualDisplay::syncWithWindowManager() {
    // wmsync gets 20000 ms, under the 30 s process limit.
    return runFor(wmsyncPath(), {QStringLiteral("20000")}, 30000) == 0;
}

bool VirtualDisplay::waitForActive(const QString &window, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (activeWindow() == window) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

QImage VirtualDisplay::picture(const QString &window, const Geometry &part) {
    // import crops the window to WxH+X+Y (for example 370x250+0+0) and writes a PNG to standard
    // output; a failed capture gives a null image.
    return QImage::fromData(
        toolOutput(
            importPath_,
            {QStringLiteral("-window"), window, QStringLiteral("-crop"),
             QStringLiteral("%1x%2+%3+%4").arg(part.width).arg(part.height).arg(part.x).arg(part.y),
             QStringLiteral("png:-")},
            20000),
        "PNG");
}

bool samePixels(const QImage &a, const QImage &b) {
    // A null a never matches; a null b has a different size from any non-null a, so it never
    // matches either.
    if (a.isNull() || a.size() != b.size()) return false;
    // Pixel by pixel: QImage's == also compares the colour spaces, which
    // a screenshot names and a bank picture does not.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    // Converting both to RGB32 drops any alpha, and only red, green and blue are compared below.
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (qRed(p[col]) != qRed(q[col]) || qGreen(p[col]) != qGreen(q[col]) ||
                qBlue(p[col]) != qBlue(q[col]))
                return false;
    }
    return true;
}

bool VirtualDisplay::waitForPicture(const QString &window, const Geometry &part,
                                    const std::function<bool(const QImage &)> &shows,
                                    int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const QImage now = picture(window, part);
        // A failed capture never counts as showing the picture.
        if (!now.isNull() && shows(now)) return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

bool VirtualDisplay::waitForPicture(const QString &window, const Geometry &part,
                                    const QImage &expected, int timeoutMs) {
    return waitForPicture(
        window, part, [&](const QImage &now) { return samePixels(now, expected); }, timeoutMs);
}

int VirtualDisplay::run(const QString &program, const QStringList &args) {
    return runFor(program, args, 10000);
}

int VirtualDisplay::runFor(const QString &program, const QStringList &args, int limitMs) {
    Child c;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    c.process().setProcessEnvironment(env);
    c.process().start(program, args);
    // Returns -1 when the program did not start, ran past limitMs, or crashed; otherwise its own
    // exit code.
    if (!c.process().waitForFinished(limitMs) || c.process().exitStatus() != QProcess::NormalExit)
        return -1;
    return c.process().exitCode();
}

} // namespace testsupport
