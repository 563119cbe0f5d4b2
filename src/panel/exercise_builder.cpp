/*
 * Builds an exercise pair from a code list and starts the score sheet's wrong-answer review from
 * it. buildExercise reads four-character codes, caches each unit's question and step files for one
 * call, and copies each question line with its step block. writeExercise replaces both files in
 * one operation; only after it fails does exerciseWriteFault inspect the file system for a reason.
 * startWrongAnswerReview writes slot 19's pair first and changes RunState only once that write has
 * succeeded.
 */
#include "panel/exercise_builder.h"

#include "home/home_files.h"
#include "panel/record_files.h"
#include "panel/record_message.h"
#include "platform/atomic_files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "startup/services.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace panel {

namespace {

// The step count is characters 5 and 6 (1-based) of a question line, and every block offset below
// is summed from it.
int stepCountOf(const QString &questionLine) {
    return static_cast<int>(platform::val(platform::mid1(questionLine, 5, 2)));
}

// A unit's two files, read once per build.
struct UnitFiles {
    // Stays nullopt for a negative unit or an unreadable file, and every code of that unit is then
    // skipped.
    std::optional<QStringList> questions;
    std::optional<QStringList> steps;
};

} // namespace

int builderCodeCount(const QString &codeList) {
    return static_cast<int>(platform::roundEven(codeList.size() / 4.0));
}

ExerciseBuild buildExercise(const QString &codeList, const QString &dataPath) {
    ExerciseBuild b;
    std::map<int, UnitFiles> units;
    const int count = builderCodeCount(codeList);
    // Code i occupies characters 4i-3 to 4i, so "03070415" gives 307 and 415: unit 3 question 7,
    // then unit 4 question 15.
    for (int i = 1; i <= count; ++i) {
        const int code = static_cast<int>(platform::val(platform::mid1(codeList, 4 * i - 3, 4)));
        const int unit = code / 100;
        const int k = code % 100;
        // Keyed by unit, so each unit's files are read at most once per call, including a read
        // that failed.
        auto found = units.find(unit);
        if (found == units.end()) {
            UnitFiles f;
            if (unit >= 0) {
                f.questions =
                    platform::readLines(dataPath + QStringLiteral("2888") +
                                        QString::number(70 + unit) + QStringLiteral(".mxy"));
                f.steps = platform::readLines(dataPath + QStringLiteral("2888") +
                                              QString::number(20 + unit) + QStringLiteral(".mxy"));
            }
            found = units.emplace(unit, std::move(f)).first;
        }
        const UnitFiles &f = found->second;
        // An empty question list is skipped here because the clamp below needs at least one line.
        if (!f.questions || f.questions->isEmpty() || !f.steps) {
            b.skipped.push_back(code);
            continue;
        }
        const QStringList &list = *f.questions;
        const int line = std::clamp(k, 1, static_cast<int>(list.size()));
        int sum = 0;
        for (int n = 0; n < line; ++n) sum += stepCountOf(list[n]);
        const int steps = stepCountOf(list[line - 1]);
        const int first = sum - steps + 1;
        b.questionLines << list[line - 1];
        // The loop stops at the end of the step file rather than reading past it.
        for (int n = std::max(first, 1); n <= first + steps - 1 && n <= f.steps->size(); ++n)
            b.stepLines << f.steps->at(n - 1);
        b.codes.push_back(code);
    }
    return b;
}

bool writeExercise(const ExerciseBuild &build, const QString &stepPath, const QString &questionPath,
                   QString *why) {
    // Bonded: a rename the folder refuses puts the other file back as well.
    const bool written = platform::replaceTogether(
        {{platform::resolvePath(stepPath), platform::linesToBytes(build.stepLines), 1},
         {platform::resolvePath(questionPath), platform::linesToBytes(build.questionLines), 1}});
    if (!written && why) *why = exerciseWriteFault(stepPath, questionPath);
    return written;
}

