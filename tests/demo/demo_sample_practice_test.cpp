// What the demonstration does is what practice takes. For every step of
// every sample question, each place the demonstration's pointer goes to and
// acts on (the click, the double-click, the right-click, the drag's source
// and its drop, the box it types into, the menu entries it opens) gets the
// same gesture on the practice screen at the same step, through the
// screen's own events, and must move the question on to the step the
// demonstration goes on with. Each menu entry the demonstration opens and
// points at looks there as the practice screen shows it once the candidate
// has done what the demonstration did before, and so does the start menu
// it opens, whole. A demonstration that acts
// beside what practice takes teaches the candidate a gesture that is
// refused. The candidate types as the step's hint reads: into the box as
// the step leaves it, selecting its text first only where the hint asks
// for it; the first character typed stands where the demonstration shows
// its first character. Every menu the demonstration opens lies above the
// task bar and clear of the question panel, as the candidate's must.
#include "demo_fixture.h"
#include "demo_gestures.h"

#include "panel/frm_tm.h"
#include "panel/panel_rules.h"
#include "simulator/frm_main.h"
#include "simulator/judging_rules.h"
#include "simulator/shell_tables.h"
#include "simulator/step_files.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

namespace ft = forms::testing;

// One place the demonstration acts on: the glide that carries the pointer
// there and its aim (window twips). For a menu entry, also its level and
// number and how the demonstration shows it.
struct Act {
    QString timer;
    bool secondLeg = false;
    QPoint at;
    int level = 0;
    int item = 0;
    QImage look;
    // The start menu as the demonstration shows it open when the glide
    // sets off, no menu of its own open over it (null: not so).
    QImage startMenu;
};

// One step as the demonstration played it.
struct Played {
    int step = 0;
    QString record;
    demo::HotSpotClick hit;
    std::vector<Act> acts;
    QString typed;
    // Its box once its first character is typed: the text, and the box as
    // the window shows it.
    QString firstTyped;
    QImage firstLook;
    int next = 0; // the step it went on with; 0: it ended on this one
};

// The box a typing step of this code types into.
template <class Window> forms::TextBox *typingBox(Window *w, const QString &code);
template <> forms::TextBox *typingBox(FrmYanShi *f, const QString &code) {
    return code == QLatin1String("0021") ? f->Text2 : f->Text1;
}
template <> forms::TextBox *typingBox(FrmMain *m, const QString &code) {
    return code == QLatin1String("0021")   ? m->Text2
           : code == QLatin1String("0027") ? m->Text3
                                           : m->Text1;
}

QRect pxOf(const forms::Control *c) {
    return QRect(c->originInFormPx(), c->rectPx().size());
}

