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
// Every act waits for what it needs, never for time: a click for the button
// on show at its place, a key for the screen showing the step it answers
// and having the keys once the program has handled the act before and the
// window manager has answered what the program asked for it (the panel's
// sign, panel_sign.h). A question started or loaded is built by a timer of
// the program's own: the next act waits for the screen to show it built.
// The display repeats a held key as a candidate's desktop does; a key held
// on purpose is let go once the program has printed the repeats the test
// needs (it logs each repeat it hears, and how it told it).
#include "forms/keys.h"
#include "panel_sign.h"
#include "program_on_display.h"
#include "sample_bank.h"
#include "simulator/shell_layout.h"
#include "simulator/shell_tables.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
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
// The home page's first page, the cover: its tile for the units tab (at
// kUnitsTab) and the tile's picture strip.
const Geometry kUnitsTile{160, 200, 150, 150};
const char *const kUnitsTilePicture = "l20004";
constexpr At kFirstPaperStart{434, 175}, kUnitStart{660, 522};
// The login, drawn from the top left of a window as large as the screen.
constexpr At kLogin{329, 392};
// The units tab's second and fourth units (a row is 35 pixels high).
constexpr At kSecondUnit{90, 220}, kFourthUnit{90, 290};
// The screen: the start button, and 控制面板 in its menu.
constexpr At kStartButton{29, 580}, kStartMenuControlPanel{302, 360};
// A spot of the desktop outside every window of the program.
constexpr At kDesktopCorner{1270, 790};
// The panel.
constexpr At kHint{163, 198};
constexpr At kNext{91, 42}, kRedo{158, 42}, kMark{230, 42}, kPrevious{29, 42};
constexpr At kHandIn{34, 198}, kShowPicture{276, 161}, kQuestionText{60, 90};
// 题目, and the question's button in the list it opens (its first page,
// ten to a row).
constexpr At kList{298, 42};
constexpr At listButton(int n) {
    return At{19 + 32 * ((n - 1) % 10), 55 + 32 * ((n - 1) / 10)};
}
// The panel's buttons at kHandIn and kMark, and the bank's pictures of
// what they show: 交卷 in a paper, 结束练习 in a practice, a paper's 标记.
const Geometry kHandInButton{6, 187, 58, 22}, kMarkButton{202, 31, 58, 22};
const char *const kHandInPicture = "l01008", *const kFinishPicture = "l01005";
const char *const kPaperMarkPicture = "l01053", *const kPaperUnmarkPicture = "l01054";
// The hand-in boxes: 交卷, 返回, and the close box of openbox's title bar.
constexpr At kBoxYes{83, 157}, kBoxNo{203, 157}, kBoxTitleClose{283, -11};
// The score sheet, drawn 800 x 600 in the middle of its window: its
// buttons 本次错题复习 and 本次考题复习, and their pictures.
constexpr At kWrongAnswers{295, 287}, kReviewPaper{431, 287};
const Geometry kWrongAnswersButton{232, 272, 128, 30}, kReviewPaperButton{368, 272, 128, 30};
const char *const kWrongAnswersPicture = "l01036", *const kReviewPaperPicture = "l01035";
// The screen's picture above the docked panel: the step's background, which
// a key step changes.
const Geometry kAbovePanel{0, 0, kScreenWidth, kScreenHeight - kPanelHeight};
// Its top band, where the background shows whatever a step lays over it
// further down (0101 shows 报告 selected): the title bar of the step's
// window. 0101's and 0102's differ.
const Geometry kTopBand{0, 0, kScreenWidth, 60};
// In a practice the step that shows the question done lays 操作成功！ over
// the middle of its background: it is told by the top band, which for the
// questions of unit 4 that these tests answer differs from their steps'.
const Geometry kDoneBand = kTopBand;

// 0409: Ctrl+A, Delete, Enter, each judged on its own step (1 to 3); step
// 4 shows the question done.
const char *const kKeySteps[] = {"ctrl+a", "Delete", "Return"};
const QString kKeyQuestion = QStringLiteral("0409");
// 0106: the question with the illustration (unit 1, question 6).
const QString kPictureQuestion = QStringLiteral("0106");
// Unit 4's 0422: 记事本 clicked on its first step, then 确定 on the second,
// which Enter presses; the items of the 打开方式 box are pictures laid over
// the step's background. 0423: 确定 of the 运行 box, its only step, which
// Enter presses too.
const QString kOpenWithQuestion = QStringLiteral("0422");
const QString kRunQuestion = QStringLiteral("0423");
// Unit 4's 0411: Alt+F4 closes the 文档 window, its only step.
const QString kAltF4Question = QStringLiteral("0411");
// Unit 4's 0413: Abc123 typed, its case kept, into 查找内容 of notepad's
// 查找 box, which shows 区分大小写(C) and 查找下一个(F); its only step.
const QString kFindQuestion = QStringLiteral("0413");

// 660 ms to the first repeat, then one every 40 ms: the key held 1.5 s.
constexpr int kRepeatsInOneAndAHalfSeconds = 22;
constexpr int kEnterCode = forms::vbKeyReturn, kCCode = forms::vbKeyA + ('C' - 'A');

class WindowManagerRound : public ProgramOnDisplay {
protected:
    // The key repeat on, as every candidate's desktop has it: a key held
    // across a road of the panel is repeated on the question it leads to.
    WindowManagerRound() : ProgramOnDisplay(KeyRepeat::On, true) {}

    void SetUp() override {
        wmclose_ = QCoreApplication::applicationDirPath() + QStringLiteral("/wmclose");
        QStringList missing = display_.missingTools();
        if (!QFileInfo(wmclose_).isExecutable()) missing << QStringLiteral("wmclose");
        if (!QFileInfo(VirtualDisplay::wmsyncPath()).isExecutable())
            missing << QStringLiteral("wmsync");
        if (!QFileInfo(VirtualDisplay::xasksPath()).isExecutable())
            missing << QStringLiteral("xasks");
        W7_SKIP_UNLESS_TOOLS(missing, "scripts/test_deps.sh installs them; wmclose and wmsync need "
                                      "libx11-dev, xasks libxtst-dev");
        ASSERT_NO_FATAL_FAILURE(expectReady());
        const QString wm = display_.startWindowManager();
        ASSERT_TRUE(wm.isEmpty()) << wm.toStdString();
        ASSERT_NO_FATAL_FAILURE(startProgram(program_, {repeatLogging()}));
        home_ = homeWindow(program_);
        ASSERT_FALSE(home_.isEmpty()) << "no home page: " << whyNoWindow(program_);
    }

