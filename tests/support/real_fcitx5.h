#pragma once
// fcitx5 itself, with its pinyin, for a round of the program on a virtual
// display: run on the test's own session bus and display, with a home,
// configuration, data, cache, runtime and temporary folder of its own, all
// in one temporary folder removed with it once fcitx5 has stopped. Nothing
// of a developer's desktop reaches it (its bus, its Wayland display, its
// input-method variables) and nothing of it reaches the desktop.
//
//   testsupport::PrivateSessionBus bus;
//   testsupport::RealFcitx5 fcitx5;
//   W7_SKIP_UNLESS_TOOLS(bus.missingTools() + fcitx5.missingTools(), "...");
//   ASSERT_TRUE(fcitx5.start(bus.address(), display.name()).isEmpty());
//   ... the program with QT_IM_MODULE=fcitx on the same bus and display ...
//   EXPECT_EQ(fcitx5.waitForInputMethod("pinyin", 20000), "pinyin");
//
// Its configuration: one group, the US keyboard and pinyin, in that order
// (the input-method menu shows "英语（美国）" and "拼音"); Ctrl+Space turns
// pinyin on and off, as on a candidate's desktop; the addons a Qt program
// on X needs, without an XIM server, the IBus and fcitx4 front ends, the
// clipboard, the tray or notifications, which would reach for programs
// and services the test does not run.
#include "virtual_display.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace testsupport {

class RealFcitx5 {
public:
    RealFcitx5();
    RealFcitx5(const RealFcitx5 &) = delete;
    RealFcitx5 &operator=(const RealFcitx5 &) = delete;

    // fcitx5, its pinyin and its front end for Qt 6 when not installed
    // (scripts/test_deps.sh installs them).
    const QStringList &missingTools() const { return missing_; }
    // Empty when its folders and configuration are ready, otherwise what
    // went wrong.
    const QString &error() const { return error_; }

    // The variables fcitx5 runs with besides the inherited ones, on this
    // bus and display: for a start of the test's own, and for the bus's
    // (PrivateSessionBus::setActivationEnvironment).
    std::vector<std::pair<QString, QString>> environment(const QString &busAddress,
                                                         const QString &display) const;
    // Starts it; empty once its controller answers on the bus with pinyin
    // loaded, otherwise why not (with what it printed).
    QString start(const QString &busAddress, const QString &display);

    // The input method fcitx5's controller reports as current (for the
    // input context that had the focus last); empty when none answers.
    static QString currentInputMethod(const QString &busAddress);
    // Asks until the controller reports id, at most timeoutMs; the last answer.
    static QString waitForInputMethod(const QString &busAddress, const QString &id, int timeoutMs);
    // Ends an fcitx5 that runs on the bus, whoever started it, through its
    // controller; true once its process has ended (within timeoutMs).
    static bool exitThroughController(const QString &busAddress, int timeoutMs);

private:
    QString path(const char *folder) const;

    // Declared first: removed last, once fcitx5 has stopped.
    QTemporaryDir dir_;
    QString program_;
    QStringList missing_;
    QString error_;
    Child process_;
};

} // namespace testsupport
