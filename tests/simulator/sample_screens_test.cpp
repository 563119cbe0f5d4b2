// Every screen of the sample shows what the step before it did: once the
// candidate opens a dialog, a window, a menu or a folder, the next step
// shows a picture the step before did not, and not the bare desktop; the
// Computer window shows selected no drive the step does not name; and a
// window that stays open keeps its rows and panes. Checked over every step
// of every question, as the simulated screen builds them one after the
// other; a failure lists every step that breaks the rule.
#include "sample_shell.h"
#include "screen_fixture.h"
#include "simulator/shell_spots.h"
#include "simulator/shell_tables.h"
#include "simulator/step_record.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <vector>

namespace {

// The name of a picture file, without folder and extension.
QString pictureName(const forms::Picture &p) {
    return p.path().section(u'/', -1).section(u'.', 0, 0).toLower();
}

// What a step shows: the background, the overlay pictures and the regions,
// each as "what:picture".
QSet<QString> picturesShown(FrmMain *f) {
    QSet<QString> shown{QStringLiteral("background:") + pictureName(f->picture())};
    for (forms::Image *image : {f->Image1, f->Image2, f->Image3, f->Image4, f->Image5})
        if (image->visible()) shown << image->name() + u':' + pictureName(image->picture());
    for (forms::PictureBox *box : {f->Image6, f->ImgElse, f->PicMenu, f->PicTool, f->PicHui,
                                   f->PicCtrl, f->PicMyPc, f->PicTable}) {
        const QString name = pictureName(box->picture());
        if (box->visible() && !name.isEmpty() && name != u"000000")
            shown << box->name() + u':' + name;
    }
    return shown;
}

// The desktop and nothing over it: no window, dialog or menu.
bool bareDesktop(const QSet<QString> &shown) {
    for (const QString &s : shown) {
        const QString what = s.section(u':', 0, 0), name = s.section(u':', 1);
        if (what == u"background"
                ? name != sample::DesktopScreenPicture && name != sample::DesktopSmallIconsPicture
                : what != u"PicTable")
            return false;
    }
    return true;
}

// The last name a hint puts in quotes ("单击“系统属性”": 系统属性): what a
// step whose target is drawn in its pictures asks the candidate to click.
QString lastQuoted(const QString &hint) {
    const QRegularExpression quoted(QStringLiteral("“([^”]+)”"));
    QString last;
    for (const auto &m : quoted.globalMatch(hint)) last = m.captured(1);
    return last;
}

// An entry or button named as opening something: a dialog ("..."), the
// properties, "打开".
bool nameOpens(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral("\\([A-Z]\\)"))).remove(u'&');
    caption = caption.trimmed();
    return caption.endsWith(QLatin1String("...")) || caption.endsWith(u'…') ||
           caption.contains(QStringLiteral("属性")) || caption.startsWith(QStringLiteral("打开"));
}

// An answer and the step it leads to ("0": the next one).
struct Answer {
    QString what;
    QString branch;
};