    // Whether a real hold brings unmarked pairs is chance: how many came is
    // printed (and recorded), for every case of the round.
    void TearDown() override {
        if (IsSkipped()) return;
        recordRepeats(repeatsHeard(program_.output(), 0), "repeats heard");
    }

    // Where the program's output has got to: the repeats of a key held from
    // now on are printed after it.
    qsizetype outputMark() { return program_.output().size(); }
    // Once the program has printed `count` repeats of the key since the mark.
    void waitForRepeats(int keyCode, qsizetype mark, int count, const std::string &when) {
        ASSERT_TRUE(program_.waitForOutput(
            [&](const QByteArray &out) {
                return repeatsHeard(out.mid(mark), keyCode).all() >= count;
            },
            kHangGuardMs))
            << when << ": the program heard "
            << repeatsHeard(program_.output().mid(mark), keyCode).all() << " repeats of key "
            << keyCode << ", not " << count
            << "; it printed: " << program_.output().mid(mark).toStdString();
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

    // The paper's or the unit's screen and panel, once on show and built
    // for the set's first question, `first`. (The set's start loads that
    // question once more a timer's tick later, and builds it again with
    // nothing to show for it: an act that needs no step built after it
    // comes after another question built, see startSettled.)
    void takeQuestionWindows(const QString &first) {
        screen_ = windowOfSize(kScreenWidth, kScreenHeight);
        panel_ = windowOfSize(kPanelWidth, kPanelHeight);
        ASSERT_FALSE(screen_.isEmpty());
        ASSERT_FALSE(panel_.isEmpty());
        question_ = first;
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "the set's start", true, kTopBand));
    }

    // Unit 1 on question 2, reached with 下一题 once question 1 is built:
    // question 2 is built by the one build that follows both the set's
    // second load of question 1 and 下一题's load (the program's timers run
    // in turn, and a build timer already on is not started again), and the
    // screen shows it then, as 0102's step differs from 0101's. No step
    // build is on its way after that.
    void startSettled() {
        click(home_, kUnitsTab);
        click(home_, kUnitStart);
        ASSERT_NO_FATAL_FAILURE(takeQuestionWindows(QStringLiteral("0101")));
        click(panel_, kNext);
        question_ = QStringLiteral("0102");
        ASSERT_NO_FATAL_FAILURE(
            expectScreenShowsStep(1, "下一题 from the set's first question", true, kTopBand));
    }

    void sitFirstPaper() {
        click(home_, kPapersTab);
        rememberWindows();
        click(home_, kFirstPaperStart);
        const QString login = newWindow();
        ASSERT_FALSE(login.isEmpty());
        click(login, kLogin);
        ASSERT_NO_FATAL_FAILURE(takeQuestionWindows(paperCodes().value(0)));
    }

    // Paper 1's questions by code as the panel names them ("0409"), read
    // from the bank index's list of the paper (units counted from 0 there).
    QStringList paperCodes() {
        QFile index(copy_.program() + QStringLiteral("/w7tk/288891.mxy"));
        if (!index.open(QIODevice::ReadOnly)) return {};
        const QList<QByteArray> lines = index.readAll().split('\n');
        if (lines.size() < 3) return {};
        const QByteArray list = lines[2].trimmed();
        QStringList codes;
        for (int i = 0; i + 4 <= list.size(); i += 4)
            codes
                << QString::number(list.mid(i, 2).toInt() + 1).rightJustified(2, QLatin1Char('0')) +
                       QString::fromLatin1(list.mid(i + 2, 2));
        return codes;
    }
    // Straight to the question from the list 题目 opens: its first step is
    // built once the screen shows it. (Reached with 下一题, 0409 comes after
    // 0403 and 0406, which look as it does, so that the screen would not
    // tell when it is built.) A question never shown keeps the screen as it
    // was until its build, which also takes the place of the set's second
    // build of its first question if that is still on its way.
    void goToPaperQuestion(const QString &code) {
        const int n = int(paperCodes().indexOf(code)) + 1;
        ASSERT_GT(n, 0) << code.toStdString() << " is not in paper 1";
        click(panel_, kList);
        click(panel_, listButton(n));
        question_ = code;
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "question " + std::to_string(n)));
    }

    // The button at its place shows the bank's picture strip (as it is, or
    // under the pointer): what a candidate sees there before clicking it.
    bool buttonOnShow(const QString &window, const Geometry &place, const char *strip) {
        const QImage pictures = bankPicture(copy_.program(), QString::fromLatin1(strip));
        return display_.waitForPicture(
            window, place,
            [&](const QImage &now) {
                return samePixels(now, buttonFrame(pictures, FrameNormal)) ||
                       samePixels(now, buttonFrame(pictures, FrameUnderPointer));
            },
            kHangGuardMs);
    }
    void clickButton(const QString &window, const Geometry &place, const char *strip, At at) {
        ASSERT_TRUE(buttonOnShow(window, place, strip))
            << "the button " << strip << " is not on show at " << place.x << ", " << place.y;
        click(window, at);
    }
    // The screen shows the background of step `step` of the question on
    // the panel: the step is built and waits for its answer. With shown
    // false: the screen shows something else, once another question is
    // built in its place.
    void expectScreenShowsStep(int step, const std::string &when, bool shown = true,
                               const Geometry &part = kAbovePanel) {
        const QImage back = stepBackground(copy_.program(), question_, step);
        ASSERT_FALSE(back.isNull()) << question_.toStdString() << " has no step " << step;
        const QImage above = back.copy(part.x, part.y, part.width, part.height);
        ASSERT_TRUE(display_.waitForPicture(
            screen_, part, [&](const QImage &now) { return samePixels(now, above) == shown; },
            kHangGuardMs))
            << when << ": the screen " << (shown ? "does not show" : "still shows") << " step "
            << step << " of " << question_.toStdString() << "; the active window is "
            << display_.activeWindow().toStdString();
    }

    // The first unit's 0106 with its illustration on show, the keys with
    // the screen. Straight from the list: 0104 and 0105 look as 0106 does,
    // and the screen would not show when 0106's first step is built.
    void showIllustration(QString &picture) {
        click(home_, kUnitsTab);
        click(home_, kUnitStart);
        ASSERT_NO_FATAL_FAILURE(takeQuestionWindows(QStringLiteral("0101")));
        click(panel_, kList);
        click(panel_, listButton(6));
        question_ = kPictureQuestion;
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "question 6 from the list"));
        click(panel_, kShowPicture);
        // Its size and place come once it is loaded.
        picture =
            display_.waitForWindowOfSize(program_, kPictureWidth, kPictureHeight, kHangGuardMs);
        ASSERT_FALSE(picture.isEmpty())
            << "no illustration of " << kPictureWidth << " x " << kPictureHeight;
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("显示图片"));
    }

    // The keys are with the simulated screen once the program has handled
    // the act before, every request for the keys it made for it answered by
    // the window manager (the panel's sign), and the program has taken them
    // back from wherever the window manager put them: X's input focus is on
    // the screen and the window manager says it is active. Both are on show
    // first (the panel comes back after a box).
    void expectKeysWithScreen(const char *after) {
        SCOPED_TRACE(after);
        for (const QString &w : {screen_, panel_})
            ASSERT_TRUE(display_.waitForWindowShown(program_, w, kHangGuardMs))
                << "after " << after << " the window " << w.toStdString() << " is not on show";
        const QString missing = waitForPanelSign(display_, copy_.program(), panel_, kHangGuardMs);
        ASSERT_TRUE(missing.isEmpty()) << "after " << after << ": " << missing.toStdString();
        ASSERT_TRUE(display_.waitForKeys(screen_, kHangGuardMs))
            << "after " << after << " the active window is "
            << display_.activeWindow().toStdString() << " and the keys are with "
            << display_.inputFocus().toStdString() << ", not the screen " << screen_.toStdString()
            << " (panel " << panel_.toStdString() << ")";
    }

    // A press held on a window and moved: what, where (pixels of the
    // window) and by how much.
    struct HeldMove {
        const char *what;
        QString window;
        At at;
        int dx, dy;
    };
    // Presses at m.at and, once the window manager has made the window
    // active, moves by (m.dx, m.dy) in small moves as a hand does, the
    // button held. `from`: the window's place before.
    void pressAndMove(const HeldMove &m, Geometry &from) {
        from = display_.geometry(m.window);
        const int x = from.x + m.at.x, y = from.y + m.at.y;
        display_.xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                      QStringLiteral("mousedown"), QStringLiteral("1")});
        ASSERT_TRUE(display_.waitForActive(m.window, kHangGuardMs))
            << "the press on " << m.what << " left " << display_.activeWindow().toStdString()
            << " active";
        constexpr int kMoves = 4;
        for (int i = 1; i <= kMoves; ++i)
            display_.xdo({QStringLiteral("mousemove"), QString::number(x + m.dx * i / kMoves),
                          QString::number(y + m.dy * i / kMoves)});
    }

    // The key step is judged: from the step it answers, the screen goes on
    // to the next, seen in `next` (kDoneBand for the step that shows a
    // practice's question done). The keys go once the step is built and the
    // requests of its build (the panel, then the screen) are answered.
    void expectJudged(const std::function<void()> &keys, int step, const std::string &what,
                      const Geometry &next = kAbovePanel) {
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(step, "before " + what));
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(("before " + what).c_str()));
        keys();
        expectScreenShowsStep(step + 1, what + " was not judged", true, next);
    }

    // The next key of 0409 (from its first step after a redo).
    void nextKeyStep(const char *after) {
        const int step = keysDone_ % 3 + 1;
        const char *k = kKeySteps[step - 1];
        ++keysDone_;
        expectJudged([&] { display_.key(QString::fromLatin1(k)); }, step,
                     std::string(k) + " after " + after);
    }
    // 重做本题 once 0409 is done: its first step is built again once the
    // screen shows it, in place of the step that shows it done.
    void redoWhenDone() {
        if (keysDone_ % 3 != 0 || keysDone_ == 0) return;
        click(panel_, kRedo);
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "重做本题"));
    }

    // Unit 4 practised from the units tab on show, built for its first
    // question.
    void practiseFourthUnit() {
        click(home_, kFourthUnit);
        click(home_, kUnitStart);
        ASSERT_NO_FATAL_FAILURE(takeQuestionWindows(QStringLiteral("0401")));
    }
    // The same for each row of a table: the first from the home page on
    // show, the later ones once the practice before is finished.
    void practiseFourthUnitAfresh(bool firstRow) {
        if (firstRow)
            click(home_, kUnitsTab);
        else
            ASSERT_NO_FATAL_FAILURE(finishPractice());
        ASSERT_NO_FATAL_FAILURE(practiseFourthUnit());
    }
    // 结束练习, once on show in the hand-in's place: the practice's windows
    // go and the home page comes back, for a practice of its questions
    // never shown. The page comes back on its cover and opens the units tab
    // by itself a tick later, choosing a unit of its own over one chosen
    // before: the tab is on show for a choice once the cover's tile is gone.
    void finishPractice() {
        ASSERT_NO_FATAL_FAILURE(clickButton(panel_, kHandInButton, kFinishPicture, kHandIn));
        ASSERT_TRUE(display_.waitForWindowGone(program_, screen_, kHangGuardMs));
        home_ = windowOfSize(kHomeWidth, kHomeHeight);
        ASSERT_FALSE(home_.isEmpty());
        const QImage tile = bankPicture(copy_.program(), QString::fromLatin1(kUnitsTilePicture));
        ASSERT_TRUE(display_.waitForPicture(
            home_, kUnitsTile,
            [&](const QImage &now) {
                return !samePixels(now, buttonFrame(tile, FrameNormal)) &&
                       !samePixels(now, buttonFrame(tile, FrameUnderPointer));
            },
            kHangGuardMs))
            << "the home page does not open the units tab by itself";
    }
    // A question of the unit (its first 40) from the list 题目 opens.
    void chooseFromList(const QString &code) {
        click(panel_, kList);
        click(panel_, listButton(code.mid(2).toInt()));
        question_ = code;
    }
    // The same, built once the screen shows its first step: the question on
    // show before must look otherwise, as a question never shown keeps the
    // screen until its build.
    void goToUnitQuestion(const QString &code) {
        chooseFromList(code);
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "question " + code.toStdString()));
    }

    // Step `step` of the question on the panel, as the bank has it.
    sim::StepRecord stepRecord(int step) {
        const QStringList steps = questionSteps(copy_.program(), question_);
        return sim::StepRecord(steps.value(step - 1));
    }
    // A click on the middle of the target of step `step` on show.
    void clickTarget(int step) {
        const sim::StepRect t = stepRecord(step).targetRect();
        click(screen_, At{(t.x + t.w / 2) / 15, (t.y + t.h / 2) / 15});
    }
    // The screen shows the picture step `step` lays in `slot` over the
    // background, at its place: an item of a box that the step marks.
    void expectScreenShowsItem(int step, int slot, const std::string &when) {
        const sim::PictureSlot p = stepRecord(step).pictureSlot(slot);
        const QImage item = bankPicture(copy_.program(), p.picture);
        ASSERT_FALSE(item.isNull()) << question_.toStdString() << " lays no picture in slot "
                                    << slot << " on step " << step;
        ASSERT_TRUE(display_.waitForPicture(
            screen_, Geometry{p.x / 15, p.y / 15, item.width(), item.height()}, item, kHangGuardMs))
            << when << ": the screen does not show step " << step << " of "
            << question_.toStdString();
    }
    // 0413 from the list, built once the window's title bar shows it (the
    // step's box lies over the background), with the keys on the screen.
    void goToFindQuestion() {
        const auto titleBar = [&](const QString &question) {
            return stepBackground(copy_.program(), question, 1)
                .copy(kTopBand.x, kTopBand.y, kTopBand.width, kTopBand.height);
        };
        ASSERT_FALSE(samePixels(titleBar(kFindQuestion), titleBar(QStringLiteral("0401"))))
            << "0413 shows the title bar of the question before";
        chooseFromList(kFindQuestion);
        ASSERT_NO_FATAL_FAILURE(
            expectScreenShowsStep(1, "question 13 from the list", true, kTopBand));
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("question 13 from the list"));
    }
    // 0422 from the list, on its step of 确定: 记事本 clicked once the first
    // step shows its items, and the second step built once it shows 记事本
    // marked.
    void openWithOnItsOk() {
        chooseFromList(kOpenWithQuestion);
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsItem(1, 1, "question 22 from the list"));
        clickTarget(1);
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsItem(2, 1, "记事本 clicked"));
    }

    QString wmclose_;
    At lastAt_{};
    bool shifted_ = false;
    Child program_;
    QString home_, screen_, panel_;
    QStringList known_;
    QString question_; // on the panel
    int keysDone_ = 0;
};

