/*
 * Draws the sample's generic pictures with QPainter (window frames, placeholders, four-state
 * button strips, arrow and hand pointers) and writes them to disk, through Qt's writers as BMP,
 * PNG or JPEG, or as hand-built .ico and .cur files. A bank picture's format comes from a fixed
 * table of names or, for other names, from the sum of the name's characters modulo 3. savePicture
 * lays images with transparency onto white for the formats that cannot hold it. Icon and cursor
 * files hold one 32-bit image built by dibResource behind the directory header that writeIconFile
 * writes, and both writers create the target folder first.
 */
#include "sample_pictures.h"
#include "sample_chrome.h"

#include "sample_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sample {

namespace {

// Names whose format is fixed, so that each format is met by the pictures
// start-up shows first.
const QHash<QString, PictureFormat> &formatTable() {
    // formatFor looks names up lowercased, so the keys must be lowercase.
    static const QHash<QString, PictureFormat> table = {
        {QStringLiteral("l20059"), PictureFormat::Jpeg}, // splash
        {QStringLiteral("l20069"), PictureFormat::Bmp},  // message box
        {QStringLiteral("l20067"), PictureFormat::Png},
        {QStringLiteral("l20071"), PictureFormat::Png},
        {QStringLiteral("l20072"), PictureFormat::Bmp},
        {QStringLiteral("l20000"), PictureFormat::Png},
        {QStringLiteral("l20001"), PictureFormat::Bmp},
        {QStringLiteral("l20002"), PictureFormat::Jpeg},
        {QStringLiteral("l20003"), PictureFormat::Png},
    };
    return table;
}

// Icon and cursor headers are little-endian: the low byte comes first.
void appendLe16(QByteArray &b, quint16 v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

void appendLe32(QByteArray &b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One image of an icon or cursor file: a 32-bit DIB (height doubled for
// the mask) followed by the 1-bit AND mask, both bottom-up.
QByteArray dibResource(const QImage &source) {
    // Conversion to non-premultiplied ARGB32 lets each scan line be read as QRgb values.
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    QByteArray b;
    // A 40-byte BITMAPINFOHEADER: width, the height doubled to cover colour plus mask, one plane,
    // 32 bits per pixel, then compression, size, resolutions and palette counts all zero.
    appendLe32(b, 40);
    appendLe32(b, static_cast<quint32>(w));
    appendLe32(b, static_cast<quint32>(h * 2));
    appendLe16(b, 1);
    appendLe16(b, 32);
    appendLe32(b, 0);
    appendLe32(b, 0);
    appendLe32(b, 0);
    appendLe32(b, 0);
    appendLe32(b, 0);
    appendLe32(b, 0);
    // Rows go bottom-up, each pixel as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            b.append(static_cast<char>(qBlue(p)));
            b.append(static_cast<char>(qGreen(p)));
            b.append(static_cast<char>(qRed(p)));
            b.append(static_cast<char>(qAlpha(p)));
        }
    }
    // Mask rows are padded to whole 32-bit words: a width of 32 gives 4 bytes, a width of 33 gives
    // 8.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        b.append(row);
    }
    return b;
}

bool writeIconFile(const QString &path, const QImage &image, quint16 type, int hotX, int hotY) {
    // The entry's size fields are single bytes, so 256 is the largest size and is written as 0.
    if (image.isNull() || image.width() > 256 || image.height() > 256) return false;
    const QByteArray res = dibResource(image);
    QByteArray b;
    // Directory header: reserved 0, type (1 icon, 2 cursor) and a count of one image.
    appendLe16(b, 0);
    appendLe16(b, type);
    appendLe16(b, 1);
    b.append(static_cast<char>(image.width() == 256 ? 0 : image.width()));
    b.append(static_cast<char>(image.height() == 256 ? 0 : image.height()));
    b.append('\0');
    b.append('\0');
    // In a cursor's entry these two fields hold the hot spot; in an icon's they hold planes and
    // bits per pixel.
    if (type == 2) {
        appendLe16(b, static_cast<quint16>(hotX));
        appendLe16(b, static_cast<quint16>(hotY));
    } else {
        appendLe16(b, 1);
        appendLe16(b, 32);
    }
    appendLe32(b, static_cast<quint32>(res.size()));
    // The image starts after the 6-byte header and the one 16-byte entry.
    appendLe32(b, 6 + 16);
    b.append(res);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // False when the file cannot be opened or fewer bytes than built are written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

// The taskbar along the foot of a window picture drawn with one.
constexpr int kTaskbarHeight = 40;

} // namespace

QFont uiFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("WenQuanYi Zen Hei"));
    // Sizes under 8 are raised to 8, so placeholder's height/3 on a 24-pixel picture gives 8.
    f.setPixelSize(std::max(8, pixelSize));
    f.setBold(bold);
    return f;
}

QImage windowPicture(QSize size, const QString &title, bool withTaskbar, WindowKind kind) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(195, 217, 249));
    QPainter p(&img);
    const int w = size.width();
    QLinearGradient glass(0, 0, 0, 30);
    glass.setColorAt(0, QColor(185, 209, 234));
    glass.setColorAt(1, QColor(153, 180, 209));
    p.fillRect(0, 0, w, 30, glass);
    p.setPen(Qt::black);
    p.setFont(uiFont(13));
    // The caption stops 120 pixels short of the right edge, leaving room for the caption buttons.
    p.drawText(QRect(10, 0, w - 120, 30), Qt::AlignVCenter, title);
    drawCaptionButtons(p, w, kind);
    // Grown by one pixel, the grey line lies just outside the white area that windowClientArea
    // reports.
    const QRect framed = windowClientArea(size, withTaskbar).adjusted(-1, -1, 1, 1);
    p.fillRect(framed, Qt::white);
    p.setPen(QColor(112, 112, 112));
    p.drawRect(framed.adjusted(0, 0, -1, -1));
    if (withTaskbar) drawTaskbar(p, QRect(0, size.height() - kTaskbarHeight, w, kTaskbarHeight));
    return img;
}

