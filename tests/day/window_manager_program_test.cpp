// The program under a real window manager (openbox on a virtual X display),
// clicked and typed at with real X events: whatever the window manager
// does when a window is mapped again or clicked, the keys of a question go
// to the simulated screen. What the window manager reports as the active
// window is what these tests ask; a key step is judged when the screen's
// picture changes with the key.
// Without a window manager the program alone decides where the keys go,
// which the tests of the panel check offscreen; here the window manager
// focused the panel shown again after the hand-in boxes and the
// illustration once it was shown or clicked, and the candidate's next keys
// went there unjudged.
#include "program_on_display.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testsupport;

// Sizes and places of the program's windows at the sample's scale, from
// screenshots (pixels from the window's origin).
constexpr int kScreenWidth = 1024, kScreenHeight = 600;
constexpr int kPanelWidth = 332, kPanelHeight = 242;
constexpr int kBoxWidth = 294, kBoxHeight = 178; // 重要提示, both hand-in boxes
constexpr int kPictureWidth = 368, kPictureHeight = 228;
struct At {
    int x, y;
};
// The home page.
constexpr At kUnitsTab{234, 274}, kPapersTab{534, 274};
constexpr At kFirstPaperStart{434, 175}, kUnitStart{660, 522};
// The login, drawn from the top left of a window as large as the screen.
constexpr At kLogin{329, 392};
// The panel.
constexpr At kNext{91, 42}, kRedo{158, 42}, kMark{230, 42}, kPrevious{29, 42};
constexpr At kHandIn{34, 198}, kShowPicture{276, 161}, kQuestionText{60, 90};
// The hand-in boxes: 交卷, 返回, and the close box of openbox's title bar.
constexpr At kBoxYes{83, 157}, kBoxNo{203, 157}, kBoxTitleClose{283, -11};
// The score sheet, drawn 800 x 600 in the middle of its window.
constexpr At kWrongAnswers{295, 287}, kReviewPaper{431, 287};
// The screen's picture above the docked panel: what a key step changes.
const Geometry kAbovePanel{0, 0, kScreenWidth, kScreenHeight - kPanelHeight};

// 0409: Ctrl+A, Delete, Enter, each judged on its own step.
const char *const kKeySteps[] = {"ctrl+a", "Delete", "Return"};

class WindowManagerRound : public ProgramOnDisplay {
protected:
    WindowManagerRound() : ProgramOnDisplay(true) {}

    void SetUp() override {
        wmclose_ = QCoreApplication::applicationDirPath() + QStringLiteral("/wmclose");
        QStringList missing = display_.missingTools();
        if (!QFileInfo(wmclose_).isExecutable()) missing << QStringLiteral("wmclose");
        W7_SKIP_UNLESS_TOOLS(missing,
                             "scripts/test_deps.sh installs them; wmclose needs libx11-dev");
        ASSERT_NO_FATAL_FAILURE(expectReady());
        const QString wm = display_.startWindowManager();
        ASSERT_TRUE(wm.isEmpty()) << wm.toStdString();
        ASSERT_NO_FATAL_FAILURE(startProgram(program_));
        home_ = homeWindow(program_);
        ASSERT_FALSE(home_.isEmpty()) << "no home page: " << program_.output().toStdString();
    }

    // A second click on the same spot (of the same window, or of a box
    // that took the place of the last) comes 8 pixels aside, as a hand's
    // does: on the spot itself it could make a double-click, which a
    // button does not take as a click.
    void click(const QString &window, At at) {
        const bool again = at.x == lastAt_.x && at.y == lastAt_.y;
        display_.click(window, at.x + (again && !shifted_ ? 8 : 0), at.y);
        shifted_ = again && !shifted_;
        lastAt_ = at;
    }

    QString newWindow() {
        const QString w = display_.waitForWindow(program_, known_, kHangGuardMs);
        EXPECT_FALSE(w.isEmpty()) << "no new window; the program says: "
                                  << program_.output().toStdString();
        return w;
    }
    QString windowOfSize(int width, int height) {
        const QString w = display_.waitForWindowOfSize(program_, width, height, kHangGuardMs);
        EXPECT_FALSE(w.isEmpty()) << "no window of " << width << " x " << height;
        return w;
    }
    void rememberWindows() { known_ = display_.visibleWindows(program_.pid()); }

