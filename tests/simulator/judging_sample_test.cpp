// Every sample question answered by keys, texts, clicks, drags and
// pictures is worked from its first step to "操作成功！" with the mouse and
// the keyboard alone, as a candidate would.
#include "screen_fixture.h"
#include "simulator/step_record.h"

#include <functional>
#include <map>

namespace {

class JudgingSampleQuestions : public JudgingFixture {
protected:
    FrmMain *f() { return frm(); }

    // Clicks the middle of Label1, which serves as the step's target, with the given button and
    // shift mask; with no arguments it is a plain left click.
    void clickTarget(int button = forms::vbLeftButton, int shift = 0) {
        click(f()->Label1, midX(f()->Label1), midY(f()->Label1), button, shift);
    }
    // From the middle of the source to the middle of the target.
    void dragToTarget(int shift = 0) {
        // Press, move and release are sent as separate events with the same shift mask held
        // through all three, so the step sees one drag from Label4, the source, onto Label1.
        press(f()->Label4, midX(f()->Label4), midY(f()->Label4), forms::vbLeftButton, shift);
        move(f()->Label1, midX(f()->Label1), midY(f()->Label1), shift);
        release(f()->Label1, midX(f()->Label1), midY(f()->Label1), forms::vbLeftButton, shift);
    }
    // Drags Image5 by its corner past the step's drag target.
    void dragPicture() {
        // Reads the current step's record afresh on each call, so repeated calls follow the
        // question's successive steps.
        const sim::StepRecord r(S().CurRecord);
        const int code = r.actionValue();
        const int tx = r.dragTargetX(), ty = r.dragTargetY();
        double x = f()->Image5->left(), y = f()->Image5->top();
        // Each code picks an edge offset by 600 from the drag target. For example, code 8008 gives
        // x = tx - 600 and y = ty - 600, and 8004 changes only y, to ty + 600. A coordinate that
        // no list names keeps Image5's current position.
        if (code == 8001 || code == 8006 || code == 8008) x = tx - 600;
        if (code == 8002 || code == 8007 || code == 8009) x = tx + 600;
        if (code == 8003 || code == 8008 || code == 8009) y = ty - 600;
        if (code == 8004 || code == 8006 || code == 8007) y = ty + 600;
        // Grabs Image5 at (15, 15), near its upper-left corner, then sends eight moves to the end
        // point before releasing there.
        press(f()->Image5, 15, 15);
        for (int i = 0; i < 8; ++i) move(f(), x, y);
        release(f(), x, y);
    }
    // The click at (30, 30) focuses the box. Ctrl+A then selects whatever text it starts with, so
    // the typed text replaces that text instead of being added to it.
    void selectAllAndType(forms::TextBox *box, const QString &text) {
        click(box, 30, 30);
        pressKey(forms::vbKeyA, forms::vbCtrlMask);
        typeText(text);
    }
};

} // namespace