// 交卷 opens 重要提示 (the panel hidden meanwhile); closed by 返回, by its
// title bar's close box, by Alt+F4 or by the desktop's close request, and
// the same for the second box, the panel is shown again and the screen has
// the keys: the next key step of 0409 is judged.
TEST_F(WindowManagerRound, TheHandInBoxesClosedEveryWayLeaveTheKeysWithTheScreen) {
    ASSERT_NO_FATAL_FAILURE(sitFirstPaper());
    ASSERT_NO_FATAL_FAILURE(goToPaperQuestion(kKeyQuestion));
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
            ASSERT_NO_FATAL_FAILURE(redoWhenDone());
            rememberWindows();
            ASSERT_NO_FATAL_FAILURE(clickButton(panel_, kHandInButton, kHandInPicture, kHandIn));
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
// the window manager: Ctrl let go after the A, and before it. 重做本题
// after each brings the first step back, which the screen shows once it is
// built again.
TEST_F(WindowManagerRound, CtrlAIsJudgedWhicheverKeyIsLetGoFirst) {
    ASSERT_NO_FATAL_FAILURE(sitFirstPaper());
    ASSERT_NO_FATAL_FAILURE(goToPaperQuestion(kKeyQuestion));
    for (const bool ctrlFirst : {false, true}) {
        SCOPED_TRACE(ctrlFirst ? "Ctrl let go first" : "A let go first");
        expectJudged(
            [&] {
                display_.keyDown(QStringLiteral("ctrl"));
                display_.keyDown(QStringLiteral("a"));
                display_.keyUp(QString::fromLatin1(ctrlFirst ? "ctrl" : "a"));
                display_.keyUp(QString::fromLatin1(ctrlFirst ? "a" : "ctrl"));
            },
            1, "Ctrl+A");
        click(panel_, kRedo);
        ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "重做本题"));
    }
}

