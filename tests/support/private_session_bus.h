#pragma once
// A D-Bus session bus of the test's own (dbus-daemon with a configuration
// of its own), so that a test of what the program asks of the desktop's
// bus (is an input method running? switch it) meets only the services the
// test puts there, never the desktop's. Everything it makes lies in one
// temporary folder, removed with it once the daemon has stopped.
//
//   testsupport::PrivateSessionBus bus;
//   W7_SKIP_UNLESS_TOOLS(bus.missingTools(), "a private session bus");
//   ASSERT_TRUE(bus.error().isEmpty()) << bus.error().toStdString();
//   const QString started = bus.offerRecordedService("org.fcitx.Fcitx5");
//   testsupport::SessionBusFor use(bus); // this process's calls go there
//
// A service offered by offerRecordedService is one the bus would start on
// a call to its name: its program only records that it was started (the
// file named by the result appears) and takes no name. One offered by
// offerInstalledService is the service file a package installed, whose
// program the bus really starts, in the environment given by
// setActivationEnvironment on top of the daemon's own; the daemon's log
// says each start it made (activated).
#include "virtual_display.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// A connection of its own to a bus, for one question, closed after it.
class BusConnection {
public:
    explicit BusConnection(const QString &address)
        : name_(QStringLiteral("test-bus-%1").arg(++count_)),
          c_(QDBusConnection::connectToBus(address, name_)) {}
    ~BusConnection() { QDBusConnection::disconnectFromBus(name_); }
    BusConnection(const BusConnection &) = delete;
    BusConnection &operator=(const BusConnection &) = delete;
    QDBusConnection &operator*() { return c_; }
    QDBusConnection *operator->() { return &c_; }

private:
    static inline int count_ = 0;
    QString name_;
    QDBusConnection c_;
};

class PrivateSessionBus {
public:
    PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    const QStringList &missingTools() const { return missing_; }
    // Empty when the bus runs, otherwise what went wrong.
    const QString &error() const { return error_; }
    // The bus's address, for DBUS_SESSION_BUS_ADDRESS.
    const QString &address() const { return address_; }
    // A folder of the bus's own for the test's files.
    QString folder() const { return dir_.path(); }

    // Offers the service on the bus; the path of the file its start
    // would make (absent until then). Offer it before the first call that
    // could start it: the bus reads its service folder when asked.
    QString offerRecordedService(const QString &name);
    // Offers the service through its installed file (dbus-1/services/ in
    // the system's data folders), as the desktop's bus does; false when
    // there is none.
    bool offerInstalledService(const QString &name);
    // The variables a service the bus starts gets besides the daemon's own
    // (its home and folders, the display); false when the bus refused them.
    bool setActivationEnvironment(const std::vector<std::pair<QString, QString>> &variables);
    // True when the bus has started the service (or tried to), for whoever asked.
    bool activated(const QString &name) const;
    // What the daemon has said so far, and what the services it started
    // have printed.
    QByteArray log() const;
    // Asks the bus to start the service, as a call to its name does
    // unless the caller says not to; true when it was asked (the start
    // itself may fail, as a recorder's does).
    bool startByCall(const QString &name);
    // Waits until nobody owns the name (within timeoutMs).
    bool waitForNoOwner(const QString &name, int timeoutMs);

private:
    // Declared first: removed last, once the daemon has stopped.
    QTemporaryDir dir_;
    QStringList missing_;
    QString error_, address_;
    Child daemon_;
};

// While it lives, this process's session bus is the given one
// (DBUS_SESSION_BUS_ADDRESS), IBus is one that does not run (IBUS_ADDRESS)
// and the configuration folder is the bus's (XDG_CONFIG_HOME, where the
// ibus tool makes its own): a desktop's input methods are never asked.
class SessionBusFor {
public:
    // By DBUS_SESSION_BUS_ADDRESS, or (runtimeFolder) without it, as the
    // "bus" socket of a runtime folder of the bus's own (XDG_RUNTIME_DIR),
    // where a desktop without the variable has its bus.
    explicit SessionBusFor(const PrivateSessionBus &bus, bool runtimeFolder = false);
    ~SessionBusFor();
    SessionBusFor(const SessionBusFor &) = delete;
    SessionBusFor &operator=(const SessionBusFor &) = delete;

private:
    // The variables set, with their values before (none: unset).
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

} // namespace testsupport
