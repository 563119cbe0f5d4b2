// Typed and selected text answers, typed and confirmed through the forms
// layer's keys and mouse.
#include "screen_fixture.h"
#include "text_box_menu.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Builds a single text step followed by the end marker, then drives the answer box with clicks and
// keys.
class TextSteps : public JudgingFixture {
protected:
    // A text step of the given code: a box at (1500, 2400), the expected
    // text on answer line 1, the initial text on line `initial`; a target
    // and a source beside it for the codes confirmed by a click.
    void textStep(const char *code, const QString &expected, int initial = 0,
                  const QString &initialText = QString()) {
        QStringList answers = {expected};
        if (initial) answers << initialText;
        useAnswers(answers);
        // The target sits at (9000, 2400) and the source at (9000, 3300), to the right of the box,
        // for the codes that a click confirms.
        useSteps({StepBuilder()
                      .action(QLatin1String(code))
                      .textBox(1500, 2400, 6000, 330, initial ? 2 : 0)
                      .answerLine(1)
                      .target(9000, 2400, 1200, 375)
                      .source(9000, 3300, 1200, 375),
                  marker()});
        start();
    }
    // The box a code types into.
    forms::TextBox *box(const char *code) {
        // 0021 types into Text2, 0027 into Text3, and every other code into Text1.
        if (QLatin1String(code) == QLatin1String("0021")) return frm()->Text2;
        if (QLatin1String(code) == QLatin1String("0027")) return frm()->Text3;
        return frm()->Text1;
    }
    void typeInto(const char *code, const QString &text) {
        click(box(code), 30, 30);
        typeText(text);
    }
};

} // namespace

// The cases expect these rules. 0020 and 0027 match either alternative regardless of case and with
// blanks around it ignored. 0025 matches the case exactly ("abd" fails) but still ignores a
// leading blank. 0021 takes only the whole line "abc|ABD". 0022, 0024 and 0028 never answer on
// typing alone.
TEST_F(TextSteps, TypingIsJudgedAtEveryChangeByTheCodesRule) {
    struct Case {
        const char *code;
        const char *typed;
        bool answers;
    };
    // Expected: the alternatives abc and ABD.
    const Case cases[] = {
        {"0020", " Abd ", true},   {"0020", "abx", false}, {"0020", "ab", false},
        {"0025", "ABD", true},     {"0025", "abd", false}, {"0025", " abc", true},
        {"0021", "abc|ABD", true}, {"0021", "ABD", false}, {"0021", "abc", false},
        {"0027", "aBC", true},     {"0027", "abd ", true}, {"0027", "xyz", false},
        {"0022", "abc", false},    {"0024", "abc", false}, {"0028", "abc", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " typed \"" + c.typed + "\"");
        textStep(c.code, QStringLiteral("abc|ABD"));
        typeInto(c.code, QLatin1String(c.typed));
        // A step of 2 means the text step was answered; 1 means the candidate is still on it.
        EXPECT_EQ(step(), c.answers ? 2 : 1);
        forms::testing::unloadAll();
    }
}

TEST_F(TextSteps, EnterConfirmsWithTheCleanedTextAndEmptiesAWrongOne) {
    struct Case {
        const char *code;
        QString expected, typed;
        bool answers;
    };
    // The cases expect the cleaning to drop blanks inside Latin text and digits ("a b" counts as
    // "ab", "1 00" as "100") and blanks around Chinese text, but not a blank between Chinese
    // characters ("我的 文档" is wrong).
    const Case cases[] = {
        {"0024", "ab", "a b", true},
        {"0022", "abc|ABD", " Abd ", true},
        {"0028", "100", "1 00", true},
        {"0024", "我的文档", " 我的文档 ", true},
        {"0024", "我的文档", "我的 文档", false},
        {"0024", "ab", "abc", false},
        {"0020", "ab", "xy", false}, // not an Enter step: nothing is emptied
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " typed \"" + c.typed.toStdString() + "\"");
        textStep(c.code, c.expected);
        typeInto(c.code, c.typed);
        // Enter is pressed with Shift held, and the cases still expect it to confirm.
        pressKey(forms::vbKeyReturn, forms::vbShiftMask);
        EXPECT_EQ(step(), c.answers ? 2 : 1);
        // On an Enter step a wrong text empties the box. 0020 is not an Enter step, so its typed
        // text stays.
        if (!c.answers) {
            EXPECT_EQ(frm()->Text1->text(),
                      QLatin1String(c.code) == QLatin1String("0020") ? c.typed : QString());
        }
        forms::testing::unloadAll();
    }
}

