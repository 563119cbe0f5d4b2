// The letter an entry of a menu shows in brackets ("属性(R)") chooses the
// entry in Windows while the menu is open. Where a step's own picture shows
// a menu that stays for the whole step, and a click on an entry is taken,
// its letter is taken too and leads to the same step; not on the step
// before, where the menu is not on show yet, nor where the step lets the
// candidate close the menu and stay (a key is taken whether or not a menu
// is open). A step whose menu the candidate opens within it keeps the
// click alone. The letters come from the captions the sample draws its
// menus with.
#include "screen_fixture.h"
#include "simulator/shell_layout.h"
#include "simulator/step_record.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The key of the letter an entry shows in brackets; 0 for none.
int accessKey(const QString &caption) {
    static const QRegularExpression bracketed(QStringLiteral("\\(([A-Z])\\)"));
    const QRegularExpressionMatch m = bracketed.match(caption);
    return m.hasMatch() ? m.captured(1).at(0).unicode() : 0;
}

// The places of a drawn menu's entries, inside its picture (twips).
shell::ItemRects entriesOf(const QString &code) {
    shell::ItemRects items{};
    if (code.size() == 4)
        shell::layoutLevel2(items, code, shell::Scale{1, 1});
    else
        shell::layoutLevel1(items, code, shell::Scale{1, 1});
    return items;
}

class SampleAccessKeys : public WholeSampleFixture {
protected:
    // The picture control of slot 1..6.
    static forms::Control *slotControl(FrmMain *f, int slot) {
        forms::Control *controls[] = {f->Image1, f->Image2, f->Image3,
                                      f->Image4, f->Image5, f->Image6};
        return controls[slot - 1];
    }
    // Whether one of the step's other pictures leads back to the step
    // before, where the menu is not on show: a way to close it.
    static bool closable(const sim::StepRecord &r, int menuSlot, int k) {
        for (int slot = 1; slot <= 6; ++slot) {
            if (slot == menuSlot) continue;
            const QString branch = r.pictureSlot(slot).branch;
            if (branch == QString::number(k - 1)) return true;
        }
        return false;
    }
};

} // namespace

TEST_F(SampleAccessKeys, TheLetterOfAnEntryOfAMenuTheStepShowsIsTakenAsItsClick) {
    const QList<sample::DrawnMenu> menus = sample::drawnMenus();
    int shown = 0, taken = 0, closed = 0;
    everyStepReached([&](int q, int k, const SampleStep &at) {
        const std::string where = at.where();
        const sim::StepRecord r(S().CurRecord);
        for (int slot = 1; slot <= 6; ++slot) {
            const auto menu = std::find_if(menus.begin(), menus.end(), [&](const auto &m) {
                return m.picture == r.slotPicture(slot);
            });
            if (menu == menus.end() || !slotControl(frm(), slot)->isShown()) continue;
            ++shown;
            const QMap<int, QString> captions = sample::menuCaptions(menu->code);
            const shell::ItemRects items = entriesOf(menu->code);
            for (auto it = captions.begin(); it != captions.end(); ++it) {
                const int key = accessKey(it.value());
                if (key == 0) continue;
                SCOPED_TRACE(where + ", " + it.value().toStdString());
                reach(q, k);
                const forms::Control *picture = slotControl(frm(), slot);
                const shell::Rect &e = items[size_t(it.key())];
                click(frm(), picture->left() + e.left + e.width / 2,
                      picture->top() + e.top + e.height / 2);
                const int byClick = step();
                if (byClick == k) continue; // not the entry the step asks for
                reach(q, k);
                pressKey(key);
                if (closable(r, slot, k)) {
                    ++closed;
                    EXPECT_EQ(step(), k) << "the letter is taken, yet the menu can be closed";
                    continue;
                }
                ++taken;
                EXPECT_EQ(step(), byClick) << "the letter does not choose the entry";
                if (k == 1) continue;
                reach(q, k - 1);
                pressKey(key);
                EXPECT_EQ(step(), k - 1) << "the letter is taken before the menu shows";
            }
        }
    });
    // The menus the sample draws, on several steps; the start button's in
    // 0205 and 0305, and 报告's in 0426, taken by their letters; the view
    // menu of 0301, which "查看(V)" closes, by the click alone.
    EXPECT_GE(shown, 6);
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(closed, 1);
}

TEST_F(SampleAccessKeys, AStepThatOpensItsMenuKeepsTheClickAlone) {
    int letters = 0;
    everyStepReached([&](int, int, const SampleStep &at) {
        const std::string where = at.where();
        const sim::StepRecord r(S().CurRecord);
        for (int n = 1; n <= 4; ++n) {
            const sim::ExpectedHit e = r.expectedHit(n);
            const int item1 = e.level1().toInt(), item2 = e.level2().toInt();
            if (e.kind() != u"H" || item1 == 0) continue;
            // The entry clicked last on the way: in the menu or its submenu.
            const QString code = e.hitCode();
            const QString caption =
                item2 == 0 ? sample::menuCaptions(code).value(item1)
                           : sample::menuCaptions(shell::subMenuId(code, item1)).value(item2);
            const int key = accessKey(caption);
            if (key == 0) continue;
            ++letters;
            const int before = step();
            pressKey(key);
            EXPECT_EQ(step(), before) << "the letter of " << caption.toStdString()
                                      << " is taken with no menu open, " << where;
        }
    });
    // The entries with a letter among those the sample's menus are chosen
    // from: the desktop's, the Computer window's, a drive's, 记事本's.
    EXPECT_GE(letters, 5);
}
