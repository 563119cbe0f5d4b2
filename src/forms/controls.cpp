/*
 * Implements the layer's controls: Label, Image, Shape and Line draw themselves with paint() onto
 * a QPainter their container supplies, while PictureBox, Frame, TextBox, RichTextBox, CheckBox,
 * WebView and UserControl each wrap a Qt widget made in the constructor and parented to the
 * parent's widget. Most setters store the property and then call appearanceChanged(), update() or
 * applyLook(), so the next paint or the widget shows it. Sizes are set through setSizeInternal in
 * twips, converted from pixels with Screen::twipsPerPixelX/Y. Labels measure and draw captions
 * through one layout helper, so a measured size and the drawn text agree. Widget signals from the
 * user come back as the layer's Change and Click events through runHandler and raiseClick.
 */
#include "controls.h"
#include "form.h"
#include "internal_p.h"
#include "screen.h"

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace forms {

namespace {

// Only right-justify and center are mapped; every other value, including unknown ones, aligns
// left.
Qt::Alignment qtAlign(int a) {
    switch (a) {
    case vbRightJustify:
        return Qt::AlignRight;
    case vbCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Transparent yields Qt::NoPen, which callers read as "draw no outline at all"; any unknown style
// draws solid.
Qt::PenStyle penStyle(int borderStyle) {
    switch (borderStyle) {
    case vbBSTransparent:
        return Qt::NoPen;
    case vbBSDash:
        return Qt::DashLine;
    case vbBSDot:
        return Qt::DotLine;
    case vbBSDashDot:
        return Qt::DashDotLine;
    case vbBSDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Captions use '&' as the mnemonic marker: "&&" shows one '&'.
QString displayCaption(const QString &c) {
    QString out;
    out.reserve(c.size());
    for (int i = 0; i < c.size(); ++i) {
        // A doubled '&' emits one '&' and skips the second; a single '&' is dropped, so "&File"
        // shows "File" and "A&&B" shows "A&B" (at i=1 the next char is '&', one is kept and i
        // moves to 2).
        if (c[i] == u'&') {
            if (i + 1 < c.size() && c[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += c[i];
    }
    return out;
}

// CR LF must be replaced before a lone CR; in the other order "a\r\nb" would become "a\n\nb", two
// breaks instead of one.
QString normaliseNewlines(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

// From the top of one line of text to the top of the next. The Chinese
// faces that stand in for 宋体 bring no leading of their own and their
// glyphs fill the em, so lines set at the font's height touch: quotation
// marks and commas meet the line below. Lines are therefore at least 1.2 em
// apart (in whole pixels), or the font's own line spacing where that is
// wider.
double lineSpacingPx(const QFont &f) {
    const QFontMetricsF fm(f);
    // pixelSize() is -1 for fonts sized in points, so the metrics height then stands for the em.
    // Example: a 12 px font with lineSpacing 13 gives max(13, round(14.4)) = 14 px.
    const double em = f.pixelSize() > 0 ? f.pixelSize() : fm.height();
    return std::max(fm.lineSpacing(), std::round(em * 1.2));
}

// A caption laid out in lines: each line break of the caption starts a
// paragraph; a paragraph wraps at wrapWidth (> 0) or not at all. Every
// line lies lineSpacingPx below the one before, and `gap` more after a
// line break of the caption. The layouts stay positioned for drawing.
struct CaptionLines {
    // Each layout is held on the heap so its lines keep the positions set during layout while the
    // vector grows.
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    std::vector<double> tops; // of each paragraph
    double width = 0;         // of the widest line
    double height = 0;        // from the first line's top to the last line's foot
};

// Each paragraph is laid out in its own QTextLayout with lines at y = 0, spacing, 2*spacing...;
// tops records where each paragraph starts. Example: spacing 14, font height 12, gap 3, text
// "a\nb" unwrapped: the first line gives height 12 and next becomes 14; the second paragraph
// starts at 14+3 = 17, so tops = {0, 17} and height = 17+12 = 29.
CaptionLines layCaption(const QFont &font, const QString &text, double wrapWidth, int gap,
                        Qt::Alignment align) {
    CaptionLines out;
    const QFontMetricsF fm(font);
    const double spacing = lineSpacingPx(font);
    QTextOption option(align);
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    double next = 0; // top of the next line
    const QStringList paragraphs = text.split(u'\n');
    for (int i = 0; i < paragraphs.size(); ++i) {
        // The gap is added only between paragraphs, never above the first.
        if (i > 0) next += gap;
        auto layout = std::make_unique<QTextLayout>(paragraphs[i], font);
        layout->setTextOption(option);
        layout->beginLayout();
        double y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // Without wrapping a line of 1e6 px stands for an unbounded width.
            line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1e6);
            line.setPosition(QPointF(0, y));
            out.width = std::max(out.width, line.naturalTextWidth());
            // Overwritten on every line, so it ends as the foot of the last line: its top plus one
            // font height, not a full line spacing.
            out.height = next + y + fm.height();
            y += spacing;
        }
        layout->endLayout();
        out.tops.push_back(next);
        next += y;
        out.paragraphs.push_back(std::move(layout));
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- Label

Label::Label(Container *parent, const QString &name) : WindowlessControl(parent, name) {
    setSizeInternal(1215, 255); // the designer's default label
}

// An unchanged caption returns early: no refit and no repaint.
void Label::setCaption(const QString &c) {
    if (c == caption_) return;
    caption_ = c;
    // Refitting before appearanceChanged lets the repaint use the new size.
    fit();
    appearanceChanged();
}
void Label::setAutoSize(bool on) {
    // Turning AutoSize off keeps the current size; fit() then does nothing until it is turned on
    // again.
    autoSize_ = on;
    fit();
}
void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    fit();
}
void Label::setAlignment(int a) {
    alignment_ = a;
    appearanceChanged();
}
void Label::setBackStyle(int s) {
    backStyle_ = s;
    appearanceChanged();
}
void Label::setBackColor(Color c) {
    backColor_ = c;
    appearanceChanged();
}
void Label::setForeColor(Color c) {
    foreColor_ = c;
    appearanceChanged();
}
void Label::setBorderStyle(int s) {
    borderStyle_ = s;
    appearanceChanged();
}
void Label::setFont(const Font &f) {
    font_ = f;
    fit();
    appearanceChanged();
}
void Label::setFontName(const QString &n) {
    // Each single-attribute font setter copies font_ and goes through setFont, so every change
    // refits and repaints.
    Font f = font_;
    f.name = n;
    setFont(f);
}
void Label::setFontSize(double pt) {
    // A size of zero or less raises before font_ is touched.
    if (pt <= 0) raise(380);
    Font f = font_;
    f.size = pt;
    setFont(f);
}
void Label::setFontBold(bool b) {
    Font f = font_;
    f.bold = b;
    setFont(f);
}
void Label::setFontItalic(bool b) {
    Font f = font_;
    f.italic = b;
    setFont(f);
}
void Label::setFontUnderline(bool b) {
    Font f = font_;
    f.underline = b;
    setFont(f);
}

void Label::setLineGap(int px) {
    // Negative gaps are clamped to 0.
    lineGap_ = std::max(0, px);
    fit();
    appearanceChanged();
}

// Measures the caption as shown (mnemonic marks removed, line ends normalised) in whole pixels,
// rounded up. An empty caption is zero wide but one font line high, so an autosized empty label
// keeps a line's height.
QSizeF Label::captionSizePx(bool wrap, double widthPx) const {
    const QFont f = toQFont(font_);
    const QString text = normaliseNewlines(displayCaption(caption_));
    if (text.isEmpty()) return QSizeF(0, QFontMetricsF(f).height());
    const CaptionLines lines =
        layCaption(f, text, wrap ? std::max(1.0, widthPx) : 0, lineGap_, Qt::AlignLeft);
    return QSizeF(std::ceil(lines.width), std::ceil(lines.height));
}

double Label::captionWidth() const {
    // The width is always measured unwrapped, while captionHeight wraps at the label's present
    // width when WordWrap is on; both come back in twips.
    return captionSizePx(false, 0).width() * Screen::twipsPerPixelX();
}
double Label::captionHeight() const {
    return captionSizePx(wordWrap_, rectPx().width()).height() * Screen::twipsPerPixelY();
}

// With WordWrap the width stays and only the height follows the text; without it both follow the
// unwrapped layout. Example: a 90 x 29 px caption at 15 twips per pixel gives 1350 x 435.
void Label::fit() {
    if (!autoSize_) return;
    const double tx = Screen::twipsPerPixelX(), ty = Screen::twipsPerPixelY();
    if (wordWrap_) {
        QSizeF s = captionSizePx(true, rectPx().width());
        setSizeInternal(width(), s.height() * ty);
    } else {
        QSizeF s = captionSizePx(false, 0);
        setSizeInternal(s.width() * tx, s.height() * ty);
    }
}

void Label::setCentredCaption(bool on, double rightInset) {
    centred_ = on;
    // The inset is in twips, never negative, and reset to 0 when centring is turned off.
    rightInset_ = on ? std::max(0.0, rightInset) : 0;
    appearanceChanged();
}

void Label::paint(QPainter &p) const {
    const QRect r = rectPx();
    if (r.isEmpty()) return;
    // Clipping keeps wrapped lines and the border inside the label's rectangle.
    p.setClipRect(r);
    if (backStyle_ == vbOpaque) p.fillRect(r, toQColor(backColor_));
    if (borderStyle_ == 1) {
        p.setPen(QPen(Qt::black, 1));
        // Shrinking by one pixel on the right and bottom keeps a 1 px frame inside the rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    const QString text = normaliseNewlines(displayCaption(caption_));
    if (text.isEmpty()) return;
    // Drawn as measured: always wrapped at the label's width.
    p.setPen(enabled() ? toQColor(foreColor_) : toQColor(sys::GrayText));
    QRectF area(r);
    // The inset is converted from twips to pixels and the drawing width never drops below 1 px.
    if (centred_) area.setWidth(std::max(1.0, area.width() - rightInset_ / Screen::twipsPerPixelX()));
    const Qt::Alignment align = centred_ ? Qt::AlignHCenter : qtAlign(alignment_);
    const CaptionLines lines =
        layCaption(toQFont(font_), text, std::max(1.0, area.width()), lineGap_, align);
    // Centred text is also centred vertically: a 40 px area holding 29 px of text starts 5.5 px
    // down.
    const double top = centred_ ? area.top() + (area.height() - lines.height) / 2 : area.top();
    for (size_t i = 0; i < lines.paragraphs.size(); ++i)
        lines.paragraphs[i]->draw(&p, QPointF(area.left(), top + lines.tops[i]));
}

// ---------------------------------------------------------------- Image

Image::Image(Container *parent, const QString &name) : WindowlessControl(parent, name) {}

void Image::setPicture(const Picture &p) {
    picture_ = p;
    // Without Stretch the control takes the picture's size; with Stretch the control keeps its
    // size and the picture is scaled into it.
    if (!stretch_ && !p.isNull()) setSizeInternal(p.width(), p.height());
    appearanceChanged();
}

void Image::loadPicture(const QString &path) {
    setPicture(forms::loadPicture(path));
}

void Image::setStretch(bool on) {
    stretch_ = on;
    // Turning Stretch off snaps the control back to the picture's size.
    if (!on && !picture_.isNull()) setSizeInternal(picture_.width(), picture_.height());
    appearanceChanged();
}

void Image::setBorderStyle(int s) {
    borderStyle_ = s;
    appearanceChanged();
}

void Image::paint(QPainter &p) const {
    const QRect r = rectPx();
    if (r.isEmpty()) return;
    p.setClipRect(r);
    if (!picture_.isNull()) {
        // Stretched pictures fill the rectangle; otherwise the picture keeps its size from the
        // top-left corner and the clip cuts any overhang.
        if (stretch_)
            p.drawPixmap(r, picture_.pixmap());
        else
            p.drawPixmap(r.topLeft(), picture_.pixmap());
    }
    if (borderStyle_ == 1) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------- Shape

Shape::Shape(Container *parent, const QString &name) : WindowlessControl(parent, name) {
    setSizeInternal(1215, 735);
}

void Shape::setShape(int kind) {
    shape_ = kind;
    appearanceChanged();
}
void Shape::setBorderColor(Color c) {
    borderColor_ = c;
    appearanceChanged();
}
void Shape::setBorderWidth(int w) {
    // Widths below 1 raise and leave the old width in place.
    if (w < 1) raise(380);
    borderWidth_ = w;
    appearanceChanged();
}
void Shape::setBorderStyle(int s) {
    borderStyle_ = s;
    appearanceChanged();
}
void Shape::setBackStyle(int s) {
    backStyle_ = s;
    appearanceChanged();
}
void Shape::setBackColor(Color c) {
    backColor_ = c;
    appearanceChanged();
}
void Shape::setFillStyle(int s) {
    fillStyle_ = s;
    appearanceChanged();
}
void Shape::setFillColor(Color c) {
    fillColor_ = c;
    appearanceChanged();
}

void Shape::paint(QPainter &p) const {
    QRectF r = rectPx();
    if (r.isEmpty()) return;
    if (shape_ == vbShapeSquare || shape_ == vbShapeCircle || shape_ == vbShapeRoundedSquare) {
        // Square, circle and rounded square use the largest centred square: a 100 x 60 px box
        // draws in a 60 x 60 square starting 20 px in.
        const double s = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    }
    // The outline lies inside the rectangle.
    const double w = borderWidth_;
    // Insetting by half the pen width keeps the whole stroke inside: a width of 4 moves each side
    // in by 2 px.
    QRectF inner = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    // Antialiasing is on only for shape kinds whose value is vbShapeOval or higher.
    p.setRenderHint(QPainter::Antialiasing, shape_ >= vbShapeOval);
    auto draw = [&](const QRectF &rr) {
        switch (shape_) {
        case vbShapeOval:
        case vbShapeCircle:
            p.drawEllipse(rr);
            break;
        case vbShapeRoundedRectangle:
        case vbShapeRoundedSquare: {
            // Corners are rounded with a radius of one sixth of the shorter side.
            const double rad = std::min(rr.width(), rr.height()) / 6;
            p.drawRoundedRect(rr, rad, rad);
            break;
        }
        default:
            p.drawRect(rr);
        }
    };
    // Fills are drawn without a pen so only the interior is painted: first the back colour when
    // opaque, then the solid fill over it; other fill styles paint nothing here.
    p.setPen(Qt::NoPen);
    if (backStyle_ == vbOpaque) {
        p.setBrush(toQColor(backColor_));
        draw(inner);
    }
    if (fillStyle_ == vbFSSolid) {
        p.setBrush(toQColor(fillColor_));
        draw(inner);
    }
    p.setBrush(Qt::NoBrush);
    const Qt::PenStyle ps = penStyle(borderStyle_);
    // A transparent border returns after the fills, drawing no outline.
    if (ps == Qt::NoPen) return;
    // Dash patterns are used only at width 1; wider borders are always solid.
    QPen pen(toQColor(borderColor_), w, w > 1 ? Qt::SolidLine : ps);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    draw(inner);
}

// ---------------------------------------------------------------- Line

Line::Line(Container *parent, const QString &name) : WindowlessControl(parent, name) {}

// The control's box is the bounding rectangle of the two end points, so they may come in any
// order: x1 = 300, x2 = 100 gives left 100 and width 200. Every coordinate setter calls this.
void Line::syncBox() {
    Control::move(std::min(x1_, x2_), std::min(y1_, y2_));
    setSizeInternal(std::fabs(x2_ - x1_), std::fabs(y2_ - y1_));
    appearanceChanged();
}
void Line::setX1(double v) {
    x1_ = v;
    syncBox();
}
void Line::setY1(double v) {
    y1_ = v;
    syncBox();
}
void Line::setX2(double v) {
    x2_ = v;
    syncBox();
}
void Line::setY2(double v) {
    y2_ = v;
    syncBox();
}
void Line::setBorderColor(Color c) {
    borderColor_ = c;
    appearanceChanged();
}
void Line::setBorderWidth(int w) {
    if (w < 1) raise(380);
    borderWidth_ = w;
    appearanceChanged();
}
void Line::setBorderStyle(int s) {
    borderStyle_ = s;
    appearanceChanged();
}

void Line::paint(QPainter &p) const {
    const Qt::PenStyle ps = penStyle(borderStyle_);
    if (ps == Qt::NoPen) return;
    const double tx = Screen::twipsPerPixelX(), ty = Screen::twipsPerPixelY();
    QPen pen(toQColor(borderColor_), borderWidth_, borderWidth_ > 1 ? Qt::SolidLine : ps);
    // Flat caps end the stroke at the end points instead of extending it by half the width.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // End points are converted from twips to whole pixels before drawing.
    p.drawLine(QPointF(std::round(x1_ / tx), std::round(y1_ / ty)),
               QPointF(std::round(x2_ / tx), std::round(y2_ / ty)));
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox(Container *parent, const QString &name) : Container(parent, name) {
    setWidget(new ContainerWidget(this, parent ? parent->widget() : nullptr));
    // ClickFocus lets a click give the box focus; Tab does not stop on it.
    widget()->setFocusPolicy(Qt::ClickFocus);
    setSizeInternal(1215, 1215);
}

void PictureBox::setAutoSize(bool on) {
    autoSize_ = on;
    fit();
}

void PictureBox::setPicture(const Picture &p) {
    Container::setPicture(p);
    fit();
}

void PictureBox::loadPicture(const QString &path) {
    setPicture(forms::loadPicture(path));
}

// The outer size is the picture's pixels plus the border offset on both sides: a 200 x 100 px
// picture with border style 1 needs 204 x 104 px, then converted to twips.
void PictureBox::fit() {
    if (!autoSize_ || picture().isNull()) return;
    const QPoint off = clientOffsetPx();
    setSizeInternal((picture().widthPx() + 2 * off.x()) * Screen::twipsPerPixelX(),
                    (picture().heightPx() + 2 * off.y()) * Screen::twipsPerPixelY());
}

void PictureBox::setBorderStyle(int s) {
    borderStyle_ = s;
    fit();
    // The inner area moved: so did the windowed children.
    for (Control *c : controls())
        if (c->isWindowed()) c->move(c->left(), c->top());
    update();
}

QPoint PictureBox::clientOffsetPx() const {
    // Only border style 1 has a client offset, 2 px on each side.
    return borderStyle_ == 1 ? QPoint(2, 2) : QPoint(0, 0);
}
double PictureBox::scaleWidth() const {
    // The client width is the outer width less both offsets, never negative, in twips.
    return std::max(0, rectPx().width() - 2 * clientOffsetPx().x()) * Screen::twipsPerPixelX();
}
double PictureBox::scaleHeight() const {
    return std::max(0, rectPx().height() - 2 * clientOffsetPx().y()) * Screen::twipsPerPixelY();
}

void PictureBox::setFont(const Font &f) {
    // The font is only stored: nothing is refitted or repainted.
    font_ = f;
}

// ---------------------------------------------------------------- Frame

Frame::Frame(Container *parent, const QString &name) : Container(parent, name) {
    setWidget(new ContainerWidget(this, parent ? parent->widget() : nullptr));
    setSizeInternal(1215, 1215);
}

void Frame::setCaption(const QString &c) {
    // Frame setters store the value and repaint; no size follows the caption.
    caption_ = c;
    update();
}
void Frame::setBorderStyle(int s) {
    borderStyle_ = s;
    update();
}
void Frame::setFont(const Font &f) {
    font_ = f;
    update();
}

// ---------------------------------------------------------------- TextBox

namespace {
TextBoxWidget *lineEdit(const WindowedControl *c) {
    // The static cast holds only for controls whose widget is a TextBoxWidget, as TextBox's
    // constructor installs.
    return static_cast<TextBoxWidget *>(c->widget());
}
} // namespace

TextBox::TextBox(Container *parent, const QString &name) : WindowedControl(parent, name) {
    auto *w = new TextBoxWidget(this, parent ? parent->widget() : nullptr);
    setWidget(w);
    // textChanged fires for text set by code as well as typed text, so both raise the Change
    // event.
    QObject::connect(w, &QLineEdit::textChanged, w, [this](const QString &) { raiseChange(); });
    setSizeInternal(1215, 285);
    applyLook();
}

QString TextBox::text() const {
    return lineEdit(this)->text();
}

void TextBox::setText(const QString &t) {
    // Returning on equal text keeps an unchanged assignment from raising Change; the caret goes to
    // 0 so the start of the text shows.
    if (t == text()) return;
    auto *w = lineEdit(this);
    w->setText(t);
    w->setCursorPosition(0);
}

int TextBox::selStart() const {
    auto *w = lineEdit(this);
    // With a selection the start is the selection's start, otherwise the caret position.
    return w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
}

void TextBox::setSelStart(int pos) {
    if (pos < 0) raise(380);
    auto *w = lineEdit(this);
    w->deselect();
    // Positions past the end clamp to the text's length.
    w->setCursorPosition(std::min<int>(pos, int(w->text().size())));
}

int TextBox::selLength() const {
    return int(lineEdit(this)->selectedText().size());
}

void TextBox::setSelLength(int len) {
    if (len < 0) raise(380);
    auto *w = lineEdit(this);
    const int start = selStart();
    // The length is clamped to what remains after the start: in "abcdef" with start 4, a length of
    // 5 selects "ef"; zero or less collapses to a caret at the start.
    const int n = std::min<int>(len, int(w->text().size()) - start);
    if (n <= 0) {
        w->deselect();
        w->setCursorPosition(start);
    } else {
        w->setSelection(start, n);
    }
}

QString TextBox::selText() const {
    return lineEdit(this)->selectedText();
}

// Replaces the selection, or inserts at the caret when nothing is selected, through setText so
// Change fires once; the caret ends after the inserted text. Example: "hello" with "ell" selected
// and "a" given becomes "hao" with the caret at 2.
void TextBox::setSelText(const QString &t) {
    auto *w = lineEdit(this);
    const int start = selStart();
    const int len = selLength();
    QString s = w->text();
    s.replace(start, len, t);
    setText(s);
    w->setCursorPosition(start + int(t.size()));
}

bool TextBox::locked() const {
    return lineEdit(this)->isReadOnly();
}
void TextBox::setLocked(bool on) {
    lineEdit(this)->setReadOnly(on);
}

void TextBox::setMaxLength(int n) {
    if (n < 0) raise(380);
    // Only typing is limited (TextBoxWidget); text set by code is kept whole.
    maxLength_ = n;
}

void TextBox::setAlignment(int a) {
    alignment_ = a;
    applyAlignment();
}
void TextBox::setMultiLine(bool on) {
    multiLine_ = on;
    applyAlignment();
}
void TextBox::applyAlignment() {
    lineEdit(this)->setAlignment(qtAlign(alignment_) |
                                 (multiLine_ ? Qt::AlignTop : Qt::AlignVCenter));
}
void TextBox::setBorderStyle(int s) {
    borderStyle_ = s;
    applyLook();
}
void TextBox::setBackColor(Color c) {
    backColor_ = c;
    applyLook();
}
void TextBox::setForeColor(Color c) {
    foreColor_ = c;
    applyLook();
}
void TextBox::setFont(const Font &f) {
    font_ = f;
    applyLook();
}
void TextBox::setFontName(const QString &n) {
    font_.name = n;
    applyLook();
}
void TextBox::setFontSize(double pt) {
    if (pt <= 0) raise(380);
    font_.size = pt;
    applyLook();
}
void TextBox::setFontBold(bool b) {
    font_.bold = b;
    applyLook();
}

void TextBox::applyLook() {
    auto *w = lineEdit(this);
    w->setFont(toQFont(font_));
    // Border style 0 removes the frame; colours go through the palette's Base and Text roles.
    w->setFrame(borderStyle_ != 0);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, toQColor(backColor_));
    pal.setColor(QPalette::Text, toQColor(foreColor_));
    w->setPalette(pal);
}

void TextBox::setRefusesInputMethod(bool on) {
    const bool was = refuseInputMethod_;
    // Set first: what the method sends as it is told to forget goes too.
    refuseInputMethod_ = on;
    // The composition is dropped only when refusing is switched from off to on.
    if (on && !was) lineEdit(this)->dropComposition();
}

void TextBox::setFiltersArrivingText(bool on) {
    filterArriving_ = on;
    // Drag and drop is off while arriving text is filtered, and on again when it is not.
    lineEdit(this)->setAcceptDrops(!on);
}

void TextBox::insertArriving(const QString &text) {
    lineEdit(this)->insertArriving(text);
}

// Runs inside runHandler: the control's own onChange first, then the control array's handler with
// this control's index.
void TextBox::raiseChange() {
    runHandler([&] {
        if (onChange) onChange();
        if (arrayEvents() && arrayEvents()->onChange) arrayEvents()->onChange(index());
    });
}

// ---------------------------------------------------------------- RichTextBox

RichTextBox::RichTextBox(Container *parent, const QString &name) : WindowedControl(parent, name) {
    auto *w = new RichTextBoxWidget(this, parent ? parent->widget() : nullptr);
    setWidget(w);
    setSizeInternal(2415, 1455);
    applyLook();
}

void RichTextBox::setText(const QString &t) {
    // text_ keeps the text as given, while the widget shows it with normalised line ends, so
    // shownText() can differ from it in line ends.
    text_ = t;
    QString shown = t;
    // Windows line ends first, so that CR LF makes one break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    static_cast<QTextEdit *>(widget())->setPlainText(shown);
    // A new text comes with plain blocks.
    applyLineSpacing();
}

QString RichTextBox::shownText() const {
    return static_cast<QTextEdit *>(widget())->toPlainText();
}

// A fixed line height from lineSpacingPx is merged over every block, so the box spaces lines like
// a label in the same font.
void RichTextBox::applyLineSpacing() {
    auto *w = static_cast<QTextEdit *>(widget());
    QTextBlockFormat lines;
    lines.setLineHeight(lineSpacingPx(toQFont(font_)), QTextBlockFormat::FixedHeight);
    QTextCursor all(w->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lines);
}

void RichTextBox::setBorderStyle(int s) {
    borderStyle_ = s;
    applyLook();
}
void RichTextBox::setBackColor(Color c) {
    backColor_ = c;
    applyLook();
}
void RichTextBox::setForeColor(Color c) {
    foreColor_ = c;
    applyLook();
}
void RichTextBox::setFont(const Font &f) {
    font_ = f;
    applyLook();
}
void RichTextBox::setFontName(const QString &n) {
    font_.name = n;
    applyLook();
}
void RichTextBox::setFontSize(double pt) {
    if (pt <= 0) raise(380);
    font_.size = pt;
    applyLook();
}
void RichTextBox::setFontBold(bool b) {
    font_.bold = b;
    applyLook();
}

void RichTextBox::applyLook() {
    auto *w = static_cast<QTextEdit *>(widget());
    w->setFont(toQFont(font_));
    // Line spacing depends on the font, so it is applied again right after the font changes.
    applyLineSpacing();
    w->setFrameShape(borderStyle_ != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, toQColor(backColor_));
    pal.setColor(QPalette::Text, toQColor(foreColor_));
    w->setPalette(pal);
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Container *parent, const QString &name) : WindowedControl(parent, name) {
    auto *w = new CheckBoxWidget(this, parent ? parent->widget() : nullptr);
    setWidget(w);
    // The user's click: the box has already changed its state.
    QObject::connect(w, &QAbstractButton::clicked, w,
                     [this](bool checked) { setValue(checked ? vbChecked : vbUnchecked); });
    setSizeInternal(1215, 255);
    applyLook();
}

void CheckBox::setCaption(const QString &c) {
    caption_ = c;
    static_cast<QCheckBox *>(widget())->setText(displayCaption(c));
}

void CheckBox::setValue(int v) {
    // Values outside 0..2 raise. The widget is set with its signals blocked so this change does
    // not re-enter the clicked handler; Click is raised only when the value really changes,
    // whether set by code or by the user.
    if (v < 0 || v > 2) raise(380);
    auto *w = static_cast<QCheckBox *>(widget());
    const Qt::CheckState st = v == vbChecked  ? Qt::Checked
                              : v == vbGrayed ? Qt::PartiallyChecked
                                              : Qt::Unchecked;
    if (w->checkState() != st) {
        QSignalBlocker block(w);
        w->setCheckState(st);
    }
    if (v == value_) return;
    value_ = v;
    raiseClick();
}

void CheckBox::setBackColor(Color c) {
    backColor_ = c;
    applyLook();
}
void CheckBox::setForeColor(Color c) {
    foreColor_ = c;
    applyLook();
}
void CheckBox::setFont(const Font &f) {
    font_ = f;
    applyLook();
}

void CheckBox::applyLook() {
    auto *w = widget();
    w->setFont(toQFont(font_));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(backColor_));
    pal.setColor(QPalette::WindowText, toQColor(foreColor_));
    w->setPalette(pal);
    // Without auto-fill the Window colour set in the palette would not be painted.
    w->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- WebView

WebView::WebView(Container *parent, const QString &name) : WindowedControl(parent, name) {
    setWidget(new WebViewWidget(this, parent ? parent->widget() : nullptr));
    setSizeInternal(4800, 3600);
}

void WebView::navigate(const QString &path) {
    auto *w = static_cast<QTextBrowser *>(widget());
    // The resolved location is kept even when reading fails, and a failed read clears the view.
    location_ = platform::resolvePath(path);
    const auto read = platform::readFileBytes(location_, platform::readlimit::kBankText);
    if (!read) {
        w->clear();
        return;
    }
    const QByteArray &bytes = *read;
    // The bank's pages are GBK unless they say (or prove to be) UTF-8.
    QString html;
    const QByteArray head = bytes.left(1024).toLower();
    auto dec = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString utf8 = dec(bytes);
    // UTF-8 wins when the lowercased first 1024 bytes mention "utf-8", or when the bytes decode
    // without error and the head never mentions "gb"; a page naming gb2312 is read as GBK even if
    // it is valid UTF-8.
    if (head.contains("utf-8") || (!dec.hasError() && !head.contains("gb")))
        html = utf8;
    else
        html = platform::decodeGbk(bytes);
    // The page's own folder is the search path, so relative pictures and links inside it resolve.
    w->setSearchPaths({QFileInfo(location_).absolutePath()});
    w->setHtml(html);
}

QString WebView::documentText() const {
    return static_cast<QTextBrowser *>(widget())->toPlainText();
}

QString WebView::resolveRelative(const QString &name) const {
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes become slashes; an empty or absolute name, or no page loaded yet, gives an empty
    // result.
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || location_.isEmpty()) return QString();
    return platform::resolvePath(QFileInfo(location_).absolutePath() + QLatin1Char('/') + rel);
}

// http and https links open outside through the shell; any other scheme is ignored; a link with
// only a fragment scrolls within the page. Example: "ch2.htm#q3" loads ch2.htm from the current
// page's folder, if it is an existing file, then scrolls to q3.
void WebView::followLink(const QUrl &link) {
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        platform::shell().open(link.toString());
        return;
    }
    if (!scheme.isEmpty()) return;
    auto *w = static_cast<QTextBrowser *>(widget());
    const QString page = link.path(QUrl::FullyDecoded);
    if (page.isEmpty()) {
        if (link.hasFragment()) w->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
        return;
    }
    const QString file = resolveRelative(page);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    navigate(file);
    if (link.hasFragment()) w->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
}

// ---------------------------------------------------------------- UserControl

UserControl::UserControl(Container *parent, const QString &name) : Container(parent, name) {
    setWidget(new ContainerWidget(this, parent ? parent->widget() : nullptr));
    setSizeInternal(1215, 495);
}

bool UserControl::pointerOver() const {
    // Walks from the hovered control up through its containers: true when the pointer is over this
    // control or anything inside it.
    for (Control *c = Router::instance().hover(); c; c = c->container())
        if (c == this) return true;
    return false;
}

// Empty defaults, there to be overridden.
void UserControl::userMouseDown(int, int, double, double) {}
void UserControl::userMouseMove(int, int, double, double) {}
void UserControl::userMouseUp(int, int, double, double) {}
void UserControl::userResize() {}

void UserControl::geometryChanged() {
    Container::geometryChanged();
    // The base geometry handling runs first, then userResize inside runHandler like other event
    // handlers.
    runHandler([&] { userResize(); });
}

} // namespace forms
