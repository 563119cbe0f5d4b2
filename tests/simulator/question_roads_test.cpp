// A menu or panel left open on the simulated screen is gone when the
// candidate goes to another question by any road of the question panel
// (上一题, 下一题, a question of the list, 重做本题): the question's first
// step shows nothing of it, and its first target takes the click and moves
// the question on. Between the steps of one question an entry of the start
// menu keeps the menu open; from one question to another nothing may: a
// question whose targets lie under a menu that stays could not be answered.
#include "held_key.h"
#include "keyboard_hand.h"
#include "panel/frm_tm.h"
#include "panel/grading.h"
#include "sample_judging.h"
#include "shell_sample_scripts.h"

#include <QWindow>
#include <map>

namespace {

namespace ft = forms::testing;
using shellsample::Gestures;

// The start menu and the three levels of the panels.
constexpr unsigned StartMenu = 1, Level1 = 2, Level2 = 4, Level3 = 8;

unsigned shownPanels(FrmMain *f) {
    return (f->PicStart->isShown() ? StartMenu : 0) | (f->Pic1J->isShown() ? Level1 : 0) |
           (f->Pic2J->isShown() ? Level2 : 0) | (f->Pic3J->isShown() ? Level3 : 0);
}

const QString &shellQuestion(int i) {
    static const QStringList texts = sample::shellJudgingQuestionTexts();
    return texts[i];
}

// The sample's questions answered by judging the step's own pictures and
// target, that open a panel of their own (the bank's unit 3), and the
// questions the panel's roads lead to from them.
const QString kFirstFile = QStringLiteral("单击选中“报告”文件，然后双击将其打开。");
const QString kRunOk = QStringLiteral("在“运行”对话框中按下“确定”按钮。");
const QString kExtraPicture =
    QStringLiteral("单击工具栏上的“组织”按钮，再单击“视图”按钮，然后双击“布局”按钮。");
const QString kRecycleBin = QStringLiteral("双击桌面上的“回收站”图标将其打开。");
const QString kReportMenu = QStringLiteral("右键单击“报告”文件，在快捷菜单中选择“属性”命令。");

void clickTarget(FrmMain *f, int button = forms::vbLeftButton) {
    ft::click(f->Label1, midX(f->Label1), midY(f->Label1), button);
}

// The first step of a question, as a candidate answers it.
Gestures firstStepOf(int unit, const QString &text) {
    if (unit == sample::kShellJudgingUnit)
        return shellsample::scriptOf(int(sample::shellJudgingQuestionTexts().indexOf(text)))[0];
    static const std::map<QString, Gestures> judged = {
        {kFirstFile, [](FrmMain *f) { clickTarget(f); }},
        {kRunOk, [](FrmMain *f) { clickTarget(f); }},
        {kExtraPicture, [](FrmMain *f) { ft::click(f->ImgElse, 60, 60); }},
        {kRecycleBin, [](FrmMain *f) { ft::dblClick(f->Label1, 300, 300); }},
        {kReportMenu, [](FrmMain *f) { clickTarget(f, forms::vbRightButton); }},
    };
    const auto it = judged.find(text);
    return it == judged.end() ? Gestures() : it->second;
}

// A panel opened on a question's screen by the candidate's gestures.
struct Opening {
    const char *what;
    int unit; // the bank's
    QString question;
    Gestures open;
    unsigned shows;
};

void rightClickAt(FrmMain *f, double x, double y) {
    ft::click(f, x, y, forms::vbRightButton);
}

std::vector<Opening> openings() {
    const int shell = sample::kShellJudgingUnit, judging = sample::kJudgingUnit;
    const QString start = shellQuestion(4), commandBar = shellQuestion(0),
                  menuBar = shellQuestion(1), toolStrip = shellQuestion(2),
                  desktop = shellQuestion(3), ctrlPanel = shellQuestion(5),
                  computer = shellQuestion(6);
    return {
        {"the start menu alone", shell, start, [](FrmMain *f) { clickAt(f->StartMenu); },
         StartMenu},
        {"the start menu after a click on an entry that opens nothing", shell, start,
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(71)});
         },
         StartMenu},
        {"所有程序", shell, start,
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(84)});
         },
         StartMenu | Level1},
        {"附件 in 所有程序", shell, start,
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(84), f->Lbl1J(10)});
         },
         StartMenu | Level1 | Level2},
        {"系统工具 in 附件", shell, start,
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(84), f->Lbl1J(10), f->Lbl2J(1)});
         },
         StartMenu | Level1 | Level2 | Level3},
        {"入门 of the start menu", shell, start,
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(80)});
         },
         StartMenu | Level1},
        {"the arrow beside 关机", shell, start,
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(82)});
         },
         StartMenu | Level1},
        {"the start button's context menu", shell, start,
         [](FrmMain *f) { clickAt(f->StartMenu, forms::vbRightButton); }, Level1},
        {"the command bar's 组织 menu", shell, commandBar,
         [](FrmMain *f) { clickAt(f->LblZHU(1)); }, Level1},
        {"布局 in 组织", shell, commandBar,
         [](FrmMain *f) {
             clickInTurn({f->LblZHU(1), f->Lbl1J(7)});
         },
         Level1 | Level2},
        {"the view menu that opens above the command bar", shell, commandBar,
         [](FrmMain *f) { clickAt(f->LblZHU(7)); }, Level1},
        {"the menu bar's 文件 menu", shell, menuBar, [](FrmMain *f) { clickAt(f->LblZHU(1)); },
         Level1},
        {"保存 in 文件", shell, menuBar,
         [](FrmMain *f) {
             clickInTurn({f->LblZHU(1), f->Lbl1J(3)});
         },
         Level1 | Level2},
        {"the tool strip's 视图 button", shell, toolStrip,
         [](FrmMain *f) { clickNearTop(f->LblZHU(23)); }, Level1},
        {"the tool strip's context menu", shell, toolStrip,
         [](FrmMain *f) { ft::click(f->PicTool, 12000, 30, forms::vbRightButton); }, Level1},
        {"the desktop's context menu", shell, desktop,
         [](FrmMain *f) { rightClickAt(f, 4500, 4500); }, Level1},
        {"查看 in the desktop's context menu", shell, desktop,
         [](FrmMain *f) {
             rightClickAt(f, 4500, 4500);
             clickAt(f->Lbl1J(1));
         },
         Level1 | Level2},
        {"a desktop icon's context menu", shell, desktop,
         [](FrmMain *f) { clickAt(f->LblZHU(63), forms::vbRightButton); }, Level1},
        {"the Computer window's context menu, at the step's target", shell, computer,
         [](FrmMain *f) { clickTarget(f, forms::vbRightButton); }, Level1},
        // The desktop's 计算机 opens the window whose drives the question
        // goes on with.
        {"共享 in a drive's context menu", shell, desktop,
         [](FrmMain *f) {
             dblClickAt(f->LblZHU(63));
             clickAt(f->LblZHU(95), forms::vbRightButton);
             clickAt(f->Lbl1J(4));
         },
         Level1 | Level2},
        {"a Control Panel category's links, opened by pointing", shell, ctrlPanel,
         [](FrmMain *f) { moveTo(f->LblZHU(45)); }, Level1},
        {"the context menu at a step's target", judging, kRecycleBin,
         [](FrmMain *f) { clickTarget(f, forms::vbRightButton); }, Level1},
        {"the drop-down under a step's extra picture", judging, kExtraPicture,
         [](FrmMain *f) {
             // Its third step shows the button whose menu drops down.
             for (int k = 0; k < 3; ++k) ft::click(f->ImgElse, 60, 60);
         },
         Level1},
    };
}

