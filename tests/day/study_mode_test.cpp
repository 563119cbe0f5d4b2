// The panel's lower row holds two sets of buttons in the same places: a
// practice's 结束练习, 操作提示, 演示 and the unfinished strip, a paper's 交卷,
// 考生信息, 查看答案 and the clock. Whichever road opens the panel, only the
// set of the study mode in force is on show and answers, from the first
// moment: a click there at once, before any timer has ticked, must never
// hand in, grade or write a history from a practice, nor end a paper.
#include "day_fixture.h"

#include "panel/frm_czts.h"

namespace ft = forms::testing;
using startup::state;

namespace {

using daytest::CandidateDay;
using namespace panel;

class StudyModeAtOnce : public CandidateDay {
protected:
    // A click on the panel's body at the middle of a lower button's place,
    // whichever button is on top there.
    void clickPlace(int button) {
        kvtnButton *b = tm()->CmdGN(button);
        ft::click(tm()->FrmZhuYa, b->left() + b->width() / 2, b->top() + b->height() / 2);
    }

    // The set on show is the one of the mode, and the strip lies over the
    // clock row only in a practice.
    void expectSetOnShow(bool practice) {
        ASSERT_TRUE(tm() && tm()->visible());
        for (int i = Finish; i <= SeeAnswer; ++i)
            EXPECT_EQ(tm()->CmdGN(i)->isShown(), (i <= Demo) == practice) << "button " << i;
        EXPECT_EQ(tm()->PicUnit->isShown(), practice);
        EXPECT_EQ(tm()->LblTime->isShown(), true);
    }

    // A practice: each place answers as the practice's button, none as the
    // paper's; 结束练习 last, as it ends the set.
    void expectPracticeAnswersAtOnce(const char *road) {
        SCOPED_TRACE(road);
        ASSERT_NO_FATAL_FAILURE(expectSetOnShow(true));
        const QByteArray history = testsupport::readBytes(dir().ksdata() + "288892.mxy");
        modals.clear();
        clickPlace(Guide);
        EXPECT_EQ(state().StudyMode, startup::Guided);
        EXPECT_FALSE(tm()->FrmKSXX->visible());
        clickPlace(Demo);
        EXPECT_TRUE(tm()->TimStartYS->enabled());
        tm()->TimStartYS->setEnabled(false);
        clickPlace(Finish);
        EXPECT_EQ(tm(), nullptr);
        EXPECT_TRUE(forms::loadedForm<FrmFengmian>());
        EXPECT_FALSE(forms::loadedForm<FrmChengji>());
        EXPECT_TRUE(modals.filter("FrmEnd").isEmpty()) << modals.join(' ').toStdString();
        EXPECT_FALSE(modals.contains("FrmCZTS"));
        EXPECT_EQ(testsupport::readBytes(dir().ksdata() + "288892.mxy"), history);
    }

    // A paper: each place answers as the paper's button; every box closed
    // by its 返回, the paper goes on.
    void expectPaperAnswersAtOnce() {
        SCOPED_TRACE("a paper after its login");
        ASSERT_NO_FATAL_FAILURE(expectSetOnShow(false));
        modals.clear();
        onModal["FrmCZTS"] = [](forms::Form &f) {
            ft::click(static_cast<FrmCZTS &>(f).Command1, 100, 100);
        };
        onModal["FrmEnd1"] = [](forms::Form &f) {
            ft::click(static_cast<HandInDialog &>(f).Command2, 100, 100);
        };
        clickPlace(SeeAnswer);
        clickPlace(HandIn);
        EXPECT_EQ(modals, QStringList({"FrmCZTS", "FrmEnd1"}));
        clickPlace(CandidateInfo);
        EXPECT_TRUE(tm()->FrmKSXX->visible());
        EXPECT_EQ(state().StudyMode, startup::Exam);
        EXPECT_FALSE(tm()->TimStartYS->enabled());
        ft::click(tm()->CmdKSFH, 100, 100);
        onModal.erase("FrmCZTS");
        onModal.erase("FrmEnd1");
    }

