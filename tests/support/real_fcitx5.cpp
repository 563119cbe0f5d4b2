#include "real_fcitx5.h"

#include "file_bytes.h"
#include "private_session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {

namespace {

constexpr int kPollMs = 20;
// fcitx5 loads its addons and its keyboard list in a second or two; one
// that has not answered after this hangs.
constexpr int kStartGuardMs = 30000;

const QString kService = QStringLiteral("org.fcitx.Fcitx5");

// One group: the keyboard the candidate types English with, then pinyin.
const QByteArray kProfile = "[Groups/0]\n"
                            "Name=Default\n"
                            "Default Layout=us\n"
                            "DefaultIM=pinyin\n"
                            "\n"
                            "[Groups/0/Items/0]\n"
                            "Name=keyboard-us\n"
                            "Layout=\n"
                            "\n"
                            "[Groups/0/Items/1]\n"
                            "Name=pinyin\n"
                            "Layout=\n"
                            "\n"
                            "[GroupOrder]\n"
                            "0=Default\n";

// Ctrl+Space as the trigger whatever fcitx5's default; and no addon that
// serves or asks anything beyond a Qt program on X: an XIM server (the
// window manager could talk to it), the IBus and fcitx4 front ends (they
// take those names on the bus), the clipboard's watch of the display, a
// tray icon, notifications, Wayland.
const QByteArray kConfig = "[Hotkey/TriggerKeys]\n"
                           "0=Control+space\n"
                           "\n"
                           "[Behavior/DisabledAddons]\n"
                           "0=xim\n"
                           "1=ibusfrontend\n"
                           "2=fcitx4frontend\n"
                           "3=clipboard\n"
                           "4=kimpanel\n"
                           "5=notificationitem\n"
                           "6=notifications\n"
                           "7=wayland\n"
                           "8=waylandim\n"
                           "9=cloudpinyin\n";

// A call to the controller; its reply (an error when nobody answers). It
// never asks the bus to start fcitx5.
QDBusMessage askController(QDBusConnection &c, const QString &method) {
    QDBusMessage m =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/controller"),
                                       QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
    m.setAutoStartService(false);
    return c.call(m, QDBus::Block, 10000);
}

// A process that has ended, reaped or not yet (the bus reaps the programs
// it started only when it looks).
bool processEnded(uint pid) {
    const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty()) return true;
    const qsizetype close = stat.lastIndexOf(')');
    return close >= 0 && stat.mid(close + 2, 1) == "Z";
}

} // namespace

RealFcitx5::RealFcitx5() {
    program_ = QStandardPaths::findExecutable(QStringLiteral("fcitx5"));
    if (program_.isEmpty()) missing_ << QStringLiteral("fcitx5");
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("fcitx5/addon/pinyin.conf"))
            .isEmpty())
        missing_ << QStringLiteral("fcitx5's pinyin (fcitx5-chinese-addons)");
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforminputcontexts/"
                                          "libfcitx5platforminputcontextplugin.so")))
        missing_ << QStringLiteral("fcitx5-frontend-qt6");
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    for (const char *folder : {"home", "config/fcitx5", "data", "cache", "runtime", "tmp"}) {
        if (!QDir().mkpath(path(folder))) error_ = QStringLiteral("cannot make ") + path(folder);
    }
    // fcitx5, like Qt, wants a runtime folder of its user's alone.
    if (!QFile::setPermissions(path("runtime"),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !writeBytes(path("config/fcitx5/profile"), kProfile) ||
        !writeBytes(path("config/fcitx5/config"), kConfig))
        error_ = QStringLiteral("cannot write fcitx5's configuration in ") + dir_.path();
}

QString RealFcitx5::path(const char *folder) const {
    return dir_.filePath(QString::fromLatin1(folder));
}

std::vector<std::pair<QString, QString>> RealFcitx5::environment(const QString &busAddress,
                                                                 const QString &display) const {
    return {{QStringLiteral("HOME"), path("home")},
            {QStringLiteral("XDG_CONFIG_HOME"), path("config")},
            {QStringLiteral("XDG_DATA_HOME"), path("data")},
            {QStringLiteral("XDG_CACHE_HOME"), path("cache")},
            {QStringLiteral("XDG_RUNTIME_DIR"), path("runtime")},
            {QStringLiteral("TMPDIR"), path("tmp")},
            {QStringLiteral("DISPLAY"), display},
            {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress},
            // The same pinyin whatever locale the test runs in.
            {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}};
}

QString RealFcitx5::start(const QString &busAddress, const QString &display) {
    if (!missing_.isEmpty()) return QStringLiteral("missing: ") + missing_.join(u' ');
    if (!error_.isEmpty()) return error_;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // What a developer's desktop passes down and fcitx5 would reach for.
    for (const char *name : {"WAYLAND_DISPLAY", "SESSION_MANAGER", "IBUS_ADDRESS", "XMODIFIERS",
                             "QT_IM_MODULE", "GTK_IM_MODULE", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (const auto &[name, value] : environment(busAddress, display)) env.insert(name, value);
    QProcess &p = process_.process();
    p.setProcessEnvironment(env);
    p.start(program_, {});
    if (!p.waitForStarted(kStartGuardMs)) return QStringLiteral("fcitx5 did not start");
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kStartGuardMs && process_.running()) {
        {
            BusConnection c(busAddress);
            if (c->isConnected() &&
                askController(*c, QStringLiteral("CurrentInputMethodGroup")).type() ==
                    QDBusMessage::ReplyMessage)
                return {};
        }
        QThread::msleep(kPollMs);
    }
    return QStringLiteral("fcitx5's controller does not answer: ") +
           QString::fromUtf8(process_.output());
}

QString RealFcitx5::currentInputMethod(const QString &busAddress) {
    BusConnection c(busAddress);
    if (!c->isConnected()) return {};
    const QDBusMessage reply = askController(*c, QStringLiteral("CurrentInputMethod"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().front().toString();
}

QString RealFcitx5::waitForInputMethod(const QString &busAddress, const QString &id,
                                       int timeoutMs) {
    QElapsedTimer t;
    t.start();
    QString now = currentInputMethod(busAddress);
    while (now != id && t.elapsed() < timeoutMs) {
        QThread::msleep(kPollMs);
        now = currentInputMethod(busAddress);
    }
    return now;
}

bool RealFcitx5::exitThroughController(const QString &busAddress, int timeoutMs) {
    BusConnection c(busAddress);
    if (!c->isConnected() || !c->interface()) return false;
    const QDBusReply<uint> pid = c->interface()->servicePid(kService);
    if (!pid.isValid()) return false;
    askController(*c, QStringLiteral("Exit"));
    QElapsedTimer t;
    t.start();
    while (!processEnded(pid.value())) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

} // namespace testsupport
