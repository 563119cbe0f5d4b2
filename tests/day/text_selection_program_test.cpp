// A text selected in the sample is judged where the box draws it, on a real
// X display with the fonts the machine has: the program on a virtual
// display under openbox, clicked, typed at and dragged with real X events.
// For every selecting step of the sample, the text the step asks for is
// selected with the keys, and the box's selection (the character
// boundaries it judges) must agree within a pixel at both ends with the
// glyphs drawn in the box; then a drag from the first drawn pixel of the
// text to its last, and one a pixel wider on both sides, each made in small
// moves as a hand drags, must be taken.
#include "platform/text.h"
#include "program_on_display.h"
#include "sample_bank.h"
#include "simulator/step_files.h"
#include "simulator/step_record.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace testsupport;

// The program's windows at the sample's scale (pixels from the window's
// origin, found on screenshots).
constexpr int kScreenWidth = 1024, kScreenHeight = 600;
constexpr int kPanelWidth = 332, kPanelHeight = 242;
struct At {
    int x, y;
};
// The home page: the units tab, the first unit's row (the others follow
// 35 pixels apart) and the start button.
constexpr At kUnitsTab{234, 274}, kFirstUnitRow{90, 185}, kUnitStart{660, 522};
constexpr int kUnitRowPitch = 35;
// The panel: 重做本题, 下一题 and its picture, and 题目 with the question's
// button in the list it opens (its first page, ten to a row).
constexpr At kRedo{158, 42}, kNext{91, 42}, kList{298, 42};
const Geometry kNextButton{68, 31, 48, 22};
const char *const kNextPicture = "l01001";
constexpr At listButton(int n) {
    return At{19 + 32 * ((n - 1) % 10), 55 + 32 * ((n - 1) / 10)};
}

// A selecting step of the sample, as the bank has it.
struct Selection {
    int unit = 0;     // the bank's
    int question = 0; // from 1
    int step = 0;     // of the question, from 1
    QRect box;        // the input box, window pixels
    QString text;     // what the box holds
    QString wanted;   // what the step asks to select
};

// Every "0023" step of the sample's units.
std::vector<Selection> selectionSteps(const QString &program) {
    const QString bank = program + QStringLiteral("/w7tk/");
    const auto file = [&](int n) { return bank + QStringLiteral("2888%1.mxy").arg(n); };
    const QString answers = file(90);
    std::vector<Selection> found;
    for (int unit = 0; unit < 10; ++unit) {
        const QStringList questions = platform::readLines(file(70 + unit)).value_or(QStringList());
        const QStringList steps = platform::readLines(file(20 + unit)).value_or(QStringList());
        int first = 0;
        for (int q = 1; q <= questions.size(); ++q) {
            const int count = questions[q - 1].mid(4, 2).toInt();
            for (int k = first; k < first + count && k < steps.size(); ++k) {
                const sim::StepRecord r(steps[k]);
                if (r.actionCode() != QLatin1String("0023")) continue;
                const sim::StepRect b = r.textBoxRect();
                Selection s;
                s.unit = unit;
                s.question = q;
                s.step = k - first + 1;
                s.box = QRect(b.x / 15, b.y / 15, b.w / 15, b.h / 15);
                s.text = sim::initialTextOf(
                    sim::readAnswerText(answers, r.initialTextLineField().toInt())
                        .value_or(QString()));
                s.wanted =
                    sim::readAnswerText(answers, r.hintLineField().toInt()).value_or(QString());
                found.push_back(s);
            }
            first += count;
        }
    }
    return found;
}

// The columns of a picture of the box's inside, from its left edge.
struct Columns {
    std::vector<bool> ink;       // a glyph's dark pixel in the column
    std::vector<bool> selection; // the selection's blue in the column
};

Columns columnsOf(const QImage &inside) {
    Columns c;
    c.ink.assign(size_t(inside.width()), false);
    c.selection.assign(size_t(inside.width()), false);
    for (int x = 0; x < inside.width(); ++x) {
        for (int y = 0; y < inside.height(); ++y) {
            const QRgb p = inside.pixel(x, y);
            if (qGray(p) < 128) c.ink[size_t(x)] = true;
            if (qBlue(p) > 150 && qBlue(p) - qRed(p) > 60) c.selection[size_t(x)] = true;
        }
    }
    return c;
}

// The drawn glyphs: runs of columns with ink.
struct Glyph {
    int from, to;
};
std::vector<Glyph> runsOf(const std::vector<bool> &ink) {
    std::vector<Glyph> runs;
    for (int x = 0; x < int(ink.size()); ++x) {
        if (!ink[size_t(x)]) continue;
        if (!runs.empty() && runs.back().to == x - 1)
            runs.back().to = x;
        else
            runs.push_back(Glyph{x, x});
    }
    return runs;
}

