#include "panel_sign.h"

#include "sample_bank.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QThread>
#include <vector>

namespace testsupport {

namespace {

// Buttons of the panel on show in every set, practice, paper and review,
// at the sample's scale (pixels of the panel window), and the bank's
// picture strips they show there. Three: the one under the pointer and one
// that still shows it was (a timer of its own puts it back at rest once
// the pointer has left) leave the third at rest.
struct SignButton {
    Geometry place;
    std::vector<const char *> strips;
};
const SignButton kSignButtons[] = {
    {{130, 31, 58, 22}, {"l01002"}},          // 重做本题
    {{274, 31, 48, 22}, {"l01004"}},          // 题目
    {{6, 187, 58, 22}, {"l01005", "l01008"}}, // 结束练习 in practice, 交卷 in a paper
};

// A button's place and the bank's strips it may show, read once for a sign.
struct ShownButton {
    Geometry place;
    std::vector<QImage> strips;
};
std::vector<ShownButton> signButtons(const QString &program) {
    std::vector<ShownButton> buttons;
    for (const SignButton &b : kSignButtons) {
        ShownButton shown{b.place, {}};
        for (const char *strip : b.strips)
            shown.strips.push_back(bankPicture(program, QString::fromLatin1(strip)));
        buttons.push_back(shown);
    }
    return buttons;
}

// A button at rest and not under the pointer, and the strip it shows;
// none while each is under the pointer or still shows that it was.
struct AtRest {
    const Geometry *place = nullptr;
    const QImage *strip = nullptr;
};
AtRest buttonAtRest(VirtualDisplay &display, const std::vector<ShownButton> &buttons,
                    const QString &panel) {
    const Geometry g = display.geometry(panel);
    const QPoint pointer = display.pointer() - QPoint(g.x, g.y);
    for (const ShownButton &b : buttons) {
        if (QRect(b.place.x, b.place.y, b.place.width, b.place.height).contains(pointer)) continue;
        const QImage now = display.picture(panel, b.place);
        for (const QImage &strip : b.strips)
            if (samePixels(now, buttonFrame(strip, FrameNormal))) return {&b.place, &strip};
    }
    return {};
}

// One sign: the look under the pointer of a button that was at rest and
// not under the pointer before the move, so that only the program's
// handling of this move can show it.
QString oneSign(VirtualDisplay &display, const std::vector<ShownButton> &buttons,
                const QString &panel, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    AtRest rest;
    while (!(rest = buttonAtRest(display, buttons, panel)).place) {
        if (t.elapsed() > timeoutMs) return QStringLiteral("no button of the panel is at rest");
        QThread::msleep(20);
    }
    const Geometry &place = *rest.place;
    display.xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), panel,
                 QString::number(place.x + place.width / 2),
                 QString::number(place.y + place.height / 2)});
    if (!display.waitForPicture(panel, place, buttonFrame(*rest.strip, FrameUnderPointer),
                                timeoutMs))
        return QStringLiteral("the panel's button at %1, %2 does not show the pointer over it")
            .arg(place.x)
            .arg(place.y);
    if (!display.syncWithWindowManager())
        return QStringLiteral("the window manager does not answer");
    return {};
}

} // namespace

QString waitForPanelSign(VirtualDisplay &display, const QString &program, const QString &panel,
                         int timeoutMs) {
    const std::vector<ShownButton> buttons = signButtons(program);
    for (int i = 0; i < 2; ++i)
        if (const QString missing = oneSign(display, buttons, panel, timeoutMs); !missing.isEmpty())
            return missing;
    return {};
}

} // namespace testsupport