// A road of the question panel to another question, or to the same one
// from its first step.
struct Road {
    const char *what;
    // The question it leads to from question q; 0 where it leads nowhere.
    int (*to)(int q, int count);
    void (*take)(FrmTm *tm, int to);
};

void press(FrmTm *tm, int button) {
    ft::click(tm->CmdGN(button), 150, 150);
}

const Road kRoads[] = {
    {"下一题", [](int q, int count) { return q < count ? q + 1 : 0; },
     [](FrmTm *tm, int) { press(tm, panel::Next); }},
    {"上一题", [](int q, int) { return q - 1; },
     [](FrmTm *tm, int) { press(tm, panel::Previous); }},
    {"the list", [](int q, int) { return q == 1 ? 2 : 1; },
     [](FrmTm *tm, int to) {
         press(tm, panel::List);
         ft::click(tm->CmTNO(to), 150, 150);
     }},
    {"重做本题", [](int q, int) { return q; }, [](FrmTm *tm, int) { press(tm, panel::Redo); }},
};

class QuestionRoads : public WholeSampleFixture {
protected:
    FrmTm *tm() { return forms::loadedForm<FrmTm>(); }
    FrmMain *screen() { return forms::loadedForm<FrmMain>(); }

    // The unit's set as the home page hands it over, at the question with
    // this text: the panel's timer loads the question, both windows show.
    // Returns the question's number.
    int openUnitAt(int unit, const QString &text, int studyMode = startup::Practice) {
        startOn(unit);
        openSetAt(unit, questionNumber(text), studyMode);
        return S().CurQuestion;
    }
    // The text of the current set's question n.
    QString textOf(int n) const { return questionTexts().value(n - 1); }
};

} // namespace