class TextSelectionRound : public ProgramOnDisplay {
protected:
    // The key repeat off: a key that a loaded machine holds past the
    // repeat delay (between its press and its release by xdotool) would
    // move the caret or the selection a character further than the round
    // compares.
    TextSelectionRound() : ProgramOnDisplay(KeyRepeat::Off, true) {}

    void SetUp() override {
        W7_SKIP_UNLESS_TOOLS(display_.missingTools(), "scripts/test_deps.sh installs them");
        ASSERT_NO_FATAL_FAILURE(expectReady());
        const QString wm = display_.startWindowManager();
        ASSERT_TRUE(wm.isEmpty()) << wm.toStdString();
    }

    // A second click on the same spot comes 8 pixels aside, as a hand's
    // does: on the spot itself it could make a double-click.
    void click(const QString &window, At at) {
        const bool again = window == lastWindow_ && at.x == lastAt_.x && at.y == lastAt_.y;
        display_.click(window, at.x + (again ? 8 : 0), at.y);
        lastWindow_ = window;
        lastAt_ = again ? At{at.x + 8, at.y} : at;
    }

    QString windowOfSize(int width, int height) {
        const QString w = display_.waitForWindowOfSize(program_, width, height, kHangGuardMs);
        EXPECT_FALSE(w.isEmpty()) << "no window of " << width << " x " << height;
        return w;
    }
    // The part as the bank's background of the selecting step shows it.
    QImage background(const Selection &s, const Geometry &part) const {
        const QString code = QStringLiteral("%1%2")
                                 .arg(s.unit + 1, 2, 10, QLatin1Char('0'))
                                 .arg(s.question, 2, 10, QLatin1Char('0'));
        return stepBackground(copy_.program(), code, s.step)
            .copy(part.x, part.y, part.width, part.height);
    }

    // The program has handled every event that reached it before, once it
    // draws what reached it after: 下一题 under the pointer.
    void expectEverythingHandled(const char *what) {
        display_.xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), panel_,
                      QString::number(kNext.x), QString::number(kNext.y)});
        const QImage next = bankPicture(copy_.program(), QString::fromLatin1(kNextPicture));
        ASSERT_TRUE(display_.waitForPicture(panel_, kNextButton,
                                            buttonFrame(next, FrameUnderPointer), kHangGuardMs))
            << "after " << what << " the panel does not show 下一题 under the pointer";
    }

    // The unit's set from the home page, on the selecting step, built: the
    // screen above the box shows the step's background.
    void startAt(const Selection &s) {
        copy_.prepare(program_.process(), display_.environment());
        program_.process().start(copy_.executable(), {});
        ASSERT_TRUE(program_.process().waitForStarted(kHangGuardMs));
        const QString home = homeWindow(program_);
        ASSERT_FALSE(home.isEmpty()) << "no home page: " << program_.output().toStdString();
        click(home, kUnitsTab);
        click(home, At{kFirstUnitRow.x, kFirstUnitRow.y + s.unit * kUnitRowPitch});
        click(home, kUnitStart);
        screen_ = windowOfSize(kScreenWidth, kScreenHeight);
        panel_ = windowOfSize(kPanelWidth, kPanelHeight);
        ASSERT_FALSE(screen_.isEmpty());
        ASSERT_FALSE(panel_.isEmpty());
        // Straight from the list: the questions between may look alike, and
        // the screen would not tell when the question is built.
        ASSERT_EQ(s.step, 1) << "the round reaches a question's first step only";
        ASSERT_LE(s.question, 40) << "the round reaches the list's first page only";
        if (s.question > 1) {
            click(panel_, kList);
            click(panel_, listButton(s.question));
        }
        const Geometry above{0, 0, kScreenWidth, s.box.y() - 1};
        ASSERT_TRUE(display_.waitForPicture(screen_, above, background(s, above), kHangGuardMs))
            << "the screen does not show the selecting step";
    }

    // The screen under the box down to the docked panel, which shows the
    // step after once the selection is taken (a selection alone changes
    // the box only).
    static Geometry underBox(const Selection &s) {
        const int top = s.box.bottom() + 3;
        return Geometry{0, top, kScreenWidth, kScreenHeight - kPanelHeight - top};
    }
    // Drags along the text's middle from x to x2 (window pixels) on the
    // step as it was built, and tells whether the step took it.
    bool dragTaken(const Selection &s, int x, int x2) {
        const Geometry under = underBox(s);
        const QImage step = background(s, under);
        EXPECT_TRUE(display_.waitForPicture(screen_, under, step, kHangGuardMs))
            << "the screen under the box does not show the selecting step";
        display_.drag(screen_, x, s.box.y() + s.box.height() / 2, x2 - x, 0);
        return display_.waitForPicture(
            screen_, under, [&](const QImage &now) { return !samePixels(now, step); },
            kHangGuardMs);
    }
    // 重做本题: the step again.
    void redo(const Selection &s) {
        click(panel_, kRedo);
        ASSERT_TRUE(
            display_.waitForPicture(screen_, underBox(s), background(s, underBox(s)), kHangGuardMs))
            << "重做本题 did not show the step again";
    }

    Child program_;
    QString screen_, panel_;
    QString lastWindow_;
    At lastAt_{};
};

} // namespace

