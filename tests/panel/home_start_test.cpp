// The stand-in home page starts the whole first unit, and a candidate
// works a question of it to the end through the panel.
#include "panel_fixture.h"

#include "held_key.h"
#include "home/frm_fengmian.h"
#include "panel/grading.h"
#include "simulator/step_record.h"
#include "startup/program_end.h"

using namespace panel;

class HomeStart : public PanelFixture {
protected:
    ~HomeStart() override { startup::resetProgramEnded(); }
};

TEST_F(HomeStart, TheStartButtonPractisesTheFirstUnitThroughThePanel) {
    FrmFengmian *home = forms::form<FrmFengmian>();
    home->show();
    ASSERT_FALSE(startup::programEnded());
    // The unit's question list: code, step count, text.
    const QStringList list =
        platform::readLines(dir().bankFile(QStringLiteral("288870"))).value_or(QStringList());
    const int count = static_cast<int>(list.size());
    ASSERT_GT(count, 1);
    ASSERT_EQ(S().UnitTable[0][2], QString::number(count));

    ft::click(home->ClickBotn(4), 150, 150); // the units tab holds the start button
    ft::click(home->ClickBotn(20), 150, 150);
    EXPECT_EQ(forms::loadedForm<FrmFengmian>(), nullptr);
    ft::advance(500);
    auto &s = S();
    FrmTm *p = tm();
    EXPECT_TRUE(p->visible());
    EXPECT_TRUE(frm()->visible());
    EXPECT_EQ(s.PaperMode, startup::UnitAll);
    EXPECT_EQ(s.QuestionCount, count);
    EXPECT_TRUE(s.StepFilePath.endsWith(QStringLiteral("288820.mxy")));
    EXPECT_TRUE(s.QuestionFilePath.endsWith(QStringLiteral("288870.mxy")));
    int first = 1;
    for (int q = 1; q <= count; ++q) {
        EXPECT_EQ(s.QuestionFirstLine[q - 1], first) << q;
        first += list[q - 1].mid(4, 2).toInt();
    }
    EXPECT_EQ(p->LblBiao->caption(), QStringLiteral("Wi 1单元1/%1题(未完成)").arg(count));
    EXPECT_EQ(p->RtbTM->text(), list[0].mid(6).replace(QLatin1Char('|'), QStringLiteral("\r\n")));
    EXPECT_EQ(sim::StepRecord(s.CurRecord).leadField(),
              sim::StepRecord(platform::readLines(s.StepFilePath).value_or(QStringList()).value(0))
                  .leadField());

    // The unit's last question is the picture question: open it from the
    // list and work it to its end.
    press(List);
    ft::click(p->CmTNO(count), 150, 150);
    ft::advance(100);
    EXPECT_TRUE(p->Image2->visible());
    EXPECT_TRUE(p->RtbTM->text().startsWith(QStringLiteral("参照图片")));
    ft::click(frm()->Label1, 300, 300);
    EXPECT_EQ(sim::StepRecord(s.CurRecord).actionCode(), "9999");
    EXPECT_EQ(s.QuestionStatus[count - 1], 5);
    EXPECT_TRUE(p->LblBiao->caption().endsWith(QStringLiteral("(已完成)")));
    EXPECT_FALSE(p->LblUnit->caption().endsWith(QStringLiteral(" %1").arg(count)));

    // The finish leads back to a fresh home page.
    press(Finish);
    EXPECT_EQ(forms::loadedForm<FrmTm>(), nullptr);
    ASSERT_NE(forms::loadedForm<FrmFengmian>(), nullptr);
    EXPECT_TRUE(forms::loadedForm<FrmFengmian>()->visible());
}

TEST_F(HomeStart, AKeyHeldFromTheHomePageAnswersNothingOnTheFirstQuestion) {
    // The unit's first question takes Enter on its first step (报告,
    // selected, opens). The candidate's Enter went down on the home page,
    // or in another program before the click back on the home page: then
    // the program hears only its repeats and its release. Held 1.5 s, it
    // repeats on the question built meanwhile.
    using testsupport::HeldKey;
    using testsupport::Repeats;
    for (bool onTheHomePage : {true, false})
        for (Repeats repeats : {Repeats::None, Repeats::Marked, Repeats::Unmarked}) {
            SCOPED_TRACE(std::string(onTheHomePage ? "pressed on the home page"
                                                   : "pressed in another program") +
                         ", " + testsupport::repeatsName(repeats));
            FrmFengmian *home = forms::form<FrmFengmian>();
            home->show();
            if (onTheHomePage) ft::click(home->ClickBotn(4), 150, 150);
            HeldKey enter = onTheHomePage
                                ? HeldKey(forms::vbKeyReturn, 0, repeats)
                                : HeldKey::pressedElsewhere(forms::vbKeyReturn, 0, repeats);
            if (!onTheHomePage) ft::click(home->ClickBotn(4), 150, 150);
            ft::click(home->ClickBotn(20), 150, 150);
            enter.holdUntil(500);
            ASSERT_TRUE(frm()->visible());
            ASSERT_EQ(S().CurQuestion, 1);
            ASSERT_EQ(S().CurStep, 1);
            enter.holdUntil(1500);
            letGoAndExpectOnlyAFreshEnterAnswers(enter);
            ft::unloadAll();
        }
}
