// What each step's hint tells the candidate is what the step takes. Every
// hint of every sample question is read against its step:
// - the prompt the demonstration shows never holds the "|" that practice
//   turns into a line break (a tab step's hint comes back as it stands
//   once the demonstration has chosen the tab);
// - the gesture a hint names is the step's: a click, a double-click, a
//   right or middle click, pointing, a drag, and the keys held with it;
// - a key a hint offers is one the question's text names, and pressing it
//   on the step's screen moves the question on (a key the text does not
//   name leads to a screen the question does not show);
// - a typing step's prompt names what the demonstration types.
#include "demo_fixture.h"
#include "demo_gestures.h"

#include "panel/frm_tm.h"
#include "simulator/frm_main.h"
#include "simulator/step_files.h"

#include <QRegularExpression>
#include <vector>

namespace {

namespace ft = forms::testing;

// A key and the Shift state it is pressed with, by the name a hint gives.
struct Chord {
    QString name;
    int key = 0;
    int shift = 0;
};

int modifierOf(const QString &name) {
    return name == QLatin1String("Shift")  ? forms::vbShiftMask
           : name == QLatin1String("Ctrl") ? forms::vbCtrlMask
           : name == QLatin1String("Alt")  ? forms::vbAltMask
                                           : 0;
}

// The chords a hint offers: "Ctrl+A", "Alt+F4", "F2", "Delete", "回车" and
// the like; a modifier alone is held, not pressed.
std::vector<Chord> chordsIn(const QString &hint) {
    static const QRegularExpression chord(
        QStringLiteral("((?:(?:Ctrl|Shift|Alt)\\+)*)(F1[0-2]|F[1-9]|Delete|Enter|Tab|Esc|回车)|"
                       "((?:(?:Ctrl|Shift|Alt)\\+)+)([A-Z])"));
    std::vector<Chord> chords;
    for (auto it = chord.globalMatch(hint); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool letter = !m.captured(4).isEmpty();
        const QString mods = letter ? m.captured(3) : m.captured(1);
        const QString key = letter ? m.captured(4) : m.captured(2);
        Chord c{m.captured(0), 0, 0};
        for (const QString &mod : mods.split(u'+', Qt::SkipEmptyParts)) c.shift |= modifierOf(mod);
        if (letter)
            c.key = key.at(0).unicode();
        else if (key.startsWith(u'F'))
            c.key = forms::vbKeyF1 + key.mid(1).toInt() - 1;
        else if (key == QLatin1String("Delete"))
            c.key = forms::vbKeyDelete;
        else if (key == QLatin1String("Tab"))
            c.key = forms::vbKeyTab;
        else if (key == QLatin1String("Esc"))
            c.key = forms::vbKeyEscape;
        else
            c.key = forms::vbKeyReturn;
        chords.push_back(c);
    }
    return chords;
}

// The modifiers a hint says to hold ("按住Ctrl键").
int heldIn(const QString &hint) {
    static const QRegularExpression held(QStringLiteral("按住(Shift|Ctrl|Alt)键"));
    int shift = 0;
    for (auto it = held.globalMatch(hint); it.hasNext();)
        shift |= modifierOf(it.next().captured(1));
    return shift;
}

// What is wrong with the gesture a hint names for its step; empty when it
// names the step's own.
QString gestureFault(const sim::StepRecord &r, const QString &hint) {
    const QString code = r.actionCode();
    const auto has = [&](const char *w) { return hint.contains(QString::fromUtf8(w)); };
    const bool right = has("右击") || has("右键"), doubleClick = has("双击"), middle = has("中键"),
               click = has("单击") || has("选择") || has("勾选") || has("按下“"), drag = has("拖"),
               point = has("指向");
    int held = 0;
    QString fault;
    const auto want = [&](bool ok, const char *what) {
        if (!ok && fault.isEmpty())
            fault = QStringLiteral("does not ask for ") + QString::fromUtf8(what);
    };
    if (code == QLatin1String("0001")) {
        want(click && !doubleClick && !right && !middle, "a click");
    } else if (code == QLatin1String("0002") || code == QLatin1String("7772")) {
        want(doubleClick, "a double-click");
    } else if (code == QLatin1String("0003") || code == QLatin1String("7777")) {
        want(right && !doubleClick, "a right click");
    } else if (code.startsWith(u'9') && code != QLatin1String("9999")) {
        held = code.mid(1, 1).toInt();
        const int button = code.mid(2, 2).toInt();
        if (button == forms::vbRightButton)
            want(right, "a right click");
        else if (button == forms::vbMiddleButton)
            want(middle, "a middle click");
        else
            want(click && !right && !middle && !doubleClick, "a click");
    } else if (code == QLatin1String("0030")) {
        want(point, "pointing");
    } else if (code.startsWith(QLatin1String("004")) || code.startsWith(QLatin1String("005"))) {
        held = code.mid(3, 1).toInt();
        want(drag, "a drag");
    } else if (code.startsWith(QLatin1String("80"))) {
        want(drag, "a drag");
    } else if (code == QLatin1String("7000")) {
        // The first thing to do, on the hint's first line.
        const QString first = hint.section(u'|', 0, 0);
        const auto firstHas = [&](const char *w) { return first.contains(QString::fromUtf8(w)); };
        switch (hotSpotGesture(r, demo::hotSpotClick(r))) {
        case Gesture::DoubleClick:
            want(firstHas("双击"), "a double-click first");
            break;
        case Gesture::RightClick:
            want(firstHas("右击") || firstHas("右键"), "a right click first");
            break;
        case Gesture::PointAndClick:
            want(firstHas("指向"), "pointing first");
            break;
        default:
            want(firstHas("单击") || firstHas("选择"), "a click first");
            break;
        }
    } else {
        return {};
    }
    if (fault.isEmpty() && heldIn(hint) != held)
        fault = QStringLiteral("names keys held %1, the step wants %2").arg(heldIn(hint)).arg(held);
    return fault;
}

class DemoSampleHints : public DemoFixture {
protected:
    // The text of the answer-text line a field names.
    static QString answerText(const QString &field) {
        return sim::readAnswerText(S().TextFilePath, sim::wholeValue(field)).value_or(QString());
    }

