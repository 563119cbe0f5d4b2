/*
 * Names the home page's files and turns what is read from them into the page's values, then
 * carries out the record writes of drawing, deleting and clearing. The name helpers feed pathOf
 * and readFileLines, which join a folder of the run state with a short name. The parsers take
 * lines already read, so they never touch the disk. The three record actions first check that
 * every file they move can be read, then write through a panel::RecordFiles whose caller commits.
 * The new contents come from the slot-shifting rules in home_tabs.
 */
#include "home/home_files.h"

#include "home/home_tabs.h"
#include "panel/record_files.h"
#include "platform/text.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace home {

namespace files {
namespace {
FileName bank(const QString &name) {
    return {Folder::Bank, name};
}
FileName user(const QString &name) {
    return {Folder::UserData, name};
}
// Every numbered bank file is "2888" followed by startup::twoDigits(n). Unit u's steps use n = 20
// + u, and exercise slot s pairs n = s with n = s + 50.
QString bankNumbered(int n) {
    return QStringLiteral("2888") + startup::twoDigits(n);
}
} // namespace

FileName bankVersion() {
    return bank(QStringLiteral("288895"));
}
FileName moduleNumber() {
    return bank(QStringLiteral("288899"));
}
FileName bankIndex() {
    return bank(QStringLiteral("288891"));
}
FileName answerTexts() {
    return bank(QStringLiteral("288890"));
}
FileName helpPage(int page) {
    return bank(QStringLiteral("l3818") + QString::number(page));
}
FileName unitSteps(int unit) {
    return bank(bankNumbered(20 + unit));
}
FileName unitQuestions(int unit) {
    return bank(bankNumbered(70 + unit));
}
FileName exerciseSteps(int slot) {
    return bank(bankNumbered(slot));
}
FileName exerciseQuestions(int slot) {
    return bank(bankNumbered(slot + 50));
}
FileName picture(const QString &name) {
    return bank(name);
}

FileName options() {
    return user(panel::recname::Options);
}
FileName adBanner() {
    return user(panel::recname::Banner);
}
FileName randomPapers() {
    return user(panel::recname::RandomPapers);
}
FileName paperHistory() {
    return user(panel::recname::PaperHistory);
}
FileName unitProgress() {
    return user(panel::recname::UnitProgress);
}
FileName favourites() {
    return user(panel::recname::Favourites);
}
FileName favouriteFlags() {
    return user(panel::recname::FavouriteFlags);
}
FileName wrongQuestions() {
    return user(panel::recname::WrongQuestions);
}
FileName wrongFlags() {
    return user(panel::recname::WrongFlags);
}
FileName paperWrong(int slot) {
    return user(panel::paperWrongFileName(slot));
}
} // namespace files

QString pathOf(const startup::RunState &s, const FileName &f) {
    // Nothing is put between folder and name, so both folder strings of the run state must already
    // end in their separator. Any folder other than Bank reads as the user-data folder.
    const QString &folder = f.folder == Folder::Bank ? s.DataPath : s.UserDataFolder;
    return folder + f.name + QStringLiteral(".mxy");
}

std::optional<QStringList> readFileLines(const startup::RunState &s, const FileName &f) {
    // The read limit follows the folder, so a bank file may be larger than a record before it is
    // refused.
    return platform::readLines(pathOf(s, f), f.folder == Folder::Bank
                                                 ? platform::readlimit::kBankText
                                                 : platform::readlimit::kRecord);
}

// ---------------------------------------------------------------- numbers

namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
} // namespace

