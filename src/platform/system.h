#pragma once
// The rest of what the program asks of the operating system.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Opening a file, folder or web link with the desktop's handler.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString &fileFolderOrUrl) = 0;
    // Starts a separate program without waiting for it.
    virtual bool startProcess(const QString &program, const QStringList &args) = 0;
};

// One copy of the program per user and per installation: locks that a
// crashed copy does not leave stuck.
class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // False when another copy runs: one of this user's (the lock of name in
    // the user's folder) or one on the same installation, whoever started it
    // (the lock file of name in installationFolder, unless that is empty;
    // a missing folder is made).
    // Otherwise true, and this process holds every lock it could make. A lock
    // that cannot be made (a folder that cannot be written, a full disk, a
    // lock file this user may not open) shows no other copy: it is left
    // out, and faults says why, for the caller to tell.
    virtual bool acquire(const QString &name, const QString &installationFolder) = 0;
    virtual void release() = 0;
    // One line per lock the last acquire could not make: its path and why.
    virtual QStringList faults() const = 0;
};

// A keyboard layout or an input method of the desktop. Input methods carry
// their description (name); plain keyboard layouts carry none.
struct KeyboardLayout {
    uintptr_t handle = 0;
    QString name; // description of an input method; empty for a keyboard layout
};

class KeyboardLayouts {
public:
    virtual ~KeyboardLayouts() = default;
    virtual std::vector<KeyboardLayout> list() = 0;
    // False for a handle that is not in the list (nothing changes).
    virtual bool activate(uintptr_t handle) = 0;
    // The last activated layout, else the first of the list (0 when none).
    virtual uintptr_t active() = 0;
};

// The real ones. The shell opens with QDesktopServices and starts programs
// detached. The single-instance locks are the operating system's locks on
// files (instance_lock.h), one in a per-user folder (userLockFolder, by
// default), one in the installation folder given to acquire: a copy runs
// while its process holds them, whatever the files hold. Keyboard layouts,
// read anew at every list(): when fcitx5 runs, the items of its current
// input-method group, asked of and switched through its controller on the
// session bus (a switch is asked once the focus has settled on a text input
// of this program: fcitx5 switches the window that had the focus last);
// else when IBus runs, its preloaded engines, switched with
// `ibus engine`; else the X keyboard layouts of `setxkbmap -query` (one
// entry for the current locale when that fails), for which activate only
// records the choice: a program cannot switch the layout of the whole
// desktop. An input method is only asked when it already runs: the bus
// would start fcitx5 for a call to its name, and a started fcitx5 takes
// the keyboard from the desktop's own input method. Nothing here starts,
// stops or replaces one.
std::unique_ptr<Shell> makeDesktopShell();
std::unique_ptr<SingleInstance> makeLockFileSingleInstance(const QString &folder = {});
std::unique_ptr<KeyboardLayouts> makeSystemKeyboardLayouts();
// The file a lock of name makes in its folder: "<name>.lock", every
// character but letters, digits, "-" and "_" as "_".
QString lockFileName(const QString &name);

// What open() hands to the desktop: a link with a scheme as it is, "www."
// names as web links, anything else as a local file or folder (through
// resolvePath). Invalid for an empty text.
QUrl shellTarget(const QString &fileFolderOrUrl);
// The layouts of `setxkbmap -query` output, with handles that stay the same
// from run to run.
std::vector<KeyboardLayout> parseXkbQuery(const QString &output);

// An input source as an input-method framework names it: its id (what
// switches to it) and its description, the name a candidate knows it by
// (empty for a keyboard layout).
struct InputSource {
    QString id;
    QString description;
    bool operator==(const InputSource &) const = default;
};
// An input method as fcitx5's controller lists it (AvailableInputMethods):
// its id, its name ("Pinyin") and its native name ("拼音", whatever the
// locale; empty for keyboard layouts and some methods).
struct Fcitx5InputMethod {
    QString id;
    QString name;
    QString nativeName;
};
// The items of an fcitx5 group (their ids, in order) as sources: the
// "keyboard-..." items are keyboard layouts; a method is described by its
// native name, else its name. An item fcitx5 does not list, or lists
// without any name, is left out: its id is no name for a candidate.
std::vector<InputSource> fcitx5Sources(const QStringList &groupItems,
                                       const std::vector<Fcitx5InputMethod> &known);
// An IBus engine's long name in the locale's language (given its id and
// long name; empty: none).
using IbusLocalName = std::function<QString(const QString &id, const QString &longName)>;
// IBus's preloaded engines (`gsettings get org.freedesktop.ibus.general
// preload-engines`), described by the long names of `ibus list-engine`,
// each in the locale's language where localName gives one; the "xkb:..."
// engines are keyboard layouts, and an engine with no long name is left
// out.
std::vector<InputSource> parseIbusEngines(const QString &preload, const QString &engineList,
                                          const IbusLocalName &localName = {});
// The text domain of each engine of an IBus component file (the
// <textdomain> of an <engine>, by its <name>), in which its long name is
// translated.
QHash<QString, QString> parseIbusTextDomains(const QByteArray &componentXml);
// The layouts of a list of sources, each handle derived from its id.
std::vector<KeyboardLayout> layoutsOf(const std::vector<InputSource> &sources);

// "6.1" style: the running kernel's major and minor number, or "Unknown".
QString osVersion();
// The same from a kernel release text such as "6.1.0-18-amd64".
QString osVersionFromRelease(const QString &release);

Shell &shell();
void setShell(std::unique_ptr<Shell> s);
SingleInstance &singleInstance();
void setSingleInstance(std::unique_ptr<SingleInstance> s);
KeyboardLayouts &keyboardLayouts();
void setKeyboardLayouts(std::unique_ptr<KeyboardLayouts> k);

} // namespace platform
