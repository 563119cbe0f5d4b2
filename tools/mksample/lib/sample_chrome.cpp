/*
 * Paints the pieces of Windows 7 chrome that the sample pictures share onto a painter the caller
 * owns: caption buttons, shadows, dialogs, menu and address rows, the taskbar, check boxes and
 * icon grids. Private helpers draw the repeated shapes (caption button, round navigation button,
 * white field). Functions that change render hints wrap their work in save() and restore(). The
 * others leave their pen, brush and font set on the painter. The address row and the icon grid
 * each pair a drawing function with a place function built on the same arithmetic, so a place
 * handed to a test is exactly where the drawing landed.
 */
#include "sample_chrome.h"

#include "sample_pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace sample {

namespace {

// A vertical three-stop gradient, reds for close and pale blues otherwise. The rectangle is inset
// half a pixel so the antialiased one-pixel outline falls on pixel centres inside r.
void captionButton(QPainter &p, const QRect &r, bool close) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, close ? QColor(0xe8, 0xa0, 0x90) : QColor(0xe4, 0xee, 0xf8));
    g.setColorAt(0.5, close ? QColor(0xc7, 0x50, 0x50) : QColor(0xc4, 0xd6, 0xea));
    g.setColorAt(1, close ? QColor(0xd0, 0x70, 0x60) : QColor(0xd6, 0xe4, 0xf2));
    p.setBrush(g);
    p.setPen(QColor(0x50, 0x60, 0x78));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// A round back or forward button with its arrow.
void navButton(QPainter &p, const QPointF &centre, bool back) {
    // The gradient's centre sits 3 pixels up and left of the disc, with a radius of 12 against the
    // disc's 10, so the light patch lies towards the top left.
    QRadialGradient g(centre - QPointF(3, 3), 12);
    g.setColorAt(0, QColor(0x9c, 0xc8, 0xf0));
    g.setColorAt(1, QColor(0x2c, 0x68, 0xb0));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x20, 0x40, 0x70), 1));
    p.drawEllipse(centre, 10, 10);
    QPainterPath arrow;
    // d mirrors the arrow: forward puts its tip 5 pixels right of the centre, back 5 pixels left;
    // the shaft runs from -5·d to -1·d, 2 pixels either side of the centre line.
    const double d = back ? -1 : 1;
    arrow.moveTo(centre + QPointF(5 * d, 0));
    arrow.lineTo(centre + QPointF(-1 * d, -5));
    arrow.lineTo(centre + QPointF(-1 * d, -2));
    arrow.lineTo(centre + QPointF(-5 * d, -2));
    arrow.lineTo(centre + QPointF(-5 * d, 2));
    arrow.lineTo(centre + QPointF(-1 * d, 2));
    arrow.lineTo(centre + QPointF(-1 * d, 5));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

void field(QPainter &p, const QRect &r) {
    p.setBrush(Qt::white);
    p.setPen(QColor(0x8e, 0xa4, 0xc1));
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

void drawCaptionButtons(QPainter &p, int width, WindowKind kind) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == WindowKind::Window) {
        // The buttons adjoin and end 5 pixels in from the right edge: with width 800, minimise
        // spans 696–722, maximise 723–749 and close 750–794.
        const QRect min(width - 104, 1, 27, 19), max(width - 77, 1, 27, 19);
        captionButton(p, min, false);
        captionButton(p, max, false);
        // The minimise bar and maximise box are drawn without smoothing; smoothing comes back on
        // for the close button.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0x20, 0x28, 0x38), 2));
        p.drawLine(min.left() + 9, min.top() + 13, min.right() - 8, min.top() + 13);
        p.setBrush(Qt::NoBrush);
        p.drawRect(max.adjusted(9, 5, -9, -6));
        p.setRenderHint(QPainter::Antialiasing);
    }
    const QRect close(width - 50, 1, 45, 19);
    captionButton(p, close, true);
    p.setPen(QPen(Qt::white, 2));
    const QPoint c = close.center();
    p.drawLine(c + QPoint(-5, -4), c + QPoint(5, 5));
    p.drawLine(c + QPoint(-5, 5), c + QPoint(5, -4));
    p.restore();
}