TEST_F(QuestionRoads, NoMenuOrPanelOutlivesItsQuestion) {
    for (const Opening &o : openings()) {
        for (const Road &road : kRoads) {
            SCOPED_TRACE(std::string(o.what) + ", then " + road.what);
            const int q = openUnitAt(o.unit, o.question);
            ASSERT_GT(q, 0);
            ASSERT_TRUE(tm() && screen());
            ASSERT_EQ(step(), 1);
            const int to = road.to(q, S().QuestionCount);
            if (to < 1) {
                // 上一题 on the first question and 下一题 on the last are off.
                ft::unloadAll();
                continue;
            }

            o.open(screen());
            ASSERT_EQ(shownPanels(screen()), o.shows) << "opened";
            ASSERT_EQ(S().CurQuestion, q) << "the opening answers nothing";

            road.take(tm(), to);
            ft::advance(100); // the screen builds the question's step
            ASSERT_EQ(S().CurQuestion, to);
            ASSERT_EQ(step(), 1);
            EXPECT_EQ(shownPanels(screen()), 0u);

            const Gestures first = firstStepOf(o.unit, textOf(to));
            ASSERT_TRUE(first) << textOf(to).toStdString();
            first(screen());
            EXPECT_EQ(step(), 2) << "the first target of " << textOf(to).toStdString();
            ft::unloadAll();
        }
    }
}

// The entry clicked before the road named a start-menu panel; the start
// menu opened again in the question the road leads to is that question's
// own, and closes as any does when the pointer travels on over the screen.
TEST_F(QuestionRoads, AStartMenuOpenedAfterTheRoadClosesWhenThePointerMovesOn) {
    for (const Road &road : kRoads) {
        SCOPED_TRACE(road.what);
        const int q = openUnitAt(sample::kShellJudgingUnit, shellQuestion(4));
        ASSERT_GT(q, 1);
        clickInTurn({screen()->StartMenu, screen()->LblZHU(84), screen()->Lbl1J(10)});
        const int to = road.to(q, S().QuestionCount);
        road.take(tm(), to);
        ft::advance(100);
        ASSERT_EQ(S().CurQuestion, to);

        FrmMain *f = screen();
        clickAt(f->StartMenu);
        ASSERT_TRUE(f->PicStart->isShown());
        // Over the bare window right of the menu, then far on.
        ft::move(f, 14000, 300);
        ft::move(f, 14000, 5000);
        EXPECT_FALSE(f->PicStart->isShown());
        ft::unloadAll();
    }
}

