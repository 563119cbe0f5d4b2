/*
 * Holds the rules behind the tab panels, with no file or control touched: unit captions and bars,
 * the placement and titles of the paper rows, the random draw and the slot shifts of the random
 * papers, the history and the wrong lists, and the outcomes of the favourite and wrong-question
 * filters. Paper slots 0..19 are fixed papers, split into sprint and mock at lastSprint, and slots
 * 20..29 are random papers. The history holds three lines per slot. The form and home_files feed
 * these functions the lines they read and write back what comes out.
 */
#include "home/home_tabs.h"

#include "platform/text.h"
#include "startup/run_state.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace home {

// ---------------------------------------------------------------- units tab

namespace {
int columnsOf(QChar c) {
    // A character counts one column when GBK encodes it in one byte, and two otherwise.
    return platform::encodeGbk(QString(c)).size() == 1 ? 1 : 2;
}
} // namespace

int gbkColumns(const QString &text) {
    int w = 0;
    for (QChar c : text) w += columnsOf(c);
    return w;
}

QString unitButtonCaption(int unit, const QString &title) {
    // The caption is cut at the first character where the GBK width reaches 24. At exactly 24, one
    // more single-column character (or else a space) is added; a two-column character crossing
    // from 23 to 25 is kept. With 71 spaces of padding, every caption therefore comes out 25
    // columns wide. Example: unit 0 with title "ab" gives "1.ab" followed by 21 spaces.
    const QString s = QString::number(unit + 1) + QLatin1Char('.') + title + QString(71, u' ');
    int w = 0;
    for (int k = 0; k < s.size(); ++k) {
        w += columnsOf(s[k]);
        if (w < 24) continue;
        QString out = s.left(k + 1);
        if (w == 24)
            out += (k + 1 < s.size() && columnsOf(s[k + 1]) == 1) ? QString(s[k + 1])
                                                                  : QStringLiteral(" ");
        return out;
    }
    return s;
}

int openingUnit(const std::vector<UnitCounts> &units) {
    // Units are scanned in order and the first whose open share exceeds 0.2 is chosen; a unit with
    // total 0 counts as 10 open of 10 and is chosen at once. Totals 50 and 40 with open 5 and 20
    // give shares 0.1 and 0.5, so unit 1. With no share above 0.2 the last unit is chosen, and
    // with no units the result is -1.
    if (units.empty()) return -1;
    for (size_t u = 0; u < units.size(); ++u) {
        int count = units[u].total, open = units[u].open;
        if (count == 0) count = open = 10;
        if (double(open) / count > 0.2) return int(u);
    }
    return int(units.size()) - 1;
}

UnitBars unitBars(int total, int open) {
    if (total == 0) return {};
    // The two bars split 3570 twips in the proportion of total − open to open: total 40 with open
    // 10 gives 2677.5 and 892.5. A total of 0 gives the default pair and skips the division.
    return UnitBars{double(total - open) / total * 3570, double(open) / total * 3570};
}

QString selectionCaption(int unit, const QString &title) {
    if (unit < 0) return QStringLiteral("所有题库中题目");
    return QStringLiteral("第%1单元 ").arg(unit + 1) + title;
}

QString unitSetName(int unit, bool learned) {
    return QStringLiteral("第%1单元的").arg(unit + 1) +
           (learned ? QStringLiteral("已学题") : QStringLiteral("未学题"));
}

QString unitCodesFlagged(int unit, const QString &flags, QChar wanted) {
    QString list;
    // Flag k, counted from 1, stands for question k of the unit. Each matching flag appends
    // twoDigits(unit) then twoDigits(k), so unit 3 with flags "TFT" and wanted 'T' collects
    // questions 1 and 3.
    for (int k = 1; k <= flags.size(); ++k)
        if (flags[k - 1] == wanted) list += startup::twoDigits(unit) + startup::twoDigits(k);
    return list;
}

// ---------------------------------------------------------------- papers tab