void drawShadow(QPainter &p, const QRect &window, WindowKind kind) {
    // A dialog's shadow is offset 4 pixels at alpha 60, a window's 5 pixels at alpha 50. It is
    // drawn first, so the picture on top leaves only the offset strip showing.
    const int offset = kind == WindowKind::Dialog ? 4 : 5;
    p.fillRect(window.translated(offset, offset),
               QColor(0, 0, 0, kind == WindowKind::Dialog ? 60 : 50));
}

void drawWindowOver(QPainter &p, const QRect &at, const QString &title, WindowKind kind) {
    drawShadow(p, at, kind);
    p.drawImage(at.topLeft(), windowPicture(at.size(), title, false, kind));
    p.setPen(QColor(0x55, 0x6e, 0x8c));
    p.setBrush(Qt::NoBrush);
    // The frame line comes last and is shrunk by one pixel so it lies inside `at`.
    p.drawRect(at.adjusted(0, 0, -1, -1));
}

void drawDialog(QPainter &p, const QRect &dialog, const QString &title, const QColor &face) {
    drawWindowOver(p, dialog, title, WindowKind::Dialog);
    // The face leaves 6 pixels of frame at the sides and bottom and 36 at the top for the title
    // bar.
    p.fillRect(dialog.adjusted(6, 36, -6, -6), face);
}

void drawDialogButton(QPainter &p, const QRect &r, const QString &label) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xf2, 0xf2, 0xf2));
    g.setColorAt(1, QColor(0xdd, 0xdd, 0xdd));
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 3, 3);
    p.setPen(Qt::black);
    p.setFont(uiFont(12));
    p.drawText(r, Qt::AlignCenter, label);
}

void drawMenuRow(QPainter &p, const QRect &row, const QStringList &menus) {
    p.fillRect(row, QColor(0xf5, 0xf6, 0xf7));
    p.setPen(Qt::black);
    p.setFont(uiFont(12));
    // Each menu's x counts from the picture's left edge, not from row.left(): menu 2 spans x
    // 132–189.
    for (int i = 0; i < menus.size(); ++i)
        p.drawText(QRect(12 + 60 * i, row.top(), 58, row.height()), Qt::AlignCenter, menus[i]);
}

namespace {

// The address row under a window's title bar (pixels).
constexpr int kAddressRowTop = 30, kAddressRowHeight = 26;

// The address field of an address row, right of back and forward and left
// of refresh and the search box.
QRect addressField(int width) {
    // The search box takes a quarter of the width, at most 200. The field starts at 62, clear of
    // the navigation buttons (the forward disc ends at 54), and leaves 44 pixels for refresh and
    // gaps. Width 800 gives a field 494 wide, ending at x 555.
    const int searchWidth = std::min(200, width / 4);
    return QRect(62, 32, width - 62 - searchWidth - 44, 22);
}

} // namespace

QRect addressPartPlace(int width, const QStringList &path, int index) {
    const QRect address = addressField(width);
    const QFontMetrics m(uiFont(12));
    // Parts start 26 pixels into the field, past its 18-pixel icon. Each part is preceded by 16
    // pixels for "▸", and its box is 2 wider than its text. Then 6 more pixels before the next
    // arrow. Example: with a first part 30 wide, it sits at 104–135 and the second starts at 156.
    // An index outside the path returns an empty QRect.
    int x = address.left() + 26;
    for (int i = 0; i < path.size(); ++i) {
        x += 16; // the "▸" before the part
        const int w = m.horizontalAdvance(path[i]);
        if (i == index) return QRect(x, address.top(), w + 2, address.height());
        x += w + 6;
    }
    return QRect();
}

