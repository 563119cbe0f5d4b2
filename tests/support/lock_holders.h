#pragma once
// Who holds the operating system's lock (flock) on a file, as the kernel
// lists it in /proc/locks: the processes a test can ask about, whatever
// the file holds and whoever may read it.
//
//   EXPECT_TRUE(testsupport::flockHolders(lockFile).contains(program.pid()));
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace testsupport {

// The ids of the processes that hold a flock on the file at path (not
// following a link), each once; empty when none does or it is not there.
//
// The kernel writes /proc/locks a page per read and lets go of its lock
// list between pages: a lock taken or let go meanwhile anywhere on the
// machine (the other tests run beside this one) shifts the lines, so that
// one read may list a line twice or skip one. The list is read until two
// reads in a row agree on this file.
inline QList<qint64> flockHolders(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    // "1: FLOCK  ADVISORY  WRITE 28323 fe:00:10953172 0 EOF"; a waiter's
    // line has "->" after the number.
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(quint64(st.st_ino));
    const auto holders = [&]() -> std::optional<QList<qint64>> {
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly)) return std::nullopt;
        QList<qint64> out;
        for (const QByteArray &line : locks.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() < 6 || f[1] != "FLOCK" || f[5] != file) continue;
            out << f[4].toLongLong();
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    std::optional<QList<qint64>> last = holders();
    for (int read = 0; last && read < 100; ++read) {
        const std::optional<QList<qint64>> now = holders();
        if (now == last) break;
        last = now;
    }
    return last.value_or(QList<qint64>());
}

} // namespace testsupport