double numberValue(const QString &text) {
    // Blanks are dropped only to detect the "&H" prefix: "& h1F" packs to "&h1F" and reads 31. A
    // decimal text goes to platform::val unchanged.
    QString packed;
    for (QChar c : text)
        if (!isBlank(c)) packed += c;
    if (!packed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) return platform::val(text);
    double value = 0;
    for (QChar c : QStringView(packed).mid(2)) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        // Hex reading ends at the first character that is not a hex digit, so "&H1G" gives 1 and a
        // bare "&H" gives 0.
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

std::optional<uint32_t> colourValue(const QString &text) {
    // Rounding comes before the range test, so "-1" and "&H1000000" (16777216) both give nullopt.
    const int64_t v = platform::roundEven(numberValue(text));
    if (v < 0 || v > 0xFFFFFF) return std::nullopt;
    return static_cast<uint32_t>(v);
}

// ---------------------------------------------------------------- banner

QString bannerCaption(const QString &line) {
    QString out = platform::trimBlanks(line);
    out.replace(QStringLiteral("◎"), QStringLiteral("\r\n"));
    return out;
}

Banner readBanner(const QStringList &lines) {
    Banner b;
    // QStringList::value gives an empty string past the end, so a short file leaves the later
    // fields empty. An absent colour line reads as 0, a valid colour, not nullopt.
    b.caption = bannerCaption(lines.value(0));
    b.colour = colourValue(lines.value(1));
    b.link = lines.value(2);
    return b;
}

bool isWebAddress(const QString &link) {
    // StrictMode rejects loosely written URLs. The host test turns away a text such as
    // "http:page", whose scheme is allowed but which names no host.
    const QUrl url(platform::trimBlanks(link), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// ---------------------------------------------------------------- page build

bool moduleMatches(const QString &line, int moduleNumber) {
    // Both sides are compared as numbers after numberValue, so " 07 " matches module 7 and a text
    // with no number compares as 0.
    return numberValue(line) == moduleNumber;
}

ModuleCheck checkModuleNumber(const std::optional<QStringList> &lines, int moduleNumber) {
    if (!lines) return ModuleCheck::Unreadable;
    const QString line = lines->value(0);
    static const QRegularExpression digits(QStringLiteral("^[ \\t]*[0-9]+[ \\t]*$"));
    // The pattern admits only decimal digits between spaces or tabs, so "&H7", "7a", an empty
    // first line or a file without lines give NotANumber. "0" and "00" pass the pattern but are
    // turned away by the zero test.
    if (!digits.match(line).hasMatch() || numberValue(line) == 0) return ModuleCheck::NotANumber;
    return moduleMatches(line, moduleNumber) ? ModuleCheck::ThisModule : ModuleCheck::OtherModule;
}

bool inputMethodOption(const QString &line) {
    return numberValue(line) != 0;
}

QString versionCaption(const QString &versionLine) {
    return QStringLiteral("题库版本：V") + versionLine;
}

std::array<QString, 3> contactCaptions(const std::array<QString, startup::kInfoEntries> &info) {
    return {QStringLiteral("官方网站：") + info[16], QStringLiteral("客服电话：") + info[10],
            QStringLiteral("客服QQ：") + info[11]};
}

InfoLine infoLine(const std::array<QString, startup::kInfoEntries> &info) {
    InfoLine l;
    l.colour = colourValue(info[29]);
    // Entries 30 to 33 become the left edges of labels 0 to 3; an entry without a number gives 0.
    for (int i = 0; i < 4; ++i) l.lefts[i] = numberValue(info[30 + i]);
    return l;
}

std::array<double, 4> infoLabelLefts(const std::array<double, 4> &lefts,
                                     const std::array<double, 4> &widths, double windowWidth) {
    std::array<double, 4> out = lefts;
    // pushRight only ever moves a label right, so that it starts kInfoGap after the previous
    // label's right edge. Label 0 is never moved.
    const auto pushRight = [&] {
        for (int i = 1; i < 4; ++i)
            out[i] = std::max(out[i], out[i - 1] + widths[i - 1] + kInfoGap);
    };
    pushRight();
    // The pull-back runs from the last label down: each label is moved left to end before limit,
    // but not below 0, and the next limit is its new left edge less the gap. With lefts 0, 9000,
    // 10000, 11000 and widths 2000, 1000, 1000, 1000, the first push gives 9000, 10240, 11480 and
    // the pull-back gives 8280, 9520, 10760, so label 3 ends at 11760.
    double limit = windowWidth - kInfoGap;
    for (int i = 3; i >= 1; --i) {
        out[i] = std::max(std::min(out[i], limit - widths[i]), 0.0);
        limit = out[i] - kInfoGap;
    }
    // Too long a line to fit: the labels stay apart and it runs off the edge.
    pushRight();
    return out;
}

// ---------------------------------------------------------------- bank index

namespace {
// A two-character field read as a decimal number (no "&H" here: the bank
// index holds decimal digits only).
int field2(const QString &line, int from) {
    return static_cast<int>(platform::val(platform::mid1(line, from, 2)));
}
} // namespace

BankCounts bankCounts(const QString &firstLine) {
    const QString line = platform::trimBlanks(firstLine);
    // Trimming first keeps leading blanks from shifting the fields: " 0512" gives 5 papers and 12
    // units.
    return {field2(line, 1), field2(line, 3)};
}

int paperRows(int paperCount) {
    // A negative count, which platform::val gives for a field such as "-1", becomes 0 rows.
    return std::clamp(paperCount, 0, kMaxFixedPapers);
}

int unitRows(int unitCount) {
    return std::clamp(unitCount, 0, kMaxUnits);
}

std::array<int, kCountGroups> unitQuestionCounts(const QString &countLine) {
    std::array<int, kCountGroups> counts{};
    // Group u covers characters 2u+1 and 2u+2, so "100520" gives 10, 5 and 20 for units 0 to 2. A
    // line of odd length leaves a last group of one character, and characters past the 26th group
    // are not read.
    for (int i = 1, u = 0; i <= countLine.size() && u < kCountGroups; i += 2, ++u)
        counts[u] = field2(countLine, i);
    return counts;
}

QStringList normalisedProgress(const QStringList &stored,
                               const std::array<int, kCountGroups> &counts) {
    QStringList out;
    for (int u = 0; u < kProgressLines; ++u)
        out << panel::normalisedUnitLine(stored.value(u), std::max(counts[u], 0));
    return out;
}

bool progressRewritten(const std::array<int, kCountGroups> &counts) {
    // Group 25 is read but never written back, so a count there alone does not start the rewrite.
    return std::any_of(counts.begin(), counts.begin() + kProgressLines,
                       [](int c) { return c > 0; });
}

int randomPaperCount(const QStringList &lines) {
    int n = 0;
    // Counting stops at the first blank line, so the lines "a", "", "b" count as 1.
    while (n < kMaxRandomPapers && n < lines.size() && !platform::trimBlanks(lines[n]).isEmpty())
        ++n;
    return n;
}

// ---------------------------------------------------------------- record actions

namespace {

// Every file read, so that an unreadable one is known (and held back)
// before anything is written: the ones that could not be read.
QStringList unreadable(const panel::RecordFiles &records, const QStringList &names) {
    // Each name is read in full here and read again by the caller before it writes. The names
    // returned keep the order they were given in.
    QStringList out;
    for (const QString &name : names)
        if (!records.read(name).readable) out << name;
    return out;
}

QStringList randomSlotFiles(int fromSlot) {
    // Together these are every record a draw or a delete may move: the wrong lists from fromSlot
    // to the last slot, the random papers and the history. The draw passes the first random slot.
    QStringList names = {panel::recname::RandomPapers, panel::recname::PaperHistory};
    for (int slot = fromSlot; slot < kPaperRows; ++slot) names << panel::paperWrongFileName(slot);
    return names;
}

// A source that does not exist is an empty list: the destination must not
// keep another paper's wrong answers.
void copyWrongList(const panel::RecordFiles &records, const WrongListCopy &c) {
    // One empty line is what gets written when there is no source; c.from is negative for the slot
    // that a draw fills afresh.
    QStringList lines = {QString()};
    if (c.from >= 0) {
        const QStringList from = records.read(panel::paperWrongFileName(c.from)).lines;
        if (!from.isEmpty()) lines = from;
    }
    records.write(panel::paperWrongFileName(c.to), lines);
}

} // namespace

QStringList recordDraw(const panel::RecordFiles &records, const QString &list, const QString &now,
                       int randomCount) {
    // Nothing is written unless every file could be read. The writes then come in this order: the
    // random papers with the new list on top, the history shifted up with slot 20 stamped at now,
    // and last the wrong lists, copied from the top slot down so each is passed on before it is
    // overwritten.
    const QStringList unread = unreadable(records, randomSlotFiles(kPaperRows - kMaxRandomPapers));
    if (!unread.isEmpty()) return unread;
    records.write(panel::recname::RandomPapers,
                  randomPapersAfterDraw(records.read(panel::recname::RandomPapers).lines, list));
    const auto history =
        panel::PaperHistoryTable::fromLines(records.read(panel::recname::PaperHistory).lines);
    records.write(panel::recname::PaperHistory, historyToWrite(historyAfterDraw(history, now)));
    for (const WrongListCopy &c : wrongListsAfterDraw(randomCount)) copyWrongList(records, c);
    return {};
}

QStringList recordDelete(const panel::RecordFiles &records, int slot, int count) {
    const QStringList unread = unreadable(records, randomSlotFiles(slot));
    if (!unread.isEmpty()) return unread;
    records.write(
        panel::recname::RandomPapers,
        randomPapersAfterDelete(records.read(panel::recname::RandomPapers).lines, slot, count));
    // Each later slot's wrong list is copied one slot down, rising from the deleted slot. The
    // history records then move the same way.
    for (const WrongListCopy &c : wrongListsAfterDelete(slot, count)) copyWrongList(records, c);
    const auto history =
        panel::PaperHistoryTable::fromLines(records.read(panel::recname::PaperHistory).lines);
    records.write(panel::recname::PaperHistory,
                  historyToWrite(historyAfterDelete(history, slot, count)));
    return {};
}

std::optional<panel::CodesWithFlags> recordClear(const panel::RecordFiles &records,
                                                 const QString &listFile, const QString &flagsFile,
                                                 int filter) {
    bool readable = true;
    // readList reports through readable whether both files could be read. When either could not,
    // both are left out of the action, so neither is written alone.
    const panel::CodesWithFlags stored = records.readList(listFile, flagsFile, &readable);
    if (!readable) {
        records.leaveOut({listFile, flagsFile});
        return std::nullopt;
    }
    const auto kept = reviewAfterClear(filter, stored.codes, stored.flags);
    // A nullopt from reviewAfterClear (a filter outside 1..3, or an empty list or flag line)
    // writes nothing. Filter 3 keeps empty codes and flags, so both files are written empty.
    if (kept) records.writeList(listFile, flagsFile, *kept);
    return kept;
}

} // namespace home
