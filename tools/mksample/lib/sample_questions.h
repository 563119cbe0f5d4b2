#pragma once
// Sample questions of the step engine, and the builders every part uses to
// add its own questions: they append to a unit's question list and step
// file and to the answer-text file, so that the parts of the sample can be
// laid out one after another in any order.
#include "sample_dir.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace sample {

struct SampleQuestion {
    QString text;      // the question text ("|" breaks a line)
    QStringList steps; // its step records, first step first
};

// The unit the step engine's sample questions are in: unit 0, with the
// step file "288820" and the question list "288870".
constexpr int kEngineUnit = 0;

// Appends questions to unit u's question list ("2888" & 70 + u) and step
// file ("2888" & 20 + u), numbering them after those already there, and
// sets the unit's question count in the bank index "288891".
bool appendQuestions(const SampleDir &dir, int unit, const QList<SampleQuestion> &questions);

// Appends a text to the answer-text file "288890"; returns its line number
// (0 when it could not be written).
int appendAnswerText(const SampleDir &dir, const QString &text);

// The style table "288905" and the tab-set table "288906" of the sample.
QStringList sampleStyleTable();
QStringList sampleTabSetTable();
// The captions the sample draws on the tabs of a row of its tab-set
// table, first tab first (none for a row without tabs).
QStringList sampleTabCaptions(int row);

// A rectangle in design twips (15 to the pixel in the sample's pictures).
struct TwipRect {
    int x, y, w, h;
};

// Places on the "查看" page "q00022" of the folder options, in twips from
// the page picture's top-left corner: the check box of "隐藏已知文件类型的
// 扩展名" and the "还原为默认值" button.
inline constexpr TwipRect kHideExtensionsBox{255, 3060, 300, 300};
// The same box with its label: a click on either ticks it, as in Windows.
inline constexpr TwipRect kHideExtensionsChoice{255, 3060, 2550, 300};
inline constexpr TwipRect kRestoreDefaultsButton{4140, 4500, 1650, 345};

// The "查看" page of the folder options with "隐藏已知文件类型的扩展名"
// ticked, as Windows' defaults have it; "q00022" shows it unticked.
inline const QString kExtensionsHiddenPage = QStringLiteral("q00024");

// The folder "备份" of the "文档" window (the bank picture "q00005") as it
// looks selected, to be laid over it at 2100, 1200 twips.
inline const QString kBackupSelected = QStringLiteral("q00015");
inline constexpr int kBackupSelectedX = 2100, kBackupSelectedY = 1200;

// The whole screen with the "文档" window open and, over it, the frame of
// a tab dialog whose page picture a step lays at pageX, pageY (screen
// twips): the title bar above the page, the buttons "确定", "取消" and
// "应用(A)" under it. Without a title, the window alone.
QImage tabDialogScreen(const QString &title, int pageX, int pageY);
// Where tabDialogScreen draws the dialog's "确定" and "取消" buttons
// (screen twips).
TwipRect tabDialogOkButton(int pageX, int pageY);
TwipRect tabDialogCancelButton(int pageX, int pageY);

// A bank picture that draws a dialog, and the dialog's default button,
// which Enter presses in Windows (pixels of the picture, which a step
// shows as its background from the screen's top-left corner).
struct DefaultButtonDialog {
    QString picture;
    QRect button;
};
// Every such picture of the sample, whichever part draws it; a step that
// takes a click on the button takes Enter too.
QList<DefaultButtonDialog> defaultButtonDialogs();
// The step engine's own.
QList<DefaultButtonDialog> engineDefaultButtonDialogs();

// A bank picture that shows a file or folder selected, with no dialog over
// it, and where the item stands with its selection (pixels of the picture,
// which a step shows as its background from the screen's top-left corner
// or as an overlay at the overlay's place). Windows opens a selected item
// on Enter as on a double-click: a step that shows the picture and opens
// the item on a double-click takes Enter too. A name being edited is not
// listed: Enter there ends the edit.
struct SelectedItem {
    QString picture;
    QRect item;
};
// Every such picture of the sample, whichever part draws it.
QList<SelectedItem> selectedItems();
// The step engine's own.
QList<SelectedItem> engineSelectedItems();

// The key alternative that makes Enter press a dialog's default button or
// open a selected item: it goes into the second of a step's three
// alternatives, the one that reads the code 13 as Enter (the first reads
// it as F2).
inline const QString kNoKeyAlternative = QStringLiteral("00000");
inline const QString kEnterAlternative = QStringLiteral("P6013");

// The key alternative that takes the access key an entry of a menu shows
// in brackets ("属性(R)": R), for the same second alternative;
// kNoKeyAlternative for an entry that shows none. A step gives it where
// its own picture shows the menu: a step whose menu the candidate opens
// keeps the click alone, as a key alternative is taken whether or not the
// menu is open.
QString accessKeyAlternative(const QString &caption);

// A bank picture that draws a menu as the shell draws the panel of `code`
// (a level-1 code or a level-2 id, whose captions menuCaptions gives), for
// a step to show as one of its pictures.
struct DrawnMenu {
    QString picture;
    QString code;
};
// Every such picture of the sample, whichever part draws it.
QList<DrawnMenu> drawnMenus();
// The step engine's own.
QList<DrawnMenu> engineDrawnMenus();

// The step engine's part of the sample: the tables, the pictures and the
// questions of unit 0 that use every stage of building a step: overlay
// pictures hidden and kept, a target, a source, input boxes in each text
// style, a hint with "|", a tab step, a back-step entry, an "8888" step and
// the "9999" last steps.
bool addStepEngineFiles(const SampleDir &dir);

} // namespace sample
