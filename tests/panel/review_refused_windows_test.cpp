// The score sheet's practice of a paper's wrong answers, in a child run of
// this test program whose bank folder refuses its writes (the program
// folder of another user): refused in the program's box, which names the
// paper's wrong answers and why; the sheet stays, and the shared state,
// the records and the exercise pair are as they were.
#include "windows_fixture.h"

#include "box_watch.h"
#include "child_process.h"
#include "exercise_state.h"
#include "file_bytes.h"
#include "panel/frm_chengji.h"
#include "write_refused.h"

namespace {

namespace ft = forms::testing;
using testsupport::changedEntries;
using testsupport::folderContents;

class ReviewRefused : public paneltest::ExamWindowsTest {};

TEST_F(ReviewRefused, ChildPractisesTheWrongAnswersInABankFolderItMayNotWrite) {
    if (testsupport::childRole() != "bank refuses") GTEST_SKIP() << testsupport::kChildOnly;
    s.RunLogPath = dir().root + "run.log";
    ASSERT_TRUE(testsupport::writeBytes(dir().bankFile("288819"), "old steps\r\n"));
    ASSERT_TRUE(testsupport::writeBytes(dir().bankFile("288869"), "old list\r\n"));
    ASSERT_EQ(testsupport::refuseWritesIn(dir().bank()), "");
    for (int i = 0; i < 40; ++i) s.QuestionStatus[i] = i % 4 == 0 ? 1 : 5; // 10 wrong
    QStringList boxes;
    testsupport::watchBoxes(&boxes);
    FrmChengji *sheet = forms::form<FrmChengji>();
    sheet->show();
    ft::advance(100);
    ASSERT_EQ(boxes, QStringList()); // the grading saved its records
    ASSERT_FALSE(testsupport::readBytes(dir().ksdata() + "182400.mxy").isEmpty());

    const QString before = testsupport::exerciseState(s);
    const auto records = folderContents(dir().ksdata());
    const auto bank = folderContents(dir().bank());
    ft::click(sheet->Command3, 100, 100);
    EXPECT_EQ(boxes, QStringList({"无法开始练习|\r\n\r\n无法准备“冲刺试卷一的错题”的练习文件："
                                  "题库文件夹不允许写入。无法开始练习。"}));
    EXPECT_EQ(forms::loadedForm<FrmChengji>(), sheet);
    EXPECT_TRUE(sheet->visible());
    EXPECT_EQ(forms::loadedForm<FrmTm>(), nullptr);
    EXPECT_EQ(forms::loadedForm<FrmMain>(), nullptr);
    EXPECT_EQ(testsupport::exerciseState(s), before);
    EXPECT_EQ(changedEntries(records, folderContents(dir().ksdata())), QStringList());
    EXPECT_EQ(changedEntries(bank, folderContents(dir().bank())), QStringList());
    EXPECT_EQ(testsupport::readBytes(s.RunLogPath).count("initshiti"), 1);
}

TEST(ReviewRefusedWindows, TheSheetStaysWhenTheReviewsFilesCannotBeWritten) {
    const auto run = testsupport::runChild(
        "ReviewRefused.ChildPractisesTheWrongAnswersInABankFolderItMayNotWrite", "bank refuses");
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

} // namespace
