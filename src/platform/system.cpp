#include "platform/system.h"

#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <utility>

#include <libintl.h>
#include <sys/utsname.h>

namespace platform {

// ---- operating-system version -------------------------------------------

QString osVersionFromRelease(const QString &release) {
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto m = re.match(release.trimmed());
    if (!m.hasMatch()) return QStringLiteral("Unknown");
    // Through numbers, so "06.01" reads as "6.1".
    bool okMajor = false, okMinor = false;
    const qulonglong major = m.captured(1).toULongLong(&okMajor);
    const qulonglong minor = m.captured(2).toULongLong(&okMinor);
    if (!okMajor || !okMinor) return QStringLiteral("Unknown");
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

QString osVersion() {
    struct utsname u {};
    if (uname(&u) != 0) return QStringLiteral("Unknown");
    return osVersionFromRelease(QString::fromLocal8Bit(u.release));
}

// ---- shell ---------------------------------------------------------------

QUrl shellTarget(const QString &fileFolderOrUrl) {
    const QString s = trimBlanks(fileFolderOrUrl);
    if (s.isEmpty()) return {};
    // A scheme of two or more letters; "C:" is a drive, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(s).hasMatch()) return QUrl(s, QUrl::TolerantMode);
    const QString local = resolvePath(s);
    if (!QFileInfo::exists(local) && s.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + s, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath());
}

namespace {

class DesktopShell : public Shell {
public:
    bool open(const QString &fileFolderOrUrl) override {
        const QUrl url = shellTarget(fileFolderOrUrl);
        if (!url.isValid()) return false;
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
        return QDesktopServices::openUrl(url);
    }

    bool startProcess(const QString &program, const QStringList &args) override {
        const QString path = resolvePath(program);
        if (path.isEmpty()) return false;
        return QProcess::startDetached(path, args);
    }
};

// ---- single instance -----------------------------------------------------

class LockFileSingleInstance : public SingleInstance {
public:
    explicit LockFileSingleInstance(QString folder) : folder_(std::move(folder)) {}

    bool acquire(const QString &name, const QString &installationFolder) override {
        if (held_ && name_ == name && installation_ == installationFolder) return true;
        release();
        const QString file = lockFileName(name);
        InstanceLock user, installation;
        if (user.take(folder_, file, true) == LockOutcome::OtherCopy) return false;
        // The user's lock goes again with `user` when the installation is
        // another copy's.
        if (!installationFolder.isEmpty() &&
            installation.take(installationFolder, file, false) == LockOutcome::OtherCopy)
            return false;
        for (const InstanceLock *l : {&user, &installation})
            if (!l->fault().isEmpty()) faults_ << l->fault();
        user_ = std::move(user);
        installation_ = installationFolder;
        installationLock_ = std::move(installation);
        name_ = name;
        // A lock that could not be made is tried again on the next call.
        held_ = user_.held() && (installationFolder.isEmpty() || installationLock_.held());
        return true;
    }

    void release() override {
        installationLock_.release();
        user_.release();
        held_ = false;
        name_.clear();
        installation_.clear();
        faults_.clear();
    }

    QStringList faults() const override { return faults_; }

private:
    QString folder_;
    QString name_, installation_;
    bool held_ = false;
    InstanceLock user_, installationLock_;
    QStringList faults_;
};

// ---- keyboard layouts ----------------------------------------------------

// The same handle for the same layout in every run.
uintptr_t layoutHandle(const QString &id) {
    uint32_t h = 2166136261u;
    for (char ch : id.toUtf8()) {
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return h ? h : 1;
}

std::vector<KeyboardLayout> localeLayout() {
    return {{layoutHandle(QStringLiteral("locale:") + QLocale::system().name()), QString()}};
}

// Runs a small command; its standard output, or nullopt when it did not
// start or did not end well.
std::optional<QString> commandOutput(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(2000) || !p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The desktop's session bus as libdbus finds it, but never by
// "autolaunch:", which would start a bus of this program's own: an input
// method that is not on the desktop's bus does not run for it.
QString sessionBusAddress() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QString socket = runtime + QStringLiteral("/bus");
    return QFileInfo(socket).exists() ? QStringLiteral("unix:path=") + socket : QString();
}

// A connection to the session bus for one look or one switch, read from the
// environment each time (not Qt's shared session connection, fixed at its
// first use). Its calls never ask the bus to start the service they name.
class SessionBus {
public:
    SessionBus() : name_(QStringLiteral("w7practice-im-%1").arg(++count_)) {
        const QString address = sessionBusAddress();
        if (!address.isEmpty()) connection_ = QDBusConnection::connectToBus(address, name_);
    }
    ~SessionBus() { QDBusConnection::disconnectFromBus(name_); }
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

    // The bus's own answer (NameHasOwner): it starts nothing.
    bool hasOwner(const QString &service) const {
        if (!connection_.isConnected() || !connection_.interface()) return false;
        const QDBusReply<bool> reply = connection_.interface()->isServiceRegistered(service);
        return reply.isValid() && reply.value();
    }

    // The reply's arguments, or nullopt when the call failed (also when
    // the service went away: the bus then answers that it has no owner).
    std::optional<QList<QVariant>> call(const QString &service, const QString &path,
                                        const QString &interface, const QString &method,
                                        const QList<QVariant> &args = {}) const {
        if (!connection_.isConnected()) return std::nullopt;
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
        m.setArguments(args);
        m.setAutoStartService(false);
        const QDBusMessage reply = connection_.call(m, QDBus::Block, kCallMs);
        if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
        return reply.arguments();
    }

private:
    static constexpr int kCallMs = 3000;
    static inline int count_ = 0;
    QString name_;
    QDBusConnection connection_{QString()};
};

const QString kFcitx5Service = QStringLiteral("org.fcitx.Fcitx5");
const QString kFcitx5Path = QStringLiteral("/controller");
const QString kFcitx5Controller = QStringLiteral("org.fcitx.Fcitx.Controller1");

// The methods of AvailableInputMethods, a(ssssssb): id, name, native name,
// icon, label, language, configurable.
std::vector<Fcitx5InputMethod> fcitx5Known(const QVariant &reply) {
    std::vector<Fcitx5InputMethod> out;
    if (!reply.canConvert<QDBusArgument>()) return out;
    const QDBusArgument arg = reply.value<QDBusArgument>();
    if (arg.currentSignature() != QLatin1String("a(ssssssb)")) return out;
    arg.beginArray();
    while (!arg.atEnd()) {
        Fcitx5InputMethod im;
        QString icon, label, language;
        bool configurable = false;
        arg.beginStructure();
        arg >> im.id >> im.name >> im.nativeName >> icon >> label >> language >> configurable;
        arg.endStructure();
        out.push_back(std::move(im));
    }
    arg.endArray();
    return out;
}

// The item ids of InputMethodGroupInfo's a(ss): id and layout.
QStringList fcitx5GroupItems(const QVariant &reply) {
    QStringList out;
    if (!reply.canConvert<QDBusArgument>()) return out;
    const QDBusArgument arg = reply.value<QDBusArgument>();
    if (arg.currentSignature() != QLatin1String("a(ss)")) return out;
    arg.beginArray();
    while (!arg.atEnd()) {
        QString id, layout;
        arg.beginStructure();
        arg >> id >> layout;
        arg.endStructure();
        out << id;
    }
    arg.endArray();
    return out;
}

// fcitx5's current group, described; empty when fcitx5 does not run or
// does not answer.
std::vector<InputSource> fcitx5CurrentGroup() {
    const SessionBus bus;
    if (!bus.hasOwner(kFcitx5Service)) return {};
    const auto ask = [&](const QString &method, const QList<QVariant> &args = {}) {
        return bus.call(kFcitx5Service, kFcitx5Path, kFcitx5Controller, method, args);
    };
    const auto group = ask(QStringLiteral("CurrentInputMethodGroup"));
    if (!group || group->isEmpty()) return {};
    const auto info = ask(QStringLiteral("InputMethodGroupInfo"), {group->front().toString()});
    if (!info || info->size() < 2) return {};
    const QStringList items = fcitx5GroupItems(info->at(1));
    if (items.isEmpty()) return {};
    const auto known = ask(QStringLiteral("AvailableInputMethods"));
    if (!known || known->isEmpty()) return {};
    return fcitx5Sources(items, fcitx5Known(known->front()));
}

// The engines' text domains from IBus's component files, where IBus reads
// them (IBUS_COMPONENT_PATH, else its data folder).
QHash<QString, QString> ibusTextDomains() {
    QStringList folders =
        qEnvironmentVariable("IBUS_COMPONENT_PATH").split(u':', Qt::SkipEmptyParts);
    if (folders.isEmpty()) folders << QStringLiteral("/usr/share/ibus/component");
    QHash<QString, QString> domains;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name :
             dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            if (const auto xml = readFileBytes(dir.filePath(name), readlimit::kSettings))
                domains.insert(parseIbusTextDomains(*xml));
    }
    return domains;
}

// A text in the locale's language from its text domain, as IBus's own
// panels show an engine's long name; the text itself without a domain or
// a translation.
QString translated(const QString &domain, const QString &text) {
    if (domain.isEmpty() || text.isEmpty()) return text;
    const QByteArray d = domain.toUtf8();
    // UTF-8 whatever the locale's own encoding.
    bind_textdomain_codeset(d.constData(), "UTF-8");
    return QString::fromUtf8(dgettext(d.constData(), text.toUtf8().constData()));
}

// Switches fcitx5 to the method, if fcitx5 still runs.
void fcitx5Switch(const QString &id) {
    const SessionBus bus;
    if (bus.hasOwner(kFcitx5Service))
        bus.call(kFcitx5Service, kFcitx5Path, kFcitx5Controller, QStringLiteral("SetCurrentIM"),
                 {id});
}

// fcitx5 switches the input context that had the focus last, and this
// program has one per window (the answer box's, the panel's, a pop-up
// menu's). A choice in the panel's menu is made while the menu has the
// focus: switched then, it would switch the menu's context, gone with the
// menu, and the answer box would stay as it was. And a box that takes the
// focus is announced to fcitx5 only after its got-focus handling has run.
// So a switch waits until the focus has settled on a text input of this
// program, and is asked then, once.
class Fcitx5Switcher {
public:
    void request(const QString &id) {
        if (!qGuiApp) return fcitx5Switch(id);
        pending_ = id;
        if (!watching_) {
            watching_ = true;
            QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, &context_,
                             [this] { settle(); });
        }
        // The focus may be where it belongs already, and stay there.
        QTimer::singleShot(0, &context_, [this] { settle(); });
    }

private:
    void settle() {
        if (pending_.isEmpty() || !QGuiApplication::focusWindow() ||
            !QInputMethod::queryFocusObject(Qt::ImEnabled, {}).toBool())
            return;
        fcitx5Switch(std::exchange(pending_, QString()));
    }

    QObject context_; // the watch and the timer go with the switcher
    QString pending_;
    bool watching_ = false;
};

class DesktopKeyboardLayouts : public KeyboardLayouts {
public:
    // Built anew each time: an input method started or set up since the
    // last list shows up now.
    std::vector<KeyboardLayout> list() override {
        load();
        return layouts_;
    }

    // Switches to a layout of the last list (the one on the menu).
    bool activate(uintptr_t handle) override {
        if (!loaded_) load();
        for (size_t i = 0; i < layouts_.size(); ++i) {
            if (layouts_[i].handle != handle) continue;
            active_ = handle;
            // The framework switches; a failure, or a framework gone since
            // the list, leaves the desktop as it was.
            if (framework_ == Framework::Fcitx5)
                fcitx5_.request(ids_[i]);
            else if (framework_ == Framework::IBus)
                commandOutput(QStringLiteral("ibus"), {QStringLiteral("engine"), ids_[i]});
            return true;
        }
        return false;
    }

    uintptr_t active() override {
        if (!loaded_) load();
        if (active_) return active_;
        return layouts_.empty() ? 0 : layouts_.front().handle;
    }

private:
    enum class Framework { None, Fcitx5, IBus };

    void take(Framework f, const std::vector<InputSource> &sources) {
        framework_ = f;
        layouts_ = layoutsOf(sources);
        for (const auto &src : sources) ids_ << src.id;
    }

    void load() {
        loaded_ = true;
        framework_ = Framework::None;
        layouts_.clear();
        ids_.clear();
        if (const auto sources = fcitx5CurrentGroup(); !sources.empty())
            return take(Framework::Fcitx5, sources);
        // The ibus tool only talks to a running ibus-daemon, over IBus's own
        // bus: without one it fails and starts nothing. (`ibus engine` fails
        // too while a running IBus has no engine yet.)
        if (const auto engines =
                commandOutput(QStringLiteral("ibus"), {QStringLiteral("list-engine")})) {
            const auto preload = commandOutput(QStringLiteral("gsettings"),
                                               {QStringLiteral("get"),
                                                QStringLiteral("org.freedesktop.ibus.general"),
                                                QStringLiteral("preload-engines")});
            const QHash<QString, QString> domains = ibusTextDomains();
            const auto sources =
                parseIbusEngines(preload.value_or(QString()), *engines,
                                 [&](const QString &id, const QString &longName) {
                                     return translated(domains.value(id), longName);
                                 });
            if (!sources.empty()) return take(Framework::IBus, sources);
        }
        if (const auto query =
                commandOutput(QStringLiteral("setxkbmap"), {QStringLiteral("-query")}))
            layouts_ = parseXkbQuery(*query);
        if (layouts_.empty()) layouts_ = localeLayout();
    }

    bool loaded_ = false;
    Framework framework_ = Framework::None;
    Fcitx5Switcher fcitx5_;
    std::vector<KeyboardLayout> layouts_;
    QStringList ids_;
    uintptr_t active_ = 0;
};

std::unique_ptr<Shell> &installedShell() {
    static std::unique_ptr<Shell> s;
    return s;
}

std::unique_ptr<SingleInstance> &installedSingleInstance() {
    static std::unique_ptr<SingleInstance> s;
    return s;
}

std::unique_ptr<KeyboardLayouts> &installedKeyboardLayouts() {
    static std::unique_ptr<KeyboardLayouts> k;
    return k;
}

} // namespace

std::vector<KeyboardLayout> parseXkbQuery(const QString &output) {
    QStringList layouts, variants;
    for (const QString &line : output.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) continue;
        const QString key = line.left(colon).trimmed();
        const QStringList values = line.mid(colon + 1).trimmed().split(u',');
        if (key == u"layout")
            layouts = values;
        else if (key == u"variant")
            variants = values;
    }
    std::vector<KeyboardLayout> result;
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const QString layout = layouts[i].trimmed();
        if (layout.isEmpty()) continue;
        const QString variant = i < variants.size() ? variants[i].trimmed() : QString();
        result.push_back(
            {layoutHandle(QStringLiteral("xkb:") + layout + u':' + variant), QString()});
    }
    return result;
}

