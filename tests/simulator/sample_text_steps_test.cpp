// Every step of the sample bank that asks for a typed text can be finished
// by typing what the question asks: the answer a candidate types (the whole
// expected text where the box compares it whole, else its first
// alternative) is typed into the step's box as the step leaves it,
// confirmed as the step wants, and must be judged right. The question's
// text names each such answer. The typing steps select nothing and leave
// the caret in front of the box's initial text (a click at the box's left
// end puts it there too, and gives the focus to the boxes that take the
// input box's place): a candidate replaces a text the box starts with by
// selecting all of it and typing over it.
//
// A box that a step shows again where the candidate typed into one before
// holds what the candidate left in it: the name just saved is in the name
// box when the dialog opens again, and the name typed there is in the box
// of the step after.
#include "sample_panel.h"
#include "screen_fixture.h"
#include "simulator/step_record.h"

#include <set>

namespace {

class SampleTextSteps : public WholeSampleFixture {
protected:
    void SetUp() override { startOn(sample::kEngineUnit); }

    // Line n of the answer-text file from its 4th character ("000": empty;
    // past the end: the last line).
    static QString answerText(int n) {
        if (n == 0) return {};
        const QStringList lines = platform::readLines(S().TextFilePath).value_or(QStringList());
        if (lines.isEmpty()) return {};
        return lines[std::min(n, static_cast<int>(lines.size())) - 1].mid(3);
    }
    // What a candidate types in a text step: the whole expected text where
    // the box compares it whole, else its first alternative.
    static QString answerOf(const sim::StepRecord &r) {
        const QString expected = answerText(r.answerLineField().toInt());
        return r.actionCode() == "0021" ? expected : expected.section(u'|', 0, 0);
    }
    // The box a step shows for typing: the input box or the one in its place.
    forms::TextBox *boxOf(const QString &code) {
        return code == "0021" ? frm()->Text2 : code == "0027" ? frm()->Text3 : frm()->Text1;
    }
};

} // namespace

TEST_F(SampleTextSteps, EveryTypedAnswerTypedIntoTheBoxAsTheStepLeavesItIsJudgedRight) {
    const std::set<QString> typed{"0020", "0021", "0022", "0024", "0025", "0026", "0027", "0028"};
    int swept = 0;
    for (int unit : {sample::kEngineUnit, sample::kShellUnit, sample::kShellJudgingUnit,
                     sample::kJudgingUnit}) {
        useUnit(unit);
        const QStringList texts = questionTexts();
        const QStringList records = platform::readLines(S().StepFilePath).value_or(QStringList());
        for (int q = 1; q <= texts.size(); ++q) {
            const int first = S().QuestionFirstLine[q - 1];
            const int last = q < texts.size() ? S().QuestionFirstLine[q] : records.size() + 1;
            for (int n = 1; first + n - 1 < last; ++n) {
                const sim::StepRecord r(records[first + n - 2]);
                const QString code = r.actionCode();
                if (!typed.count(code)) continue;
                SCOPED_TRACE(QStringLiteral("unit %1, %2, step %3 (%4)")
                                 .arg(unit)
                                 .arg(texts[q - 1])
                                 .arg(n)
                                 .arg(code)
                                 .toStdString());
                const QString answer = answerOf(r);
                EXPECT_FALSE(answer.contains(u'|')) << "the candidate would type the separator";
                // The demonstration types it and a candidate must know it:
                // the question's text has to name what its steps want typed.
                EXPECT_TRUE(texts[q - 1].contains(answer))
                    << "the text does not name \"" << answer.toStdString() << "\"";

                S().CurQuestion = q;
                S().CurStep = n;
                start();
                forms::TextBox *box = boxOf(code);
                click(box, 30, 30);
                if (!box->text().isEmpty()) pressKey(forms::vbKeyA, forms::vbCtrlMask);
                typeText(answer);
                EXPECT_EQ(box->text().toStdString(), answer.toStdString())
                    << "the keys went elsewhere";
                if (code == "0022" || code == "0024" || code == "0028")
                    pressKey(forms::vbKeyReturn);
                if (code == "0026") click(frm()->Label1, midX(frm()->Label1), midY(frm()->Label1));
                EXPECT_NE(step(), n) << "typed \"" << answer.toStdString() << "\"";
                forms::testing::unloadAll();
                ++swept;
            }
        }
    }
    // The sample has text steps in several units; a sweep that found none
    // would prove nothing.
    EXPECT_GE(swept, 10);
}

TEST_F(SampleTextSteps, ABoxShownAgainHoldsWhatTheCandidateLeftInIt) {
    // Each question's steps in order, as the candidate meets them: the
    // answer typed into a box is remembered by the box's place on the
    // screen, and a later step that shows a box there must start with it.
    int checked = 0;
    QStringList faults;
    for (int unit : {sample::kEngineUnit, sample::kShellUnit, sample::kShellJudgingUnit,
                     sample::kJudgingUnit}) {
        useUnit(unit);
        const QStringList texts = questionTexts();
        const int records =
            int(platform::readLines(S().StepFilePath).value_or(QStringList()).size());
        for (int q = 1; q <= texts.size(); ++q) {
            const int first = S().QuestionFirstLine[q - 1];
            const int steps = (q < texts.size() ? S().QuestionFirstLine[q] : records + 1) - first;
            S().CurQuestion = q;
            S().CurStep = 1;
            start();
            QMap<QString, QString> left; // box place -> the text typed there
            for (int n = 1; n <= steps; ++n) {
                if (n > 1) build(n);
                const sim::StepRecord r(S().CurRecord);
                forms::TextBox *box = boxOf(r.actionCode());
                if (!box->visible()) continue;
                const QString place = QStringLiteral("%1,%2 %3x%4")
                                          .arg(box->left())
                                          .arg(box->top())
                                          .arg(box->width())
                                          .arg(box->height());
                const QString where =
                    QString::fromStdString(SampleStep{unit, q, n, texts[q - 1]}.where()) +
                    QStringLiteral(": the box at ") + place + u' ';
                if (left.contains(place)) {
                    ++checked;
                    if (box->text() != left[place])
                        faults << where + QStringLiteral(
                                              "starts with \"%1\", the candidate left \"%2\"")
                                              .arg(box->text(), left[place]);
                }
                if (r.actionCode().startsWith(u"002") && r.actionCode() != u"0023")
                    left[place] = answerOf(r);
            }
            forms::testing::unloadAll();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The name box of the save dialog opened again, and the box of the
    // step after it.
    EXPECT_GE(checked, 2);
}