namespace {

// Two questions of the judging unit that take Enter: 0422's 确定, once
// 记事本 is chosen (its step 2), and 0423's 确定 (its step 1). Each is done
// by the step after.
const QString kOpenWith = QStringLiteral("在“打开方式”对话框中单击“记事本”，再单击“确定”按钮。");

bool done(int q) {
    return panel::isDone(startup::state().QuestionStatus[q - 1]);
}

const char *modeName(int mode) {
    return mode == startup::Exam ? "an exam" : "practice";
}

// 0102: 年度总结 typed into the name box of 另存为, confirmed there by Enter.
const QString kSaveAs = QStringLiteral(
    "在“另存为”对话框的文件名框中输入“年度总结”，然后保存；再用“文件”菜单的“另存为”打开对"
    "话框，在文件名框中输入“Windows 7”，最后将文件名改回“年度总结”。");

using testsupport::Repeats;

// How a key is held across a road to a question: let go before the
// question's step is built, or after; or held on as a hand holds it while
// the desktop repeats it, the repeats coming on the built question.
struct Hold {
    const char *what;
    qint64 ms; // from the press to the release; 0: inside the load
    Repeats repeats;
};
const Hold kHolds[] = {
    {"let go inside the load", 0, Repeats::None},
    {"let go after the build", 100, Repeats::None},
    // Past the desktop's first repeat, which comes 660 ms after the press.
    {"held 1.5 s", 1500, Repeats::None},
    {"held 1.5 s", 1500, Repeats::Marked},
    {"held 1.5 s", 1500, Repeats::Unmarked},
};

std::string holdName(const Hold &h) {
    return std::string(h.what) + (h.ms > 100 ? std::string(", ") + repeatsName(h.repeats) : "");
}

// Lets the key taken down before the road go as the hold says; the
// question the road leads to is built by then.
void letGo(testsupport::HeldKey &key, const Hold &h) {
    if (h.ms == 0) {
        key.letGo();
        ft::advance(100);
        return;
    }
    key.holdUntil(h.ms);
    key.letGo();
}

class QuestionRoadKeys : public QuestionRoads {
protected:
    // 0422 at its 确定 step, and 0423 at its first: the question numbers.
    struct Pair {
        int openWith = 0, run = 0;
    };
    Pair openOpenWithAtItsButton(int mode) {
        const int q = openUnitAt(sample::kJudgingUnit, kOpenWith, mode);
        clickTarget(screen());
        EXPECT_EQ(step(), 2) << "记事本 not chosen";
        return {q, q + 1};
    }
    void take(const Road &road, int to) {
        road.take(tm(), to);
        ASSERT_EQ(S().CurQuestion, to);
    }
};

} // namespace