// Enter goes down on a step that takes it, a road of the panel leads to
// another step that takes it, and Enter comes up there once that step is
// built and the screen has the keys again, with real key events through
// the window manager: held about 1.5 s, it is repeated before the road and
// again on the step built, and neither the repeats nor the release answer
// anything (the screen stays as built); a fresh Enter there does. Each
// road in a practice of its own, where the question it leads to shows its
// step only once built: a question never shown keeps the screen until its
// build; one shown before is laid back at once, and its build shows by
// taking away the hint (操作提示) the question left had on show, 0423's
// red box around its 确定.
TEST_F(WindowManagerRound, AnEnterHeldAcrossARoadAnswersNothingWhereItIsLetGo) {
    const struct {
        const char *road;
        QString from, to; // the questions Enter goes down and comes up on
        int step;         // of `to`
        std::function<void()> go;
    } roads[] = {
        {"下一题", kOpenWithQuestion, kRunQuestion, 1, [&] { click(panel_, kNext); }},
        {"a choice in the 题目 list", kOpenWithQuestion, kRunQuestion, 1,
         [&] { chooseFromList(kRunQuestion); }},
        {"上一题", kRunQuestion, kOpenWithQuestion, 2, [&] { click(panel_, kPrevious); }},
        {"重做本题", kRunQuestion, kRunQuestion, 1, [&] { click(panel_, kRedo); }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        ASSERT_NO_FATAL_FAILURE(practiseFourthUnitAfresh(&r == roads));
        ASSERT_NO_FATAL_FAILURE(openWithOnItsOk());
        // 0422 as built, the pointer off the screen (on the panel, for its
        // sign): what 上一题 lays back and builds again.
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("记事本 clicked"));
        const QImage openWith = display_.picture(screen_, kAbovePanel);
        if (r.from == kRunQuestion) {
            // 0423 never shown before: built once the screen shows it. The
            // road from it leads to a question shown before: the hint on.
            click(panel_, kNext);
            question_ = kRunQuestion;
            ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "下一题 from 0422"));
            click(panel_, kHint);
            ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, "操作提示", false));
        }
        question_ = r.to;
        const QImage built =
            r.to == kOpenWithQuestion
                ? openWith
                : stepBackground(copy_.program(), r.to, r.step)
                      .copy(kAbovePanel.x, kAbovePanel.y, kAbovePanel.width, kAbovePanel.height);
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("before Enter goes down"));
        const qsizetype held = outputMark();
        display_.keyDown(QStringLiteral("Return"));
        ASSERT_NO_FATAL_FAILURE(waitForRepeats(kEnterCode, held, 1, "before the road"));
        r.go();
        ASSERT_TRUE(display_.waitForPicture(screen_, kAbovePanel, built, kHangGuardMs))
            << "the screen does not show step " << r.step << " of " << r.to.toStdString()
            << " built";
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(r.road));
        // Repeated on the step built, with the keys on the screen.
        const qsizetype there = outputMark();
        ASSERT_NO_FATAL_FAILURE(waitForRepeats(kEnterCode, held, kRepeatsInOneAndAHalfSeconds,
                                               "held since before the road"));
        ASSERT_NO_FATAL_FAILURE(waitForRepeats(kEnterCode, there, 5, "after the road"));
        display_.keyUp(QStringLiteral("Return"));
        // What the release did is on show once the panel gives its sign
        // after it.
        ASSERT_TRUE(waitForLetGo(program_, there, kEnterCode, kHangGuardMs));
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("Enter let go"));
        const QByteArray out = program_.output();
        const RepeatsHeard before = repeatsHeard(out.mid(held, there - held), kEnterCode),
                           after = repeatsHeard(out.mid(there), kEnterCode);
        std::printf("[ figure ] Enter across %s: %d marked and %d unmarked repeats until the step "
                    "was built with the keys on the screen, %d and %d after\n",
                    r.road, before.marked, before.unmarked(), after.marked, after.unmarked());
        EXPECT_TRUE(samePixels(display_.picture(screen_, kAbovePanel), built))
            << "the Enter that went down on " << r.from.toStdString() << " answered step " << r.step
            << " of " << r.to.toStdString() << " (repeats until its build: " << before.marked
            << " marked, " << before.byTime << " told by their time, " << before.byStream
            << " told by the server's stream; after it: " << after.marked << ", " << after.byTime
            << ", " << after.byStream << ")";
        display_.key(QStringLiteral("Return"));
        expectScreenShowsStep(r.step + 1, "a fresh Enter on " + r.to.toStdString(), true,
                              kDoneBand);
    }
}

