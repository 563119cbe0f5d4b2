#pragma once
// A folder this process may not write into, as when a program folder that
// one user installed is run by another, who may write only its "ksdata":
// also when the tests run as root (as CI does), whom no mode binds. Root
// gives the child's temporary folder (the program folder within it) to the
// user "nobody", keeps the refusing folder and what it holds its own, mode
// 0755, and goes on as nobody for good; any other user takes the folder's
// write bits away. For a child process (tests/support/child_process.h).
#include "program_copy.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Empty when the folder now refuses this process's writes, else why not.
inline std::string refuseWritesIn(const QString &folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::geteuid() != 0)
        return ::chmod(path.constData(), 0555) == 0 ? std::string() : "chmod failed";
    if (!chownTree(QDir::tempPath(), kNobody)) return "the temporary folder stays root's";
    if (!chownTree(folder, 0) || ::chmod(path.constData(), 0755) != 0)
        return "the folder could not be given back to root";
    if (!becomeNobody()) return "root could not be given up";
    return ::access(path.constData(), W_OK) != 0 ? std::string() : "still writable";
}

} // namespace testsupport