QRect windowClientArea(QSize size, bool withTaskbar) {
    const int bottom = withTaskbar ? size.height() - kTaskbarHeight : size.height();
    // For 1024 x 600 with a taskbar this gives 7, 37, 1010 x 516; without one, 1010 x 556.
    return QRect(7, 37, size.width() - 14, bottom - 44);
}

PictureFormat formatFor(const QString &name) {
    const QString key = name.toLower();
    const auto it = formatTable().find(key);
    if (it != formatTable().end()) return *it;
    int sum = 0;
    // "q00001" sums to 113 + 4*48 + 49 = 354, and 354 % 3 = 0 selects Png.
    for (QChar c : key) sum += c.unicode();
    static const PictureFormat rotation[] = {PictureFormat::Png, PictureFormat::Bmp,
                                             PictureFormat::Jpeg};
    return rotation[sum % 3];
}

QImage placeholder(QSize px, const QString &label, QColor fill, QColor text) {
    QImage img(px, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, px.height());
    g.setColorAt(0, fill.lighter(130));
    g.setColorAt(1, fill);
    p.fillRect(img.rect(), g);
    p.setPen(fill.darker(160));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    if (!label.isEmpty()) {
        p.setPen(text);
        // The label is a third of the height, at most 14: 14 for an 80-pixel placeholder.
        p.setFont(uiFont(std::min(px.height() / 3, 14)));
        p.drawText(img.rect(), Qt::AlignCenter | Qt::TextWordWrap, label);
    }
    return img;
}

QImage buttonStrip(QSize frame, const QString &label, QColor base) {
    QImage img(frame.width() * 4, frame.height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const QColor looks[4] = {base, base.lighter(125), base.darker(130), QColor(0xa0, 0xa0, 0xa0)};
    for (int i = 0; i < 4; ++i) {
        const QRect r(frame.width() * i, 0, frame.width(), frame.height());
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, looks[i].lighter(140));
        g.setColorAt(1, looks[i]);
        p.fillRect(r, g);
        p.setPen(looks[i].darker(170));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (!label.isEmpty()) {
            p.setPen(i == 3 ? QColor(0xe0, 0xe0, 0xe0) : QColor(Qt::white));
            p.setFont(uiFont(std::min(frame.height() - 6, 14)));
            // Frame 2 (pressed) shifts its label one pixel right and down; frame 3 (disabled)
            // draws it light grey instead of white.
            p.drawText(r.translated(i == 2 ? 1 : 0, i == 2 ? 1 : 0), Qt::AlignCenter, label);
        }
    }
    return img;
}

bool savePicture(const QImage &image, const QString &path, PictureFormat format) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const char *fmt = format == PictureFormat::Bmp   ? "BMP"
                      : format == PictureFormat::Png ? "PNG"
                                                     : "JPEG";
    QImage out = image;
    // PNG keeps its alpha; only BMP and JPEG get flattened.
    if (format != PictureFormat::Png && image.hasAlphaChannel()) {
        // BMP and JPEG hold no transparency: lay the picture on white.
        out = QImage(image.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(0, 0, image);
    }
    // JPEG is written at quality 92; -1 leaves the other formats at Qt's default.
    return out.save(path, fmt, format == PictureFormat::Jpeg ? 92 : -1);
}

bool saveBankPicture(const SampleDir &dir, const QString &name, const QImage &image,
                     std::optional<PictureFormat> format) {
    // A given format wins over the one formatFor derives from the name.
    return savePicture(image, dir.bankFile(name), format ? *format : formatFor(name));
}

bool writeIcon(const QString &path, const QImage &image) {
    return writeIconFile(path, image, 1, 0, 0);
}

bool writeCursor(const QString &path, const QImage &image, int hotX, int hotY) {
    return writeIconFile(path, image, 2, hotX, hotY);
}

QImage arrowPointer() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Without antialiasing every pixel is either fully transparent or opaque, so the mask's 128
    // threshold keeps the outline exactly.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 17);
    arrow.lineTo(4, 13);
    arrow.lineTo(7, 20);
    arrow.lineTo(9, 19);
    arrow.lineTo(6, 12);
    arrow.lineTo(11, 12);
    arrow.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return img;
}

QImage handPointer() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(5, 0, 4, 14), 2, 2); // index finger
    p.drawRoundedRect(QRect(9, 6, 4, 9), 2, 2);
    p.drawRoundedRect(QRect(13, 7, 4, 8), 2, 2);
    p.drawRoundedRect(QRect(17, 8, 4, 8), 2, 2);
    p.drawRoundedRect(QRect(2, 10, 3, 7), 1, 1);  // thumb
    // The palm is drawn last, covering the lower ends of the fingers and the thumb.
    p.drawRoundedRect(QRect(4, 13, 17, 9), 3, 3); // palm
    return img;
}

} // namespace sample