// Alt+F4 on 0411, which the window manager turns into its close request
// to the screen (the program never hears the keys), answers the question
// reached by a road of the panel once its step is built, and again after
// 重做本题. Each road in a practice of its own, where 0411 was never
// shown: from a question that looks otherwise (0410 on its second step,
// 0423), its build shows on the screen.
TEST_F(WindowManagerRound, AltF4AnswersItsQuestionReachedByARoad) {
    const struct {
        const char *road;
        std::function<void()> reach;
    } roads[] = {
        {"下一题 from 0410",
         [&] {
             // 0410's first step looks as 0401's: reached from 0423, which
             // does not, it is built once the screen shows it.
             ASSERT_NO_FATAL_FAILURE(goToUnitQuestion(kRunQuestion));
             ASSERT_NO_FATAL_FAILURE(goToUnitQuestion(QStringLiteral("0410")));
             clickTarget(1);
             ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(2, "报告 clicked"));
             click(panel_, kNext);
         }},
        {"a choice in the 题目 list",
         [&] {
             ASSERT_NO_FATAL_FAILURE(goToUnitQuestion(kRunQuestion));
             chooseFromList(kAltF4Question);
         }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        ASSERT_NO_FATAL_FAILURE(practiseFourthUnitAfresh(&r == roads));
        ASSERT_NO_FATAL_FAILURE(r.reach());
        question_ = kAltF4Question;
        const auto altF4 = [&] { display_.key(QStringLiteral("alt+F4")); };
        ASSERT_NO_FATAL_FAILURE(
            expectJudged(altF4, 1, std::string("Alt+F4 after ") + r.road, kDoneBand));
        click(panel_, kRedo);
        ASSERT_NO_FATAL_FAILURE(expectJudged(altF4, 1, "Alt+F4 after 重做本题", kDoneBand));
    }
}

// Alt with an access letter of the 查找 box, pressed as a hand does (Alt
// down, the letter, Alt up), types nothing into the answer box though X
// gives the chord the letter's character: Abc123 typed after Alt+C and
// Alt+F is taken as it stands.
TEST_F(WindowManagerRound, AnAltChordTypesNothingIntoTheAnswerBox) {
    ASSERT_NO_FATAL_FAILURE(practiseFourthUnitAfresh(true));
    ASSERT_NO_FATAL_FAILURE(goToFindQuestion());
    for (const char *letter : {"c", "f"}) {
        display_.keyDown(QStringLiteral("alt"));
        display_.key(QString::fromLatin1(letter));
        display_.keyUp(QStringLiteral("alt"));
    }
    for (const char *key : {"shift+a", "b", "c", "1", "2", "3"})
        display_.key(QString::fromLatin1(key));
    // Done, the question lays the text found over the place of the box.
    expectScreenShowsItem(2, 1, "Abc123 typed after Alt+C and Alt+F");
}

// A letter held in 0413's answer box types once for its press and once for
// each repeat the program hears, whether X's repeats come marked or not:
// "Ab", C held past a few repeats, as many BackSpaces as repeats heard,
// then "123" make Abc123, which is taken. A repeat that typed nothing, or
// twice, leaves another text, which is not.
TEST_F(WindowManagerRound, ALetterHeldInTheAnswerBoxTypesItsRepeats) {
    ASSERT_NO_FATAL_FAILURE(practiseFourthUnitAfresh(true));
    ASSERT_NO_FATAL_FAILURE(goToFindQuestion());
    for (const char *key : {"shift+a", "b"}) display_.key(QString::fromLatin1(key));
    const qsizetype held = outputMark();
    display_.keyDown(QStringLiteral("c"));
    ASSERT_NO_FATAL_FAILURE(waitForRepeats(kCCode, held, 5, "C held"));
    display_.keyUp(QStringLiteral("c"));
    // Every repeat comes before the release.
    ASSERT_TRUE(waitForLetGo(program_, held, kCCode, kHangGuardMs));
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("C let go"));
    const int repeats = repeatsHeard(program_.output().mid(held), kCCode).all();
    for (int i = 0; i < repeats; ++i) display_.key(QStringLiteral("BackSpace"));
    for (const char *key : {"1", "2", "3"}) display_.key(QString::fromLatin1(key));
    expectScreenShowsItem(2, 1,
                          "Abc123 typed with C held for " + std::to_string(repeats) +
                              " repeats and as many BackSpaces");
}