int lastSprintRow(int paperCount) {
    // Sprint papers are rows 0..lastSprint. 4 to 7 papers give 2 sprint rows, 8 to 11 give 4, 12
    // to 15 give 6, and any other count, fewer than 4 included, gives 8.
    if (paperCount >= 4 && paperCount <= 7) return 1;
    if (paperCount >= 8 && paperCount <= 11) return 3;
    if (paperCount >= 12 && paperCount <= 15) return 5;
    return 7;
}

QString numeral(int n) {
    static const QString digits = QStringLiteral("一二三四五六七八九十");
    // Only 1 to 10 have a numeral; any other n gives an empty string, which leaves a title without
    // its number.
    return n >= 1 && n <= 10 ? QString(digits[n - 1]) : QString();
}

PaperGroup paperGroup(int row, int lastSprint) {
    if (row >= 20) return PaperGroup::Random;
    return row <= lastSprint ? PaperGroup::Sprint : PaperGroup::Mock;
}

QString paperTitle(int row, int lastSprint) {
    switch (paperGroup(row, lastSprint)) {
    case PaperGroup::Sprint:
        return QStringLiteral("冲刺试卷") + numeral(row + 1);
    case PaperGroup::Mock:
        // Mock papers are numbered from 1 at the row after the last sprint row, and random papers
        // from 1 at row 20. With lastSprint 3, row 4 is mock paper 1 and row 21 is random paper 2.
        return QStringLiteral("模拟试卷") + numeral(row - lastSprint);
    default:
        return QStringLiteral("随机试卷") + numeral(row - 19);
    }
}

double paperRowTop(int row, int lastSprint) {
    int first = 0;
    switch (paperGroup(row, lastSprint)) {
    case PaperGroup::Sprint:
        first = 0;
        break;
    case PaperGroup::Mock:
        first = lastSprint + 1;
        break;
    default:
        first = 20;
        break;
    }
    return 120.0 + 1350 * ((row - first) / 2);
}

double paperRowLeft(int row) {
    // Even rows stand at 2880 and odd rows at 7440.
    return 2880.0 + 4560 * (row % 2);
}

QString lastExamCaption(const QString &stored) {
    return QStringLiteral("最后考试时间：") + stored.left(16);
}

QString wrongCountCaption(const QString &wrongListLine) {
    // Each code takes four characters, so the count is the trimmed length divided by 4, rounded
    // down: 10 characters show "(2)".
    return QStringLiteral("(%1)").arg(platform::trimBlanks(wrongListLine).size() / 4);
}

int openingPaperPage(const panel::PaperHistoryTable &history, int lastSprint) {
    // Each sprint score from k = 1 up to lastSprint is read through platform::val, so a missing
    // score counts as 0. Any score below 75 opens button 28's page; otherwise button 29's page
    // opens.
    for (int k = 1; k <= lastSprint; ++k)
        if (platform::val(history.bestScore(k)) < 75) return 28;
    return 29;
}

PaperPage paperPage(int button, int lastSprint, int paperCount, int randomCount) {
    PaperPage p;
    // Each of buttons 28 to 31 shows one group. 28 shows the sprint rows with their pictures, 29
    // the mock rows up to the last fixed paper, and 30 only the new-paper page. 31 shows the
    // random rows and sets noRandom when there are none. Any other button leaves everything
    // hidden.
    switch (button) {
    case 28:
        for (int i = 0; i <= lastSprint; ++i) p.rows[i] = true;
        p.sprintPictures = true;
        break;
    case 29:
        for (int i = lastSprint + 1; i < std::min(paperCount, 20); ++i) p.rows[i] = true;
        break;
    case 30:
        p.newPaper = true;
        break;
    case 31:
        for (int i = 20; i < 20 + std::clamp(randomCount, 0, 10); ++i) p.rows[i] = true;
        p.noRandom = randomCount <= 0;
        break;
    default:
        break;
    }
    return p;
}