// Maps each sample question's exact text to the gestures that answer it; a question whose text is
// missing from the map fails the test.
TEST_F(JudgingSampleQuestions, EveryQuestionCanBeWorkedToTheEnd) {
    using Work = std::function<void()>;
    const std::map<QString, Work> work = {
        {QStringLiteral("单击选中“报告”文件，然后双击将其打开。"),
         [&] {
             clickTarget();
             dblClick(f()->Label1, 300, 300);
         }},
        {QStringLiteral("按住Ctrl键依次单击“报告”和“照片”，然后右键单击“照片”。"),
         [&] {
             // Both Ctrl-clicks land on Label1, the step's one target, once for each file the
             // question names.
             clickTarget(forms::vbLeftButton, forms::vbCtrlMask);
             clickTarget(forms::vbLeftButton, forms::vbCtrlMask);
             clickTarget(forms::vbRightButton);
         }},
        {QStringLiteral("按住Shift键右键单击“备份”文件夹，然后用鼠标中键单击“照片”文件夹。"),
         [&] {
             clickTarget(forms::vbRightButton, forms::vbShiftMask);
             clickTarget(forms::vbMiddleButton);
         }},
        {QStringLiteral("将鼠标指向任务栏上的“Windows 资源管理器”图标。"),
         [&] { move(f()->Label1, 60, 60); }},
        {QStringLiteral("在“文档”窗口中，从左上方的空白处拖出一个选框，框住全部文件。"),
         [&] { dragToTarget(); }},
        {QStringLiteral("按住Shift键，从左上方的空白处拖出选框，框住全部文件。"),
         [&] { dragToTarget(forms::vbShiftMask); }},
        {QStringLiteral("将“报告”文件拖动到“备份”文件夹中。"), [&] { dragToTarget(); }},
        {QStringLiteral("按住Ctrl键将“照片”文件夹复制到“备份”文件夹中。"),
         [&] { dragToTarget(forms::vbCtrlMask); }},
        {QStringLiteral("按Ctrl+A键选中全部文件，按Delete键删除，再按回车键确认。"),
         [&] {
             // Keys only: no click comes first, so the keys go to whatever holds the focus once
             // the question starts.
             pressKey(forms::vbKeyA, forms::vbCtrlMask);
             pressKey(forms::vbKeyDelete);
             pressKey(forms::vbKeyReturn);
         }},
        {QStringLiteral("选中“报告”文件，按F2键将其重命名为“总结”，并按回车键确认。"),
         [&] {
             clickTarget();
             // vbKeyF1 + 1 is F2. Ctrl+A then selects the old name so that "总结" replaces it before
             // Enter confirms.
             pressKey(forms::vbKeyF1 + 1);
             pressKey(forms::vbKeyA, forms::vbCtrlMask);
             typeText(QStringLiteral("总结"));
             pressKey(forms::vbKeyReturn);
         }},
        {QStringLiteral("按Alt+F4键关闭“文档”窗口。"),
         [&] { pressKey(forms::vbKeyF1 + 3, forms::vbAltMask); }},
        {QStringLiteral("在地址栏中输入“C:\\Windows”。"),
         [&] { typeText(QStringLiteral("C:\\Windows")); }},
        {QStringLiteral("在记事本的“查找”对话框中，在“查找内容”框中输入“Abc123”（区分大小写）。"),
         [&] { typeText(QStringLiteral("Abc123")); }},
        {QStringLiteral("将新建的文件夹命名为“资料”。"),
         [&] { selectAllAndType(f()->Text2, QStringLiteral("资料")); }},
        {QStringLiteral("在记事本中输入“今天天气很好”。"),
         [&] { selectAllAndType(f()->Text3, QStringLiteral("今天天气很好")); }},
        {QStringLiteral("在搜索框中输入“报告”，然后按回车键或单击搜索按钮。"),
         [&] {
             typeText(QStringLiteral("报告"));
             pressKey(forms::vbKeyReturn);
         }},
        {QStringLiteral("在“运行”对话框中输入“notepad”，然后单击“确定”按钮。"),
         [&] {
             typeText(QStringLiteral("notepad"));
             clickTarget();
         }},
        {QStringLiteral("在文本框中选中“Windows 7”。"),
         [&] {
             // Home, then four Rights, puts the caret before character 4. Nine Shift+Rights select
             // the nine characters of "Windows 7". The right click releases a button inside the
             // box, which keeps the selection and has it judged.
             pressKey(forms::vbKeyHome);
             for (int i = 0; i < 4; ++i) pressKey(forms::vbKeyRight);
             for (int i = 0; i < 9; ++i) pressKey(forms::vbKeyRight, forms::vbShiftMask);
             click(f()->Text1, 60, 60, forms::vbRightButton);
         }},
        {QStringLiteral(
             "在单元格B2中输入“100”，然后按回车键、单击其他单元格或编辑栏的“√”按钮确认。"),
         [&] {
             typeText(QStringLiteral("100"));
             // A click on Label4, the source, stands for clicking another cell to confirm the
             // entry.
             click(f()->Label4, 60, 60);
         }},
        {QStringLiteral(
             "拖动滑块：先拖到最左端，再拖到最右端；然后将音量滑块向上拖到顶，再向下拖到底。"),
         [&] {
             // Four drags, one for each step of the question; dragPicture picks each direction
             // from the current step's code.
             for (int i = 0; i < 4; ++i) dragPicture();
         }},
        {QStringLiteral("依次向左下、右下、左上、右上拖动窗口的右下角，调整窗口大小。"),
         [&] {
             for (int i = 0; i < 4; ++i) dragPicture();
         }},
        {QStringLiteral("在“打开方式”对话框中单击“记事本”，再单击“确定”按钮。"),
         [&] {
             click(f()->Image4, 60, 60); // the wrong program does nothing
             click(f()->Image1, 60, 60);
             click(f()->Image6, 60, 60);
         }},
        {QStringLiteral("在“运行”对话框中按下“确定”按钮。"), [&] { clickTarget(); }},
        {QStringLiteral("单击工具栏上的“组织”按钮，再单击“视图”按钮，然后双击“布局”按钮。"),
         [&] {
             click(f()->ImgElse, 60, 60);
             click(f()->ImgElse, 60, 60);
             dblClick(f()->ImgElse, 60, 60);
         }},
        {QStringLiteral("双击桌面上的“回收站”图标将其打开。"),
         [&] { dblClick(f()->Label1, 300, 300); }},
        {QStringLiteral("右键单击“报告”文件，在快捷菜单中选择“属性”命令。"),
         [&] {
             clickTarget(forms::vbRightButton);
             // The right click must have shown Image1, the menu, before the second click chooses
             // its item.
             ASSERT_TRUE(f()->Image1->isShown()); // the menu
             clickTarget();
         }},
    };

    const QStringList texts = questionTexts();
    // Every question in the bank must have exactly one entry in the map, so a renamed or added
    // question fails here.
    ASSERT_EQ(texts.size(), static_cast<int>(work.size()));
    for (int q = 1; q <= texts.size(); ++q) {
        const QString &text = texts[q - 1];
        SCOPED_TRACE(text.toStdString());
        const auto it = work.find(text);
        ASSERT_NE(it, work.end());
        // The question numbers count from 1 in the order of questionTexts, and each question
        // starts at its first step.
        S().CurQuestion = q;
        S().CurStep = 1;
        start();
        it->second();
        // After the last step the record's action code is "9999". The success label must be shown
        // and the question's status must be at least 4.
        EXPECT_EQ(sim::StepRecord(S().CurRecord).actionCode(), QStringLiteral("9999"))
            << "stopped at step " << step();
        EXPECT_TRUE(frm()->LblSuccess->visible());
        EXPECT_GE(S().QuestionStatus[q - 1], 4);
        // Unloads every form so that the next question starts from fresh forms.
        forms::testing::unloadAll();
    }
}

