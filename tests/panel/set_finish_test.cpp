/*
 * Checks how finishSetRecords rewrites the record files once a set of questions is done: a unit's
 * line of T/F characters, the favourites and wrong-book lists with their flag files, and a paper's
 * wrong list. Each test lays out files with put, fills the run state through set, calls finish and
 * compares the bytes left on disk. In these cases a status with the 4 bit set (4, 5, 6) counts as
 * right, and statuses 2 and 6 keep or add a favourite. The tests also check homeReturnButtonFor
 * and the Yes/No box that askRemoveDoneQuestions shows.
 */
#include "records_fixture.h"

#include "panel/set_finish.h"

#include "forms/testing.h"

#include <QFileInfo>

using namespace panel;
using paneltest::crlf;

namespace {

class FinishTest : public paneltest::RecordsTest {
protected:
    // Four units, so a unit file is padded to four lines however many it had.
    FinishTest() { s.UnitCount = 4; }
    // A set of the given kind with one question per status, codes as given.
    void set(int mode, const std::vector<int> &statuses, const std::vector<int> &codes) {
        // Only the first statuses.size() slots are written; slots past QuestionCount keep whatever
        // an earlier call left there.
        s.PaperMode = mode;
        s.QuestionCount = static_cast<int>(statuses.size());
        for (size_t i = 0; i < statuses.size(); ++i) {
            s.QuestionStatus[i] = statuses[i];
            s.QuestionCodes[i] = codes[i];
        }
    }
    // The callback stands in for the Yes/No box: asked counts how often finishSetRecords asks, and
    // answer is what the box returns.
    int asked = 0;
    bool answer = false;
    void finish() {
        finishSetRecords(s, files, [this] {
            ++asked;
            return answer;
        });
    }
};

TEST_F(FinishTest, WholeUnitRebuildsItsLineAndKeepsTheOthers) {
    put("288893", crlf({"TTT", "TTTTT", "FF"}));
    s.PaperIndex = 1;
    set(startup::UnitAll, {0, 5, 4, 1, 0}, {101, 102, 103, 104, 105});
    finish();
    // PaperIndex 1 picks the second line, rebuilt from all five statuses: {0,5,4,1,0} gives
    // F,T,T,F,F. The other lines stay as they were, and two empty lines are added to reach four.
    EXPECT_EQ(bytes("288893"), crlf({"TTT", "FTTFF", "FF", "", ""}));
    EXPECT_EQ(homeReturnButtonFor(startup::UnitAll), 16);
}

// PaperSlot 3 is the fourth line, and each code's last two digits name a character on it: 310 sets
// the 10th, 312 the 12th, and 305, with status 0, leaves the 5th alone.
TEST_F(FinishTest, UnlearnedSetsTheQuestionsOwnCharacter) {
    put("288893", crlf({"F", "F", "F", "TTTTTTTTTF"}));
    s.PaperSlot = 3;
    set(startup::UnitUnlearned, {4, 0, 5}, {310, 305, 312});
    finish();
    // Character 12 of a 10-character line: padded so that it is the 12th.
    EXPECT_EQ(bytes("288893"), crlf({"F", "F", "F", "TTTTTTTTTTFT", ""}));
}

// In the "unreviewed" kinds the questions take, in order, the entries whose flag is not T. With
// "TFTF" these are entries 2 and 4, so the second question, right, makes entry 4 a T. A flag file
// shorter than its list counts as padded with F.
TEST_F(FinishTest, ReviewFlagsOfWholeAndUnreviewedLists) {
    struct Case {
        int mode;
        const char *list, *flags;
        std::vector<int> statuses;
        const char *expected;
    } cases[] = {
        {startup::FavouritesAll, "0101020203030404", "FFFF", {4, 0, 0, 5}, "TFFT\r\n"},
        {startup::FavouritesAll, "0101020203030404", "F", {0, 0, 4, 0}, "FFTF\r\n"},
        {startup::FavouritesUnreviewed, "0101020203030404", "TTFF", {4, 4}, "TTTT\r\n"},
        {startup::FavouritesUnreviewed, "0101020203030404", "TFTF", {0, 4}, "TFTT\r\n"},
        // A stray lower-case flag was in the set: question 1 is that entry.
        {startup::FavouritesUnreviewed, "0101020203030404", "tFTF", {0, 4, 4}, "tTTT\r\n"},
        {startup::WrongBookAll, "010102020303", "TFF", {0, 0, 4}, "TFT\r\n"},
        {startup::WrongBookUnreviewed, "010102020303", "T", {4, 0}, "TTF\r\n"},
    };
    for (const auto &c : cases) {
        // This relies on every wrong-book mode sorting after every favourites mode.
        const bool wrongBook = c.mode >= startup::WrongBookAll;
        put(wrongBook ? "288863" : "288862", QByteArray(c.list) + "\r\n");
        put(wrongBook ? "288873" : "288872", QByteArray(c.flags) + "\r\n");
        std::vector<int> codes;
        const int n = static_cast<int>(c.statuses.size());
        for (int i = 0; i < n; ++i) codes.push_back(101 * (i + 1));
        // Favourites stay favourites: every question keeps its mark.
        std::vector<int> statuses = c.statuses;
        // Without the mark, each unmarked question would leave the favourites list, and the flag
        // file would shrink rather than only change.
        if (!wrongBook)
            for (int &st : statuses) st |= startup::StatusMarked;
        set(c.mode, statuses, codes);
        finish();
        EXPECT_EQ(bytes(wrongBook ? "288873" : "288872"), c.expected) << c.mode << " " << c.flags;
        if (wrongBook) {
            EXPECT_EQ(bytes("288863"), QByteArray(c.list) + "\r\n");
        }
    }
}

// Favourites follow marks by code. 0105 (status 2) stays, 0203 (status 0) leaves with its T... its
// F, 0301 is not in the set and stays, and 0402 (status 6) joins at the end with F.
TEST_F(FinishTest, FavouritesFollowTheMarks) {
    put("288862", "010502030301\r\n");
    put("288872", "TFT\r\n");
    s.PaperIndex = 2;
    put("288893", crlf({"", "", "FF"}));
    // 0203 unmarked: leaves with its flag; 0402 marked: joins with an F.
    set(startup::UnitAll, {2, 0, 6}, {105, 203, 402});
    finish();
    EXPECT_EQ(bytes("288862"), "010503010402\r\n");
    EXPECT_EQ(bytes("288872"), "TTF\r\n");

    // In a favourites set nothing joins, but an unmarked one leaves.
    set(startup::FavouritesAll, {2, 0}, {105, 301});
    finish();
    EXPECT_EQ(bytes("288862"), "01050402\r\n");
    EXPECT_EQ(bytes("288872"), "TF\r\n");
    EXPECT_EQ(homeReturnButtonFor(startup::FavouritesAll), 18);
}

// With no favourites file at the start, all 45 marked codes are appended in order, each with an F
// flag.
TEST_F(FinishTest, FortyFiveNewMarksAllGetFlags) {
    QString expected;
    std::vector<int> statuses(45, 2), codes;
    for (int i = 1; i <= 45; ++i) {
        codes.push_back(100 + i);
        expected += codeText(100 + i);
    }
    set(startup::UnitLearned, statuses, codes);
    finish();
    EXPECT_EQ(bytes("288862"), expected.toLatin1() + "\r\n");
    EXPECT_EQ(bytes("288872"), QByteArray(45, 'F') + "\r\n");
}

// PaperSlot 21 names record 182421. On No the list is untouched; on Yes every code answered right
// (0203) is dropped.
TEST_F(FinishTest, PaperWrongReviewAsksAndShortensOnYes) {
    s.PaperSlot = 21;
    put("182421", "010502030301\r\n");
    set(startup::PaperWrongReview, {0, 4, 0}, {105, 203, 301});
    answer = false;
    finish();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(bytes("182421"), "010502030301\r\n");
    answer = true;
    finish();
    EXPECT_EQ(bytes("182421"), "01050301\r\n");

    set(startup::PaperWrongReview, {4, 4}, {105, 301});
    finish();
    // With every question right, the list is left as an empty line, not removed.
    EXPECT_EQ(bytes("182421"), "\r\n");

    // A code the builder had to leave out of the set (no such question in
    // the bank) was never answered: the question done leaves by its code.
    put("182421", "010509990301\r\n");
    set(startup::PaperWrongReview, {0, 4}, {105, 301});
    finish();
    EXPECT_EQ(bytes("182421"), "01050999\r\n");
    EXPECT_EQ(homeReturnButtonFor(startup::PaperWrongReview), 0);
}

// Each of the five runs marks 0101 and 0102, yet 0102 joins only once and 0101 is never doubled,
// so the list ends as 01010102 with FF.
TEST_F(FinishTest, NothingDoneChangesNothingButTheFavouritesAndAsksNothing) {
    put("288893", "TT\r\n");
    put("288872", "F\r\n");
    put("288862", "0101\r\n");
    put("182402", "0101\r\n");
    for (int mode : {startup::UnitAll, startup::UnitUnlearned, startup::FavouritesAll,
                     startup::FavouritesUnreviewed, startup::PaperWrongReview}) {
        s.PaperSlot = 2;
        set(mode, {2, 2}, {101, 102});
        finish();
        EXPECT_EQ(bytes("288893"), "TT\r\n") << mode;
        EXPECT_EQ(bytes("182402"), "0101\r\n") << mode;
        EXPECT_EQ(asked, 0) << mode;
    }
    EXPECT_EQ(bytes("288862"), "01010102\r\n");
    EXPECT_EQ(bytes("288872"), "FF\r\n");
}

// These kinds write no unit line and no wrong-book flags, even though both questions are right.
TEST_F(FinishTest, KindsWithoutRecordsOfTheirOwnChangeOnlyFavourites) {
    put("288893", "FFF\r\n");
    put("288873", "FF\r\n");
    put("288863", "01010102\r\n");
    for (int mode : {startup::MockPaper, startup::RandomPaper, startup::UnitLearned,
                     startup::FavouritesReviewed, startup::WrongBookReviewed}) {
        set(mode, {4, 4}, {101, 102});
        finish();
        EXPECT_EQ(bytes("288893"), "FFF\r\n") << mode;
        EXPECT_EQ(bytes("288873"), "FF\r\n") << mode;
    }
    EXPECT_EQ(homeReturnButtonFor(startup::WrongBookReviewed), 19);
    EXPECT_EQ(homeReturnButtonFor(startup::RandomPaper), 0);
}

// Paper kinds give 0, and the unit, favourites and wrong-book kinds each give one value shared by
// their group.
TEST(FinishTab, EachKindOfSetReturnsToTheTabItWasStartedFrom) {
    const struct {
        int mode, button;
    } kinds[] = {{startup::MockPaper, 0},
                 {startup::PaperWrongReview, 0},
                 {startup::UnitLearned, 16},
                 {startup::UnitUnlearned, 16},
                 {startup::RandomPaper, 0},
                 {startup::FavouritesAll, 18},
                 {startup::FavouritesUnreviewed, 18},
                 {startup::FavouritesReviewed, 18},
                 {startup::WrongBookAll, 19},
                 {startup::WrongBookUnreviewed, 19},
                 {startup::WrongBookReviewed, 19},
                 {startup::UnitAll, 16}};
    for (const auto &k : kinds) EXPECT_EQ(homeReturnButtonFor(k.mode), k.button) << k.mode;
}

// The unreadable record, a folder here, is left in place and reported once rather than replaced.
TEST_F(FinishTest, UnreadableProgressIsNotWipedAndNoUnitsKeepsEveryLine) {
    makeUnreadable("288893");
    s.PaperIndex = 0;
    set(startup::UnitAll, {4}, {1});
    finish();
    EXPECT_TRUE(QFileInfo(record("288893")).isDir());
    EXPECT_EQ(reports(), 1);

    QDir(record("288893")).removeRecursively();
    // Without forgetting, the record would stay held back for the rest of the run even after being
    // put right.
    forgetHeldBackRecords();
    s.UnitCount = 0; // a bank index that could not be read
    put("288893", crlf({"FF", "TT", "TF"}));
    finish();
    EXPECT_EQ(bytes("288893"), crlf({"T", "TT", "TF", ""}));
}

} // namespace

namespace {

TEST(FinishQuestion, RemovingDoneQuestionsIsAskedWithNoAsDefault) {
    forms::testing::Session session;
    startup::state().ApplicationTitle = "青禾——Windows 7模块";
    // With no hook the box returns its default button, the second one (No), so the answer is
    // false.
    EXPECT_FALSE(askRemoveDoneQuestions()); // unanswered: the default, No
    forms::testing::setMsgBoxHook([](const forms::MsgBoxCall &) { return forms::vbYes; });
    EXPECT_TRUE(askRemoveDoneQuestions());
    const auto &boxes = forms::testing::msgBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].prompt, "本次答对的题目要从“错题复习”中去掉吗？\r\n"
                               "如果你认为掌握的还不太好，建议你点“否”，把它们保留在错题记录中。");
    EXPECT_EQ(boxes[0].style, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    EXPECT_EQ(boxes[0].title, "青禾——Windows 7模块");
    // The title was set on the shared startup state, so the state is reset to keep it out of later
    // tests.
    startup::resetState();
}

} // namespace