void drawAddressRow(QPainter &p, int width, const QStringList &path) {
    const int top = kAddressRowTop;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, top, 0, top + kAddressRowHeight);
    g.setColorAt(0, QColor(0xdb, 0xe8, 0xf6));
    g.setColorAt(1, QColor(0xc8, 0xda, 0xee));
    p.fillRect(QRect(6, top, width - 12, kAddressRowHeight), g);
    navButton(p, QPointF(20, top + 13), true);
    navButton(p, QPointF(44, top + 13), false);
    // Computed as in addressField(); the two formulas must stay in step or the search box and the
    // field overlap.
    const int searchWidth = std::min(200, width / 4);
    const QRect address = addressField(width);
    field(p, address);
    drawIcon(p, QRect(address.left() + 3, address.top() + 2, 18, 18),
             path.isEmpty() ? Icon::Folder : iconFor(path.front()));
    p.setFont(uiFont(12));
    for (int i = 0; i < path.size(); ++i) {
        // The place comes from addressPartPlace(), so what tests click is where the text is drawn;
        // the arrow fills the 14 pixels just before it.
        const QRect part = addressPartPlace(width, path, i);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawText(QRect(part.left() - 16, address.top(), 14, address.height()), Qt::AlignCenter,
                   QStringLiteral("▸"));
        p.setPen(Qt::black);
        p.drawText(part, Qt::AlignVCenter, path[i]);
    }
    // Refresh, then the search box.
    p.setPen(QColor(0x30, 0x50, 0x80));
    p.drawText(QRect(address.right() + 4, address.top(), 20, address.height()), Qt::AlignCenter,
               QStringLiteral("⟳"));
    // The search box ends 14 pixels from the right edge (586–785 at width 800), just past refresh
    // at 560–579.
    const QRect search(width - 6 - searchWidth - 8, top + 2, searchWidth, 22);
    field(p, search);
    p.setPen(QColor(0x8a, 0x8a, 0x8a));
    // The hint text stops 22 pixels short of the box's right edge, leaving the last 20 to the
    // magnifier glyph.
    p.drawText(search.adjusted(6, 0, -22, 0), Qt::AlignVCenter,
               QStringLiteral("搜索 ") + (path.isEmpty() ? QString() : path.back()));
    p.drawText(search.adjusted(search.width() - 20, 0, 0, 0), Qt::AlignCenter, QStringLiteral("⚲"));
    p.restore();
}

void drawTaskbar(QPainter &p, const QRect &bar) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient glass(bar.topLeft(), bar.bottomLeft());
    glass.setColorAt(0, QColor(0x3a, 0x56, 0x72));
    glass.setColorAt(0.5, QColor(0x1e, 0x30, 0x44));
    glass.setColorAt(1, QColor(0x16, 0x24, 0x34));
    p.fillRect(bar, glass);
    // The light line along the bar's top edge stays in the bar's first row
    // of pixels: smoothed on the edge itself it would tint the row above,
    // which belongs to the desktop picture the screen lays over it.
    p.setPen(QColor(255, 255, 255, 90));
    // The half-pixel offset keeps the smoothed line in the first row. right() + 1 carries it
    // across the last column.
    p.drawLine(QPointF(bar.left(), bar.top() + 0.5), QPointF(bar.right() + 1, bar.top() + 0.5));
    const QPointF orbAt(bar.left() + 30, bar.top() + 20);
    QRadialGradient orb(orbAt, 19);
    orb.setColorAt(0, QColor(0x8c, 0xd0, 0xff));
    orb.setColorAt(0.7, QColor(0x1d, 0x6f, 0xc8));
    orb.setColorAt(1, QColor(0x0c, 0x34, 0x6a));
    p.setBrush(orb);
    p.setPen(QPen(QColor(0x0a, 0x20, 0x40), 1));
    p.drawEllipse(orbAt, 18, 18);
    const QColor flag[] = {QColor(0xf2, 0x50, 0x22), QColor(0x7f, 0xba, 0x00),
                           QColor(0x00, 0xa4, 0xef), QColor(0xff, 0xb9, 0x00)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(flag[i]);
        // The flag is four 8-pixel squares in two columns (i % 2) and two rows (i / 2), 9.5 apart.
        // That leaves 1.5-pixel gaps, centred on the orb.
        p.drawRect(QRectF(orbAt.x() - 9 + 9.5 * (i % 2), orbAt.y() - 9 + 9.5 * (i / 2), 8, 8));
    }
    const Icon pinned[] = {Icon::Network, Icon::Folder, Icon::MediaPlayer};
    // The pinned icons are 32 pixels square, 56 apart, from 72 pixels in.
    for (int i = 0; i < 3; ++i)
        drawIcon(p, QRect(bar.left() + 72 + 56 * i, bar.top() + 4, 32, 32), pinned[i]);
    p.setFont(uiFont(12));
    p.setPen(Qt::white);
    // A fixed time and date, stacked in an 80-pixel column ending 3 pixels from the bar's right
    // edge.
    p.drawText(QRect(bar.right() - 83, bar.top() + 2, 80, 18), Qt::AlignCenter,
               QStringLiteral("9:05"));
    p.drawText(QRect(bar.right() - 83, bar.top() + 20, 80, 18), Qt::AlignCenter,
               QStringLiteral("2015/3/7"));
    p.restore();
}