QString exerciseWriteFault(const QString &stepPath, const QString &questionPath) {
    const QString step = platform::resolvePath(stepPath);
    const QString question = platform::resolvePath(questionPath);
    // access() also says EROFS to root, for a folder mounted read-only.
    if (::access(QFile::encodeName(QFileInfo(step).absolutePath()).constData(), W_OK) != 0)
        return QStringLiteral("题库文件夹不允许写入");
    for (const QString &path : {step, question}) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // A path that cannot be stat'ed is passed over. lstat does not follow links, so a link at
        // the path fails S_ISREG and is reported as not rewritable.
        if (::lstat(name.constData(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode) || ::access(name.constData(), W_OK) != 0)
            return QStringLiteral("文件%1无法改写").arg(QFileInfo(path).fileName());
    }
    return QStringLiteral("写入失败，可能是磁盘已满");
}

QString setNotPreparedTitle(bool paper) {
    return paper ? QStringLiteral("无法开始考试") : QStringLiteral("无法开始练习");
}

QString setNotPreparedText(const QString &set, const QString &why, bool paper) {
    return QStringLiteral("无法准备“%1”的练习文件：%2。").arg(set, why) +
           setNotPreparedTitle(paper) + QStringLiteral("。");
}

void tellSetNotPrepared(const QString &set, const QString &why, bool paper) {
    const QString text = setNotPreparedText(set, why, paper);
    // The text is logged under initshiti with PathAccess before the same text is shown in the box.
    startup::trapError(QStringLiteral("initshiti"), startup::err::PathAccess, text);
    showNotice(setNotPreparedTitle(paper), text);
}

std::vector<int> firstLinesOf(const QStringList &questionLines) {
    std::vector<int> first{1};
    for (const QString &line : questionLines) {
        // The result has one more entry than the questions counted, the last lying one past the
        // final block; step counts 3 and 2 give 1, 4, 6.
        if (first.size() >= static_cast<size_t>(startup::kMaxQuestions)) break;
        if (platform::trimBlanks(line).isEmpty()) break;
        first.push_back(first.back() + stepCountOf(line));
    }
    return first;
}

void applyFavouriteMarks(startup::RunState &s, const QString &favouritesLine) {
    const QString line = platform::trimBlanks(favouritesLine);
    // StatusMarked is added, not set, so statuses must be cleared first; startWrongAnswerReview
    // zeroes them just before calling this.
    const int count = std::min(s.QuestionCount, startup::kMaxQuestions);
    for (int q = 0; q < count; ++q)
        if (entryOf(line, codeText(s.QuestionCodes[q])) != 0)
            s.QuestionStatus[q] += startup::StatusMarked;
}

bool startWrongAnswerReview(startup::RunState &s, const ExerciseBuild &b, QString *why) {
    const int slot = 19;
    // The write comes first, so a failed write returns before any field of s changes, leaving the
    // graded paper's state intact.
    if (!writeExercise(b, startup::stepFileFor(s, slot), startup::questionFileFor(s, slot), why))
        return false;

    s.QuestionCount = std::min(static_cast<int>(b.codes.size()), startup::kMaxQuestions);
    for (int q = 0; q < s.QuestionCount; ++q) s.QuestionCodes[q] = b.codes[q];
    s.StudyMode = startup::Practice;
    s.TextFilePath = home::pathOf(s, home::files::answerTexts());
    s.StepFilePath = startup::stepFileFor(s, slot);
    s.QuestionFilePath = startup::questionFileFor(s, slot);
    s.CurQuestion = 1;
    s.CurStep = 1;
    s.MinutesLeft = 50;
    const std::vector<int> first = firstLinesOf(b.questionLines);
    for (size_t i = 0; i < first.size(); ++i) s.QuestionFirstLine[i] = first[i];
    for (int q = 0; q < s.QuestionCount; ++q) {
        s.QuestionDone[q] = QStringLiteral("F");
        s.QuestionStatus[q] = 0;
    }
    s.PaperMode = startup::PaperWrongReview;
    s.PaperIndex = 17;
    RecordFiles files(s.UserDataFolder);
    applyFavouriteMarks(s, files.readOneLine(recname::Favourites));
    return true;
}

} // namespace panel
