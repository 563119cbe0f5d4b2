// A step of the sample that asks for a rubber band round the files takes
// the band wherever a candidate who sees the screen starts and stops it:
// pressed anywhere in the view's blank up and left of the files, from the
// view's top-left corner under the address row, and released anywhere
// down and right of them, to the view's right edge and the docked
// question panel's top. A band that leaves part of a file out, pressed
// past the files' left or top edge or released short of their right edge
// or foot, is refused. The places are read from the step's own
// background in the bank, as the candidate sees it, not from the step's
// frames, so that frames which stop short of the files as drawn, or files
// drawn elsewhere than the frames expect, fail here.
#include "screen_fixture.h"
#include "screen_places.h"
#include "simulator/judging_rules.h"
#include "simulator/step_record.h"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

using namespace onscreen;

namespace {

// The picture may be kept as JPEG: an edge read from it may lie this many
// pixels off the edge drawn, so the points tried keep this far from the
// edges read.
constexpr int kNoise = 2;

// What the step's background shows where the band is drawn (pixels of
// the screen).
struct BandScene {
    QRect view;  // the white under the address row, inside the window's frame line
    QRect files; // round everything drawn on it
    // Where a hand stops a band just past the files.
    QPoint justPast() const { return files.bottomRight() + QPoint(9, 16); }
};

bool white(const QImage &img, int x, int y) {
    return img.valid(x, y) && !plainlyOther(img.pixel(x, y), qRgb(255, 255, 255));
}

// The view found from a point of its white: as far as the white goes on
// each side of it, then the files as the box round what is drawn in it.
BandScene readScene(const QImage &img, QPoint seed) {
    BandScene s;
    int left = seed.x(), right = seed.x(), top = seed.y(), bottom = seed.y();
    while (white(img, left - 1, seed.y())) --left;
    while (white(img, right + 1, seed.y())) ++right;
    while (white(img, seed.x(), top - 1)) --top;
    while (white(img, seed.x(), bottom + 1)) ++bottom;
    s.view = QRect(QPoint(left, top), QPoint(right, bottom));
    for (int y = s.view.top(); y <= s.view.bottom(); ++y)
        for (int x = s.view.left(); x <= s.view.right(); ++x)
            if (!white(img, x, y)) s.files |= QRect(x, y, 1, 1);
    return s;
}

// The points of a grid over r, every `step` pixels and along its right and
// bottom edges.
std::vector<QPoint> grid(const QRect &r, int step) {
    std::vector<int> xs, ys;
    for (int x = r.left(); x < r.right(); x += step) xs.push_back(x);
    xs.push_back(r.right());
    for (int y = r.top(); y < r.bottom(); y += step) ys.push_back(y);
    ys.push_back(r.bottom());
    std::vector<QPoint> points;
    for (int y : ys)
        for (int x : xs) points.emplace_back(x, y);
    return points;
}

// The points where a press or a release was judged otherwise than the
// screen shows, told once with the first of them.
class Misjudged {
public:
    void add(QPoint p) {
        if (count_++ == 0) first_ = p;
    }
    void report(const std::string &what, const std::string &where) {
        if (count_ > 0)
            ADD_FAILURE() << what << " at " << count_ << " points, first at " << text(first_)
                          << ", " << where;
        count_ = 0;
    }

private:
    int count_ = 0;
    QPoint first_;
};

class SampleBands : public WholeSampleFixture {
protected:
    // Drags a band from `from` to `to` (pixels of the screen) through the
    // screen's own mouse events, with the step's Shift state held, and
    // tells whether the step took it; the step is built afresh first.
    bool band(FrmMain *f, int stepNo, QPoint from, QPoint to) {
        S().CurStep = stepNo;
        f->setData();
        const int shift = sim::StepRecord(S().CurRecord).actionShift();
        const auto at = [](int px) { return px * 15 + 7; };
        press(f, at(from.x()), at(from.y()), forms::vbLeftButton, shift);
        move(f, at((from.x() + to.x()) / 2), at((from.y() + to.y()) / 2), shift);
        move(f, at(to.x()), at(to.y()), shift);
        release(f, at(to.x()), at(to.y()), forms::vbLeftButton, shift);
        return step() != stepNo;
    }

