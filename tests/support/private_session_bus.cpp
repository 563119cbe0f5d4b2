/*
 * Runs a private dbus-daemon inside a temporary folder and lets tests put services on it, start
 * them and watch them. The constructor writes a configuration that listens in that folder and
 * reads services from its services subfolder, starts the daemon, and reads the address the daemon
 * prints. Any failure lands in missing_ or error_ and leaves address_ empty. The offer methods
 * drop service files into the subfolder, and the calls each open a short-lived BusConnection to
 * address_. SessionBusFor changes environment variables and its destructor restores them.
 */
#include "private_session_bus.h"

#include "file_bytes.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {

namespace {

// Limit for starting the daemon, for reading its address and for each blocking bus call.
constexpr int kStartMs = 10000;

// Every call, every owner and no other service folder than the test's.
QByteArray configuration(const QString &folder) {
    // %1 is the temporary folder, used both as the listening socket's directory and as the parent
    // of the services folder the offer methods fill.
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                          "Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:dir=%1</listen>\n"
                          "  <servicedir>%1/services</servicedir>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          "    <allow eavesdrop=\"true\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(folder)
        .toUtf8();
}

} // namespace

PrivateSessionBus::PrivateSessionBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // A missing dbus-daemon goes to missingTools, so a test can skip instead of failing.
    if (daemon.isEmpty()) {
        missing_ << QStringLiteral("dbus-daemon");
        return;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    const QString conf = dir_.filePath(QStringLiteral("bus.conf"));
    if (!QDir().mkpath(dir_.filePath(QStringLiteral("services"))) ||
        !writeBytes(conf, configuration(dir_.path()))) {
        error_ = QStringLiteral("cannot write the bus's configuration");
        return;
    }
    QProcess &p = daemon_.process();
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The daemon's standard error goes to daemon.log, which log() and activated() read and which
    // the error below quotes.
    p.setStandardErrorFile(dir_.filePath(QStringLiteral("daemon.log")));
    // --nofork keeps the daemon the managed child, and --print-address=1 has it write its address
    // to standard output.
    p.start(daemon, {QStringLiteral("--config-file=") + conf, QStringLiteral("--nofork"),
                     QStringLiteral("--print-address=1")});
    if (!p.waitForStarted(kStartMs)) {
        error_ = QStringLiteral("dbus-daemon did not start");
        return;
    }
    QElapsedTimer t;
    t.start();
    while (!p.canReadLine() && t.elapsed() < kStartMs && daemon_.running()) p.waitForReadyRead(100);
    address_ = QString::fromUtf8(p.readLine().trimmed());
    if (address_.isEmpty())
        error_ = QStringLiteral("dbus-daemon gave no address: ") +
                 QString::fromUtf8(readBytes(dir_.filePath(QStringLiteral("daemon.log"))));
}

QString PrivateSessionBus::offerRecordedService(const QString &name) {
    const QString record = dir_.filePath(name + QStringLiteral(".started"));
    const QString program = dir_.filePath(name + QStringLiteral(".record"));
    // It fails, so that the bus answers the call at once instead of
    // waiting for the name to appear.
    const QByteArray script =
        "#!/bin/sh\necho started >> '" + QFile::encodeName(record) + "'\nexit 1\n";
    const QByteArray service =
        "[D-BUS Service]\nName=" + name.toUtf8() + "\nExec=" + QFile::encodeName(program) + "\n";
    if (!writeBytes(program, script) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !writeBytes(dir_.filePath(QStringLiteral("services/") + name + QStringLiteral(".service")),
                    service))
        error_ = QStringLiteral("cannot offer ") + name;
    // The record path is returned even when writing failed; error_ then says so.
    return record;
}

bool PrivateSessionBus::offerInstalledService(const QString &name) {
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("dbus-1/services/") + name +
                                                         QStringLiteral(".service"));
    if (installed.isEmpty()) return false;
    const QString offered =
        dir_.filePath(QStringLiteral("services/") + name + QStringLiteral(".service"));
    // Any earlier offer is removed first, since QFile::copy will not overwrite an existing file.
    QFile::remove(offered);
    if (QFile::copy(installed, offered)) return true;
    error_ = QStringLiteral("cannot offer ") + installed;
    return false;
}

bool PrivateSessionBus::setActivationEnvironment(
    const std::vector<std::pair<QString, QString>> &variables) {
    BusConnection c(address_);
    if (!c->isConnected()) return false;
    // Lets the map be sent as the string-to-string dictionary the method takes.
    qDBusRegisterMetaType<QMap<QString, QString>>(); // a{ss}
    QMap<QString, QString> map;
    for (const auto &[name, value] : variables) map.insert(name, value);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    call << QVariant::fromValue(map);
    // True only on a method reply; an error reply or a timeout gives false.
    return c->call(call, QDBus::Block, kStartMs).type() == QDBusMessage::ReplyMessage;
}

bool PrivateSessionBus::activated(const QString &name) const {
    // dbus-daemon's own words for a start, whoever asked for it.
    return log().contains("Activating service name='" + name.toUtf8() + "'");
}

QByteArray PrivateSessionBus::log() const {
    return readBytes(dir_.filePath(QStringLiteral("daemon.log")));
}

bool PrivateSessionBus::startByCall(const QString &name) {
    BusConnection c(address_);
    if (!c->isConnected()) return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        name, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
        QStringLiteral("Ping"));
    const QDBusMessage reply = c->call(call, QDBus::Block, kStartMs);
    // An error reply also counts, since the bus did answer, as it does when a recorder's start
    // fails.
    return reply.type() == QDBusMessage::ReplyMessage || reply.type() == QDBusMessage::ErrorMessage;
}

bool PrivateSessionBus::waitForNoOwner(const QString &name, int timeoutMs) {
    BusConnection c(address_);
    if (!c->isConnected() || !c->interface()) return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // An invalid reply is not taken as unowned; polling goes on every 20 ms until timeoutMs.
        const QDBusReply<bool> owned = c->interface()->isServiceRegistered(name);
        if (owned.isValid() && !owned.value()) return true;
        QThread::msleep(20);
    }
    return false;
}

SessionBusFor::SessionBusFor(const PrivateSessionBus &bus, bool runtimeFolder) {
    const QByteArray folder = QFile::encodeName(bus.folder());
    // IBUS_ADDRESS names a socket in the folder that nothing creates, so an IBus client finds no
    // daemon.
    std::vector<std::pair<const char *, QByteArray>> values = {
        {"DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8()},
        {"IBUS_ADDRESS", "unix:path=" + folder + "/no-ibus-runs-here"},
        {"XDG_CONFIG_HOME", folder}};
    if (runtimeFolder) {
        // The socket of "unix:path=...,guid=...".
        QString socket;
        // Takes what follows the first colon and keeps its path= entry; for
        // "unix:path=/tmp/b/s,guid=g" the socket is /tmp/b/s.
        for (const QString &part : bus.address().section(u':', 1).split(u','))
            if (part.startsWith(QLatin1String("path="))) socket = part.mid(5);
        const QString runtime = bus.folder() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        QFile::link(socket, runtime + QStringLiteral("/bus"));
        // An empty value makes the loop below unset DBUS_SESSION_BUS_ADDRESS, so clients must find
        // the bus through the link in XDG_RUNTIME_DIR.
        values.front().second.clear();
        values.emplace_back("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    for (const auto &[name, value] : values) {
        // nullopt marks a variable that was unset, so the destructor can tell unset from empty.
        saved_[name] =
            qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

SessionBusFor::~SessionBusFor() {
    for (const auto &[name, value] : saved_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

} // namespace testsupport