QString paperWrongSetName(int row, int lastSprint) {
    return paperTitle(row, lastSprint) + QStringLiteral("的错题");
}

bool paperLineUsable(const QString &line) {
    return platform::trimBlanks(line).size() >= kPaperLineChars;
}

// ---------------------------------------------------------------- random papers

std::optional<QString> drawRandomPaper(const std::vector<int> &unitCounts,
                                       const RandomSource &random) {
    const int units = int(unitCounts.size());
    int total = 0;
    for (int n : unitCounts) total += std::clamp(n, 0, 99);
    // The draw refuses when there are no units, or when the counts, each held to 0..99 so a
    // question number fits two digits, add up to fewer than kPaperCodes.
    if (units == 0 || total < kPaperCodes) return std::nullopt;
    std::set<QString> drawn;
    QString list;
    while (int(drawn.size()) < kPaperCodes) {
        const double r1 = random(), r2 = random();
        // Each pick takes a unit from the first three decimals of r1 and a question from those of
        // r2. With 12 units, r1 = 0.4567 gives 456 % 12 = 0; with 40 questions, r2 = 0.123 gives
        // 123 % 40 + 1 = 4.
        const int u = int(std::floor(r1 * 1000)) % units;
        const int n = std::clamp(unitCounts[u], 0, 99);
        // An empty unit has no question to give: the pair is drawn again.
        if (n == 0) continue;
        const int k = int(std::floor(r2 * 1000)) % n + 1;
        const QString code = startup::twoDigits(u) + startup::twoDigits(k);
        // A code drawn before is dropped, so the list holds kPaperCodes distinct codes in the
        // order they were first drawn.
        if (drawn.insert(code).second) list += code;
    }
    return list;
}

QStringList randomPapersAfterDraw(const QStringList &fileLines, const QString &newList) {
    // The new list goes on top, followed by the first nine stored lines, padded with empty lines.
    // The old tenth line is dropped, so the result is always ten lines.
    QStringList out = {newList};
    for (int i = 0; i < 9; ++i)
        out << (i < std::min<int>(fileLines.size(), 15) ? fileLines[i] : QString());
    return out;
}

QStringList randomPapersAfterDelete(const QStringList &fileLines, int slot, int count) {
    QStringList lists;
    for (const QString &l : fileLines) {
        // Only the leading non-blank lines count as lists, at most 15 of them.
        if (lists.size() >= 15 || platform::trimBlanks(l).isEmpty()) break;
        lists << l;
    }
    QStringList out;
    // Lists 1 to count are written back except the deleted slot's (slot − 19), then an empty line.
    // Slot 21 with lists a, b, c gives a, c and "".
    for (int j = 1; j <= count; ++j)
        if (j != slot - 19) out << lists.value(j - 1);
    out << QString();
    return out;
}

QStringList historyToWrite(const panel::PaperHistoryTable &t) {
    // At most three lines per paper slot are written, then one empty line.
    QStringList out = t.lines().mid(0, 3 * kPaperRows);
    out << QString();
    return out;
}

namespace {
// Record `to` takes the three lines of record `from`.
void moveRecord(QStringList &lines, int from, int to) {
    for (int k = 0; k < 3; ++k) lines[3 * to + k] = lines[3 * from + k];
}
} // namespace

panel::PaperHistoryTable historyAfterDraw(const panel::PaperHistoryTable &t, const QString &now) {
    QStringList lines = t.lines();
    // Records 20 to 28 move up one slot, from the top down so that none is overwritten before it
    // has moved. Record 29's old lines are lost, and slot 20 gets now, "0" and "E".
    for (int slot = 29; slot >= 21; --slot) moveRecord(lines, slot - 1, slot);
    lines[60] = now;
    lines[61] = QStringLiteral("0");
    lines[62] = QStringLiteral("E");
    return panel::PaperHistoryTable::fromLines(lines);
}

