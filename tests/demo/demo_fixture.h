#pragma once
// The demonstration window over a program folder that holds the whole
// sample installation (start-up files, shell pictures, the demonstration's
// highlights and every sample question), laid out once per test program.
// Every test starts from a fresh run state with a demonstration playing, a
// manual clock and a faked 1366 x 768 screen.
#include "demo/frm_yanshi.h"
#include "demo_state.h"
#include "forms/testing.h"
#include "program_fixture.h"
#include "sample_demo.h"
#include "sample_judging.h"
#include "sample_panel.h"
#include "sample_questions.h"
#include "sample_shell.h"
#include "sample_shell_questions.h"
#include "sample_startup.h"
#include "simulator/frm_main.h"
#include "startup/run_state.h"
#include "step_builder.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using sample::StepBuilder;

namespace demotest {

inline std::vector<testsupport::AddFiles> sampleParts() {
    return {sample::addStartupFiles, sample::addShellPictures,  sample::addStepEngineFiles,
            sample::addJudgingFiles, sample::addShellQuestions, sample::addShellJudgingFiles,
            sample::addDemoPictures, sample::addPanelFiles};
}

// The demonstration's window as the candidate sees it, without what only
// the demonstration draws over the screen: the pointer, the frames, the
// prompt, the question note and the edit bar it stands in for a
// spreadsheet's own (looked at apart).
inline QImage demoShot(FrmYanShi *f) {
    std::vector<std::pair<forms::Control *, bool>> marks;
    for (forms::Control *c : std::initializer_list<forms::Control *>{
             f->Shape1, f->Shape2, f->Shape4, f->Shape5, f->Shape6, f->LHelp, f->ImgLogo, f->ImgICO,
             f->Text4})
        marks.emplace_back(c, c->visible());
    for (int i = 0; i < demo::OutlineLines; ++i)
        marks.emplace_back(f->LPoint(i), f->LPoint(i)->visible());
    for (int i = 0; i < demo::FillLines; ++i)
        marks.emplace_back(f->LPoinB(i), f->LPoinB(i)->visible());
    for (auto &[c, shown] : marks) c->setVisible(false);
    QImage img = f->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (auto &[c, shown] : marks) c->setVisible(shown);
    return img;
}

// The practice screen without its logo, which the question panel docked
// over that corner hides from the candidate.
inline QImage screenShot(FrmMain *m) {
    const bool logo = m->ImgLogo->visible();
    m->ImgLogo->setVisible(false);
    QImage img = m->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    m->ImgLogo->setVisible(logo);
    return img;
}

using demostate::demonstrateUnit;
using demostate::kSampleUnits;
using demostate::unitQuestions;

} // namespace demotest

class DemoFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testsupport::ProgramFolder>(demotest::sampleParts(),
                                                               QStringLiteral("demo"));
        ASSERT_TRUE(folder_->laidOut());
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override {
        startup::resetState();
        platform::setProgramFolder(dir().root);
        forms::Screen::setFake(1366, 768);
        demotest::demonstrateUnit(dir(), 0);
    }

    static const sample::SampleDir &dir() { return folder_->dir(); }
    static startup::RunState &S() { return startup::state(); }

    // Lets the demonstration on show play to its end on the manual clock
    // (two minutes at most); one that does not end fails the test and is
    // closed, as the timers it ticks may watch the caller's lists.
    static void playToTheEnd() {
        for (int t = 0; forms::loadedForm<FrmYanShi>() && t < 120000; t += 100)
            forms::testing::advance(100);
        if (forms::loadedForm<FrmYanShi>()) {
            ADD_FAILURE() << "the demonstration did not end";
            forms::unloadForm<FrmYanShi>();
        }
    }

    // A question of the given records for the test alone, in the exercise
    // pair of slot 19 (as a set built from a list of questions uses).
    void useSteps(const QStringList &records) {
        auto &s = S();
        s.PaperMode = startup::FavouritesAll;
        s.PaperIndex = 19 - startup::FavouritesAll;
        startup::setExerciseFilePaths(s);
        ASSERT_TRUE(platform::writeLinesAtomic(s.StepFilePath, records));
        s.QuestionCount = 1;
        s.QuestionFirstLine[0] = 1;
        s.CurQuestion = 1;
    }
    // Answer texts 1, 2, ... for the test alone.
    void useAnswers(const QStringList &texts) {
        QStringList lines;
        for (int i = 0; i < texts.size(); ++i)
            lines << QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + texts[i];
        const QString path = dir().bankFile(QStringLiteral("t88890"));
        ASSERT_TRUE(platform::writeLinesAtomic(path, lines));
        S().TextFilePath = path;
    }
    // Opens the demonstration window, which sets up step 1.
    FrmYanShi *open() { return forms::form<FrmYanShi>(); }
    // Opens it on a question of the given records.
    FrmYanShi *openOn(const QStringList &records) {
        useSteps(records);
        return open();
    }
    // Sets up step n of the current question.
    void build(FrmYanShi *f, int step) {
        f->DemoStep = step;
        f->setData();
    }
    static QString hit(const char *code, int item1 = 0, int item2 = 0, int item3 = 0,
                       QChar branch = u'0') {
        return StepBuilder::entry(u'H', QString::fromLatin1(code), item1, item2, item3, branch);
    }
    // A step that only marks where the demonstration has arrived.
    static QString marker() { return StepBuilder().action("0001").target(15, 15, 150, 150); }
    // The practice screen beside the demonstration, without the question
    // its loading starts: the test builds each step itself.
    FrmMain *practiceScreen() {
        if (FrmMain *m = forms::loadedForm<FrmMain>()) return m;
        auto &s = S();
        const auto kept = s;
        FrmMain *m = forms::form<FrmMain>();
        s = kept;
        m->Timer2->setEnabled(false);
        m->show();
        return m;
    }
    static forms::Picture shellFile(const QString &name) {
        return forms::loadPicture(dir().examFile(name));
    }
    static forms::Picture bankFile(const QString &name) {
        return forms::loadPicture(dir().bankFile(name));
    }

    forms::testing::Session session_;

private:
    static inline std::unique_ptr<testsupport::ProgramFolder> folder_;
};

// A control's rectangle, to compare with literal values.
struct R {
    double l, t, w, h;
    friend bool operator==(const R &, const R &) = default;
};
inline R rectOf(const forms::Control *c) {
    return R{c->left(), c->top(), c->width(), c->height()};
}
inline std::ostream &operator<<(std::ostream &o, const R &r) {
    return o << "(" << r.l << ", " << r.t << ", " << r.w << ", " << r.h << ")";
}