    // Plays the current question's demonstration to its end; every prompt
    // it showed that holds a "|".
    QStringList barredPrompts() {
        FrmYanShi *f = open();
        f->show();
        QStringList seen;
        auto watch = [&](forms::Timer *t) {
            std::function<void()> tick = t->onTimer;
            t->onTimer = [&, f, tick] {
                tick();
                if (!forms::loadedForm<FrmYanShi>()) return;
                const QString prompt =
                    QStringLiteral("step %1: %2").arg(f->DemoStep).arg(f->LHelp->caption());
                if (prompt.contains(u'|') && !seen.contains(prompt)) seen << prompt;
            };
        };
        for (forms::Timer *t : {f->Timer1, f->Timer2, f->Timer3, f->Timer4, f->Timer5, f->Timer6,
                                f->Timer7, f->Timer8, f->Timer9, f->TimerStart})
            watch(t);
        playToTheEnd();
        return seen;
    }

    // The practice screen at step k of the current question, built after
    // the steps before it.
    FrmMain *reach(int k) {
        FrmMain *m = practiceScreen();
        m->standStill();
        ft::setActiveForm(m);
        S().StudyMode = startup::Guided;
        m->questionLoading();
        for (int n = 1; n <= k; ++n) {
            S().CurStep = n;
            m->setData();
        }
        return m;
    }
};

} // namespace

TEST_F(DemoSampleHints, EveryHintTellsWhatItsStepTakes) {
    forms::form<FrmTm>();
    ft::advance(1000);
    int hints = 0, keys = 0, prompts = 0;
    for (int unit : demotest::kSampleUnits) {
        const QStringList list = demotest::unitQuestions(dir(), unit);
        const QList<int> counts = demostate::stepCounts(dir(), unit);
        for (int q = 1; q <= counts.size(); ++q) {
            const QString question = QStringLiteral("%1%2")
                                         .arg(unit + 1, 2, 10, QLatin1Char('0'))
                                         .arg(q, 2, 10, QLatin1Char('0'));
            const QString text = list[q - 1].mid(6);
            demotest::demonstrateUnit(dir(), unit);
            S().CurQuestion = q;
            if (FrmMain *m = forms::loadedForm<FrmMain>()) m->standStill();
            {
                SCOPED_TRACE(question.toStdString() + ", the demonstration");
                const QStringList barred = barredPrompts();
                EXPECT_TRUE(barred.isEmpty())
                    << "shows a \"|\": " << barred.join(QStringLiteral("; ")).toStdString();
            }
            ft::advance(1000);
            for (int k = 1; k <= counts[q - 1]; ++k) {
                FrmMain *m = reach(k);
                const sim::StepRecord r(S().CurRecord);
                const QString code = r.actionCode();
                SCOPED_TRACE(
                    QStringLiteral("%1 step %2 (%3)").arg(question).arg(k).arg(code).toStdString());
                if (code == QLatin1String("9999") || code == QLatin1String("8888")) continue;
                // The step's own hint, as a tab step shows it once its tab
                // is chosen; else the one the screen keeps from before.
                const QString hint =
                    r.hasHintPos() ? answerText(r.hintLineField()) : m->LHelp->caption();
                ++hints;
                EXPECT_FALSE(hint.trimmed().isEmpty()) << "no hint";
                const QString fault = gestureFault(r, hint);
                EXPECT_TRUE(fault.isEmpty())
                    << "the hint \"" << hint.toStdString() << "\" " << fault.toStdString();
                if (code.startsWith(QLatin1String("002"))) {
                    // The prompt names what the demonstration types.
                    ++prompts;
                    const QString typed = code == QLatin1String("0023")
                                              ? answerText(r.hintLineField())
                                              : answerText(r.answerLineField()).section(u'|', 0, 0);
                    EXPECT_TRUE(m->LHelp->caption().contains(typed))
                        << "the prompt \"" << m->LHelp->caption().toStdString()
                        << "\" does not name \"" << typed.toStdString() << "\"";
                }
                const std::vector<Chord> chords = chordsIn(hint);
                if (code.startsWith(u'6')) {
                    EXPECT_FALSE(chords.empty()) << "names no key";
                }
                for (const Chord &c : chords) {
                    SCOPED_TRACE(c.name.toStdString());
                    ++keys;
                    EXPECT_TRUE(text.contains(c.name)) << "a key the question does not name";
                    reach(k);
                    ft::pressKey(c.key, c.shift);
                    EXPECT_NE(S().CurStep, k) << "the key does not move the question on";
                }
            }
        }
    }
    // The sample's hundred-odd hints, its keys and its typing prompts.
    EXPECT_GT(hints, 100);
    EXPECT_GE(keys, 5);
    EXPECT_GE(prompts, 10);
}