TEST_F(TextSteps, AClickOnTheRedBoxOrTheSourceConfirms) {
    struct Case {
        const char *code;
        const char *typed;
        bool onTarget; // else released on the source
        bool answers;
    };
    // 0028 is also confirmed by a release on the source, while 0024 is not confirmed by a click at
    // all.
    const Case cases[] = {
        {"0022", " Abd ", true, true}, {"0026", "ABC", true, true},    {"0028", "abd", true, true},
        {"0028", "abc", false, true},  {"0022", "a b c", true, false}, {"0026", "x", true, false},
        {"0028", "x", false, false},   {"0024", "abc", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " typed \"" + c.typed + "\"");
        textStep(c.code, QStringLiteral("abc|ABD"));
        typeInto(c.code, QLatin1String(c.typed));
        // (300, 150) is inside the clicked label.
        click(c.onTarget ? frm()->Label1 : frm()->Label4, 300, 150);
        EXPECT_EQ(step(), c.answers ? 2 : 1);
        // A wrong text stays as typed.
        if (!c.answers) {
            EXPECT_EQ(frm()->Text1->text(), QLatin1String(c.typed));
        }
        forms::testing::unloadAll();
    }
}

TEST_F(TextSteps, TheSelectionIsJudgedWhenAButtonIsReleasedInTheBox) {
    struct Case {
        int from, length;
        bool answers;
    };
    // "欢迎使用Windows 7操作系统": "Windows 7" starts at character 4.
    const Case cases[] = {{4, 9, true}, {3, 10, false}, {4, 10, false}, {4, 8, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "+" << c.length);
        useAnswers({QStringLiteral("Windows 7"), QStringLiteral("欢迎使用Windows 7操作系统"),
                    QStringLiteral("欢迎使用 Windows 7 操作系统")});
        useSteps(
            {StepBuilder().action("0023").textBox(1500, 2400, 6000, 330, 2).hint(1500, 1800, 1),
             marker()});
        start();
        forms::TextBox *t = frm()->Text1;
        ASSERT_EQ(t->text(), QStringLiteral("欢迎使用Windows 7操作系统"));
        // Selected with the keys, then a right click in the box, which
        // keeps the selection.
        pressKey(forms::vbKeyHome);
        for (int i = 0; i < c.from; ++i) pressKey(forms::vbKeyRight);
        for (int i = 0; i < c.length; ++i) pressKey(forms::vbKeyRight, forms::vbShiftMask);
        click(t, 60, 60, forms::vbRightButton);
        EXPECT_EQ(step(), c.answers ? 2 : 1) << t->selText().toStdString();
        forms::testing::unloadAll();
    }
    // Blanks around the selection do not matter.
    useAnswers({QStringLiteral("Windows 7"), QStringLiteral("欢迎使用 Windows 7 操作系统")});
    useSteps({StepBuilder().action("0023").textBox(1500, 2400, 6000, 330, 2).hint(1500, 1800, 1),
              marker()});
    start();
    pressKey(forms::vbKeyHome);
    for (int i = 0; i < 4; ++i) pressKey(forms::vbKeyRight);
    for (int i = 0; i < 11; ++i) pressKey(forms::vbKeyRight, forms::vbShiftMask);
    click(frm()->Text1, 60, 60, forms::vbRightButton);
    EXPECT_EQ(step(), 2);
}

TEST_F(TextSteps, AnInitialTextThatIsTheAnswerAnswersAtOnce) {
    // The box starts with the expected text, so the step is answered as soon as the form starts,
    // with no key pressed.
    textStep("0020", QStringLiteral("新建文件夹"), 2, QStringLiteral("新建文件夹"));
    EXPECT_EQ(step(), 2);
}

TEST_F(TextSteps, WithoutTheAnswerFileNothingIsRightAndTheFailureIsReportedOnce) {
    for (const char *code : {"0020", "0024"}) {
        SCOPED_TRACE(code);
        useSteps(
            {StepBuilder().action(QLatin1String(code)).textBox(1500, 2400, 6000, 330).answerLine(1),
             marker()});
        // The text file path points at a bank file named j88888 in the fixture's folder. The test
        // expects reading the answer from it to fail.
        S().TextFilePath = dir().bankFile(QStringLiteral("j88888"));
        S().LastErrorProc.clear();
        start();
        // Two blanks typed and erased leave the box empty before Enter, so an empty text cannot
        // answer either.
        typeText(QStringLiteral("  "));
        pressKey(forms::vbKeyBack);
        pressKey(forms::vbKeyBack);
        pressKey(forms::vbKeyReturn);
        EXPECT_EQ(step(), 1);
        EXPECT_EQ(S().LastErrorProc, QStringLiteral("answertext"));
        EXPECT_EQ(S().LastErrorNumber, 53);
        // Once per window: the next keystrokes report nothing more, and the
        // candidate's text is kept.
        S().LastErrorProc.clear();
        // After the failure, Enter does not empty the box, so the "x" stays.
        typeText(QStringLiteral("x"));
        pressKey(forms::vbKeyReturn);
        EXPECT_TRUE(S().LastErrorProc.isEmpty());
        EXPECT_EQ(frm()->Text1->text(), QStringLiteral("x"));
        EXPECT_EQ(step(), 1);
        forms::testing::unloadAll();
    }
}