std::vector<InputSource> fcitx5Sources(const QStringList &groupItems,
                                       const std::vector<Fcitx5InputMethod> &known) {
    std::vector<InputSource> out;
    for (const QString &raw : groupItems) {
        const QString id = raw.trimmed();
        if (id.isEmpty()) continue;
        if (id.startsWith(QStringLiteral("keyboard-"))) {
            out.push_back({id, QString()});
            continue;
        }
        const auto im = std::find_if(known.begin(), known.end(),
                                     [&](const Fcitx5InputMethod &k) { return k.id == id; });
        if (im == known.end()) continue;
        const QString native = im->nativeName.trimmed();
        const QString name = native.isEmpty() ? im->name.trimmed() : native;
        if (!name.isEmpty()) out.push_back({id, name});
    }
    return out;
}

QHash<QString, QString> parseIbusTextDomains(const QByteArray &componentXml) {
    // <engine><name>libpinyin</name>...<textdomain>ibus-libpinyin</textdomain></engine>,
    // the engine's own children only.
    QHash<QString, QString> out;
    QXmlStreamReader xml(componentXml);
    int engineDepth = -1, depth = 0;
    QString name, domain;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("engine")) {
                engineDepth = depth;
                name.clear();
                domain.clear();
            } else if (engineDepth > 0 && depth == engineDepth + 1 &&
                       (xml.name() == QLatin1String("name") ||
                        xml.name() == QLatin1String("textdomain"))) {
                QString &field = xml.name() == QLatin1String("name") ? name : domain;
                field = xml.readElementText().trimmed();
                --depth; // read up to its end
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == engineDepth) {
                if (!name.isEmpty() && !domain.isEmpty()) out.insert(name, domain);
                engineDepth = -1;
            }
            --depth;
        }
    }
    return out;
}