// The panel's controls hand the keys back, whatever the window manager
// made of the click on the panel: the next key step of 0409 is judged
// after each control that leaves the question where it is; the greyed
// 上一题 of question 1 and the navigation leave the screen active.
TEST_F(WindowManagerRound, AfterThePanelsControlsTheKeysGoToTheScreen) {
    ASSERT_NO_FATAL_FAILURE(sitFirstPaper());
    click(panel_, kPrevious);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("the greyed 上一题"));
    ASSERT_NO_FATAL_FAILURE(goToPaperQuestion(kKeyQuestion));
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("a question from the list"));
    const struct {
        const char *what;
        At at;
        const char *picture; // the button's, when it is one that comes and goes
    } controls[] = {
        {"标记", kMark, kPaperMarkPicture},
        {"取消标记", kMark, kPaperUnmarkPicture},
        {"the question's text", kQuestionText, nullptr},
        {"重做本题", kRedo, nullptr},
    };
    for (const auto &c : controls) {
        SCOPED_TRACE(c.what);
        if (c.picture)
            ASSERT_NO_FATAL_FAILURE(clickButton(panel_, kMarkButton, c.picture, c.at));
        else
            click(panel_, c.at);
        // 重做本题 builds the first step again, in place of the step that
        // shows the question done.
        const bool redo = c.at.x == kRedo.x && c.at.y == kRedo.y;
        if (redo) {
            ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(1, c.what));
            keysDone_ = 0;
        }
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(c.what));
        nextKeyStep(c.what);
    }
    // 下一题: the next question is built in the place of 0409's step 2.
    click(panel_, kNext);
    ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(2, "下一题", false));
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("下一题"));

    // Minimised by the candidate, the screen stays so while the window
    // manager gives the panel the keys; the panel's next control brings it
    // back with them.
    display_.xdo({QStringLiteral("windowminimize"), screen_});
    ASSERT_TRUE(display_.waitForWindowGone(program_, screen_, kHangGuardMs));
    ASSERT_TRUE(display_.syncWithWindowManager());
    ASSERT_TRUE(display_.waitForActive(panel_, kHangGuardMs));
    // The program has handled the panel's activation once it draws what
    // reached it after: 标记 under the pointer. Whatever it asked of the
    // window manager for it is then done after the next answer.
    display_.xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), panel_,
                  QString::number(kMark.x), QString::number(kMark.y)});
    const QImage mark = bankPicture(copy_.program(), QString::fromLatin1(kPaperMarkPicture));
    ASSERT_TRUE(display_.waitForPicture(panel_, kMarkButton, buttonFrame(mark, FrameUnderPointer),
                                        kHangGuardMs))
        << "the panel does not show 标记 under the pointer";
    ASSERT_TRUE(display_.syncWithWindowManager());
    EXPECT_FALSE(display_.visibleWindows(program_.pid()).contains(screen_))
        << "the screen came back by itself";
    click(panel_, kMark);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("标记 with the screen minimised"));

    // 上一题, back to 0409, which the screen shows again at once as it was
    // left: at step 2.
    click(panel_, kPrevious);
    ASSERT_NO_FATAL_FAILURE(expectScreenShowsStep(2, "上一题"));
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("上一题"));
}

// The illustration of 0106: shown by the panel, clicked and dragged aside,
// it leaves the keys with the screen.
TEST_F(WindowManagerRound, TheIllustrationShownClickedOrDraggedLeavesTheKeysWithTheScreen) {
    QString picture;
    ASSERT_NO_FATAL_FAILURE(showIllustration(picture));

    display_.click(picture, 100, 180);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("a click on the illustration"));

    // Away from the click, which would make the press a double-click. The
    // button is let go once the window manager has the illustration at its
    // place.
    Geometry before;
    ASSERT_NO_FATAL_FAILURE(
        pressAndMove({"the illustration", picture, {250, 60}, -40, -24}, before));
    EXPECT_TRUE(display_.followToPlace(picture, before.x - 40, before.y - 24, kHangGuardMs))
        << "the illustration was not dragged from " << before.x << ", " << before.y;
    display_.xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("a drag of the illustration"));
}

// A press on the panel or the illustration makes it active, and it stays
// so while the button is held: the question's text selected by a drag, the
// illustration dragged aside. Only the release gives the screen the keys.
// (The window manager activates the window as the press arrives, which the
// program may hear of before the press itself.)
TEST_F(WindowManagerRound, WhileTheButtonIsHeldThePressedWindowStaysActive) {
    QString picture;
    ASSERT_NO_FATAL_FAILURE(showIllustration(picture));

    const HeldMove holds[] = {
        {"the question's text", panel_, kQuestionText, 120, 0},
        {"the illustration", picture, {250, 60}, -40, -24},
    };
    const Geometry text{0, 70, kPanelWidth, 60};
    for (const auto &h : holds) {
        SCOPED_TRACE(h.what);
        // Nothing selected yet: the question as it was loaded.
        const QImage before = display_.picture(panel_, text);
        Geometry g;
        ASSERT_NO_FATAL_FAILURE(pressAndMove(h, g));
        // The program has had every event up to the moves once it shows
        // the drag: the text selected on the panel, the illustration at its
        // place. Whatever it asked of the window manager meanwhile is done
        // once the window manager has answered.
        if (h.window == panel_)
            EXPECT_TRUE(display_.waitForPicture(
                panel_, text, [&](const QImage &now) { return !samePixels(now, before); },
                kHangGuardMs))
                << "the drag selected nothing";
        else
            EXPECT_TRUE(display_.followToPlace(h.window, g.x + h.dx, g.y + h.dy, kHangGuardMs))
                << "the illustration was not dragged from " << g.x << ", " << g.y;
        ASSERT_TRUE(display_.syncWithWindowManager()) << "the window manager does not answer";
        EXPECT_EQ(display_.activeWindow(), h.window)
            << "the screen took the keys while the button is held on " << h.what;
        display_.xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(h.what));
    }
}