QImage explorerWindowPicture(QSize size, const QString &title, const QStringList &path,
                             bool withTaskbar) {
    QImage img = windowPicture(size, title, withTaskbar);
    QPainter p(&img);
    drawAddressRow(p, size.width(), path);
    return img;
}

QRect explorerViewPlace(QSize size, bool withTaskbar) {
    QRect view = windowClientArea(size, withTaskbar);
    // Only the top moves, to 56 (30 + 26); the client area's other edges are kept.
    view.setTop(kAddressRowTop + kAddressRowHeight);
    return view;
}

void drawSelection(QPainter &p, const QRect &r) {
    p.setPen(QColor(0x99, 0xd1, 0xff));
    p.setBrush(QColor(0xcc, 0xe8, 0xff));
    p.drawRect(r);
}

void drawCheckBox(QPainter &p, const QRect &box, bool checked, bool round) {
    p.setPen(QColor(0x8e, 0x8f, 0x8f));
    p.setBrush(Qt::white);
    if (round)
        p.drawEllipse(box);
    else
        p.drawRect(box);
    p.setPen(Qt::black);
    // An option button shows a dark dot inset 3 pixels. A check box shows a tick of two lines,
    // sized for the 13-pixel box.
    if (checked && round) {
        p.setBrush(QColor(0x2a, 0x5a, 0x9e));
        p.drawEllipse(box.adjusted(3, 3, -3, -3));
    } else if (checked) {
        p.drawLine(box.left() + 3, box.top() + 6, box.left() + 5, box.top() + 9);
        p.drawLine(box.left() + 5, box.top() + 9, box.left() + 10, box.top() + 3);
    }
}

QRect iconGridPlace(QPoint origin, int perRow, int index, IconSize size) {
    // Large cells are 100 × 96, medium 84 × 70. Each item's place is 6 pixels shorter than its
    // cell, the gap between rows. Example: large, 4 per row, index 5 is column 1, row 1: origin +
    // (100, 96), 100 × 90.
    const QSize cell = size == IconSize::Large ? QSize(100, 96) : QSize(84, 70);
    return QRect(origin + QPoint(cell.width() * (index % perRow), cell.height() * (index / perRow)),
                 cell - QSize(0, 6));
}

QRect iconGridSelection(QPoint origin, int perRow, int index, IconSize size) {
    // The selection is 4 pixels in from the left, 5 from the right, and reaches 2 pixels above the
    // item's place.
    return iconGridPlace(origin, perRow, index, size).adjusted(4, -2, -5, 0);
}

void drawIconGrid(QPainter &p, QPoint origin, int perRow, const QList<GridItem> &items,
                  IconSize size) {
    const int icon = size == IconSize::Large ? 56 : 32;
    p.save();
    p.setFont(uiFont(12));
    for (int i = 0; i < items.size(); ++i) {
        const QRect at = iconGridPlace(origin, perRow, i, size);
        // The selection is painted before the icon and name so they stand on top of it.
        if (items[i].selected) drawSelection(p, iconGridSelection(origin, perRow, i, size));
        drawIcon(p, QRect(at.center().x() - icon / 2, at.y(), icon, icon), items[i].icon);
        p.setPen(Qt::black);
        // The icon is centred at the top of the place. The name is wrapped in a 32-pixel-high box
        // 2 pixels under it.
        p.drawText(QRect(at.x(), at.y() + icon + 2, at.width(), 32),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, items[i].name);
    }
    p.restore();
}

} // namespace sample