// What a hot-spot answer opens: an entry of the start menu (but the
// shut-down button, its arrow's entries and the list of all programs
// alone), a place of the navigation pane, a Control Panel link, a button or
// picture that drops a menu of its own clicked with no entry chosen, or an
// entry named as opening. Empty when it opens nothing of these.
QString spotOpens(const sim::ExpectedHit &e, const QString &hint) {
    const QString code = e.hitCode();
    const int item1 = e.level1().toInt(), item2 = e.level2().toInt();
    bool numeric = false;
    const int spot = code.toInt(&numeric);
    if (numeric && shell::StartMenuSpots.contains(spot) && spot != 81 && spot != 82 &&
        (spot != 84 || item1 != 0))
        return QStringLiteral("the start menu's entry ") + code;
    if (numeric && shell::TaskPaneSpots.contains(spot))
        return QStringLiteral("the navigation pane's entry ") + code;
    if (numeric && shell::CtrlPanelSpots.contains(spot))
        return QStringLiteral("the Control Panel's link ") + code;
    if (item1 == 0) {
        // The menus of the desktop's icons, the drives and the start button
        // open on a right-click; a bar's buttons, the tool strip's and the
        // pictures a step lays drop theirs on a click.
        const bool dropsMenu = !numeric || shell::ToolStripSpots.contains(spot);
        if (dropsMenu && !sample::menuCaptions(code).isEmpty())
            return QStringLiteral("the button ") + code + QStringLiteral(", which has a menu");
        return nameOpens(lastQuoted(hint)) ? u'“' + lastQuoted(hint) + u'”' : QString();
    }
    const QString panel = item2 ? shell::subMenuId(code, item1) : code;
    const QString caption = sample::menuCaptions(panel).value(item2 ? item2 : item1);
    if (caption.isEmpty())
        return nameOpens(lastQuoted(hint)) ? u'“' + lastQuoted(hint) + u'”' : QString();
    return nameOpens(caption) ? u'“' + caption + u'”' : QString();
}

// The answers of a step that open a dialog, a window, a menu or a folder
// by what the candidate clicks.
QList<Answer> openingAnswers(const sim::StepRecord &r, const QString &hint) {
    QList<Answer> found;
    bool spots = false;
    for (int k = 1; k <= 4; ++k) {
        const sim::ExpectedHit e = r.expectedHit(k);
        if (e.kind() != u"H") continue;
        spots = true;
        const QString what = spotOpens(e, hint);
        if (!what.isEmpty()) found << Answer{what, e.branch()};
    }
    // A click on a target drawn in the step's pictures: the hint names it.
    const QString code = r.actionCode();
    const bool click =
        code == u"0001" || code == u"0003" || (code.startsWith(u'9') && code != u"9999");
    if (!spots && click && r.hasTarget() && nameOpens(lastQuoted(hint)))
        found << Answer{u'“' + lastQuoted(hint) + u'”', r.targetRect().branch};
    return found;
}

// A double-click on a file, a folder, a drive or an icon: a double-click
// step, or one whose hint asks for it.
bool doubleClick(const sim::StepRecord &r, const QString &hint) {
    return r.actionCode() == u"0002" || hint.startsWith(QStringLiteral("双击"));
}

// The name of what an answer entry clicks: the caption of the panel item
// it names, or the last name its step's hint puts in quotes.
QString clickedName(const sim::ExpectedHit &e, const QString &hint) {
    const int item1 = e.level1().toInt(), item2 = e.level2().toInt();
    if (item1) {
        const QString code = e.hitCode();
        const QString caption = sample::menuCaptions(item2 ? shell::subMenuId(code, item1) : code)
                                    .value(item2 ? item2 : item1);
        if (!caption.isEmpty()) return caption;
    }
    return lastQuoted(hint);
}

// Whether a step's answer may leave another window in front, or the same
// window laid out anew: it opens something in a window of its own (an
// entry named as opening), closes the window, changes the window's layout
// (a bar, a pane), or opens a page of the Control Panel, each of which has
// a layout of its own.
bool changesTheWindow(const sim::StepRecord &r, const QString &hint) {
    static const QStringList layouts = {QStringLiteral("菜单栏"), QStringLiteral("细节窗格"),
                                        QStringLiteral("预览窗格"), QStringLiteral("导航窗格"),
                                        QStringLiteral("库窗格")};
    QStringList names{lastQuoted(hint)};
    for (int k = 1; k <= 4; ++k) {
        const sim::ExpectedHit e = r.expectedHit(k);
        if (e.kind() != u"H") continue;
        bool numeric = false;
        const int spot = e.hitCode().toInt(&numeric);
        if (numeric && shell::CtrlPanelSpots.contains(spot)) return true;
        names << clickedName(e, hint);
    }
    for (const QString &name : names)
        if (nameOpens(name) || name.contains(QStringLiteral("关闭")) || layouts.contains(name))
            return true;
    return false;
}