    // Every band step of the sample, built as the candidate meets it, with
    // what its background shows. The walk seeds the view from the middle
    // of the press frame, which must lie on the view's white.
    int eachBandStep(
        const std::function<void(FrmMain *, const SampleStep &, const BandScene &)> &look) {
        int steps = 0;
        walkSample([&](FrmMain *f, const SampleStep &at) {
            const sim::StepRecord r(S().CurRecord);
            if (!sim::isBandStep(r)) return;
            ++steps;
            const QImage img =
                QImage(dir().bankFile(r.backPicture())).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(img.isNull()) << at.where();
            const QPoint seed = placeOf(f->Label4).center();
            ASSERT_TRUE(white(img, seed.x(), seed.y()))
                << "the press frame is not on the view's white, " << at.where();
            const BandScene scene = readScene(img, seed);
            ASSERT_FALSE(scene.files.isEmpty()) << "no files drawn, " << at.where();
            look(f, at, scene);
        });
        return steps;
    }
};

} // namespace

TEST_F(SampleBands, ABandIsTakenFromAnywhereUpAndLeftOfTheFilesToAnywherePastThem) {
    int points = 0;
    const int steps = eachBandStep([&](FrmMain *f, const SampleStep &at, const BandScene &s) {
        const std::string where = at.where();
        // The view's blank up and left of the files, and down and right of
        // them above the docked panel.
        const QRect start(s.view.topLeft() + QPoint(kNoise, kNoise),
                          s.files.topLeft() - QPoint(1 + kNoise, 1 + kNoise));
        const QRect end(s.files.bottomRight() + QPoint(1 + kNoise, 1 + kNoise),
                        QPoint(s.view.right() - kNoise, kDockedPanel.top() - 1));
        ASSERT_TRUE(start.isValid() && end.isValid()) << where;
        // A band stopped just past the files; one begun in the middle of
        // the blank corner.
        const QPoint justPast = s.justPast();
        const QPoint corner = start.center();
        Misjudged refused;
        for (const QPoint &p : grid(start, 4)) {
            if (!band(f, at.step, p, justPast)) refused.add(p);
            ++points;
        }
        refused.report("a band to " + text(justPast) + " is refused when pressed", where);
        for (const QPoint &p : grid(end, 8)) {
            if (!band(f, at.step, corner, p)) refused.add(p);
            ++points;
        }
        refused.report("a band from " + text(corner) + " is refused when released", where);
    });
    // 0405 and 0406.
    EXPECT_EQ(steps, 2);
    EXPECT_GT(points, 2000);
}

TEST_F(SampleBands, ABandThatLeavesPartOfAFileOutIsRefused) {
    int points = 0;
    const int steps = eachBandStep([&](FrmMain *f, const SampleStep &at, const BandScene &s) {
        const std::string where = at.where();
        const QPoint corner(s.view.left() + 20, s.view.top() + 20);
        const QPoint justPast = s.justPast();
        Misjudged taken;
        // Pressed past the files' left edge or their top (on a file, above
        // or left of them but past an edge) and released just past them.
        const QRect pastLeft(QPoint(s.files.left() + kNoise, s.view.top()),
                             justPast - QPoint(1, 1));
        const QRect pastTop(QPoint(s.view.left(), s.files.top() + kNoise), justPast - QPoint(1, 1));
        for (const QRect &r : {pastLeft, pastTop})
            for (const QPoint &p : grid(r, 8)) {
                if (band(f, at.step, p, justPast)) taken.add(p);
                ++points;
            }
        taken.report("a band to " + text(justPast) + " pressed past the files' edge is taken",
                     where);
        // Pressed up and left of them and released short of their right
        // edge (down to the panel's top) or of their foot (on to the
        // view's right edge): on the files, below them, right of them.
        const QRect shortOfRight(s.files.topLeft(),
                                 QPoint(s.files.right() - kNoise, kDockedPanel.top() - 1));
        const QRect shortOfFoot(s.files.topLeft(),
                                QPoint(s.view.right() - kNoise, s.files.bottom() - kNoise));
        for (const QRect &r : {shortOfRight, shortOfFoot})
            for (const QPoint &p : grid(r, 8)) {
                if (band(f, at.step, corner, p)) taken.add(p);
                ++points;
            }
        taken.report("a band from " + text(corner) + " released short of a file is taken", where);
    });
    EXPECT_EQ(steps, 2);
    EXPECT_GT(points, 2000);
}