    // 交卷 in 重要提示: the second box, once the first has gone.
    QString secondBox(const QString &first) {
        if (first.isEmpty()) return {};
        rememberWindows();
        click(first, kBoxYes);
        const QString second = newWindow();
        EXPECT_TRUE(display_.waitForWindowGone(program_, first, kHangGuardMs));
        return second;
    }

    // The paper's or the unit's screen and panel, once on show.
    void takeQuestionWindows() {
        screen_ = windowOfSize(kScreenWidth, kScreenHeight);
        panel_ = windowOfSize(kPanelWidth, kPanelHeight);
        ASSERT_FALSE(screen_.isEmpty());
        ASSERT_FALSE(panel_.isEmpty());
    }

    void sitFirstPaper() {
        click(home_, kPapersTab);
        rememberWindows();
        click(home_, kFirstPaperStart);
        const QString login = newWindow();
        ASSERT_FALSE(login.isEmpty());
        click(login, kLogin);
        ASSERT_NO_FATAL_FAILURE(takeQuestionWindows());
    }

    // Paper 1's question of the given code (its number, from 1), read from
    // the bank index's list of the paper (units counted from 0 there).
    int paperPosition(const QString &code) {
        QFile index(copy_.program() + QStringLiteral("/w7tk/288891.mxy"));
        if (!index.open(QIODevice::ReadOnly)) return 0;
        const QList<QByteArray> lines = index.readAll().split('\n');
        if (lines.size() < 3) return 0;
        const QByteArray list = lines[2].trimmed();
        const QByteArray stored =
            QByteArray::number(code.left(2).toInt() - 1).rightJustified(2, '0') +
            code.mid(2).toLatin1();
        for (int i = 0; i + 4 <= list.size(); i += 4)
            if (list.mid(i, 4) == stored) return i / 4 + 1;
        return 0;
    }
    void goToPaperQuestion(const QString &code) {
        const int n = paperPosition(code);
        ASSERT_GT(n, 0) << code.toStdString() << " is not in paper 1";
        for (int i = 1; i < n; ++i) click(panel_, kNext);
    }

    // The picture once it has stopped changing.
    QImage settled(const QString &window, const Geometry &part) {
        const QImage p = display_.settledPicture(window, part, kHangGuardMs);
        EXPECT_FALSE(p.isNull()) << "the picture never settled";
        return p;
    }

    // What the window manager says: the simulated screen is the active
    // window, and stays so once everything has been drawn.
    void expectKeysWithScreen(const char *after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(display_.waitForActive(screen_, kHangGuardMs))
            << "after " << after << " the active window is "
            << display_.activeWindow().toStdString() << ", not the screen " << screen_.toStdString()
            << " (panel " << panel_.toStdString() << ")";
        settled(screen_, kAbovePanel);
        EXPECT_EQ(display_.activeWindow(), screen_) << "after " << after;
    }

    // The key step is judged: the screen shows the next step.
    void expectJudged(const std::function<void()> &keys, const char *what) {
        const QImage before = settled(screen_, kAbovePanel);
        keys();
        EXPECT_TRUE(display_.waitForPictureChange(screen_, kAbovePanel, before, kHangGuardMs))
            << what << " was not judged: the screen did not change; the active window is "
            << display_.activeWindow().toStdString();
    }

    // The next key of 0409 (from its first step after a redo).
    void nextKeyStep(const char *after) {
        const char *k = kKeySteps[keysDone_ % 3];
        ++keysDone_;
        expectJudged([&] { display_.key(QString::fromLatin1(k)); },
                     (std::string(k) + " after " + after).c_str());
    }
    void redoWhenDone() {
        if (keysDone_ % 3 == 0 && keysDone_ > 0) click(panel_, kRedo);
    }

    QString wmclose_;
    At lastAt_{};
    bool shifted_ = false;
    Child program_;
    QString home_, screen_, panel_;
    QStringList known_;
    int keysDone_ = 0;
};