TEST_F(QuestionRoadKeys, AKeyHeldAcrossARoadAnswersNothingWhereItComesUp) {
    // Enter goes down on a step that takes it, the candidate takes a road
    // of the panel while it is held, and lets it go on a question that
    // would take it too.
    struct Row {
        const char *what;
        bool pressedOnRun; // on 0423, else on 0422's 确定
        Road road;
        bool landsOnRun;
    };
    auto next = [](FrmTm *tm, int) { press(tm, panel::Next); };
    auto previous = [](FrmTm *tm, int) { press(tm, panel::Previous); };
    auto fromList = [](FrmTm *tm, int to) {
        press(tm, panel::List);
        ft::click(tm->CmTNO(to), 150, 150);
    };
    auto redo = [](FrmTm *tm, int) { press(tm, panel::Redo); };
    const Row rows[] = {
        {"下一题 from 0422 to 0423", false, {"下一题", nullptr, next}, true},
        {"上一题 from 0423 to 0422", true, {"上一题", nullptr, previous}, false},
        {"the list from 0422 to 0423", false, {"the list", nullptr, fromList}, true},
        {"the list from 0423 to 0422", true, {"the list", nullptr, fromList}, false},
        {"重做本题 on 0423", true, {"重做本题", nullptr, redo}, true},
    };
    for (int mode : {startup::Practice, startup::Exam})
        for (const Row &row : rows)
            for (const Hold &hold : kHolds) {
                SCOPED_TRACE(std::string(row.what) + " in " + modeName(mode) + ", " +
                             holdName(hold));
                const Pair p = openOpenWithAtItsButton(mode);
                if (row.pressedOnRun) {
                    take(kRoads[0], p.run);
                    ft::advance(100);
                }
                const int from = S().CurQuestion, fromStep = step();
                const int to = row.landsOnRun ? p.run : p.openWith;
                const int toStep = row.landsOnRun ? 1 : 2;

                testsupport::HeldKey enter(forms::vbKeyReturn, 0, hold.repeats);
                ASSERT_EQ(step(), fromStep) << "the screen judges Enter as it comes up";
                take(row.road, to);
                letGo(enter, hold);

                EXPECT_EQ(S().CurQuestion, to);
                EXPECT_EQ(step(), toStep);
                EXPECT_FALSE(done(to)) << "graded right at the hand-in";
                EXPECT_FALSE(done(from));
                if (from != to) {
                    EXPECT_EQ(S().StepMemo[from - 1], fromStep);
                }

                // Pressed on the question on show, Enter is taken.
                pressKey(forms::vbKeyReturn);
                EXPECT_TRUE(done(to)) << "a fresh Enter is refused";
                ft::unloadAll();
            }
}

TEST_F(QuestionRoadKeys, AnEnterHeldInTheAnswerBoxAnswersNothingAcrossARoad) {
    // 0102's first step: 年度总结 typed into the name box and confirmed by
    // Enter there. Held across a road, Enter comes up on the screen of
    // 0101, whose 报告 (selected) Enter opens, or in the same box of 0102
    // started again, where a wrong answer's Enter empties the box. Held on
    // longer, it repeats while the candidate works the question it landed
    // on up to a step that takes Enter: 0103's first step is a choice on a
    // tab, its second takes Enter; in 0102's box the name is typed anew.
    const QString folderOptions =
        QStringLiteral("在“文件夹选项”对话框中勾选“隐藏已知文件类型的扩展名”，然后单击“确定”。");
    // Returns the step that takes Enter.
    auto workUpToEnter = [&](int q) {
        if (textOf(q) == kSaveAs) typeTheAnswer();
        if (textOf(q) != folderOptions) return 1;
        chooseTheTab();
        clickTarget(screen());
        EXPECT_EQ(step(), 2) << "the choice is not taken";
        return 2;
    };
    for (const Road &road : kRoads)
        for (const Hold &hold : kHolds) {
            SCOPED_TRACE(std::string(road.what) + ", " + holdName(hold));
            const int from = openUnitAt(sample::kEngineUnit, kSaveAs);
            const QString boxAtTheStart = screen()->Text1->text();
            typeTheAnswer();
            ASSERT_EQ(screen()->Text1->text(), QStringLiteral("年度总结"));
            ASSERT_TRUE(screen()->Text1->hasFocus());
            const int to = road.to(from, S().QuestionCount);
            ASSERT_GT(to, 0);
            testsupport::HeldKey enter(forms::vbKeyReturn, 0, hold.repeats);
            take(road, to);
            const bool workedOn = hold.ms > 100;
            int takesEnterAt = 1;
            if (workedOn) {
                enter.holdUntil(hold.ms);
                takesEnterAt = workUpToEnter(to);
                enter.letGo();
            } else {
                letGo(enter, hold);
            }
            EXPECT_EQ(step(), takesEnterAt);
            EXPECT_FALSE(done(to));
            if (to == from) {
                EXPECT_EQ(screen()->Text1->text(),
                          workedOn ? QStringLiteral("年度总结") : boxAtTheStart)
                    << "the box emptied";
            }
            ft::unloadAll();
        }
}