// The ink of a text in a box's picture: the pixels that stand out from the
// box's own colour (its commonest), inside its frame.
QRect inkOf(const QImage &box) {
    QHash<QRgb, int> counts;
    for (int y = 2; y < box.height() - 2; ++y)
        for (int x = 2; x < box.width() - 2; ++x) ++counts[box.pixel(x, y)];
    QRgb back = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), back = it.key();
    QRect ink;
    for (int y = 2; y < box.height() - 2; ++y)
        for (int x = 2; x < box.width() - 2; ++x) {
            const QRgb c = box.pixel(x, y);
            const int d = std::abs(qRed(c) - qRed(back)) + std::abs(qGreen(c) - qGreen(back)) +
                          std::abs(qBlue(c) - qBlue(back));
            if (d > 150) ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The pointer of a candidate who copies the demonstration: it goes where
// the demonstration's pointer went, in one move, or with a button held in
// moves of a few pixels, as a hand drags.
class Hand {
public:
    Hand(FrmMain *screen, QPoint at) : form_(screen), at_(at) {}

    void moveTo(QPoint to, bool dragging) {
        if (!dragging) {
            at_ = to;
            ft::move(form_, at_.x(), at_.y(), shift_);
            return;
        }
        constexpr int kStep = 60;
        while (at_ != to) {
            const QPoint d = to - at_;
            at_ += QPoint(std::clamp(d.x(), -kStep, kStep), std::clamp(d.y(), -kStep, kStep));
            ft::move(form_, at_.x(), at_.y(), shift_);
        }
    }
    void press(int shift) {
        shift_ = shift;
        ft::press(form_, at_.x(), at_.y(), forms::vbLeftButton, shift);
    }
    // Carries on in the drag's direction a pixel at a time until the
    // dragged picture, which trails the pointer, has come to `to` on the
    // axes it moves along (at most 20 pixels).
    void carryUntil(const forms::Control *dragged, QPoint to, QPoint way) {
        auto there = [&] {
            return (way.x() == 0 || (dragged->left() - to.x()) * way.x() >= 0) &&
                   (way.y() == 0 || (dragged->top() - to.y()) * way.y() >= 0);
        };
        for (int i = 0; i < 20 && !there(); ++i) {
            at_ += way * 15;
            ft::move(form_, at_.x(), at_.y(), shift_);
        }
    }
    void release() {
        ft::release(form_, at_.x(), at_.y(), forms::vbLeftButton, shift_);
        shift_ = 0;
    }
    void act(Gesture g, int button = forms::vbLeftButton, int shift = 0) {
        switch (g) {
        case Gesture::Point:
            break;
        case Gesture::Click:
        case Gesture::PointAndClick:
            ft::click(form_, at_.x(), at_.y(), button, shift);
            break;
        case Gesture::DoubleClick:
            ft::dblClick(form_, at_.x(), at_.y(), button, shift);
            break;
        case Gesture::RightClick:
            ft::click(form_, at_.x(), at_.y(), forms::vbRightButton, shift);
            break;
        }
    }

private:
    FrmMain *form_;
    QPoint at_;
    int shift_ = 0;
};

// Where the demonstration's pointer starts.
constexpr QPoint kPointerStart(7680, 5760);
// Where the question panel the candidate works with stands over the
// practice screen (window twips).
const QRectF kDockedPanel(panel::kDockedPanelLeft, panel::kDockedPanelTop, panel::kPanelWidth,
                          panel::kPanelHeight);
// The simulated screen above its task bar (window pixels).
const QRect kAboveTaskbar(0, 0, int(panel::kScreenWidth / 15),
                          int(shell::StartButtonRect.top / 15));

class DemoSamplePractice : public DemoFixture {
protected:
    FrmMain *screen() { return practiceScreen(); }

    // The panel level a glide's timer chooses from (0: none).
    static int levelOf(const QString &timer) {
        return timer == QLatin1String("Timer6")   ? 1
               : timer == QLatin1String("Timer7") ? 2
               : timer == QLatin1String("Timer8") ? 3
                                                  : 0;
    }

    // An entry of an open menu as the window shows it: the part of its
    // label that lies on its menu (window pixels).
    template <class Window> static QRect entryBox(Window *w, int level, int item) {
        const forms::Control *panel = level == 1   ? static_cast<forms::Control *>(w->Pic1J)
                                      : level == 2 ? static_cast<forms::Control *>(w->Pic2J)
                                                   : static_cast<forms::Control *>(w->Pic3J);
        const auto &items = level == 1 ? w->Lbl1J : level == 2 ? w->Lbl2J : w->Lbl3J;
        if (!panel->visible() || !items.exists(item)) return QRect();
        const forms::Control *label = items(item);
        return QRect(label->originInFormPx(), label->rectPx().size())
            .intersected(QRect(panel->originInFormPx(), panel->rectPx().size()));
    }

    // The menus the demonstration shows lie above the task bar and clear of
    // the question panel, as the candidate's do.
    static void expectMenusInPlace(FrmYanShi *f) {
        for (const forms::Control *menu : {f->Pic1J, f->Pic2J, f->Pic3J}) {
            if (!menu->isShown()) continue;
            const QRect r(menu->originInFormPx(), menu->rectPx().size());
            EXPECT_TRUE(kAboveTaskbar.contains(r))
                << menu->name().toStdString() << " over the task bar at " << r.x() << ", " << r.y();
            EXPECT_FALSE(QRectF(r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15)
                             .intersects(kDockedPanel))
                << menu->name().toStdString() << " under the question panel at " << r.x() << ", "
                << r.y();
        }
    }

    // Plays the current question to its end; each step it showed, with
    // what it did there.
    std::vector<Played> play() {
        FrmYanShi *f = open();
        f->show();
        std::vector<Played> steps;
        // The step as the step file has it: the demonstration writes a code
        // that opens its panel at the target over the window kind.
        auto begin = [&] {
            const auto &s = S();
            const QString line =
                sim::readLineNOrLast(s.StepFilePath,
                                     s.QuestionFirstLine[size_t(s.CurQuestion - 1)] + f->DemoStep -
                                         1)
                    .value_or(QString());
            steps.push_back(Played{
                f->DemoStep, line, demo::hotSpotClick(sim::StepRecord(line)), {}, {}, {}, {}, 0});
        };
        begin();
        // A step change is seen at the first tick after it; the closing
        // leaves the step alone.
        auto sync = [&] {
            if (!S().DemoPlaying || f->DemoStep == steps.back().step) return;
            steps.back().next = f->DemoStep;
            begin();
        };
        auto watch = [&](forms::Timer *t, bool glide) {
            std::function<void()> tick = t->onTimer;
            const QString name = t->name();
            t->onTimer = [&, f, name, tick, glide] {
                sync();
                Played &p = steps.back();
                const bool firstTick = name == QLatin1String("Timer1") && p.typed.isEmpty();
                if (firstTick) p.typed = f->TypedText;
                const QPoint aim(f->AimX, f->AimY);
                if (glide &&
                    (p.acts.empty() || p.acts.back().timer != name || p.acts.back().at != aim)) {
                    Act a{name, name == QLatin1String("Timer2") && f->stageMarker(), aim, 0, 0, {},
                          {}};
                    a.level = levelOf(name);
                    a.item = a.level == 1 ? f->Target1J : a.level == 2 ? f->Target2J : f->Target3J;
                    if (const QRect box = entryBox(f, a.level, a.item); a.level && !box.isEmpty())
                        a.look = demotest::demoShot(f).copy(box);
                    // The menus it opens from there hang where its own rules
                    // place them: the start menu is looked at alone.
                    if (f->StartMenuOpen && !f->Pic1J->visible())
                        a.startMenu = demotest::demoShot(f).copy(pxOf(f->PicStart));
                    p.acts.push_back(a);
                }
                tick();
                if (firstTick && p.step == f->DemoStep) {
                    const forms::TextBox *box =
                        typingBox(f, sim::StepRecord(p.record).actionCode());
                    p.firstTyped = box->text();
                    p.firstLook = demotest::demoShot(f).copy(pxOf(box));
                }
                expectMenusInPlace(f);
                sync();
            };
        };
        for (forms::Timer *t :
             {f->Timer2, f->Timer3, f->Timer6, f->Timer7, f->Timer8, f->TimerStart})
            watch(t, true);
        for (forms::Timer *t : {f->Timer1, f->Timer4, f->Timer5, f->Timer9, f->TimEnd})
            watch(t, false);
        playToTheEnd();
        return steps;
    }

    // Does on the practice screen what the demonstration did in step p.
    static void practise(FrmMain *m, Hand &hand, const Played &p) {
        const sim::StepRecord r(p.record);
        const QString code = r.actionCode();
        for (const Act &a : p.acts) {
            SCOPED_TRACE(QStringLiteral("%1 glide to %2, %3%4")
                             .arg(a.timer)
                             .arg(a.at.x())
                             .arg(a.at.y())
                             .arg(a.secondLeg ? QStringLiteral(", second leg") : QString())
                             .toStdString());
            // An entry the step shows lit in advance is lit on the screen
            // alone: the demonstration has no such look.
            const sim::ExpectedHit lit = r.expectedHit(3);
            const bool litInAdvance =
                a.level == 1 && lit.kind() == QLatin1String("D") && lit.level1().toInt() == a.item;
            if (!a.look.isNull() && !litInAdvance) {
                // The entry as the candidate sees it before going there.
                const QRect box = entryBox(m, a.level, a.item);
                ASSERT_FALSE(box.isEmpty()) << "practice shows no menu with entry " << a.item;
                const QImage seen = demotest::screenShot(m).copy(box);
                const QSize both = seen.size().boundedTo(a.look.size());
                EXPECT_EQ(seen.copy(QRect(QPoint(0, 0), both)),
                          a.look.copy(QRect(QPoint(0, 0), both)))
                    << "entry " << a.item << " of the level-" << a.level
                    << " menu looks otherwise in practice, at " << box.x() << ", " << box.y();
            }
            if (!a.startMenu.isNull()) {
                // Whole, as practice shows it open: nothing the step lays
                // stands in front of it.
                ASSERT_TRUE(m->PicStart->visible()) << "practice shows no start menu";
                const QImage seen = demotest::screenShot(m).copy(pxOf(m->PicStart));
                ASSERT_EQ(seen.size(), a.startMenu.size());
                int differ = 0;
                for (int y = 0; y < seen.height(); ++y)
                    for (int x = 0; x < seen.width(); ++x)
                        differ += seen.pixel(x, y) != a.startMenu.pixel(x, y);
                EXPECT_EQ(differ, 0) << "pixels of the start menu differ from practice's";
            }
            EXPECT_FALSE(kDockedPanel.contains(a.at)) << "under the question panel";
            const bool drop = a.timer == QLatin1String("Timer3") ||
                              (a.secondLeg && (code.startsWith(QLatin1String("004")) ||
                                               code.startsWith(QLatin1String("005"))));
            hand.moveTo(a.at, drop);
            if (drop) {
                if (a.timer == QLatin1String("Timer3"))
                    hand.carryUntil(m->Image5, a.at, wayOf(code));
                hand.release();
                continue;
            }
            if (a.timer != QLatin1String("Timer2")) {
                hand.act(Gesture::Click);
                continue;
            }
            if (a.secondLeg) {
                hand.act(gestureOfCode(code), buttonOfCode(code), shiftOfCode(code));
                continue;
            }
            if (demo::tabToSwitch(r)) {
                hand.act(Gesture::Click);
                continue;
            }
            switch (demo::stepAim(code, false)) {
            case demo::StepAim::Source:
            case demo::StepAim::Picture:
                hand.press(r.actionShift());
                break;
            case demo::StepAim::TextBox:
                hand.act(Gesture::Click);
                typeInto(m, hand, p);
                break;
            case demo::StepAim::HotSpot:
                // The start menu opens from the start button, where the
                // demonstration goes first.
                if (int n = demo::hotSpotIndex(p.hit.hitCode); n >= 71 && n <= 91)
                    hand.act(Gesture::Click);
                else
                    hand.act(hotSpotGesture(r, p.hit));
                break;
            default:
                hand.act(gestureOfCode(code), buttonOfCode(code), shiftOfCode(code));
                break;
            }
        }
    }

    // The way a picture drag goes, by its code: 8001 and 8002 left and
    // right, 8003 and 8004 up and down, 8006 to 8009 left-down, right-down,
    // left-up and right-up.
    static QPoint wayOf(const QString &code) {
        switch (code.toInt()) {
        case 8001:
            return {-1, 0};
        case 8002:
            return {1, 0};
        case 8003:
            return {0, -1};
        case 8004:
            return {0, 1};
        case 8006:
            return {-1, 1};
        case 8007:
            return {1, 1};
        case 8008:
            return {-1, -1};
        case 8009:
            return {1, -1};
        }
        return {};
    }

    // The click a target step's code asks for: "0002" a double-click,
    // "0003" a right-click, "0030" pointing, "9SB" followed by the button
    // and the keys held; any other a left click.
    static Gesture gestureOfCode(const QString &code) {
        if (code == QLatin1String("0002")) return Gesture::DoubleClick;
        if (code == QLatin1String("0003")) return Gesture::RightClick;
        if (code == QLatin1String("0030")) return Gesture::Point;
        return Gesture::Click;
    }
    static int buttonOfCode(const QString &code) {
        return code.startsWith(u'9') ? code.toInt() % 100 : forms::vbLeftButton;
    }
    static int shiftOfCode(const QString &code) {
        return code.startsWith(u'9') ? code.toInt() / 100 % 10 : 0;
    }

    // What the candidate does in the box the demonstration typed into, as
    // the hint reads: types the same text and confirms it as the hint says,
    // or selects the text the hint names, by keys, and lets the mouse go
    // over it.
    static void typeInto(FrmMain *m, Hand &hand, const Played &p) {
        const sim::StepRecord r(p.record);
        const QString code = r.actionCode();
        const QString &typed = p.typed;
        if (code == QLatin1String("0023")) {
            const QString wanted = sim::readAnswerText(startup::state().TextFilePath,
                                                       sim::wholeValue(r.hintLineField()))
                                       .value_or(QString());
            const int at = int(m->Text1->text().indexOf(wanted));
            ASSERT_GE(at, 0) << "the box does not hold " << wanted.toStdString();
            ft::pressKey(forms::vbKeyHome);
            for (int i = 0; i < at; ++i) ft::pressKey(forms::vbKeyRight);
            for (int i = 0; i < wanted.size(); ++i)
                ft::pressKey(forms::vbKeyRight, forms::vbShiftMask);
            hand.act(Gesture::RightClick);
            return;
        }
        // A box that starts with a text (a name saved before): the
        // demonstration's typing replaces it, and a candidate replaces it
        // when the hint says to select it first; a hint that asks for a
        // selection names the text the box holds.
        forms::TextBox *box = typingBox(m, code);
        const QString hint = m->LHelp->caption();
        if (hint.contains(QStringLiteral("选中"))) {
            const QString old = box->text();
            ASSERT_FALSE(old.isEmpty()) << "the hint asks to select in an empty box";
            ASSERT_TRUE(hint.contains(QStringLiteral("“%1”").arg(old)))
                << "the hint does not name \"" << old.toStdString() << "\"";
            ft::pressKey(forms::vbKeyHome);
            ft::pressKey(forms::vbKeyEnd, forms::vbShiftMask);
        }
        // The first character where the demonstration showed it.
        const int before = S().CurStep;
        ft::typeText(typed.left(1));
        if (!p.firstLook.isNull() && S().CurStep == before && box->text() == p.firstTyped) {
            const QRect seen = inkOf(demotest::screenShot(m).copy(pxOf(box)));
            const QRect shown = inkOf(p.firstLook);
            ASSERT_FALSE(seen.isEmpty()) << "practice shows no text in the box";
            ASSERT_FALSE(shown.isEmpty()) << "the demonstration shows no text in the box";
            EXPECT_LE(std::abs(seen.top() - shown.top()), 1)
                << "the text stands at " << seen.top() << " in practice, at " << shown.top()
                << " in the demonstration";
            EXPECT_LE(std::abs(seen.left() - shown.left()), 1)
                << "the text begins at " << seen.left() << " in practice, at " << shown.left()
                << " in the demonstration";
            ++firstCharacters_;
        }
        ft::typeText(typed.mid(1));
        if (code == QLatin1String("0024") || code == QLatin1String("0028"))
            ft::pressKey(forms::vbKeyReturn);
    }

    // Typing steps whose first character was compared.
    static inline int firstCharacters_ = 0;
};

TEST_F(DemoSamplePractice, EveryPlaceTheDemonstrationActsOnIsTakenByPracticeThere) {
    // The screen and the panel the demonstration hands back to.
    FrmMain *m = screen();
    forms::form<FrmTm>();
    ft::advance(1000);
    int questions = 0, acts = 0, entries = 0, startMenus = 0;
    for (int unit : demotest::kSampleUnits) {
        const int count = int(demostate::stepCounts(dir(), unit).size());
        for (int q = 1; q <= count; ++q) {
            const QString question = QStringLiteral("%1%2")
                                         .arg(unit + 1, 2, 10, QLatin1Char('0'))
                                         .arg(q, 2, 10, QLatin1Char('0'));
            demotest::demonstrateUnit(dir(), unit);
            S().CurQuestion = q;
            // The screen stands still while the demonstration plays on the
            // shared record, as it does when the panel starts one.
            m->standStill();
            const std::vector<Played> steps = play();
            ++questions;
            // The question the panel reloads once the demonstration is
            // over; then the candidate's own work from its first step.
            ft::advance(1000);
            m->standStill();
            ft::setActiveForm(m);
            S().StudyMode = startup::Practice;
            m->questionLoading();
            S().CurStep = 1;
            m->setData();
            Hand hand(m, kPointerStart);
            for (const Played &p : steps) {
                const QString code = sim::StepRecord(p.record).actionCode();
                SCOPED_TRACE(QStringLiteral("%1 step %2 (%3)")
                                 .arg(question)
                                 .arg(p.step)
                                 .arg(code)
                                 .toStdString());
                if (S().CurStep != p.step) {
                    S().CurStep = p.step;
                    m->setData();
                }
                const bool waits = code.startsWith(u'6') || code == QLatin1String("8888") ||
                                   code == QLatin1String("9999");
                if (waits) continue;
                EXPECT_FALSE(p.acts.empty()) << "the demonstration acts nowhere";
                practise(m, hand, p);
                acts += int(p.acts.size());
                for (const Act &a : p.acts) {
                    entries += !a.look.isNull();
                    startMenus += !a.startMenu.isNull();
                }
                EXPECT_EQ(S().CurStep, p.next) << "practice did not take what was shown";
            }
        }
    }
    // All 45 questions, with well over a hundred places and the menus'
    // entries and the open start menu among them, and their typing.
    EXPECT_EQ(questions, 45);
    EXPECT_GE(firstCharacters_, 8);
    EXPECT_GT(acts, 100);
    EXPECT_GT(entries, 20);
    EXPECT_GT(startMenus, 5);
}

} // namespace
