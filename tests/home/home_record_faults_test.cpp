// The home page's record writes failing for real, each in a child run of
// this test program with a file-size limit above the run log's size and
// below the new records': a draw, a delete and a clearing keep every record
// as it was and tell the candidate once in the program's message box; the
// page build's own rewrite of the progress says its failure to the error
// report only, once a run, however often the page is built.
#include "box_watch.h"
#include "child_process.h"
#include "exercise_state.h"
#include "file_size_limit.h"
#include "home_fixture.h"
#include "mounted_over.h"
#include "panel/frm_logon.h"
#include "platform/text.h"
#include "startup/frm_qhmsgbox.h"
#include "startup/services.h"

#include <gtest/gtest.h>
#include <random>

using startup::state;

namespace {

namespace ft = forms::testing;
using testsupport::readBytes;

constexpr int kUnits = 12;
constexpr rlim_t kLimit = 4096;

QString code(int u, int k) {
    return startup::twoDigits(u) + startup::twoDigits(k);
}

QString paperList(int p) {
    QString list;
    for (int i = 0; i < 40; ++i) list += code((i + p) % kUnits, i / kUnits + 1);
    return list;
}

// A list longer than the limit lets a new file take.
QString longList() {
    QString list;
    for (int k = 0; k < 2000; ++k) list += code(k / 99 % 100, k % 99 + 1);
    return list;
}

class HomeUnderFaults : public hometest::HomeFixture {
protected:
    // Twelve units of four one-step questions and two papers.
    HomeUnderFaults() {
        for (int u = 0; u < kUnits; ++u) {
            QStringList questions, steps;
            for (int k = 1; k <= 4; ++k) {
                questions << QStringLiteral("Q%1").arg(code(u, k)).left(4) +
                                 QStringLiteral("01题") + code(u, k);
                steps << QStringLiteral("step ") + code(u, k);
            }
            bank(QStringLiteral("2888%1").arg(70 + u), questions);
            bank(QStringLiteral("2888%1").arg(20 + u), steps);
        }
        bank(QStringLiteral("288891"),
             {"0212", QString("04").repeated(kUnits), paperList(0), paperList(1)});
        state().RunLogPath = dir().ksdata() + QStringLiteral("run.log");
        testsupport::watchBoxes(&boxes);
    }
    void bank(const QString &name, const QStringList &lines) {
        ASSERT_TRUE(testsupport::writeBytes(dir().bankFile(name), testsupport::gbkLines(lines)));
    }
    QByteArray ksdata(const QString &name) const {
        return readBytes(dir().ksdata() + name + QStringLiteral(".mxy"));
    }
    std::map<QString, QByteArray> ksdataOf(const QStringList &names) const {
        std::map<QString, QByteArray> out;
        for (const QString &name : names) out[name] = ksdata(name);
        return out;
    }
    QString runLog() const { return platform::decodeGbk(readBytes(state().RunLogPath)); }
    static void clickLabelOf(forms::Label *l) { ft::click(l, 30, 30); }