// Each answer box, as the candidate clicks into it: 0020's and 0027's
// (whose first box passes the focus on), and 0021's new folder name.
TEST_F(TextSteps, TheBoxesSwitchTheKeyboardLayoutOnlyWhenAsked) {
    auto &layouts = folder().keyboardLayouts();
    // A fake list of two layouts. The configured InputLayout is the second entry's handle, and
    // activations records each handle that a box activates.
    layouts.layouts = {{0x4090409, QStringLiteral("英语")}, {0xe0200804, QStringLiteral("拼音")}};
    S().InputLayout = 0xe0200804;
    for (const char *code : {"0020", "0021", "0027"}) {
        for (const bool use : {false, true}) {
            SCOPED_TRACE(std::string(code) + (use ? " with" : " without") + " 调用输入法");
            layouts.activations.clear();
            S().UseInputMethod = use;
            textStep(code, QStringLiteral("abc"));
            click(box(code), 30, 30);
            // Guards the check below: without focus, an empty activation list would prove nothing.
            ASSERT_EQ(frm()->activeControl(), box(code)) << "the click did not reach the box";
            if (use)
                EXPECT_FALSE(layouts.activations.empty());
            else
                EXPECT_TRUE(layouts.activations.empty());
            // Every activation must be the configured layout, never the other entry.
            for (uintptr_t h : layouts.activations) EXPECT_EQ(h, 0xe0200804u);
            forms::testing::unloadAll();
        }
    }
}

TEST_F(TextSteps, TheEnterAnInputMethodTookIsNotTheCandidates) {
    // The input method takes the press of the Enter that ends a
    // composition (committing the letters as typed) and lets its release
    // through; only an Enter the box got whole confirms.
    auto commit = [this](const QString &text) {
        // Sends a commit string straight to the box's widget, as an input method does when it ends
        // a composition.
        QInputMethodEvent e(QString(), {});
        e.setCommitString(text);
        QApplication::sendEvent(frm()->Text1->widget(), &e);
    };
    textStep("0024", QStringLiteral("报告"));
    click(frm()->Text1, 30, 30);
    commit(QStringLiteral("baogao"));
    // Only the Enter release reaches the box, so the wrong "baogao" is neither confirmed nor
    // emptied.
    keyUp(forms::vbKeyReturn);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(frm()->Text1->text(), QStringLiteral("baogao")) << "a wrong answer was confirmed";
    // A whole Enter confirms, and since "baogao" is wrong the box is emptied.
    pressKey(forms::vbKeyReturn);
    EXPECT_EQ(frm()->Text1->text(), QString()) << "the candidate's own Enter confirms";
    // The right text followed by a release-only Enter still leaves the step at 1; only the full
    // Enter after it answers.
    commit(QStringLiteral("报告"));
    keyUp(forms::vbKeyReturn);
    EXPECT_EQ(step(), 1);
    pressKey(forms::vbKeyReturn);
    EXPECT_EQ(step(), 2);
}

namespace {

TEST_F(TextSteps, TheBoxMenuSpeaksQtsOwnChinese) {
    textStep("0020", QStringLiteral("abc"));
    QTemporaryDir empty;
    const struct {
        const char *what;
        QString folder;
        bool loaded;
        QStringList items;
    } cases[] = {
        {"Qt's Chinese, whatever the locale",
         QLibraryInfo::path(QLibraryInfo::TranslationsPath),
         true,
         {"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}},
        {"no translation: Qt's English",
         empty.path(),
         false,
         {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // loadQtChinese reports whether a translation loaded from the folder. The box's context
        // menu items must then be Qt's Chinese strings, or Qt's English ones from the empty
        // folder.
        EXPECT_EQ(forms::loadQtChinese(c.folder), c.loaded);
        EXPECT_EQ(testsupport::textBoxMenu(frm()->Text1).join(' ').toStdString(),
                  c.items.join(' ').toStdString());
    }
}

} // namespace
