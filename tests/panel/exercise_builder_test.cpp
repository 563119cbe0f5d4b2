/*
 * Tests buildExercise, which reads a list of four-digit codes (two digits of unit, two of
 * question) and gathers each question's line from its unit's question file and its block of steps
 * from the unit's step file. The fixture writes those bank files per unit. startWrongAnswerReview
 * writes a built exercise to the pair 288869 and 288819 and sets the session to review it.
 * writeExercise must leave both files old when either one cannot be rewritten.
 */
#include "records_fixture.h"

#include "panel/exercise_builder.h"

#include <QDir>
#include <functional>
#include <sys/stat.h>

using namespace panel;
using paneltest::crlf;

namespace {

// Unit 0: questions of 4, 6 and 5 steps; unit 1: 3 and 7; unit 2: one
// question of 5 steps whose step file has only 2 lines. Step lines name
// their unit and line: "u0s11".
class BuilderTest : public paneltest::RecordsTest {
protected:
    BuilderTest() {
        // Unit 0's step blocks run 1-4, 5-10 and 11-15, and its 15 step lines fill them exactly;
        // unit 2 gets only 2 lines for a 5-step question.
        unit(0, {4, 6, 5}, 15);
        unit(1, {3, 7}, 10);
        unit(2, {5}, 2);
    }
    // Each question line is unit, question number and step count, two zero-padded digits each,
    // then "q" and the number: unit 1, question 2 of 7 steps gives "010207q2".
    void unit(int u, const std::vector<int> &counts, int stepLines) {
        QStringList questions, steps;
        for (size_t k = 0; k < counts.size(); ++k)
            questions << QStringLiteral("%1%2%3q%4")
                             .arg(u, 2, 10, QChar('0'))
                             .arg(k + 1, 2, 10, QChar('0'))
                             .arg(counts[k], 2, 10, QChar('0'))
                             .arg(k + 1);
        for (int n = 1; n <= stepLines; ++n) steps << QStringLiteral("u%1s%2").arg(u).arg(n);
        // Unit u's questions go to 2888 followed by 70+u (288870 for unit 0), its steps to 2888
        // followed by 20+u.
        EXPECT_TRUE(testsupport::writeBytes(bankFile(QStringLiteral("2888%1").arg(70 + u)),
                                            crlf(questions)));
        EXPECT_TRUE(
            testsupport::writeBytes(bankFile(QStringLiteral("2888%1").arg(20 + u)), crlf(steps)));
    }
    // Inclusive on both ends: range(0, 11, 15) is the five lines u0s11 to u0s15.
    static QStringList range(int u, int from, int to) {
        QStringList out;
        for (int n = from; n <= to; ++n) out << QStringLiteral("u%1s%2").arg(u).arg(n);
        return out;
    }
};

TEST_F(BuilderTest, CopiesEachCodesLineAndBlockInListOrder) {
    const ExerciseBuild b = buildExercise("00030102", s.DataPath);
    EXPECT_EQ(b.questionLines, QStringList({"000305q3", "010207q2"}));
    EXPECT_EQ(b.stepLines, range(0, 11, 15) + range(1, 4, 10));
    EXPECT_EQ(b.codes, std::vector<int>({3, 102}));
    EXPECT_EQ(firstLinesOf(b.questionLines), std::vector<int>({1, 6, 13}));
}

TEST_F(BuilderTest, ShortMissingAndOddLists) {
    struct Case {
        const char *list;
        std::vector<int> codes;
        QStringList questions;
        int steps;
        std::vector<int> skipped;
    } cases[] = {
        {"", {}, {}, 0, {}},
        {"000301", {3, 1}, {"000305q3", "000104q1"}, 9, {}},        // 1.5 codes count 2
        {"0003010201", {3, 102}, {"000305q3", "010207q2"}, 12, {}}, // 2.5 count 2
        {"0009", {9}, {"000305q3"}, 5, {}},                         // past the last line: the last
        {"0100", {100}, {"010103q1"}, 3, {}},                       // number 00: question 1
        {"05010001", {1}, {"000104q1"}, 4, {501}},                  // unit 5 has no files
        {"0201", {201}, {"020105q1"}, 2, {}}, // a short step file gives what it has
    };
    // Each case holds the code list, the codes kept as integers, the question lines, the step
    // count and the codes skipped for a missing unit.
    for (const auto &c : cases) {
        const ExerciseBuild b = buildExercise(c.list, s.DataPath);
        EXPECT_EQ(b.codes, c.codes) << c.list;
        EXPECT_EQ(b.questionLines, c.questions) << c.list;
        EXPECT_EQ(b.stepLines.size(), c.steps) << c.list;
        EXPECT_EQ(b.skipped, c.skipped) << c.list;
    }
    EXPECT_EQ(firstLinesOf({"000104a", "  ", "000206b"}), std::vector<int>({1, 5}));
}

TEST_F(BuilderTest, WrongAnswerReviewSetsTheExerciseWithTheFavouriteMarks) {
    put("288862", "0102\r\n");
    s.PaperMode = startup::MockPaper;
    s.PaperIndex = 3;
    s.PaperSlot = 3;
    s.QuestionStatus.fill(7);
    // Codes 1 and 102; the favourites file written above lists 0102, so only the second question
    // keeps its mark.
    startWrongAnswerReview(s, buildExercise("00010102", s.DataPath));
    EXPECT_EQ(testsupport::readBytes(bankFile("288869")), "000104q1\r\n010207q2\r\n");
    EXPECT_EQ(testsupport::readBytes(bankFile("288819")), crlf(range(0, 1, 4) + range(1, 4, 10)));
    EXPECT_EQ(s.QuestionCount, 2);
    EXPECT_EQ(s.QuestionCodes[1], 102);
    EXPECT_EQ(s.QuestionStatus[0], 0);
    EXPECT_EQ(s.QuestionStatus[1], startup::StatusMarked); // a favourite stays one
    EXPECT_EQ(s.PaperMode, startup::PaperWrongReview);
    EXPECT_EQ(s.PaperIndex, 17);
    EXPECT_EQ(s.PaperSlot, 3);
    EXPECT_EQ(s.StudyMode, startup::Practice);
    EXPECT_EQ(s.StepFilePath, bankFile("288819"));
    EXPECT_EQ(s.QuestionFilePath, bankFile("288869"));
    EXPECT_EQ(s.QuestionFirstLine[1], 5);
    EXPECT_EQ(s.QuestionFirstLine[2], 12);
    EXPECT_EQ(s.QuestionDone[0], "F");
    EXPECT_EQ(s.CurQuestion, 1);
    EXPECT_EQ(s.MinutesLeft, 50);
}

// Something other than a file where a file of the pair belongs: neither
// file is new, and the refusal names the one that cannot be rewritten.
TEST_F(BuilderTest, APairWithAFileThatCannotBeRewrittenStaysOld) {
    const struct {
        const char *name;
        // make puts something other than a plain file at the given path and reports whether it
        // could.
        std::function<bool(const QString &)> make;
    } cases[] = {
        {"288869", [](const QString &p) { return QDir().mkpath(p); }},
        {"288819",
         [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files start with known old content, so a partial write would show.
        for (const char *name : {"288819", "288869"}) {
            QFile::remove(bankFile(name));
            ASSERT_TRUE(testsupport::writeBytes(bankFile(name), QByteArray(name) + " old\r\n"));
        }
        const QString odd = bankFile(c.name);
        // The plain file is removed first, so mkpath or mkfifo can take its place.
        ASSERT_TRUE(QFile::remove(odd));
        ASSERT_TRUE(c.make(odd));
        QString why;
        EXPECT_FALSE(writeExercise(buildExercise("0001", s.DataPath), bankFile("288819"),
                                   bankFile("288869"), &why));
        EXPECT_EQ(why, QStringLiteral("文件%1.mxy无法改写").arg(c.name));
        for (const char *name : {"288819", "288869"}) {
            if (name != QLatin1String(c.name)) {
                EXPECT_EQ(testsupport::readBytes(bankFile(name)), QByteArray(name) + " old\r\n");
            }
        }
        // A refused write leaves no temporary or journal files in the data folder.
        EXPECT_EQ(QDir(s.DataPath).entryList({"*.w7tmp-*", "w7files.journal*"}), QStringList());
        // One of these two calls clears the directory and the other the FIFO, so the next case
        // starts from plain files.
        QDir(odd).removeRecursively();
        QFile::remove(odd);
    }
}

} // namespace