// A button held where the program never hears of the press (here on the
// desktop, which the window manager keeps to itself) while the window
// manager activates the panel, as a pager asks it to: the program must ask
// the X server that a button is held, and leave the panel the keys until it
// is let go; then, without a click, the screen takes them back.
// The program has handled the activation once the panel shows what
// reached it after: the question's text selected whole by Ctrl+A, held
// down (its release on the panel would hand the keys back by itself).
// The activation posts the watcher's look at the held button; the keys
// come after it and the selection is drawn by an update posted later
// still, so the screen's request for the keys, if any, has gone to the
// window manager by then. (The panel's look under the pointer cannot show
// it: the window manager holds the pointer.) Before the press, nothing of
// the program's own may still ask for the screen: no step build on its
// way, and the click on the question's text handled with every request
// for the keys it made.
TEST_F(WindowManagerRound, WhileAButtonUnheardOfIsHeldTheActivatedPanelKeepsTheKeys) {
    ASSERT_NO_FATAL_FAILURE(startSettled());
    // The question's text has the panel's focus; the screen the keys.
    click(panel_, kQuestionText);
    ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen("the question's text"));
    const Geometry text{0, 70, kPanelWidth, 60};
    const QImage unselected = display_.picture(panel_, text);

    display_.xdo({QStringLiteral("mousemove"), QString::number(kDesktopCorner.x),
                  QString::number(kDesktopCorner.y), QStringLiteral("mousedown"),
                  QStringLiteral("1")});
    display_.xdo({QStringLiteral("windowactivate"), panel_});
    // The window manager has given the panel the keys: Ctrl+A goes there.
    ASSERT_TRUE(display_.syncWithWindowManager()) << "the window manager does not answer";
    display_.keyDown(QStringLiteral("ctrl"));
    display_.keyDown(QStringLiteral("a"));
    ASSERT_TRUE(display_.waitForPicture(
        panel_, text, [&](const QImage &now) { return !samePixels(now, unselected); },
        kHangGuardMs))
        << "Ctrl+A selected nothing on the panel; the keys are with "
        << display_.inputFocus().toStdString() << " (screen " << screen_.toStdString() << ")";
    // While the button is held the program asks the X server again and
    // again: twice more, so that whatever it did on the first of these
    // is done, and the window manager has answered it.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(display_.waitForPointerQuery(panel_, kHangGuardMs))
            << "the program did not ask the X server again whether a button is held";
    ASSERT_TRUE(display_.syncWithWindowManager()) << "the window manager does not answer";
    EXPECT_EQ(display_.activeWindow(), panel_)
        << "the screen took the keys while a button is held on the desktop";
    EXPECT_EQ(display_.inputFocus(), panel_);

    display_.xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    expectKeysWithScreen("the button let go on the desktop");
    display_.keyUp(QStringLiteral("a"));
    display_.keyUp(QStringLiteral("ctrl"));
}

// The window manager activates the panel or the illustration with no act
// of the program's own and no button held: the keys come back to the
// screen whatever the keyboard's state, Caps Lock on or Shift held down
// (both let go only after the check: their release on the panel would
// hand the keys back by itself).
TEST_F(WindowManagerRound, WithCapsLockOnOrShiftHeldTheActivatedWindowGivesTheKeysBack) {
    QString picture;
    ASSERT_NO_FATAL_FAILURE(showIllustration(picture));
    const struct {
        const char *what;
        std::function<void()> on, off;
    } states[] = {
        {"Caps Lock on", [&] { display_.key(QStringLiteral("Caps_Lock")); },
         [&] { display_.key(QStringLiteral("Caps_Lock")); }},
        {"Shift held", [&] { display_.keyDown(QStringLiteral("shift")); },
         [&] { display_.keyUp(QStringLiteral("shift")); }},
    };
    for (const auto &state : states) {
        for (const QString &window : {panel_, picture}) {
            const std::string what =
                std::string(window == panel_ ? "the panel" : "the illustration") +
                " activated with " + state.what;
            SCOPED_TRACE(what);
            state.on();
            // Caps Lock's release on the screen hands the keys back by
            // itself: handled before the window manager moves them.
            ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(state.what));
            display_.xdo({QStringLiteral("windowactivate"), window});
            ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(what.c_str()));
            state.off();
            ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(state.what));
        }
    }
}

// The candidate moves the panel or the illustration with the window
// manager's own binding, Alt and a drag: neither the press nor the release
// reaches the program, which finds the button held as the window becomes
// active. Once it is let go the keys come back to the screen without a
// click, whether Alt is let go after the button or first, during the move
// (the window manager then keeps its release too).
TEST_F(WindowManagerRound, AfterTheWindowManagersAltDragTheKeysGoBackToTheScreen) {
    QString picture;
    ASSERT_NO_FATAL_FAILURE(showIllustration(picture));
    const HeldMove moves[] = {
        // Each pressed where the other never is, and moved away from it.
        {"the panel", panel_, {250, 200}, 40, 20},
        {"the illustration", picture, {60, 60}, -40, -24},
    };
    for (const auto &m : moves) {
        for (const bool altFirst : {false, true}) {
            const std::string what =
                std::string(m.what) + " moved with Alt, " +
                (altFirst ? "Alt let go first" : "Alt let go after the button");
            SCOPED_TRACE(what);
            display_.keyDown(QStringLiteral("alt"));
            Geometry g;
            ASSERT_NO_FATAL_FAILURE(pressAndMove(m, g));
            EXPECT_TRUE(display_.waitForPlace(m.window, g.x + m.dx, g.y + m.dy, kHangGuardMs))
                << "the window manager did not move " << m.what << " from " << g.x << ", " << g.y;
            if (altFirst) display_.keyUp(QStringLiteral("alt"));
            display_.xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
            if (!altFirst) display_.keyUp(QStringLiteral("alt"));
            ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(what.c_str()));
        }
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
        ASSERT_NO_FATAL_FAILURE(clickButton(panel_, kHandInButton, kHandInPicture, kHandIn));
        const QString box = secondBox(newWindow());
        ASSERT_FALSE(box.isEmpty());
        rememberWindows();
        click(box, kBoxYes);
        const QString sheet = newWindow();
        ASSERT_FALSE(sheet.isEmpty());
        // The sheet is laid in the middle of its window once it is loaded.
        const Geometry g = display_.geometry(sheet);
        const int left = (g.width - 800) / 2, top = (g.height - 600) / 2;
        const At at = review ? kReviewPaper : kWrongAnswers;
        const Geometry button = review ? kReviewPaperButton : kWrongAnswersButton;
        ASSERT_NO_FATAL_FAILURE(clickButton(
            sheet, Geometry{left + button.x, top + button.y, button.width, button.height},
            review ? kReviewPaperPicture : kWrongAnswersPicture, At{left + at.x, top + at.y}));
        // Both begin with the paper's first question: none was answered.
        ASSERT_NO_FATAL_FAILURE(takeQuestionWindows(paperCodes().value(0)));
        ASSERT_NO_FATAL_FAILURE(expectKeysWithScreen(what));
        // 结束练习, once on show in the hand-in's place: the home page, for
        // the next sitting.
        rememberWindows();
        ASSERT_NO_FATAL_FAILURE(clickButton(panel_, kHandInButton, kFinishPicture, kHandIn));
        home_ = windowOfSize(kHomeWidth, kHomeHeight);
        ASSERT_FALSE(home_.isEmpty());
    }
}

