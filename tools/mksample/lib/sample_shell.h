#pragma once
// The pictures of the simulated Windows 7 shell in "examdata" (and the
// desktop, Computer-window and Control Panel backgrounds of the bank),
// drawn by code at the sizes the shell's layouts imply: the regions, the
// command and menu bars, the task panes, the Control Panel views, every
// drop-down panel of the layout tables with its level-2 panels and level-3
// lists, and the hover, pressed and selected looks of the hot spots.
#include "sample_dir.h"
#include "simulator/shell_spots.h"
#include "step_builder.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>

namespace sample {

bool addShellPictures(const SampleDir &dir);

// A bank picture of the whole desktop with its taskbar, for the
// background of steps that show the desktop.
inline const QString DesktopScreenPicture = QStringLiteral("7d0001");
// The same with the desktop's icons small.
inline const QString DesktopSmallIconsPicture = QStringLiteral("7d0014");

// The sizes the desktop's "查看" menu sets its icons to, and the whole
// screen with the desktop's icons at one of them (the large ones are the
// desktop's own).
enum class DesktopIcons { Large, Medium, Small };
QImage desktopScreenPicture(DesktopIcons icons);

// What the blank of the desktop and of the Computer window is, as the
// screen draws them (pixels of the screen): the desktop's wallpaper alone,
// above the task bar; the tiles in which the desktop's region draws its
// icons (each icon and its name); the tiles in which the Computer
// window's region draws its drives, by name, and the rows of the headers
// of their groups, with the line that runs on from each, on its content,
// where the region draws the drives' view.
QImage desktopWallpaper();
QList<QRect> desktopIconTiles();
QRect computerWindowContent();
QList<std::pair<QString, QRect>> computerDriveTiles();
QList<QRect> computerGroupHeaderRows();

// Bank pictures of the screen with one window open above the taskbar, for
// the background of steps that show the regions of that window. The video
// window comes in two looks: in large icons, for the tool strip under its
// address row, and ("Bar") in medium icons, for a command bar there. The
// Computer window has its address row and its own command bar, as every
// folder window of Windows 7.
inline const QString ComputerScreenPicture = QStringLiteral("7d0002");
inline const QString NotepadScreenPicture = QStringLiteral("7d0004");
inline const QString DriveScreenPicture = QStringLiteral("7d0005");
inline const QString PaintScreenPicture = QStringLiteral("7d0006");
inline const QString LibraryScreenPicture = QStringLiteral("7d0007");
inline const QString VideoScreenPicture = QStringLiteral("7d0008");
inline const QString VideoBarScreenPicture = QStringLiteral("7d0012");
// The Control Panel window on each of its pages, the page drawn in where
// the screen lays the page of a view and the address row naming it: the
// demonstration shows no page of its own, only the step's background.
inline const QString CtrlPanelHomeScreenPicture = QStringLiteral("7d0009");     // view 0
inline const QString CtrlPanelCategoryScreenPicture = QStringLiteral("7d0010"); // view 1
// Pages no view of the screen lays out, which a step shows as its
// background alone: the category view's page of "外观和个性化", the page
// "管理帐户" that "添加或删除用户帐户" opens, and the page "性能信息和工具"
// that "检查体验指数" opens.
inline const QString CtrlPanelAppearanceScreenPicture = QStringLiteral("7d0013");
inline const QString CtrlPanelAccountsScreenPicture = QStringLiteral("7dc001");
inline const QString CtrlPanelPerformanceScreenPicture = QStringLiteral("7dc002");

// The items of an Explorer window over the whole screen stand in rows
// from here (pixels), right of the task pane and 16 pixels under the
// command bar.
inline constexpr QPoint kGridOrigin(190, 104);
inline constexpr int kGridColumns = 7;

// The menu bars "G" (画图's) and "H" (记事本's) lie along the top of their
// window's client area, inside its border line, which their steps give as
// the bar's place (design twips): the Paint window fills the screen above
// the taskbar, the Notepad window stands a little right of the desktop's
// icons.
inline constexpr int PaintBarLeft = 105, PaintBarTop = 555;
// 画图's tool box in its screen picture (pixels): the column at the
// window's left under the menu bar.
QRect paintToolBox();
inline constexpr int NotepadBarLeft = 1515, NotepadBarTop = 1815;

// The unit of the shell's sample questions ("桌面与窗口").
constexpr int kShellUnit = 1;

// Questions whose steps show every region of the shell: the desktop, the
// start menu, the Computer window with its command bar and task pane, the
// tool strip, the command bars "A" to "D", the menu bars "G" and "H" (one
// placed by its step), the Control Panel in both views and the context
// panels.
bool addShellQuestions(const SampleDir &dir);

// A right-click on the desktop's blank, then entries item1 and item2 of
// its menu and submenu. The screen takes it wherever the desktop is blank
// (its menu steps aside from the question panel docked at the screen's
// lower-right corner); the red box stands at the left part of the desktop,
// where the demonstration right-clicks and opens the same menu (its twin
// "T2" in the tables).
StepBuilder onDesktopBlank(StepBuilder step, int item1, int item2);

// A choice from the start button's menu takes two steps: the screen opens
// that menu at a place of its own and the demonstration at another, higher
// one, so that no entry lies where both click it. The first step takes the
// right-click on the start button; the second shows the menu where the
// screen opens it and targets its entry `item`, whose access key it takes
// too.
StepBuilder rightClickStartButton(StepBuilder step);
StepBuilder onStartButtonMenu(StepBuilder step, int item);

// A step on the Computer window: its drive view (the window's region),
// its command bar "D" with "组织" and the window's commands, and the task
// pane beside the drives. The step's view variant names the drive shown
// selected.
StepBuilder onComputerWindow(StepBuilder step);

// Where the screen picture of this name (one of the pictures above) draws
// the item of this name in its window, icon and name, in pixels of the
// screen; an empty rectangle for an item it does not draw. The tests act
// there as a candidate who sees it would.
QRect screenItemPlace(const QString &picture, const QString &item);

// The picture the sample draws for a shell picture name (without ".mxy"),
// or a null image for a name it does not draw. Tests use the sizes.
QImage shellPicture(const QString &name);

// Where the address row of a Control Panel page draws the part of its path
// that leads back to the Control Panel's home, in pixels of the screen.
QRect ctrlPanelHomeCrumbPlace();

// Where a link of a Control Panel view stands on the screen (design
// twips): item `item` of the link panel that spot `spot` opens over itself
// where the screen lays the Control Panel. A step that clicks a link
// targets it there: the demonstration stops at a spot's middle, which is
// no link of it.
shell::Rect ctrlPanelLinkPlace(int view, int spot, int item);

// The texts of the Control Panel's panel "41".."48" (a category and its
// links) or "51".."57" (a row of the category page: its title, then its
// links), first the title.
QStringList ctrlPanelTexts(const QString &code);

// The captions the sample draws on the items of the level-1 panel of a
// two-character code or the level-2 panel of a four-character id, by item
// number, for every item its layout places (none for a code without a
// drawn menu).
QMap<int, QString> menuCaptions(const QString &code);

// The name the shell's pictures show on a fixed spot or a task-pane row:
// a desktop icon, a row of the navigation pane, a drive of the Computer
// window, an entry of the start menu; empty for a spot without one.
QString spotCaption(int spot);

// An entry the start menu draws, or the panels and lists it opens: the
// start menu's spot, then the items clicked in the level-1, level-2 and
// level-3 panels on the way to it (0: none), and the name it shows.
struct StartMenuEntry {
    QString caption;
    int spot = 0;
    int item1 = 0, item2 = 0, item3 = 0;
    // The answer entry that a click on it satisfies.
    QString answer(QChar branch = u'0') const;
};
// Every entry of the start menu, of the panels of "所有程序", "入门" and
// the shut-down arrow, of the folder "附件" and of the lists its folders
// open.
QList<StartMenuEntry> startMenuEntries();

// A crop of a region or panel picture at a spot, with the light blue look
// of a Windows 7 item under the pointer (`strong`: selected or pressed).
QImage spotLook(const QImage &region, const shell::Rect &spot, bool strong);

} // namespace sample