class SampleScreens : public WholeSampleFixture {
protected:
    // A step as the walk met it.
    struct Met {
        SampleStep at;
        sim::StepRecord record;
        QString hint; // the text of its own hint line ("" without one)
        QSet<QString> shown;
    };

    // Every step of the sample, question by question.
    QList<QList<Met>> meetEveryStep() {
        QList<QList<Met>> questions;
        const int units = walkSample([&](FrmMain *f, const SampleStep &at) {
            const sim::StepRecord r(S().CurRecord);
            if (at.step == 1) questions.append(QList<Met>());
            questions.back() << Met{at, r, answerText(r.hintLineField()), picturesShown(f)};
        });
        EXPECT_GE(units, 4);
        return questions;
    }

    // Line n of the answer-text file from its fourth character.
    QString answerText(const QString &field) {
        if (answers_.isEmpty())
            answers_ = platform::readLines(S().TextFilePath).value_or(QStringList());
        const int n = field.toInt();
        return n >= 1 && n <= answers_.size() ? answers_[n - 1].mid(3) : QString();
    }

    // Checks the step each answer leads to: it shows a picture the step
    // before did not, and more than the bare desktop. Returns the steps that
    // break it, one line each; counts the answers checked.
    static QStringList whereNothingOpens(const QList<Met> &steps, int n,
                                         const QList<Answer> &answers, int &checked) {
        QStringList faults;
        for (const Answer &a : answers) {
            const int next = a.branch == u"0" ? n + 1 : sim::branchStep(a.branch);
            if (next < 1 || next > steps.size() || next == n) continue;
            ++checked;
            const Met &before = steps[n - 1], &after = steps[next - 1];
            QSet<QString> added = after.shown;
            added.subtract(before.shown);
            const QString where = QString::fromStdString(before.at.where()) + QStringLiteral(": ") +
                                  a.what + QStringLiteral(", then step %1 ").arg(next);
            if (added.isEmpty())
                faults << where + QStringLiteral("shows no picture that this step did not");
            else if (bareDesktop(after.shown))
                faults << where + QStringLiteral("shows the bare desktop");
        }
        return faults;
    }

private:
    QStringList answers_;
};

// A screen as the candidate sees it in practice, without the hint.
QImage screenOf(FrmMain *f) {
    return f->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The caption buttons of a window over the whole screen, at the top right
// of the screen: where two screens show the same ones there, the window
// stands as it stood.
const QRect kCaptionButtons(960, 0, 64, 24);

bool showsCaptionButtons(const QImage &screen) {
    for (int y = kCaptionButtons.top(); y <= kCaptionButtons.bottom(); ++y) {
        for (int x = kCaptionButtons.left(); x <= kCaptionButtons.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 120 && c.blue() < 120) return true; // close
        }
    }
    return false;
}

// The title bar's text, left of the caption buttons.
const QRect kTitle(0, 0, 900, 30);

// The window's rows as its left edge shows them: the ends of its bars, of
// the menu row and of the navigation pane (with the icons of the pane's
// headings), from the title bar down to the taskbar; and the back and
// forward buttons of its address row.
const QRect kLeftEdge(0, 30, 6, 530);
const QRect kAddressButtons(6, 30, 52, 26);

} // namespace

// A click on an entry or button that opens a dialog ("..."), the properties
// or a window ("打开"), on a button that drops its menu, on a start-menu
// program, a place of the navigation pane or a Control Panel link, is
// followed by a step that shows it.
TEST_F(SampleScreens, WhatAnEntryOpensShowsInTheNextStep) {
    int checked = 0;
    QStringList faults;
    for (const QList<Met> &steps : meetEveryStep())
        for (int n = 1; n <= steps.size(); ++n)
            faults << whereNothingOpens(
                steps, n, openingAnswers(steps[n - 1].record, steps[n - 1].hint), checked);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GT(checked, 15);
}