    QStringList boxes; // title|prompt of every message box, answered yes
};

TEST_F(HomeUnderFaults, ChildDrawsDeletesAndClearsPastAFileSizeLimit) {
    if (testsupport::childRole() != "fsize") GTEST_SKIP() << testsupport::kChildOnly;
    ASSERT_TRUE(writeKsdata("288891", {paperList(3), paperList(4), paperList(5)}));
    ASSERT_TRUE(writeKsdata("182420", {longList()}));
    ASSERT_TRUE(writeKsdata("182421", {longList()}));
    ASSERT_TRUE(writeKsdata("182422", {"0101"}));
    ASSERT_TRUE(writeKsdata("288862", {longList() + code(0, 1)}));
    ASSERT_TRUE(writeKsdata("288872", {QString(2000, 'T') + "F"}));
    const QStringList papersRecords = {"288891", "288892", "182420", "182421", "182422", "182423"};
    const auto papersBefore = ksdataOf(papersRecords);
    const auto favouritesBefore = ksdataOf({"288862", "288872"});
    testsupport::FileSizeLimit limit(kLimit);
    ASSERT_TRUE(limit.set());

    FrmFengmian *f = home();
    auto random = std::make_shared<std::mt19937>(7);
    f->randomSource = [random] { return std::uniform_real_distribution<double>(0, 1)(*random); };
    clickButton(f, 5);
    clickButton(f, 30);
    testsupport::lastSetInState(state());
    const QString stateBefore = testsupport::exerciseState(state());
    clickButton(f, 21);
    EXPECT_EQ(boxes, QStringList({"记录保存失败|\r\n\r\n生成随机试卷失败：随机试卷、考试历史、"
                                  "试卷错题未能保存，仍是原来的内容。"}));
    // The paper is not sat: its list is not stored, and the set before it
    // stays the one in force.
    EXPECT_EQ(forms::loadedForm<FrmLogon>(), nullptr);
    ASSERT_EQ(forms::loadedForm<FrmFengmian>(), f);
    EXPECT_EQ(ksdataOf(papersRecords), papersBefore);
    EXPECT_EQ(testsupport::exerciseState(state()), stateBefore);

    boxes.clear();
    clickButton(f, 31);
    clickLabelOf(f->LblShiJuanDel(20));
    EXPECT_EQ(boxes, QStringList({"删除试卷|\r\n\r\n\r\n您确实要删除本套随机试题吗？",
                                  "记录保存失败|\r\n\r\n删除随机试卷失败：随机试卷、试卷错题、"
                                  "考试历史未能保存，仍是原来的内容。"}));
    EXPECT_EQ(ksdataOf(papersRecords), papersBefore);
    EXPECT_EQ(f->RandomPaperCount, 3);

    boxes.clear();
    clickButton(f, 4);
    clickButton(f, 18);
    EXPECT_EQ(f->LblBiaoZhiWei->caption(), "1");
    clickButton(f, 23); // clear the favourites not yet reviewed
    EXPECT_EQ(boxes, QStringList({"清除收藏的题目|\r\n\r\n\r\n您确实要清除未复习的收藏题目吗？",
                                  "记录保存失败|\r\n\r\n清除收藏的题目失败：收藏的题目未能保存，"
                                  "仍是原来的内容。"}));
    EXPECT_EQ(ksdataOf({"288862", "288872"}), favouritesBefore);
    EXPECT_EQ(f->LblBiaoZhiWei->caption(), "1"); // nothing was cleared

    const QString log = runLog();
    EXPECT_EQ(log.count("recordfiles"), 3) << log.toStdString();
}

TEST_F(HomeUnderFaults, ChildBuildsThePageThreeTimesPastAFileSizeLimit) {
    if (testsupport::childRole() != "fsize") GTEST_SKIP() << testsupport::kChildOnly;
    // Twelve units of 99 questions: a progress of more than 1 kB, which
    // the run log of a few reports is not.
    bank(QStringLiteral("288891"), {"0212", QString("99").repeated(kUnits), paperList(0)});
    ASSERT_TRUE(writeKsdata("288893", {"TTTT", "TF"}));
    const QByteArray before = ksdata("288893");
    {
        testsupport::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.set());
        for (int build = 0; build < 3; ++build) {
            FrmFengmian *f = home();
            ASSERT_NE(f, nullptr);
            // The page shows the progress in the bank's shape all the same.
            EXPECT_EQ(state().UnitTable[0][4], QStringLiteral("TTTT") + QString(95, 'F'));
            forms::unloadForm<FrmFengmian>();
        }
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(ksdata("288893"), before);
    const QString log = runLog();
    const QString report =
        QStringLiteral("fengmaincsh") + startup::err::text(startup::err::PathAccess);
    EXPECT_EQ(log.count(report), 1) << log.toStdString();
}

// A delete whose history the folder refuses to rename over once the
// journal is in place (mounted over): the papers and their wrong lists are
// new, the history stays, the box names only the history and says the
// others were saved, and the page shows the papers as the disk has them.
TEST_F(HomeUnderFaults, ChildDeletesWhileTheHistoryCannotBeRenamedOver) {
    if (testsupport::childRole() != "refused") GTEST_SKIP() << testsupport::kChildOnly;
    ASSERT_TRUE(writeKsdata("288891", {paperList(3), paperList(4), paperList(5)}));
    ASSERT_TRUE(writeKsdata("182420", {"0101"}));
    ASSERT_TRUE(writeKsdata("182421", {"0102"}));
    ASSERT_TRUE(writeKsdata("182422", {"0103"}));
    QStringList history;
    for (int p = 0; p < 30; ++p)
        history << QStringLiteral("2015-03-01 10:00:%1").arg(p, 2, 10, QChar('0')) << "80"
                << "E";
    ASSERT_TRUE(writeKsdata("288892", history));
    const QByteArray historyBefore = ksdata("288892");
    ASSERT_TRUE(testsupport::writeBytes(dir().root + "history", historyBefore));
    testsupport::MountedOver mounted(dir().root + "history", dir().ksdata() + "288892.mxy");
    if (!mounted.why().empty()) GTEST_SKIP() << "no bind mount here (" << mounted.why() << ")";

    FrmFengmian *f = home();
    EXPECT_EQ(f->RandomPaperCount, 3);
    clickButton(f, 5);
    clickButton(f, 31);
    clickLabelOf(f->LblShiJuanDel(20));
    EXPECT_EQ(boxes, QStringList({"删除试卷|\r\n\r\n\r\n您确实要删除本套随机试题吗？",
                                  "记录保存失败|\r\n\r\n删除随机试卷失败：考试历史未能保存，"
                                  "仍是原来的内容。其它记录已经保存。"}));
    EXPECT_EQ(ksdata("288892"), historyBefore);
    EXPECT_EQ(ksdata("288891"), testsupport::gbkLines({paperList(4), paperList(5), QString()}));
    EXPECT_EQ(ksdata("182420"), "0102\r\n");
    // The page shows the two papers left on disk.
    EXPECT_EQ(f->RandomPaperCount, 2);
    EXPECT_FALSE(f->LblShiJuanDel(22)->visible());
}

TEST(HomeRecordFaults, ARefusedRenameInADeleteIsToldAndThePageShowsTheDisk) {
    const auto run = testsupport::runChild(
        "HomeUnderFaults.ChildDeletesWhileTheHistoryCannotBeRenamedOver", "refused");
    if (run.exitCode == 0 && run.output.contains("no bind mount here"))
        GTEST_SKIP() << "no bind mount here";
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

TEST(HomeRecordFaults, FailedWritesOfTheHomePageKeepTheRecordsAndAreToldOnce) {
    for (const char *test : {"HomeUnderFaults.ChildDrawsDeletesAndClearsPastAFileSizeLimit",
                             "HomeUnderFaults.ChildBuildsThePageThreeTimesPastAFileSizeLimit"}) {
        const auto run = testsupport::runChild(test, "fsize");
        EXPECT_TRUE(run.passed()) << test << "\n" << run.output.toStdString();
    }
}

} // namespace