    // From the papers tab through the login, to the moment the panel is
    // on show; no timer of the panel has ticked yet.
    void sitFirstPaperUntilThePanelShows(FrmFengmian *home) {
        openTab(home, 17);
        clickButton(home, 70);
        FrmLogon *login = forms::loadedForm<FrmLogon>();
        ASSERT_NE(login, nullptr);
        ft::advance(100);
        ft::click(login->CmdLog, 100, 100);
        for (int t = 0; t < 100 && !(tm() && tm()->visible()); ++t) ft::advance(10);
        ASSERT_TRUE(tm() && tm()->visible());
        ASSERT_EQ(state().StudyMode, startup::Exam);
    }
};

TEST_F(StudyModeAtOnce, AUnitsPracticeAndTheFavourites) {
    FrmFengmian *home = startProgram();
    ASSERT_NE(home, nullptr);
    // Its first question marked for the favourites.
    clickButton(home, 4);
    clickButton(home, 20);
    ASSERT_TRUE(tm());
    press(Mark);
    ASSERT_NO_FATAL_FAILURE(expectPracticeAnswersAtOnce("a unit's practice"));

    home = forms::loadedForm<FrmFengmian>();
    ASSERT_NE(home, nullptr);
    openTab(home, 18);
    clickButton(home, 22);
    expectPracticeAnswersAtOnce("the favourites");
}

TEST_F(StudyModeAtOnce, APaperAfterItsLoginThenItsQuestionsReviewed) {
    FrmFengmian *home = startProgram();
    ASSERT_NE(home, nullptr);
    ASSERT_NO_FATAL_FAILURE(sitFirstPaperUntilThePanelShows(home));
    ASSERT_NO_FATAL_FAILURE(expectPaperAnswersAtOnce());
    FrmChengji *sheet = handIn();
    ASSERT_NE(sheet, nullptr);
    ft::click(sheet->Command1, 100, 100);
    expectPracticeAnswersAtOnce("本次考题复习");
}

TEST_F(StudyModeAtOnce, APapersWrongAnswersThenTheWrongBook) {
    FrmFengmian *home = startProgram();
    ASSERT_NE(home, nullptr);
    ASSERT_NO_FATAL_FAILURE(sitFirstPaperUntilThePanelShows(home));
    FrmChengji *sheet = handIn();
    ASSERT_NE(sheet, nullptr);
    ft::setMsgBoxHook([](const forms::MsgBoxCall &) { return int(forms::vbNo); });
    ft::click(sheet->Command3, 100, 100);
    EXPECT_EQ(state().PaperMode, startup::PaperWrongReview);
    ASSERT_NO_FATAL_FAILURE(expectPracticeAnswersAtOnce("本次错题复习"));

    home = forms::loadedForm<FrmFengmian>();
    ASSERT_NE(home, nullptr);
    openTab(home, 19);
    clickButton(home, 24);
    expectPracticeAnswersAtOnce("the wrong book");
}

// 我想立即看答案 turns a paper into a practice at once; its demonstration is
// on its way, so the clicks stop short of the end.
TEST_F(StudyModeAtOnce, SeeingTheAnswerTurnsThePaperIntoAPracticeAtOnce) {
    FrmFengmian *home = startProgram();
    ASSERT_NE(home, nullptr);
    ASSERT_NO_FATAL_FAILURE(sitFirstPaperUntilThePanelShows(home));
    ft::setMsgBoxHook([](const forms::MsgBoxCall &) { return int(forms::vbYes); });
    onModal["FrmCZTS"] = [](forms::Form &f) {
        ft::click(static_cast<FrmCZTS &>(f).Command2, 100, 100);
    };
    clickPlace(SeeAnswer);
    onModal.erase("FrmCZTS");
    ASSERT_NO_FATAL_FAILURE(expectSetOnShow(true));
    modals.clear();
    clickPlace(Guide);
    EXPECT_FALSE(tm()->FrmKSXX->visible());
    clickPlace(Demo);
    EXPECT_TRUE(modals.isEmpty()) << modals.join(' ').toStdString();
}

} // namespace