// 交卷 opens 重要提示 (the panel hidden meanwhile); closed by 返回, by its
// title bar's close box, by Alt+F4 or by the desktop's close request, and
// the same for the second box, the panel is shown again and the screen has
// the keys: the next key step of 0409 is judged.
TEST_F(WindowManagerRound, TheHandInBoxesClosedEveryWayLeaveTheKeysWithTheScreen) {
    ASSERT_NO_FATAL_FAILURE(sitFirstPaper());
    ASSERT_NO_FATAL_FAILURE(goToPaperQuestion(QStringLiteral("0409")));
    expectKeysWithScreen("the paper's navigation");

    const struct {
        const char *what;
        std::function<void(const QString &box)> close;
    } closes[] = {
        {"返回", [&](const QString &box) { click(box, kBoxNo); }},
        {"the title bar's close box", [&](const QString &box) { click(box, kBoxTitleClose); }},
        {"Alt+F4", [&](const QString &) { display_.key(QStringLiteral("alt+F4")); }},
        {"the desktop's close request",
         [&](const QString &box) { EXPECT_EQ(display_.run(wmclose_, {box}), 0); }},
    };
    for (const bool second : {false, true}) {
        for (const auto &c : closes) {
            const std::string what =
                std::string(second ? "the second box's " : "重要提示's ") + c.what;
            SCOPED_TRACE(what);
            redoWhenDone();
            rememberWindows();
            click(panel_, kHandIn);
            QString box = newWindow();
            ASSERT_FALSE(box.isEmpty());
            if (second) box = secondBox(box);
            ASSERT_TRUE(display_.waitForActive(box, kHangGuardMs))
                << "the box does not have the keys";
            c.close(box);
            ASSERT_TRUE(display_.waitForWindowGone(program_, box, kHangGuardMs));
            ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(what.c_str()));
            nextKeyStep(what.c_str());
        }
    }
}

// A chord counts however its keys are let go, with real key events through
// the window manager: Ctrl let go after the A, and before it.
TEST_F(WindowManagerRound, CtrlAIsJudgedWhicheverKeyIsLetGoFirst) {
    ASSERT_NO_FATAL_FAILURE(sitFirstPaper());
    ASSERT_NO_FATAL_FAILURE(goToPaperQuestion(QStringLiteral("0409")));
    for (const bool ctrlFirst : {false, true}) {
        SCOPED_TRACE(ctrlFirst ? "Ctrl let go first" : "A let go first");
        click(panel_, kRedo);
        expectKeysWithScreen("重做本题");
        expectJudged(
            [&] {
                display_.keyDown(QStringLiteral("ctrl"));
                display_.keyDown(QStringLiteral("a"));
                display_.keyUp(QString::fromLatin1(ctrlFirst ? "ctrl" : "a"));
                display_.keyUp(QString::fromLatin1(ctrlFirst ? "a" : "ctrl"));
            },
            "Ctrl+A");
    }
}

// The panel's controls hand the keys back, whatever the window manager
// made of the click on the panel: the next key step of 0409 is judged
// after each control that leaves the question where it is; the greyed
// 上一题 of question 1 and the navigation leave the screen active.
TEST_F(WindowManagerRound, AfterThePanelsControlsTheKeysGoToTheScreen) {
    ASSERT_NO_FATAL_FAILURE(sitFirstPaper());
    click(panel_, kPrevious);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("the greyed 上一题"));
    ASSERT_NO_FATAL_FAILURE(goToPaperQuestion(QStringLiteral("0409")));
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("下一题"));
    const struct {
        const char *what;
        At at;
    } controls[] = {
        {"标记", kMark},
        {"取消标记", kMark},
        {"the question's text", kQuestionText},
        {"重做本题", kRedo},
    };
    for (const auto &c : controls) {
        SCOPED_TRACE(c.what);
        click(panel_, c.at);
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(c.what));
        if (c.at.x == kRedo.x && c.at.y == kRedo.y) keysDone_ = 0;
        nextKeyStep(c.what);
    }
    click(panel_, kPrevious);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("上一题"));

    // Minimised by the candidate, the screen stays so while the window
    // manager gives the panel the keys; the panel's next control brings it
    // back with them.
    display_.xdo({QStringLiteral("windowminimize"), screen_});
    ASSERT_TRUE(display_.waitForWindowGone(program_, screen_, kHangGuardMs));
    ASSERT_TRUE(display_.waitForActive(panel_, kHangGuardMs));
    settled(panel_, Geometry{0, 0, kPanelWidth, kPanelHeight});
    EXPECT_FALSE(display_.visibleWindows(program_.pid()).contains(screen_))
        << "the screen came back by itself";
    click(panel_, kMark);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("标记 with the screen minimised"));
}