// A double-click on a file, a folder, a drive or an icon opens it: the next
// step shows it.
TEST_F(SampleScreens, WhatADoubleClickOpensShowsInTheNextStep) {
    int checked = 0;
    QStringList faults;
    for (const QList<Met> &steps : meetEveryStep()) {
        for (int n = 1; n <= steps.size(); ++n) {
            const Met &m = steps[n - 1];
            if (!doubleClick(m.record, m.hint)) continue;
            QString branch =
                m.record.hasTarget() ? m.record.targetRect().branch : QStringLiteral("0");
            for (int k = 1; k <= 4; ++k)
                if (m.record.expectedHit(k).kind() == u"H")
                    branch = m.record.expectedHit(k).branch();
            faults << whereNothingOpens(
                steps, n, {Answer{QStringLiteral("the double-click"), branch}}, checked);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(checked, 6);
}

// The Computer window shows the drive of the step's view selected. A drive
// shown selected that the step's hint does not name is a selection the
// candidate never made and is not asked to make.
TEST_F(SampleScreens, TheComputerWindowSelectsOnlyTheDriveItsStepNames) {
    int checked = 0;
    QStringList faults;
    for (const QList<Met> &steps : meetEveryStep()) {
        for (const Met &m : steps) {
            const QString view = m.record.viewVariant();
            if (m.record.windowKind() != u"P" || m.record.actionCode() == u"9999") continue;
            ++checked; // a Computer window met, with a drive selected or none
            if (view.isEmpty() || !QStringLiteral("CDEFA").contains(view.at(0))) continue;
            const QString drive = view.left(1);
            if (!m.hint.contains(QStringLiteral("(%1:)").arg(drive)) &&
                !m.hint.contains(drive + QStringLiteral("盘")))
                faults << QString::fromStdString(m.at.where()) + QStringLiteral(": drive ") +
                              drive + QStringLiteral(": selected, but the hint \"") + m.hint +
                              QStringLiteral("\" does not name it");
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(checked, 3);
}

// The start menu a click on the start button opens stays open while the
// hand goes up from the button and along to the entry a step asks for, in
// small moves as a hand makes them, and the entry's click answers the step.
TEST_F(SampleScreens, TheStartMenuStaysOpenOnTheWayToTheEntryAStepAsksFor) {
    struct Entry {
        SampleStep at;
        int spot;
        bool alone; // no panel entry after it
    };
    QList<Entry> entries;
    walkSample([&](FrmMain *, const SampleStep &at) {
        const sim::StepRecord r(S().CurRecord);
        for (int k = 1; k <= 4; ++k) {
            const sim::ExpectedHit e = r.expectedHit(k);
            bool numeric = false;
            const int spot = e.hitCode().toInt(&numeric);
            if (e.kind() == u"H" && numeric && shell::StartMenuSpots.contains(spot))
                entries << Entry{at, spot, e.level1().toInt() == 0};
        }
    });
    QStringList faults;
    for (const Entry &e : entries) {
        startOn(e.at.unit);
        S().CurQuestion = e.at.question;
        S().CurStep = 1;
        start();
        build(e.at.step);
        FrmMain *f = frm();
        clickAt(f->StartMenu);
        const QPointF from(f->StartMenu->left() + f->StartMenu->width() / 2,
                           f->StartMenu->top() + f->StartMenu->height() / 2);
        const forms::Label *spot = f->LblZHU(e.spot);
        const QPointF to(f->PicStart->left() + spot->left() + spot->width() / 2,
                         f->PicStart->top() + spot->top() + spot->height() / 2);
        // Up from the button into the menu, then along to the entry, ten
        // screen pixels a move at the most. (Over the taskbar beside the
        // button the screen's movement rule closes the menu, as it closes
        // every open panel.)
        const QPointF corner(from.x(), to.y());
        for (const auto &[a, b] : {std::pair{from, corner}, std::pair{corner, to}}) {
            const int moves =
                int(std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) / 150) + 1;
            for (int i = 1; i <= moves; ++i)
                move(f, a.x() + (b.x() - a.x()) * i / moves, a.y() + (b.y() - a.y()) * i / moves);
        }
        const QString where =
            QString::fromStdString(e.at.where()) + QStringLiteral(": entry %1 ").arg(e.spot);
        if (!f->PicStart->visible()) {
            faults << where + QStringLiteral("out of reach: the start menu closed on the way");
        } else if (e.alone) {
            click(f, to.x(), to.y());
            if (step() == e.at.step) faults << where + QStringLiteral("clicked, the step stays");
        }
        forms::testing::unloadAll();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(entries.size(), 5);
}

// A window that stays open from one step to the next keeps its rows: its
// address row, the bar under it and its navigation pane stand where they
// stood, and the pane shows the same places, unless the step's answer laid
// the window out anew (a menu bar, a pane) or left another window in front
// (a file opened, a window closed, a window opened by name). The window
// stays when the caption buttons of a window over the whole screen stand
// at the same place on both screens, and it is the same window unless its
// title changes together with its rows: a folder opened in the window
// changes its title and keeps its address row; a program's window opened
// over it (a file opened from it) has a title and rows of its own.
TEST_F(SampleScreens, AWindowThatStaysOpenKeepsItsRows) {
    struct Shot {
        SampleStep at;
        sim::StepRecord record;
        QString hint;
        QImage screen;
    };
    QList<QList<Shot>> questions;
    walkSample([&](FrmMain *f, const SampleStep &at) {
        if (at.step == 1) questions.append(QList<Shot>());
        const sim::StepRecord r(S().CurRecord);
        if (!f->visible()) f->show();
        // The screen as practice shows it: no hint and no frames.
        std::vector<std::pair<forms::Control *, bool>> marks;
        for (forms::Control *c :
             std::initializer_list<forms::Control *>{f->LHelp, f->Shape1, f->Shape2, f->Shape4})
            marks.emplace_back(c, c->visible());
        for (auto &[c, shown] : marks) c->setVisible(false);
        questions.back() << Shot{at, r, answerText(r.hintLineField()), screenOf(f)};
        for (auto &[c, shown] : marks) c->setVisible(shown);
    });
    // The pictures of the sample are saved in several formats, JPEG among
    // them, which changes a picture's pixels a little: two screens show the
    // same there when no pixel of r differs by more than a person sees.
    const auto same = [](const QImage &a, const QImage &b, const QRect &r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                    std::abs(qBlue(p) - qBlue(q)) > 24)
                    return false;
            }
        }
        return true;
    };
    int compared = 0;
    QStringList faults;
    for (const QList<Shot> &steps : questions) {
        for (int n = 1; n <= steps.size(); ++n) {
            const Shot &before = steps[n - 1];
            // The steps its answers lead to: the next one, and those the
            // answer entries name.
            QSet<int> next{n + 1};
            for (int k = 1; k <= 4; ++k) {
                const sim::ExpectedHit e = before.record.expectedHit(k);
                if (e.kind() == u"H" && e.branch() != u"0") next << sim::branchStep(e.branch());
            }
            if (changesTheWindow(before.record, before.hint)) continue;
            for (int m : next) {
                if (m < 1 || m > steps.size() || m == n) continue;
                const Shot &after = steps[m - 1];
                if (!showsCaptionButtons(before.screen) ||
                    !same(before.screen, after.screen, kCaptionButtons))
                    continue;
                const bool addressKept = same(before.screen, after.screen, kAddressButtons);
                if (!addressKept && !same(before.screen, after.screen, kTitle)) continue;
                ++compared;
                const QString where = QString::fromStdString(before.at.where()) +
                                      QStringLiteral(", then step %1: ").arg(m);
                if (!addressKept) faults << where + QStringLiteral("the address row is not kept");
                if (!same(before.screen, after.screen, kLeftEdge))
                    faults << where + QStringLiteral("the bars or the navigation pane move");
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(compared, 40);
}
