#pragma once
// Building an exercise from a list of question codes: each code's question
// line and its block of step records are copied out of its unit's own files
// into the exercise pair, in list order. The score sheet's review of the
// wrong answers and the home page's starts share this one builder.
//
// Unit files: a question number past the end of the unit's question list
// takes the unit's last question, number 00 takes question 1, and a step
// file shorter than the block gives what it has. A code whose unit has no
// readable question list or step file is left out of the set (reported by
// the caller), so that every question line that is written has its block.
#include "startup/run_state.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace panel {

struct ExerciseBuild {
    QStringList questionLines;
    QStringList stepLines;
    std::vector<int> codes;   // the codes of the set, in order
    std::vector<int> skipped; // codes left out: their unit files are missing
};

// Number of codes of a list as the builder counts them: length / 4 rounded
// to the nearest whole number, halves to even (6 characters give 2).
int builderCodeCount(const QString &codeList);
// Builds the set from the bank folder's unit files.
ExerciseBuild buildExercise(const QString &codeList, const QString &dataPath);
// Writes the pair (step file, question file), two files of one folder,
// together: both new, or both as they were, also when the second cannot be
// written or the folder refuses to rename one of them, since a step file of
// one set under the question list of another would start the candidate on
// questions they did not choose. False when they are as they were; why
// (when given) then says in the box's words what stopped them. (A kill
// between the two renames may leave them apart on disk; no pair is read
// before its set's start has written it anew.)
bool writeExercise(const ExerciseBuild &build, const QString &stepPath, const QString &questionPath,
                   QString *why = nullptr);

// Why a pair could not be written, found by looking once the writer has
// failed (it says only that it failed): the folder may not be written
// ("题库文件夹不允许写入"), a file of the pair may not be written
// ("文件288869.mxy不允许写入"), or the write itself failed, most often on a
// full disk ("写入失败，磁盘可能已满").
QString exerciseWriteFault(const QString &stepPath, const QString &questionPath);

// A set whose pair could not be written does not start. The box's title is
// "无法开始练习", or "无法开始考试" for a timed paper, and its text
// "无法准备“<set>”的练习文件：<why>。无法开始练习。" (or "…考试。").
QString setNotPreparedTitle(bool paper);
QString setNotPreparedText(const QString &set, const QString &why, bool paper);
// The candidate told in the program's message box, and the error report
// (tag "initshiti").
void tellSetNotPrepared(const QString &set, const QString &why, bool paper);

// QuestionFirstLine from an exercise question list: entry 0 is 1, entry i
// the previous one plus the step count of line i; stops at the end or at
// the first blank line. At most 500 entries.
std::vector<int> firstLinesOf(const QStringList &questionLines);

// The favourite marks a set starts with: StatusMarked added to every
// question of the set whose code is an entry of the favourites line.
void applyFavouriteMarks(startup::RunState &s, const QString &favouritesLine);

// The score sheet's review of a paper's wrong answers, without the window:
// writes the pair of slot 19 from the build of the paper's wrong list and
// sets the exercise in the shared state, favourites marked. False when the
// pair could not be written (why as writeExercise gives it): the shared
// state is then as it was.
bool startWrongAnswerReview(startup::RunState &s, const ExerciseBuild &b, QString *why = nullptr);

} // namespace panel
