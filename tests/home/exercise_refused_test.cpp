// A set whose two exercise files cannot be written never starts on the
// files of the set before it: every start of the home page that writes the
// pair, in a child run of this test program whose bank folder refuses its
// writes (the program folder of another user), is refused in the program's
// box, which names the set and why, and leaves the page, the shared state,
// the records and the pair as they were. With only the question list
// refused (a file-size limit it passes, a list mounted over), the step file
// is not new either.
#include "box_watch.h"
#include "child_process.h"
#include "exercise_state.h"
#include "file_size_limit.h"
#include "home_fixture.h"
#include "mounted_over.h"
#include "panel/frm_logon.h"
#include "panel/frm_tm.h"
#include "platform/text.h"
#include "simulator/frm_main.h"
#include "write_refused.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using startup::state;

inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os) {
    *os << '{' << l.join(", ").toStdString() << '}';
}

namespace {

namespace ft = forms::testing;
using testsupport::changedEntries;
using testsupport::folderContents;
using testsupport::readBytes;

constexpr int kUnits = 12;
// Unit 11's question lines are long, its steps short: a set of its four
// questions writes a step file far below this limit and a question list
// above it.
constexpr rlim_t kLimit = 4096;

QString code(int u, int k) {
    return startup::twoDigits(u) + startup::twoDigits(k);
}

QString paperList(int p) {
    QString list;
    for (int i = 0; i < 40; ++i) list += code((i + p) % kUnits, i / kUnits + 1);
    return list;
}

using Files = std::map<QString, QByteArray>;

class RefusedSets : public hometest::HomeFixture {
protected:
    // Twelve units of four one-step questions, two papers; records of
    // every kind of set; an earlier set's pairs in slots 0 and 19.
    RefusedSets() {
        for (int u = 0; u < kUnits; ++u) {
            QStringList questions, steps;
            for (int k = 1; k <= 4; ++k) {
                const QString text = u == 11 ? QString(1500, 'x') : QStringLiteral("题");
                questions << code(u, k) + QStringLiteral("01") + text + code(u, k);
                steps << QStringLiteral("step ") + code(u, k);
            }
            bank(QStringLiteral("2888%1").arg(70 + u), questions);
            bank(QStringLiteral("2888%1").arg(20 + u), steps);
        }
        bank(QStringLiteral("288891"),
             {"0212", QString("04").repeated(kUnits), paperList(0), paperList(1)});
        for (const QString &slot : {QStringLiteral("00"), QStringLiteral("19")}) {
            bank("2888" + slot, {"old steps of slot " + slot});
            bank(QStringLiteral("2888%1").arg(slot.toInt() + 50), {"old list of slot " + slot});
        }
        EXPECT_TRUE(writeKsdata("288893", {"TTFF"}));
        EXPECT_TRUE(writeKsdata("288862", {"01010202"}));
        EXPECT_TRUE(writeKsdata("288872", {"FT"}));
        EXPECT_TRUE(writeKsdata("288863", {"0303"}));
        EXPECT_TRUE(writeKsdata("288873", {"F"}));
        EXPECT_TRUE(writeKsdata("288891", {paperList(3)}));
        EXPECT_TRUE(writeKsdata("182400", {"01010202"}));
        // Beside the records, which must stay as they were.
        state().RunLogPath = dir().root + QStringLiteral("run.log");
        testsupport::watchBoxes(&boxes);
    }
    void bank(const QString &name, const QStringList &lines) {
        ASSERT_TRUE(testsupport::writeBytes(dir().bankFile(name), testsupport::gbkLines(lines)));
    }
    // The start refused as a candidate meets it: the box, and nothing else.
    void expectRefused(FrmFengmian *f, forms::PictureBox *tab, const std::function<void()> &start,
                       const QString &set, bool paper, const QString &why) {
        testsupport::lastSetInState(state());
        const QString before = testsupport::exerciseState(state());
        const Files records = folderContents(dir().ksdata());
        const Files bankFiles = folderContents(dir().bank());
        boxes.clear();
        start();
        const QString title =
            paper ? QStringLiteral("无法开始考试") : QStringLiteral("无法开始练习");
        EXPECT_EQ(boxes, QStringList({title + "|\r\n\r\n无法准备“" + set + "”的练习文件：" + why +
                                      "。" + title + "。"}));
        EXPECT_EQ(forms::loadedForm<FrmFengmian>(), f);
        EXPECT_TRUE(f->visible());
        EXPECT_TRUE(tab->visible());
        EXPECT_EQ(forms::loadedForm<FrmTm>(), nullptr);
        EXPECT_EQ(forms::loadedForm<FrmMain>(), nullptr);
        EXPECT_EQ(forms::loadedForm<FrmLogon>(), nullptr);
        EXPECT_EQ(testsupport::exerciseState(state()), before);
        EXPECT_EQ(changedEntries(records, folderContents(dir().ksdata())), QStringList());
        EXPECT_EQ(changedEntries(bankFiles, folderContents(dir().bank())), QStringList());
    }
    QString runLog() const { return platform::decodeGbk(readBytes(state().RunLogPath)); }