panel::PaperHistoryTable historyAfterDelete(const panel::PaperHistoryTable &t, int slot,
                                            int count) {
    QStringList lines = t.lines();
    // Each record from slot up to slot count + 18 takes the next record's lines: slot 21 with
    // count 3 moves record 22 to 21. The last slot moved from keeps its old lines.
    for (int i = slot; i <= count + 18 && i + 1 < kPaperRows; ++i) moveRecord(lines, i + 1, i);
    return panel::PaperHistoryTable::fromLines(lines);
}

std::vector<WrongListCopy> wrongListsAfterDraw(int randomCount) {
    std::vector<WrongListCopy> copies;
    // Copies run from the top down, then slot 20 is filled from no source: randomCount 2 gives
    // 21→22, then 20→21, then a fresh 20.
    for (int j = std::min(randomCount, 9); j >= 1; --j) copies.push_back({19 + j, 20 + j});
    copies.push_back({-1, 20});
    return copies;
}

std::vector<WrongListCopy> wrongListsAfterDelete(int slot, int count) {
    std::vector<WrongListCopy> copies;
    // These are the same slots as in historyAfterDelete, in rising order, so each wrong list moves
    // down before its source is overwritten.
    for (int i = slot; i <= count + 18 && i + 1 < kPaperRows; ++i) copies.push_back({i + 1, i});
    return copies;
}

// ---------------------------------------------------------------- favourites and wrong book

const ReviewTab &favouritesTab() {
    // Built once on first call and returned by reference; the wrong-question tab below has the
    // same shape.
    static const ReviewTab tab = {
        panel::recname::Favourites,
        panel::recname::FavouriteFlags,
        6,
        18,
        QStringLiteral("l20057"),
        {40, 41},
        22,
        23,
        {startup::FavouritesUnreviewed, startup::FavouritesReviewed, startup::FavouritesAll},
        QStringLiteral("收藏题目练习"),
        QStringLiteral("收藏的题目"),
        QStringLiteral("您还没有已收藏题目！"),
        QStringLiteral("您没有未复习的收藏题目！"),
        QStringLiteral("您没有已复习的收藏题目！"),
        QStringLiteral("清除收藏的题目"),
        {QStringLiteral("您确实要清除未复习的收藏题目吗？"),
         QStringLiteral("您确实要清除已复习的收藏题目吗？"),
         QStringLiteral("您确实要清除全部收藏题目吗？")},
    };
    return tab;
}

const ReviewTab &wrongBookTab() {
    static const ReviewTab tab = {
        panel::recname::WrongQuestions,
        panel::recname::WrongFlags,
        7,
        19,
        QStringLiteral("l20058"),
        {42, 43},
        24,
        25,
        {startup::WrongBookUnreviewed, startup::WrongBookReviewed, startup::WrongBookAll},
        QStringLiteral("错题复习"),
        QStringLiteral("我的错题"),
        QStringLiteral("您还没有错题记录！"),
        QStringLiteral("您还没有未复习的错题记录！"),
        QStringLiteral("您还没有已复习的错题记录！"),
        QStringLiteral("清除我的错题"),
        {QStringLiteral("您确实要清除未学习的我的错题题目吗？"),
         QStringLiteral("您确实要清除已学习的我的错题题目吗？"),
         QStringLiteral("您确实要清除全部我的错题题目吗？")},
    };
    return tab;
}

QString boxPicture(int box, bool ticked) {
    // Box 40 gives "l20040", and ticked it gives "l20090".
    return QStringLiteral("l200") + startup::twoDigits(ticked ? box + 50 : box);
}

int toggledFilter(int filter, int box) {
    // Box 0 stands for bit 1 and any other box for bit 2, and that bit is flipped: filter 3 with
    // box 0 gives 2.
    const int bit = box == 0 ? 1 : 2;
    return (filter & bit) ? filter - bit : filter + bit;
}