TEST_F(TextSelectionRound, EverySelectedTextIsJudgedWhereTheBoxDrawsIt) {
    const std::vector<Selection> steps = selectionSteps(copy_.program());
    ASSERT_FALSE(steps.empty()) << "the sample has no selecting step";
    for (const Selection &s : steps) {
        SCOPED_TRACE(QStringLiteral("%1%2: %3 in %4")
                         .arg(s.unit + 1, 2, 10, QLatin1Char('0'))
                         .arg(s.question, 2, 10, QLatin1Char('0'))
                         .arg(s.wanted, s.text)
                         .toStdString());
        const int at = int(s.text.indexOf(s.wanted));
        ASSERT_GE(at, 0);
        ASSERT_GT(underBox(s).height, 0) << "the box lies under the docked panel";
        ASSERT_NO_FATAL_FAILURE(startAt(s));

        // The box's inside, clear of its frame.
        const Geometry box{s.box.x(), s.box.y(), s.box.width(), s.box.height()};
        const Geometry inside{box.x + 3, box.y + 3, box.width - 6, box.height - 6};
        const QImage drawn = display_.picture(screen_, inside);
        ASSERT_FALSE(runsOf(columnsOf(drawn).ink).empty()) << "the box shows no text";

        // The text selected with the keys, from a click in the box's blank
        // far end, which gives the box the keys.
        display_.click(screen_, box.x + box.width - 10, box.y + box.height / 2);
        display_.key(QStringLiteral("Home"));
        for (int i = 0; i < at; ++i) display_.key(QStringLiteral("Right"));
        for (int i = 0; i < s.wanted.size(); ++i) display_.key(QStringLiteral("shift+Right"));
        ASSERT_NO_FATAL_FAILURE(expectEverythingHandled("the keys"));
        const Columns selected = columnsOf(display_.picture(screen_, inside));
        const auto first = std::find(selected.selection.begin(), selected.selection.end(), true);
        const auto last = std::find(selected.selection.rbegin(), selected.selection.rend(), true);
        ASSERT_NE(first, selected.selection.end()) << "no selection to be seen";
        const int left = int(first - selected.selection.begin());
        const int right = int(selected.selection.rend() - last) - 1;

        // Each glyph drawn lies on one side of each end of the selection,
        // within a pixel; those inside are the text asked for.
        const std::vector<Glyph> glyphs = runsOf(columnsOf(drawn).ink);
        std::vector<Glyph> chosen;
        for (const Glyph &g : glyphs) {
            const bool in = g.from + g.to >= 2 * left && g.from + g.to <= 2 * right;
            if (in) chosen.push_back(g);
            for (const int end : {left, right}) {
                EXPECT_FALSE(g.from < end - 1 && g.to > end + 1)
                    << "the drawn glyph at " << inside.x + g.from << " to " << inside.x + g.to
                    << " crosses the selection's end at " << inside.x + end;
            }
            if (in) {
                EXPECT_GE(g.from, left - 1) << "a selected glyph starts left of the selection";
                EXPECT_LE(g.to, right + 1) << "a selected glyph ends right of the selection";
            } else {
                EXPECT_TRUE(g.to <= left + 1 || g.from >= right - 1)
                    << "a glyph left out of the selection lies in it, at " << inside.x + g.from;
            }
        }
        ASSERT_FALSE(chosen.empty()) << "no drawn glyph in the selection";
        const int inkFrom = inside.x + chosen.front().from, inkTo = inside.x + chosen.back().to;
        std::printf("[ figure ] %s drawn from %d to %d, selected from %d to %d\n",
                    s.wanted.toUtf8().constData(), inkFrom, inkTo, inside.x + left,
                    inside.x + right);

        // Dragged from the text's first drawn pixel to its last, then from
        // a pixel before it to a pixel after it.
        bool taken = dragTaken(s, inkFrom, inkTo);
        EXPECT_TRUE(taken) << "a drag from " << inkFrom << " to " << inkTo << " was refused";
        if (taken) {
            ASSERT_NO_FATAL_FAILURE(redo(s));
        }
        taken = dragTaken(s, inkFrom - 1, inkTo + 1);
        EXPECT_TRUE(taken) << "a drag from " << inkFrom - 1 << " to " << inkTo + 1
                           << " was refused";
        program_.stop();
    }
}