TEST_F(QuestionRoadKeys, KeysThatKeepAnsweringTheirOwnQuestion) {
    // 0409: Ctrl+A, Delete, Enter.
    const QString keys = QStringLiteral("按Ctrl+A键选中全部文件，按Delete键删除，再按回车键确认。");
    struct Row {
        const char *what;
        std::function<void(FrmTm *, FrmMain *)> play;
        int step; // of 0409 afterwards
    };
    const Row rows[] = {
        {"two key steps with their keys overlapping",
         [](FrmTm *, FrmMain *) {
             KeyboardHand h;
             h.down(forms::vbKeyControl), h.down(forms::vbKeyA), h.up(forms::vbKeyA),
                 h.up(forms::vbKeyControl);
             h.down(forms::vbKeyDelete), h.down(forms::vbKeyReturn), h.up(forms::vbKeyDelete),
                 h.up(forms::vbKeyReturn);
         },
         4},
        {"Ctrl held across 下一题 from 0408, A pressed on 0409",
         [](FrmTm *tm, FrmMain *) {
             KeyboardHand h;
             ft::click(tm->CmdGN(panel::Previous), 150, 150);
             ft::advance(100);
             h.down(forms::vbKeyControl);
             ft::click(tm->CmdGN(panel::Next), 150, 150);
             ft::advance(100);
             h.down(forms::vbKeyA), h.up(forms::vbKeyA), h.up(forms::vbKeyControl);
         },
         2},
        {"a key pressed on the panel, let go on the screen",
         [](FrmTm *tm, FrmMain *screen) {
             // Held on the question's text, the panel has the keys; the
             // button let go gives them back to the screen.
             KeyboardHand h;
             h.down(forms::vbKeyControl);
             ft::press(tm->RtbTM, 300, 300);
             h.down(forms::vbKeyA);
             ASSERT_EQ(ft::activeForm(), tm);
             ft::release(tm->RtbTM, 300, 300);
             ASSERT_EQ(ft::activeForm(), screen);
             h.up(forms::vbKeyA), h.up(forms::vbKeyControl);
         },
         2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        openUnitAt(sample::kJudgingUnit, keys);
        row.play(tm(), screen());
        EXPECT_EQ(textOf(S().CurQuestion), keys);
        EXPECT_EQ(step(), row.step);
        ft::unloadAll();
    }
}

TEST_F(QuestionRoadKeys, NothingBetweenAQuestionsLoadAndItsBuildMovesIt) {
    // Acts made after a road of the panel, before the screen has built the
    // question it leads to: the screen still shows the question before,
    // whose step takes each of them. The program gets them as they are
    // made, or only once the question is built: X input that waits behind
    // the program's own timers (the build is one) comes after them, and
    // the act then meets the new question's screen.
    struct Act {
        const char *what;
        int unit;
        QString question;
        // To the step that takes the act, and up to the road.
        Gestures reach;
        std::function<void(FrmMain *)> inTheLoad, afterTheBuild;
        bool input = true; // key and mouse events, which carry their times
    };
    const Gestures toTheButton = [](FrmMain *f) { clickTarget(f); };
    const Gestures nothing = [](FrmMain *) {};
    // From the middle of the step's source to the middle of its target.
    const Gestures dragToTheTarget = [](FrmMain *f) {
        ft::press(f->Label4, midX(f->Label4), midY(f->Label4));
        ft::move(f->Label1, midX(f->Label1), midY(f->Label1));
        ft::release(f->Label1, midX(f->Label1), midY(f->Label1));
    };
    // Where the old target stood, in the window's twips.
    static QPointF oldTarget;
    const Act acts[] = {
        {"a fresh Enter", sample::kJudgingUnit, kOpenWith, toTheButton,
         [](FrmMain *) { pressKey(forms::vbKeyReturn); }, nullptr},
        {"Enter pressed inside the load, let go after the build", sample::kJudgingUnit, kOpenWith,
         toTheButton, [](FrmMain *) { keyDown(forms::vbKeyReturn); },
         [](FrmMain *) { keyUp(forms::vbKeyReturn); }},
        {"a click on the old target", sample::kJudgingUnit, kOpenWith, toTheButton,
         [](FrmMain *f) { clickTarget(f); }, nullptr},
        {"a press on the old target, let go after the build where it went down",
         sample::kJudgingUnit, kRunOk,
         [](FrmMain *f) {
             oldTarget =
                 QPointF(f->Label1->left() + midX(f->Label1), f->Label1->top() + midY(f->Label1));
             ft::move(f, oldTarget.x(), oldTarget.y());
             ASSERT_EQ(ft::controlUnderPointer(), f->Label1);
         },
         [](FrmMain *f) { ft::press(f, oldTarget.x(), oldTarget.y()); },
         [](FrmMain *f) { ft::release(f, oldTarget.x(), oldTarget.y()); }},
        {"a double-click on the old target", sample::kJudgingUnit, kFirstFile, toTheButton,
         [](FrmMain *f) { dblClickAt(f->Label1); }, nullptr},
        {"a file dragged onto the old target", sample::kJudgingUnit,
         QStringLiteral("将“报告”文件拖动到“备份”文件夹中。"), nothing, dragToTheTarget, nullptr},
        {"a band drawn round the old target", sample::kJudgingUnit,
         QStringLiteral("在“文档”窗口中，从左上方的空白处拖出一个选框，框住全部文件。"), nothing,
         dragToTheTarget, nullptr},
        {"the pointer moved onto the old target", sample::kJudgingUnit,
         QStringLiteral("将鼠标指向任务栏上的“Windows 资源管理器”图标。"), nothing,
         [](FrmMain *f) { ft::move(f->Label1, midX(f->Label1), midY(f->Label1)); }, nullptr},
        {"a click on the old step's picture", sample::kJudgingUnit, kOpenWith, nothing,
         [](FrmMain *f) { ft::click(f->Image1, 60, 60); }, nullptr},
        {"the old step's answer typed", sample::kJudgingUnit,
         QStringLiteral("在地址栏中输入“C:\\Windows”。"),
         [](FrmMain *f) { ASSERT_TRUE(f->Text1->hasFocus()); },
         [](FrmMain *) { typeText(QStringLiteral("C:\\Windows")); }, nullptr},
        {"the desktop's close request, the old step's Alt+F4", sample::kJudgingUnit,
         QStringLiteral("按Alt+F4键关闭“文档”窗口。"), nothing,
         [](FrmMain *f) {
             ASSERT_TRUE(f->widget()->windowHandle());
             f->widget()->windowHandle()->close();
         },
         nullptr, false},
        // The tab strips' question: its third step shows the back button,
        // which goes two steps back from the step on record. The question
        // before it is left at its second step first, where 上一题 resumes.
        {"the back button of the old tab step", sample::kShellJudgingUnit, shellQuestion(7),
         [](FrmMain *f) {
             FrmTm *tm = forms::loadedForm<FrmTm>();
             press(tm, panel::Previous);
             ft::advance(100);
             shellsample::scriptOf(6)[0](f);
             ASSERT_EQ(startup::state().CurStep, 2);
             press(tm, panel::Next);
             ft::advance(100);
             const std::vector<Gestures> script = shellsample::scriptOf(7);
             script[0](f), script[1](f);
             ASSERT_EQ(startup::state().CurStep, 3);
         },
         [](FrmMain *f) { clickAt(f->LblXXK(0)); }, nullptr},
        // 0101: 报告 opened by a double-click, then a step that moves on by
        // itself after a second; the road is taken just before its tick.
        {"the tick of a timed step", sample::kEngineUnit,
         QStringLiteral("在“文档”窗口中打开“报告”文件夹。"),
         [](FrmMain *f) {
             dblClickAt(f->Label1);
             EXPECT_EQ(sim::StepRecord(startup::state().CurRecord).actionCode(), u"8888");
             ft::advance(950);
         },
         [](FrmMain *) { ft::advance(60); }, nullptr, false},
    };
    for (const Act &act : acts)
        for (const Road &road : kRoads)
            for (bool gotAfterTheBuild : {false, true}) {
                if (gotAfterTheBuild && !act.input) continue;
                SCOPED_TRACE(std::string(act.what) + ", after " + road.what +
                             (gotAfterTheBuild ? ", got once the question is built" : ""));
                const int from = openUnitAt(act.unit, act.question);
                ASSERT_GT(from, 0);
                act.reach(screen());
                const int fromStep = step();
                const int to = road.to(from, S().QuestionCount);
                if (to < 1) {
                    ft::unloadAll();
                    continue;
                }
                const int toStep = to == from ? 1 : S().StepMemo[to - 1];
                take(road, to);
                if (gotAfterTheBuild) {
                    ft::advance(100);
                    ft::madeEarlier(60, [&] { act.inTheLoad(screen()); });
                } else {
                    act.inTheLoad(screen());
                    ft::advance(100);
                }
                if (act.afterTheBuild) act.afterTheBuild(screen());

                EXPECT_EQ(S().CurQuestion, to);
                EXPECT_EQ(step(), toStep);
                EXPECT_FALSE(done(to));
                if (to != from) {
                    EXPECT_EQ(S().StepMemo[from - 1], fromStep);
                    EXPECT_FALSE(done(from));
                }
                ft::unloadAll();
            }
}

TEST_F(QuestionRoadKeys, NothingAnActLeavesInsideTheLoadOutlivesTheBuild) {
    // Acts on the old screen between a road and the build of the question
    // it leads to: what they leave goes with the old question.
    struct Act {
        const char *what;
        int unit;
        QString question;
        Gestures inTheLoad;
        std::function<void(FrmMain *)> expectGone;
    };
    const Act acts[] = {
        {"the start menu, an entry that opens nothing clicked", sample::kShellJudgingUnit,
         shellQuestion(4),
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(71)});
             ASSERT_TRUE(f->PicStart->isShown());
         },
         [](FrmMain *f) {
             EXPECT_EQ(shownPanels(f), 0u);
             EXPECT_EQ(f->HitCode, "00");
         }},
        {"系统工具 in 附件 of 所有程序", sample::kShellJudgingUnit, shellQuestion(4),
         [](FrmMain *f) {
             clickInTurn({f->StartMenu, f->LblZHU(84), f->Lbl1J(10), f->Lbl2J(1)});
             ASSERT_EQ(shownPanels(f), StartMenu | Level1 | Level2 | Level3);
         },
         [](FrmMain *f) {
             EXPECT_EQ(shownPanels(f), 0u);
             EXPECT_EQ(f->Sel1J, 0);
         }},
        {"text typed into the old step's box", sample::kEngineUnit, kSaveAs,
         [](FrmMain *f) {
             ASSERT_TRUE(f->Text1->hasFocus());
             typeText(QStringLiteral("abc"));
             ASSERT_TRUE(f->Text1->text().endsWith(QStringLiteral("abc")));
         },
         [](FrmMain *f) { EXPECT_FALSE(f->Text1->text().contains(QStringLiteral("abc"))); }},
        {"text typed, then 重做本题 before the build", sample::kEngineUnit, kSaveAs,
         [](FrmMain *f) {
             typeText(QStringLiteral("abc"));
             ASSERT_TRUE(f->Text1->text().endsWith(QStringLiteral("abc")));
             press(forms::loadedForm<FrmTm>(), panel::Redo);
         },
         [](FrmMain *f) { EXPECT_FALSE(f->Text1->text().contains(QStringLiteral("abc"))); }},
    };
    for (const Act &act : acts)
        for (const Road &road : kRoads) {
            SCOPED_TRACE(std::string(act.what) + ", after " + road.what);
            const int from = openUnitAt(act.unit, act.question);
            ASSERT_GT(from, 0);
            const int to = road.to(from, S().QuestionCount);
            if (to < 1) {
                ft::unloadAll();
                continue;
            }
            take(road, to);
            act.inTheLoad(screen());
            ft::advance(100);
            ASSERT_EQ(S().CurQuestion, to);
            act.expectGone(screen());
            ft::unloadAll();
        }
}
