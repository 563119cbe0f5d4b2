#pragma once
// The sample program, started from a copy of its installation on a virtual
// X display of its own, for the tests whose fault shows only with a real X
// server between the program and the person: its windows found by size,
// the home page's exit confirmed, and the end and the next start checked.
#include "program_copy.h"
#include "virtual_display.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

namespace testsupport {

// Sizes and places from the window's origin, as the program lays out its
// windows at the sample's scale (found on screenshots of the sample).
inline constexpr int kHomeWidth = 800, kHomeHeight = 600;
inline constexpr int kExitBoxWidth = 370, kExitBoxHeight = 250;
inline constexpr int kExitConfirmX = 209, kExitConfirmY = 207; // "确定" in the exit box
inline constexpr int kExitCancelX = 309, kExitCancelY = 207;   // "取消"
inline constexpr const char *kAlreadyRunning = "考试练习系统已在运行";

// For the program's environment: it prints a line for each repeat of a
// held key it hears, and how it told it ("repeat of key 13: marked").
inline std::pair<QString, QString> repeatLogging() {
    return {QStringLiteral("QT_LOGGING_RULES"),
            QStringLiteral("w7practice.keys.repeat.debug=true")};
}

// The repeats in what the program printed: marked by Qt, or an unmarked
// release and press told by their one time, or by the X server's stream
// where the release came late (after an input method had it).
struct RepeatsHeard {
    int marked = 0, byTime = 0, byStream = 0;
    int all() const { return marked + byTime + byStream; }
    int unmarked() const { return byTime + byStream; }
};
// Those of the key (the forms layer's key code; 0: every key).
inline RepeatsHeard repeatsHeard(const QByteArray &output, int keyCode) {
    static const QRegularExpression line(QStringLiteral(
        "repeat of key (\\d+): (marked|told by its time|told by the server's stream)"));
    RepeatsHeard r;
    for (auto it = line.globalMatch(QString::fromUtf8(output)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (keyCode && m.captured(1).toInt() != keyCode) continue;
        const QString how = m.captured(2);
        if (how == QLatin1String("marked"))
            ++r.marked;
        else if (how == QLatin1String("told by its time"))
            ++r.byTime;
        else
            ++r.byStream;
    }
    return r;
}

// Once the program has handled the key's release since the mark: its line
// ("key 13 let go") is printed as the release is handled, after every
// repeat of the hold. The release of a held key may wait for the X
// server's answer, and an input method hands keys on late: a pointer move
// after it can be handled first.
inline ::testing::AssertionResult waitForLetGo(Child &program, qsizetype mark, int keyCode,
                                               int timeoutMs) {
    const QByteArray line = "key " + QByteArray::number(keyCode) + " let go";
    if (program.waitForOutput([&](const QByteArray &out) { return out.mid(mark).contains(line); },
                              timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the program did not let key " << keyCode
           << " go; it printed: " << program.output().mid(mark).toStdString();
}

// Printed, and recorded as the case's properties: whether a real hold
// brings an unmarked pair is chance, so the figures go with each run.
inline void recordRepeats(const RepeatsHeard &r, const char *what) {
    ::testing::Test::RecordProperty("repeats_marked", r.marked);
    ::testing::Test::RecordProperty("repeats_told_by_time", r.byTime);
    ::testing::Test::RecordProperty("repeats_told_by_stream", r.byStream);
    std::printf("[ figure ] %s: %d marked, %d told by their time, %d told by the server's "
                "stream\n",
                what, r.marked, r.byTime, r.byStream);
}

class ProgramOnDisplay : public ::testing::Test {
protected:
    // repeat: whether the display repeats a held key (each round says why
    // it chose as it did). withWindowManager: openbox is one of the tools
    // the test needs (display_.startWindowManager() starts it).
    explicit ProgramOnDisplay(KeyRepeat repeat, bool withWindowManager = false)
        : display_(repeat, withWindowManager) {}

    // A start takes some seconds under the sanitizers on a loaded machine;
    // one that hangs fails after this.
    static constexpr int kStartMs = 60000;
    // Every other wait (a window, a box, the end) takes well under a
    // second; one that takes this long hangs. No test bounds how long they
    // take: the figures are printed.
    static constexpr int kHangGuardMs = 20000;

    // For SetUp, after it skipped on missing tools (display_.missingTools()).
    void expectReady() {
        ASSERT_TRUE(display_.error().isEmpty()) << display_.error().toStdString();
        ASSERT_TRUE(copy_.error().isEmpty()) << copy_.error().toStdString();
    }

    // more: entries of its environment besides what the display needs.
    void startProgram(Child &c, const std::vector<std::pair<QString, QString>> &more = {}) {
        // Every start shares the copy's lock and registry, as the starts of
        // one user do.
        auto env = display_.environment();
        env.insert(env.end(), more.begin(), more.end());
        copy_.prepare(c.process(), env);
        c.process().start(copy_.executable(), {});
        ASSERT_TRUE(c.process().waitForStarted(kHangGuardMs));
    }
    // The home page once it is on the screen (the start-up window comes
    // first): the program's window of the home page's size.
    QString homeWindow(Child &c) {
        return display_.waitForWindowOfSize(c, kHomeWidth, kHomeHeight, kStartMs);
    }
    // Why a window waited for did not come: how the program ended, or that
    // it still runs; and what it printed.
    static std::string whyNoWindow(Child &c) {
        const QString end = c.end();
        return (end.isEmpty() ? QStringLiteral("the program still runs")
                              : QStringLiteral("the program ended with ") + end)
                   .toStdString() +
               "; it printed: " + c.output().toStdString();
    }

    // Confirms the exit box on show: the process must end normally with
    // exit code 0. The time from the click to the end is reported (an upper
    // bound: it includes starting xdotool).
    void confirmExitAndExpectTheEnd(Child &c, const QString &box) {
        QElapsedTimer sinceConfirm;
        sinceConfirm.start();
        display_.click(box, kExitConfirmX, kExitConfirmY);
        const bool ended = c.process().waitForFinished(kHangGuardMs);
        const qint64 endMs = sinceConfirm.elapsed();
        RecordProperty("confirm_to_end_ms", int(endMs));
        std::printf("[ figure ] confirm to end: %lld ms\n", static_cast<long long>(endMs));
        ASSERT_TRUE(ended) << "the program still runs " << endMs
                           << " ms after the exit was confirmed";
        EXPECT_EQ(c.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(c.process().exitCode(), 0) << c.output().toStdString();
    }

    // The lock is free again: a new start reaches its home page.
    void expectTheNextStartReachesItsHomePage() {
        Child next;
        ASSERT_NO_FATAL_FAILURE(startProgram(next));
        const QString home = homeWindow(next);
        EXPECT_FALSE(next.output().contains(kAlreadyRunning)) << next.output().toStdString();
        EXPECT_FALSE(home.isEmpty()) << "the next start shows no home page: " << whyNoWindow(next);
        next.stop();
    }

    ProgramCopy copy_;
    VirtualDisplay display_;
};

} // namespace testsupport