std::vector<InputSource> parseIbusEngines(const QString &preload, const QString &engineList,
                                          const IbusLocalName &localName) {
    // "  libpinyin - Intelligent Pinyin" lines give the long names.
    QHash<QString, QString> longNames;
    for (const QString &line : engineList.split(u'\n')) {
        const qsizetype dash = line.indexOf(QStringLiteral(" - "));
        if (!line.startsWith(u' ') || dash < 0) continue;
        longNames.insert(line.left(dash).trimmed(), line.mid(dash + 3).trimmed());
    }
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    std::vector<InputSource> out;
    for (auto it = quoted.globalMatch(preload); it.hasNext();) {
        const QString id = it.next().captured(1).trimmed();
        if (id.isEmpty()) continue;
        if (id.startsWith(QStringLiteral("xkb:"))) {
            out.push_back({id, QString()});
            continue;
        }
        const QString longName = longNames.value(id);
        if (longName.isEmpty()) continue;
        const QString local = localName ? localName(id, longName).trimmed() : QString();
        out.push_back({id, local.isEmpty() ? longName : local});
    }
    return out;
}

std::vector<KeyboardLayout> layoutsOf(const std::vector<InputSource> &sources) {
    std::vector<KeyboardLayout> out;
    for (const auto &src : sources) out.push_back({layoutHandle(src.id), src.description});
    return out;
}