TEST_F(JudgingSampleQuestions, AnAltChordOfTheDialogTypesNothingBeforeTheAnswer) {
    // The dialogs these questions draw show their access letters (区分大小写(C),
    // 查找下一个(F), 浏览(B)); a candidate may press one with Alt before
    // typing. X hands the chord the letter's character: the answer box must
    // not take it, or the answer typed next is wrong.
    const auto altChord = [](int keyCode) {
        // Alt goes down as a key of its own, the letter is pressed with the Alt mask held, and
        // then Alt comes up, in that order.
        keyDown(forms::vbKeyMenu, forms::vbAltMask);
        pressKey(keyCode, forms::vbAltMask);
        keyUp(forms::vbKeyMenu);
    };
    // Letter key codes run in order from vbKeyA, so these are B, C and F.
    const int kB = forms::vbKeyA + 1, kC = forms::vbKeyA + 2, kF = forms::vbKeyA + 5;
    struct Case {
        const char *text;
        std::vector<int> chords;
        const char *answer;
        // True where the step is finished only by clicking the target after typing, as with the
        // Run dialog's OK button.
        bool confirmedByTarget;
    };
    const Case cases[] = {
        {"在记事本的“查找”对话框中，在“查找内容”框中输入“Abc123”（区分大小写）。",
         {kC, kF},
         "Abc123",
         false},
        {"在“运行”对话框中输入“notepad”，然后单击“确定”按钮。", {kB}, "notepad", true},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        // questionNumber returns 0 for text that matches no question.
        const int q = questionNumber(text);
        ASSERT_NE(q, 0);
        S().CurQuestion = q;
        S().CurStep = 1;
        start();
        for (int key : c.chords) altChord(key);
        typeText(QString::fromUtf8(c.answer));
        if (c.confirmedByTarget) clickTarget();
        EXPECT_EQ(sim::StepRecord(S().CurRecord).actionCode(), QStringLiteral("9999"))
            << "stopped at step " << step();
        EXPECT_TRUE(frm()->LblSuccess->visible());
        forms::testing::unloadAll();
    }
}