// A Control Panel link panel opens when the pointer points at its block,
// and a far move off it closes it. The candidate's hand drifts off the
// block of 0202's 外观和个性化 onto the bare window and comes straight back
// to its title: the panel opens again and the title takes the click. Each
// move is followed only once the screen shows what it did, with real
// pointer events through the window manager.
TEST_F(WindowManagerRound, ALinkPanelTakesItsClickAfterThePointerLeftItsBlockAndCameBack) {
    click(home_, kUnitsTab);
    click(home_, kSecondUnit);
    click(home_, kUnitStart);
    ASSERT_NO_FATAL_FAILURE(takeQuestionWindows(QStringLiteral("0201")));
    // 0202 from the list, with its hint on (操作提示): its first step shows
    // the hint where 0201's first step shows none, the sign that it is
    // built (both show the same desktop). The hint stays on through its
    // steps: the candidate meets the fault with the hint framing the title.
    question_ = QStringLiteral("0202");
    const QImage desktop = stepBackground(copy_.program(), question_, 1);
    // A part of the screen that shows something over the desktop.
    const auto expectOverDesktop = [&](const Geometry &part, const char *what) {
        ASSERT_TRUE(display_.waitForPicture(
            screen_, part,
            [&](const QImage &now) {
                return !samePixels(now, desktop.copy(part.x, part.y, part.width, part.height));
            },
            kHangGuardMs))
            << what;
    };
    click(panel_, kList);
    click(panel_, listButton(2));
    click(panel_, kHint);
    const Geometry hintPlace{450, 200, 80, 14};
    ASSERT_NO_FATAL_FAILURE(expectOverDesktop(hintPlace, "0202's first step shows no hint"));

    // 开始, then 控制面板 once the start menu is on show: the Control
    // Panel's page of categories, seen by its title bar.
    const Geometry startMenu{10, 90, 380, 400}; // clear of the hint
    click(screen_, kStartButton);
    ASSERT_NO_FATAL_FAILURE(expectOverDesktop(startMenu, "the start menu does not open"));
    // A page of the Control Panel, told by its title bar and address row:
    // below them the hint of the step lies over the page.
    const Geometry titleBar{0, 0, kScreenWidth, shell::CtrlPanelTop / 15};
    const auto expectPage = [&](int step, const char *after) {
        const QImage page = stepBackground(copy_.program(), question_, step);
        ASSERT_TRUE(display_.waitForPicture(
            screen_, titleBar, page.copy(titleBar.x, titleBar.y, titleBar.width, titleBar.height),
            kHangGuardMs))
            << "after " << after << " the screen does not show the page of step " << step;
    };
    click(screen_, kStartMenuControlPanel);
    ASSERT_NO_FATAL_FAILURE(expectPage(2, "控制面板"));
    const QImage page = stepBackground(copy_.program(), question_, 2);

    // The block of 外观和个性化 (spot 46 of the page of categories), and a
    // part of it the link panel tints that no link or hint lies on: the
    // block's right end.
    shell::SpotRects spots{};
    shell::layoutCtrlPanel(spots, 0, shell::Scale{});
    const shell::Rect b = spots[46];
    const Geometry block{int(b.left / 15), int((b.top + shell::CtrlPanelTop) / 15),
                         int(b.width / 15), int(b.height / 15)};
    const QImage panel(copy_.program() + QStringLiteral("/examdata/460077.mxy"));
    ASSERT_FALSE(panel.isNull());
    const Geometry tintPart{block.x + block.width - 40, block.y + 4, 30, 10};
    const QImage tinted =
        panel.copy(tintPart.x - block.x, tintPart.y - block.y, tintPart.width, tintPart.height);
    const QImage bare = page.copy(tintPart.x, tintPart.y, tintPart.width, tintPart.height);
    ASSERT_FALSE(samePixels(tinted, bare)) << "the link panel does not tint its block";
    const auto expectTint = [&](bool on, const char *after) {
        ASSERT_TRUE(display_.waitForPicture(screen_, tintPart, on ? tinted : bare, kHangGuardMs))
            << "after " << after << " the block " << (on ? "is not" : "is still") << " tinted";
    };
    // The pointer from one place of the screen to another in short moves,
    // as a hand moves it.
    const Geometry g = display_.geometry(screen_);
    At pointer{0, 0};
    const auto glide = [&](At to) {
        constexpr int kStep = 15;
        const int n =
            std::max(1, std::max(std::abs(to.x - pointer.x), std::abs(to.y - pointer.y)) / kStep);
        for (int i = 1; i <= n; ++i)
            display_.xdo({QStringLiteral("mousemove"),
                          QString::number(g.x + pointer.x + (to.x - pointer.x) * i / n),
                          QString::number(g.y + pointer.y + (to.y - pointer.y) * i / n)});
        pointer = to;
    };

    // Onto the block's icon, off it to the right onto the bare window, far
    // enough to close the panel, and straight back to its title.
    const sim::StepRect t =
        sim::StepRecord(questionSteps(copy_.program(), question_)[1]).targetRect();
    const At title{(t.x + t.w / 2) / 15, (t.y + t.h / 2) / 15};
    pointer = At{block.x + 20, block.y + 30};
    glide(pointer);
    ASSERT_NO_FATAL_FAILURE(expectTint(true, "pointing at the block"));
    glide(At{block.x + block.width + 70, block.y + 30});
    ASSERT_NO_FATAL_FAILURE(expectTint(false, "leaving the block"));
    glide(title);
    ASSERT_NO_FATAL_FAILURE(expectTint(true, "coming back to the title"));
    display_.xdo({QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_NO_FATAL_FAILURE(expectPage(3, "the click on the title"));
}

} // namespace