std::unique_ptr<Shell> makeDesktopShell() {
    return std::make_unique<DesktopShell>();
}

std::unique_ptr<SingleInstance> makeLockFileSingleInstance(const QString &folder) {
    return std::make_unique<LockFileSingleInstance>(folder.isEmpty() ? userLockFolder() : folder);
}

QString lockFileName(const QString &name) {
    QString safe;
    for (QChar ch : name) safe += ch.isLetterOrNumber() || ch == u'-' || ch == u'_' ? ch : u'_';
    if (safe.isEmpty()) safe = QStringLiteral("w7practice");
    return safe + QStringLiteral(".lock");
}

std::unique_ptr<KeyboardLayouts> makeSystemKeyboardLayouts() {
    return std::make_unique<DesktopKeyboardLayouts>();
}

Shell &shell() {
    auto &s = installedShell();
    if (!s) s = makeDesktopShell();
    return *s;
}

void setShell(std::unique_ptr<Shell> s) {
    installedShell() = std::move(s);
}

SingleInstance &singleInstance() {
    auto &s = installedSingleInstance();
    if (!s) s = makeLockFileSingleInstance();
    return *s;
}

void setSingleInstance(std::unique_ptr<SingleInstance> s) {
    installedSingleInstance() = std::move(s);
}

KeyboardLayouts &keyboardLayouts() {
    auto &k = installedKeyboardLayouts();
    if (!k) k = makeSystemKeyboardLayouts();
    return *k;
}

void setKeyboardLayouts(std::unique_ptr<KeyboardLayouts> k) {
    installedKeyboardLayouts() = std::move(k);
}

} // namespace platform
