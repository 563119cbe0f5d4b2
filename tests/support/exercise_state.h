#pragma once
// The exercise fields of the shared run state, for tests of a start that
// must leave them as they were: a set of the last run put in every field a
// start sets, and all of them as one text to compare before and after.
#include "startup/run_state.h"

#include <QString>
#include <QStringList>

namespace testsupport {

inline void lastSetInState(startup::RunState &s) {
    s.PaperMode = startup::UnitAll;
    s.PaperIndex = 3;
    s.PaperSlot = 9;
    s.StudyMode = startup::Guided;
    s.QuestionCount = 7;
    s.CurQuestion = 5;
    s.CurStep = 2;
    s.MinutesLeft = 12;
    s.QuestionCodes.fill(999);
    s.QuestionDone.fill(QStringLiteral("T"));
    s.QuestionStatus.fill(6);
    s.QuestionFirstLine.fill(3);
    startup::setExerciseFilePaths(s);
}

inline QString exerciseState(const startup::RunState &s) {
    QStringList fields = {QString::number(s.PaperMode),
                          QString::number(s.PaperIndex),
                          QString::number(s.PaperSlot),
                          QString::number(s.StudyMode),
                          QString::number(s.QuestionCount),
                          QString::number(s.CurQuestion),
                          QString::number(s.CurStep),
                          QString::number(s.MinutesLeft),
                          s.StepFilePath,
                          s.QuestionFilePath,
                          s.TextFilePath};
    for (int q = 0; q < startup::kMaxQuestions; ++q)
        fields << QStringLiteral("%1 %2 %3 %4")
                      .arg(s.QuestionCodes[q])
                      .arg(s.QuestionDone[q])
                      .arg(s.QuestionStatus[q])
                      .arg(s.QuestionFirstLine[q]);
    return fields.join(QLatin1Char('|'));
}

} // namespace testsupport