ReviewCounts reviewCounts(const QString &flagsLine) {
    ReviewCounts c;
    // After trimming, 'T' counts as reviewed and every other character as unreviewed.
    for (QChar f : platform::trimBlanks(flagsLine)) (f == u'T' ? c.reviewed : c.unreviewed)++;
    return c;
}

ReviewGroups reviewGroups(const QString &list, const QString &flags) {
    ReviewGroups g;
    // Flag i goes with code i of the list through panel::codeAt; codes past the last flag join
    // neither group.
    for (int i = 1; i <= flags.size(); ++i)
        (flags[i - 1] == u'T' ? g.reviewed : g.unreviewed) += panel::codeAt(list, i);
    return g;
}

ReviewPractice reviewPractice(const ReviewTab &tab, int filter, const QString &listLine,
                              const QString &flagsLine) {
    ReviewPractice p;
    // A filter outside 1 to 3 returns the default result with no prompt.
    if (filter < 1 || filter > 3) return p;
    const QString list = platform::trimBlanks(listLine);
    const QString flags = platform::trimBlanks(flagsLine);
    p.outcome = ReviewPractice::Refused;
    // The prompt set below stays in place when nothing is chosen. Filter 3 sets none and never
    // needs one, since its chosen list is the non-empty list itself.
    if (list.isEmpty() || flags.isEmpty()) {
        p.prompt = tab.noRecord;
        return p;
    }
    const ReviewGroups g = reviewGroups(list, flags);
    QString chosen;
    if (filter == 3) {
        chosen = list;
    } else if (filter == 1) {
        chosen = g.unreviewed;
        p.prompt = tab.noUnreviewed;
    } else {
        chosen = g.reviewed;
        p.prompt = tab.noReviewed;
    }
    chosen = platform::trimBlanks(chosen);
    if (chosen.isEmpty()) return p;
    p.outcome = ReviewPractice::Start;
    p.prompt.clear();
    // The list is capped at 2000 characters, which is 500 codes of four, the size of the done and
    // status rows. questionCount is its length divided by 4.
    p.list = chosen.left(2000);
    p.paperMode = tab.kinds[filter - 1];
    p.paperIndex = 19 - p.paperMode;
    p.questionCount = int(p.list.size() / 4);
    // Under filter 1 every question starts unreviewed, and under filter 2 every one reviewed.
    // Under filter 3 question q follows flag q, because only there does the list keep the flags'
    // order.
    for (int q = 1; q <= 500; ++q) {
        // An entry past the last flag has never been reviewed.
        const bool reviewed =
            filter == 2 || (filter == 3 && q <= flags.size() && flags[q - 1] == u'T');
        p.done[q - 1] = reviewed ? QStringLiteral("T") : QStringLiteral("F");
        p.status[q - 1] = reviewed ? startup::StatusDone : 0;
    }
    return p;
}

std::optional<panel::CodesWithFlags> reviewAfterClear(int filter, const QString &listLine,
                                                      const QString &flagsLine) {
    const QString list = platform::trimBlanks(listLine);
    const QString flags = platform::trimBlanks(flagsLine);
    // A bad filter, or an empty list or flag line, returns nothing, and the caller then writes
    // nothing.
    if (filter < 1 || filter > 3 || list.isEmpty() || flags.isEmpty()) return std::nullopt;
    const ReviewGroups g = reviewGroups(list, flags);
    panel::CodesWithFlags kept;
    if (filter == 1) {
        // Clearing the unreviewed keeps the reviewed codes, each flagged 'T'. The flag count is
        // the code length over 4 rounded half to even, so 10 characters give 2 flags.
        kept.codes = platform::trimBlanks(g.reviewed);
        kept.flags = QString(int(platform::roundEven(kept.codes.size() / 4.0)), u'T');
    } else if (filter == 2) {
        kept.codes = platform::trimBlanks(g.unreviewed);
        kept.flags = QString(int(platform::roundEven(kept.codes.size() / 4.0)), u'F');
    }
    // Filter 3 keeps nothing: empty codes and flags, which clear both lines.
    return kept;
}

} // namespace home