    QStringList boxes; // title|prompt of every message box, answered yes
};

TEST_F(RefusedSets, ChildStartsEverySetInABankFolderItMayNotWrite) {
    if (testsupport::childRole() != "bank refuses") GTEST_SKIP() << testsupport::kChildOnly;
    const std::string refused = testsupport::refuseWritesIn(dir().bank());
    ASSERT_EQ(refused, "");
    FrmFengmian *f = home();
    ASSERT_NE(f, nullptr);
    const auto click = [f](int i) { clickButton(f, i); };
    const struct {
        const char *set;
        bool paper;
        std::vector<int> buttons; // the tab from the top bar, then the way to the start
        forms::PictureBox *tab;
        std::function<void()> start;
    } cases[] = {
        {"第1单元的已学题", false, {16, 50, 38}, f->PicTiKu, [&] { click(20); }},
        {"第1单元的未学题", false, {16, 50, 39}, f->PicTiKu, [&] { click(20); }},
        {"收藏的题目", false, {18}, f->PicBiaoZhi, [&] { click(22); }},
        {"我的错题", false, {19}, f->PicCuoTi, [&] { click(24); }},
        {"冲刺试卷一", true, {17, 28}, f->PicKaCH, [&] { click(70); }},
        {"新的随机试卷", true, {17, 30}, f->PicKaCH, [&] { click(21); }},
        {"随机试卷一", true, {17, 31}, f->PicKaCH, [&] { click(90); }},
        {"冲刺试卷一的错题",
         false,
         {17, 28},
         f->PicKaCH,
         [&] { ft::click(f->LblShiJuanCCC(0), 30, 30); }},
    };
    click(4); // the units tile of the cover; the top bar shows from here on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.set);
        for (int b : c.buttons) click(b);
        expectRefused(f, c.tab, c.start, QString::fromUtf8(c.set), c.paper,
                      QStringLiteral("题库文件夹不允许写入"));
    }
    // No draw is recorded: the page still has the one paper.
    EXPECT_EQ(f->RandomPaperCount, 1);
    // Each refusal is in the run log too.
    EXPECT_EQ(runLog().count("initshiti"), int(std::size(cases))) << runLog().toStdString();
}

// The step file is written first and could be new alone.
TEST_F(RefusedSets, ChildStartsASetWhoseQuestionListAloneCannotBeWritten) {
    const QString role = testsupport::childRole();
    if (role != "fsize" && role != "mounted") GTEST_SKIP() << testsupport::kChildOnly;
    ASSERT_TRUE(writeKsdata("288862", {"1101110211031104"}));
    ASSERT_TRUE(writeKsdata("288872", {"FFFF"}));
    FrmFengmian *f = home();
    ASSERT_NE(f, nullptr);
    clickButton(f, 4);
    clickButton(f, 18);
    std::optional<testsupport::FileSizeLimit> limit;
    std::optional<testsupport::MountedOver> mounted;
    if (role == "fsize") {
        limit.emplace(kLimit);
        ASSERT_TRUE(limit->set());
    } else {
        const QString shown = dir().root + "shown";
        ASSERT_TRUE(testsupport::writeBytes(shown, readBytes(dir().bankFile("288869"))));
        mounted.emplace(shown, dir().bankFile("288869"));
        if (!mounted->why().empty())
            GTEST_SKIP() << "no bind mount here (" << mounted->why() << ")";
    }
    expectRefused(
        f, f->PicBiaoZhi, [f] { clickButton(f, 22); }, QStringLiteral("收藏的题目"), false,
        QStringLiteral("写入失败，可能是磁盘已满"));
}

TEST(RefusedSetStarts, NoSetStartsWhenTheBankFolderRefusesItsExerciseFiles) {
    const auto run = testsupport::runChild(
        "RefusedSets.ChildStartsEverySetInABankFolderItMayNotWrite", "bank refuses");
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

TEST(RefusedSetStarts, AStepFileIsNeverNewUnderAnOldQuestionList) {
    for (const char *role : {"fsize", "mounted"}) {
        const auto run = testsupport::runChild(
            "RefusedSets.ChildStartsASetWhoseQuestionListAloneCannotBeWritten", role);
        if (run.exitCode == 0 && run.output.contains("no bind mount here")) continue;
        EXPECT_TRUE(run.passed()) << role << "\n" << run.output.toStdString();
    }
}

} // namespace