// The illustration of 0106: shown by the panel, clicked and dragged aside,
// it leaves the keys with the screen.
TEST_F(WindowManagerRound, TheIllustrationShownClickedOrDraggedLeavesTheKeysWithTheScreen) {
    click(home_, kUnitsTab);
    click(home_, kUnitStart);
    ASSERT_NO_FATAL_FAILURE(takeQuestionWindows());
    for (int i = 1; i < 6; ++i) click(panel_, kNext);
    rememberWindows();
    click(panel_, kShowPicture);
    const QString picture = newWindow();
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(display_.geometry(picture).width, kPictureWidth);
    EXPECT_EQ(display_.geometry(picture).height, kPictureHeight);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("显示图片"));

    display_.click(picture, 100, 180);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("a click on the illustration"));

    // Away from the click, which would make the press a double-click.
    const Geometry before = display_.geometry(picture);
    display_.drag(picture, 250, 60, -40, -24);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("a drag of the illustration"));
    const Geometry after = display_.geometry(picture);
    EXPECT_EQ(after.x - before.x, -40);
    EXPECT_EQ(after.y - before.y, -24);
}

// A press on the panel or the illustration makes it active, and it stays
// so while the button is held: the question's text selected by a drag, the
// illustration dragged aside. Only the release gives the screen the keys.
// (The window manager activates the window as the press arrives, which the
// program may hear of before the press itself.)
TEST_F(WindowManagerRound, WhileTheButtonIsHeldThePressedWindowStaysActive) {
    click(home_, kUnitsTab);
    click(home_, kUnitStart);
    ASSERT_NO_FATAL_FAILURE(takeQuestionWindows());
    for (int i = 1; i < 6; ++i) click(panel_, kNext);
    rememberWindows();
    click(panel_, kShowPicture);
    const QString picture = newWindow();
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("显示图片"));

    const struct {
        const char *what;
        QString window;
        At at;
        int dx, dy;
        // Where the drag shows: the text selected on the panel, the
        // illustration's place on the screen.
        QString shows;
        Geometry part;
    } holds[] = {
        {"the question's text", panel_, kQuestionText, 120, 0, panel_,
         Geometry{0, 70, kPanelWidth, 60}},
        {"the illustration", picture, {250, 60}, -40, -24, screen_, kAbovePanel},
    };
    for (const auto &h : holds) {
        SCOPED_TRACE(h.what);
        const QImage before = settled(h.shows, h.part);
        const Geometry g = display_.geometry(h.window);
        const QString x = QString::number(g.x + h.at.x), y = QString::number(g.y + h.at.y);
        display_.xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), x, y,
                      QStringLiteral("mousedown"), QStringLiteral("1")});
        ASSERT_TRUE(display_.waitForActive(h.window, kHangGuardMs))
            << "the press on " << h.what << " left " << display_.activeWindow().toStdString()
            << " active";
        constexpr int kMoves = 4;
        for (int i = 1; i <= kMoves; ++i)
            display_.xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                          QString::number(g.x + h.at.x + h.dx * i / kMoves),
                          QString::number(g.y + h.at.y + h.dy * i / kMoves)});
        // The program has had every event up to the moves.
        EXPECT_TRUE(display_.waitForPictureChange(h.shows, h.part, before, kHangGuardMs))
            << "the drag did not show";
        EXPECT_EQ(display_.activeWindow(), h.window)
            << "the screen took the keys while the button is held on " << h.what;
        display_.xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(h.what));
    }
}

// The score sheet's review of the paper and its wrong-answer practice show
// the screen, then the panel: the screen has the keys.
TEST_F(WindowManagerRound, TheScoreSheetsReviewAndWrongAnswerPracticeGiveTheScreenTheKeys) {
    for (const bool review : {true, false}) {
        const char *what = review ? "本次考题复习" : "本次错题复习";
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(sitFirstPaper());
        rememberWindows();
        click(panel_, kHandIn);
        const QString box = secondBox(newWindow());
        ASSERT_FALSE(box.isEmpty());
        rememberWindows();
        click(box, kBoxYes);
        const QString sheet = newWindow();
        ASSERT_FALSE(sheet.isEmpty());
        const Geometry g = display_.geometry(sheet);
        const At at = review ? kReviewPaper : kWrongAnswers;
        display_.click(sheet, (g.width - 800) / 2 + at.x, (g.height - 600) / 2 + at.y);
        ASSERT_NO_FATAL_FAILURE(takeQuestionWindows());
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(what));
        // 结束练习: the home page, for the next sitting.
        rememberWindows();
        click(panel_, kHandIn);
        home_ = windowOfSize(kHomeWidth, kHomeHeight);
        ASSERT_FALSE(home_.isEmpty());
    }
}

} // namespace
