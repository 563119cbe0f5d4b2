#pragma once
// What the bank of a copy of the sample installation says the program shows,
// for the tests that drive the program itself and wait until it shows it:
// the background a question's step lays on the screen, the colour of a
// typing step's box, one frame of a button's picture strip.
//
//   const QImage back = testsupport::stepBackground(copy.program(), "0409", 1);
//   display.waitForPicture(screen, part, back.copy(part.x, part.y, part.width, part.height),
//                          20000);
#include "platform/text.h"
#include "simulator/step_files.h"
#include "simulator/step_record.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace testsupport {

inline QString bankFolder(const QString &program) {
    return program + QStringLiteral("/w7tk/");
}

// A picture of the bank by its name ("j30001"), read as the program reads
// it (the format from the content); null when it cannot be read.
inline QImage bankPicture(const QString &program, const QString &name) {
    return QImage(bankFolder(program) + name + QStringLiteral(".mxy"));
}

// The step records of a question, by its code as the panel names it
// ("0409": unit 4, question 9); empty when the bank does not hold it.
inline QStringList questionSteps(const QString &program, const QString &code) {
    const int unit = code.left(2).toInt() - 1;
    const auto file = [&](int n) {
        return bankFolder(program) + QStringLiteral("2888%1.mxy").arg(n, 2, 10, QLatin1Char('0'));
    };
    const auto list = platform::readLines(file(70 + unit));
    const auto steps = platform::readLines(file(20 + unit));
    if (unit < 0 || !list || !steps) return {};
    // The list names each question by its unit counted from 0.
    const QString stored = QString::number(unit).rightJustified(2, QLatin1Char('0')) + code.mid(2);
    qsizetype first = 0;
    for (const QString &line : *list) {
        const int count = line.mid(4, 2).toInt();
        if (line.startsWith(stored)) return steps->mid(first, count);
        first += count;
    }
    return {};
}

// The background of step `step` (from 1) of the question: the picture its
// record names, or for a record that keeps the screen's ("888888") the one
// of the step before. Null when the bank does not say.
inline QImage stepBackground(const QString &program, const QString &code, int step) {
    const QStringList steps = questionSteps(program, code);
    for (int s = std::min<int>(step, steps.size()); s >= 1; --s) {
        const QString name = sim::StepRecord(steps[s - 1]).backPicture();
        if (name != QLatin1String("888888")) return bankPicture(program, name);
    }
    return {};
}

// The colour the box of a typing step is filled with (its record's row of
// the bank's style table).
inline QColor stepBoxColour(const QString &program, const QString &code, int step) {
    const QStringList steps = questionSteps(program, code);
    if (step < 1 || step > steps.size()) return {};
    sim::StyleTable table;
    table.load(bankFolder(program) + QStringLiteral("288905.mxy"));
    return table.colour(20 + sim::StepRecord(steps[step - 1]).textStyle().backIndex);
}

// The frames of a button's picture strip, side by side.
enum ButtonFrame { FrameNormal = 0, FrameUnderPointer = 1, FramePressed = 2 };
inline QImage buttonFrame(const QImage &strip, ButtonFrame frame) {
    const int width = strip.width() / 4;
    return strip.copy(frame * width, 0, width, strip.height());
}

} // namespace testsupport
