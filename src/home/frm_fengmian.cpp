/*
 * Runs the home window of an exam practice program. The constructor builds every control in code
 * at design sizes in twips. Form_Load scales them to the screen, loads the bank pictures and hands
 * over to FengMainCsh, which fills every tab from bank files and the candidate's records; that
 * page build runs again whenever a draw or deletion changes the records. All buttons sit in the
 * ClickBotn array, and ClickBotn_Click maps each index to an action through home::actionOf. A
 * start path fills the shared run state from startup::state(), writes the exercise file pair
 * through prepareExercise, and then startLianXi unloads this window and shows the practice or exam
 * forms.
 */
#include "home/frm_fengmian.h"

#include "home/home_files.h"
#include "panel/exercise_builder.h"
#include "panel/frm_logon.h"
#include "panel/frm_tm.h"
#include "panel/options_file.h"
#include "panel/record_files.h"
#include "panel/record_message.h"
#include "platform/system.h"
#include "platform/text.h"
#include "simulator/frm_main.h"
#include "startup/frm_qhmsgbox.h"
#include "startup/program_end.h"
#include "startup/program_info.h"
#include "startup/run_state.h"
#include "startup/services.h"
#include "update/openers.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <random>
#include <tuple>

using startup::state;

namespace {

// The window's title on the taskbar.
const QString kWindowCaption = QStringLiteral("职称计算机考试练习系统");
// The random papers' page without a paper.
const QString kNoRandomPapers = QStringLiteral("您还没有练习过随机试卷！");
// The help title's blue (red 12, green 127, blue 233).
constexpr forms::Color kHelpTitleColour = 0xE97F0C;

// Resolves a bank picture name to its full path through the run state; this does not check that
// the file exists.
QString bankPicture(const QString &name) {
    return home::pathOf(state(), home::files::picture(name));
}

// Line n (1-based) of a file that must be there: error 53 when it cannot
// be read, the empty text past its end.
QString requiredLine(const home::FileName &f, int n) {
    const auto lines = home::readFileLines(state(), f);
    if (!lines) forms::raise(forms::errFileNotFound);
    return lines->value(n - 1);
}

// Gives a caption label the shared look and returns the same pointer, so a call can chain straight
// on. Callers pass autoSize false for labels that are then given a fixed size and centred, so that
// their width does not follow the text.
forms::Label *makeLabel(forms::Label *l, bool autoSize = true) {
    l->setBackStyle(forms::vbTransparent);
    l->setAutoSize(autoSize);
    l->setFontName(QStringLiteral("宋体"));
    l->setFontSize(9);
    return l;
}

// The chart's bars are the window's own pictures, stretched to their height.
forms::Picture barPicture(QColor top, QColor bottom) {
    // The gradient runs left to right: the first colour at the left edge, that colour made 25%
    // lighter in the middle, and the second colour at the right. ImgUnitD and ImgUnitC set
    // stretch, so this 60 by 40 image is scaled to whatever height selectUnit gives the bar.
    QImage img(60, 40, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 60, 0);
    g.setColorAt(0, top);
    g.setColorAt(0.5, top.lighter(125));
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(bottom.darker(130));
    // The rectangle is pulled in by one pixel so that the right and bottom edges of the one-pixel
    // border fall inside the image instead of one pixel past it.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return forms::Picture::fromImage(img);
}

// The seconds of the clock, so that every run draws other papers.
home::RandomSource clockSeededSource() {
    // The generator is seeded from the milliseconds since the epoch, cut to unsigned. It is held
    // by a shared_ptr, so every copy of the returned function advances one sequence. Each call
    // gives a double in [0, 1).
    auto gen =
        std::make_shared<std::mt19937>(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    return [gen] { return std::uniform_real_distribution<double>(0, 1)(*gen); };
}

// Panels are borderless and start hidden; a tab-opening method shows one at a time.
forms::PictureBox *makePanel(forms::Form *form, const QString &name) {
    auto *p = form->add<forms::PictureBox>(name);
    p->setBorderStyle(0);
    p->setVisible(false);
    return p;
}

// The banner's text on its white strip. The strip takes the label's size
// whenever the label sizes itself to a text, a font or a scale, also for a
// banner set after the page build, so that no text runs off the white.
class BannerLabel : public forms::Label {
public:
    // The label lives inside the strip it resizes, so the strip pointer stays valid for as long as
    // the label exists.
    BannerLabel(forms::PictureBox *strip, const QString &name)
        : forms::Label(strip, name), strip_(strip) {}

protected:
    void geometryChanged() override {
        // The base class runs first, so width() and height() already report the new size when they
        // are copied onto the strip.
        forms::Label::geometryChanged();
        strip_->setWidth(width());
        strip_->setHeight(height());
    }

private:
    forms::PictureBox *strip_;
};

} // namespace

FrmFengmian::FrmFengmian() : forms::Form(QStringLiteral("FrmFengmian")) {
    setBorderStyle(forms::vbBSNone);
    setBackColor(forms::rgb(0xe8, 0xf0, 0xfa));
    // Design sizes in twips; Form_Load multiplies them by the screen scale.
    setWidth(12000);
    setHeight(9000);

    // Windowless controls on the form lie beneath every windowed one, so
    // the cover picture and the information labels stay behind the cover
    // buttons, and the panels cover all of them.
    picShouYe = add<forms::Image>(QStringLiteral("picShouYe"));
    // Labels 0 to 3 are the footer texts and size themselves to their captions. Labels 17 to 21
    // are link areas that layoutSection places with a fixed width and height.
    for (int i : {0, 1, 2, 3, 17, 18, 19, 20, 21}) {
        auto *l = LblInfo.load(i);
        l->setBackStyle(forms::vbTransparent);
        l->setAutoSize(i <= 3);
    }

    // Windowed controls stack in the order they are made: the cover's
    // buttons first, then the top bar and the panels over them, each with
    // its own buttons, and the banner strip in front of everything.
    createButtons(home::Holder::Window, this);

    PicTOP = makePanel(this, QStringLiteral("PicTOP"));
    // The top bar covers the full width and the first 1650 twips; every panel below starts at that
    // height.
    PicTOP->move(0, 0, 12000, 1650);
    lblMove = PicTOP->add<forms::Label>(QStringLiteral("lblMove"));
    lblMove->setBackStyle(forms::vbTransparent);
    LblCaption = PicTOP->add<forms::Label>(QStringLiteral("LblCaption"));
    LblCaption->setBackStyle(forms::vbTransparent);
    LblCaption->setAutoSize(true);
    LblCaption->setForeColor(forms::rgb(255, 255, 255));

    PicTiKu = makePanel(this, QStringLiteral("PicTiKu"));
    PicKaCH = makePanel(this, QStringLiteral("PicKaCH"));
    PicBiaoZhi = makePanel(this, QStringLiteral("PicBiaoZhi"));
    PicCuoTi = makePanel(this, QStringLiteral("PicCuoTi"));
    PicHelp = makePanel(this, QStringLiteral("PicHelp"));
    for (forms::PictureBox *p : panels()) p->move(0, 1650, 12000, 6900);

    PicUnitLeft = PicTiKu->add<forms::Image>(QStringLiteral("PicUnitLeft"));
    // The left column picture is 2715 twips wide. The help panel's left picture uses the same
    // size, and the papers panel copies this picture.
    PicUnitLeft->move(0, 0, 2715, 6870);
    ImgUnitGezi = PicTiKu->add<forms::Image>(QStringLiteral("ImgUnitGezi"));
    imgPicIII = PicTiKu->add<forms::Image>(QStringLiteral("imgPicIII"));
    ImgUnitD = PicTiKu->add<forms::Image>(QStringLiteral("ImgUnitD"));
    ImgUnitC = PicTiKu->add<forms::Image>(QStringLiteral("ImgUnitC"));
    ImgUnitD->setStretch(true);
    ImgUnitC->setStretch(true);
    // ImgUnitD is the learned bar and ImgUnitC the open bar. selectUnit gives them heights from
    // the learned and open counts.
    ImgUnitD->setPicture(barPicture(QColor(0x3c, 0xa0, 0x4a), QColor(0x1f, 0x70, 0x2c)));
    ImgUnitC->setPicture(barPicture(QColor(0xf0, 0x8c, 0x1e), QColor(0xc0, 0x60, 0x10)));
    // Label 0 is the section title, label 1 the selected unit's name, and labels 2 to 4 hold the
    // total, learned and open counts that selectUnit writes.
    for (int i = 0; i <= 4; ++i) makeLabel(LblUnitDQCAP.load(i, PicTiKu));
    LblUnitDQCAP(0)->setCaption(QStringLiteral("学习进度信息"));
    LblUnitDQCAP(1)->setFontBold(true);
    LblUnitDQCAP(1)->setForeColor(forms::rgb(0x1e, 0x4e, 0x8c));

    PicKaCHLeft = PicKaCH->add<forms::Image>(QStringLiteral("PicKaCHLeft"));
    ImgSuiJi = PicKaCH->add<forms::Image>(QStringLiteral("ImgSuiJi"));
    ImgSuiJi->setVisible(false);
    // The row pictures first: labels of one container stack in the order made.
    for (int i = 0; i < home::kPaperRows; ++i) ImgShiJuan.load(i, PicKaCH)->setVisible(false);
    // Each of the kPaperRows rows gets seven labels. The score label stays at a fixed 600 by 195
    // twips so that layoutPaperRow can centre the score in it.
    for (int i = 0; i < home::kPaperRows; ++i) {
        makeLabel(LblShiJuanBiao.load(i, PicKaCH))->setFontBold(true);
        makeLabel(LblShiJuanTime.load(i, PicKaCH));
        makeLabel(LblShiJuanSSSS.load(i, PicKaCH))->setCaption(QStringLiteral("最好成绩：    分"));
        forms::Label *score = makeLabel(LblShiJuanScore.load(i, PicKaCH), false);
        score->move(0, 0, 600, 195);
        score->setForeColor(forms::rgb(224, 0, 0));
        makeLabel(LblShiJuanCCC.load(i, PicKaCH))->setCaption(QStringLiteral("错题复习"));
        makeLabel(LblShiJuanCuoTi.load(i, PicKaCH));
        makeLabel(LblShiJuanDel.load(i, PicKaCH))->setForeColor(forms::rgb(0x1e, 0x4e, 0x8c));
    }
    LblNoHis = makeLabel(PicKaCH->add<forms::Label>(QStringLiteral("LblNoHis")));
    LblNoHis->setCaption(kNoRandomPapers);
    LblNoHis->setForeColor(forms::rgb(0x66, 0x66, 0x66));
    LblNoHis->setVisible(false);

    ImgBiaoZhiBack = PicBiaoZhi->add<forms::Image>(QStringLiteral("ImgBiaoZhiBack"));
    ImgCuoTiBack = PicCuoTi->add<forms::Image>(QStringLiteral("ImgCuoTiBack"));
    // Each tuple holds the address of a member pointer, so the assignment fills the member itself.
    // The four count labels are fixed at 600 by 300 twips and centred, so a count of any length
    // stays over the same spot.
    for (auto [label, in, name] : {std::tuple{&LblBiaoZhiWei, PicBiaoZhi, "LblBiaoZhiWei"},
                                   std::tuple{&LblBiaoZhiYI, PicBiaoZhi, "LblBiaoZhiYI"},
                                   std::tuple{&LblCuoTiWei, PicCuoTi, "LblCuoTiWei"},
                                   std::tuple{&LblCuoTiYI, PicCuoTi, "LblCuoTiYI"}}) {
        *label = makeLabel(in->add<forms::Label>(QString::fromLatin1(name)), false);
        (*label)->move(0, 0, 600, 300);
        (*label)->setAlignment(forms::vbCenter);
        (*label)->setFontBold(true);
        (*label)->setForeColor(forms::rgb(224, 0, 0));
    }
    // A single source per window, used each time drawRandomPaper draws a paper.
    randomSource = clockSeededSource();
    PicHelpLeft = PicHelp->add<forms::Image>(QStringLiteral("PicHelpLeft"));
    PicHelpLeft->move(0, 0, 2715, 6870);
    LlbHelpCAP = PicHelp->add<forms::Label>(QStringLiteral("LlbHelpCAP"));
    LlbHelpCAP->setBackStyle(forms::vbTransparent);
    LlbHelpCAP->setAutoSize(true);
    LlbHelpCAP->setFontName(QStringLiteral("宋体"));
    LlbHelpCAP->setFontBold(true);
    LlbHelpCAP->setForeColor(kHelpTitleColour);
    WebHelpCON = PicHelp->add<forms::WebView>(QStringLiteral("WebHelpCON"));

    createButtons(home::Holder::TopBar, PicTOP);
    // panelOf returns a container only for these five holders; the cover window and the top bar
    // were given their own containers above.
    for (home::Holder h : {home::Holder::Units, home::Holder::Papers, home::Holder::Favourites,
                           home::Holder::Wrong, home::Holder::Help})
        createButtons(h, panelOf(h));
    // The new-random-paper button shows with its page's picture only.
    ClickBotn(21)->setVisible(false);

    PicAd = makePanel(this, QStringLiteral("PicAd"));
    PicAd->setBackColor(forms::rgb(255, 255, 255));
    // A BannerLabel, so that any change in the caption's size also resizes the white strip behind
    // it.
    LblAD = new BannerLabel(PicAd, QStringLiteral("LblAD"));
    LblAD->setBackStyle(forms::vbTransparent);
    LblAD->setAutoSize(true);

    TimFH = new forms::Timer(this, QStringLiteral("TimFH"));
    // The timer handler disables the timer after its first tick, so each time it is enabled it
    // gives exactly one click on HomeReturnButton.
    TimFH->setInterval(100);

    onLoad = [this] { Form_Load(); };
    // A record that a click found unreadable is told once the click is done.
    ClickBotn.onClick = [this](int i) {
        ClickBotn_Click(i);
        panel::tellUnreadableRecords();
    };
    LblInfo.onClick = [this](int i) { LblInfo_Click(i); };
    LblAD->onClick = [this] { LblAD_Click(); };
    // The window has no border, so a left-button press on the top bar's move label or on the cover
    // picture starts a drag through dragWindow.
    lblMove->onMouseDown = [this](int b, int s, double x, double y) {
        lblMove_MouseDown(b, s, x, y);
    };
    picShouYe->onMouseDown = [this](int b, int s, double x, double y) {
        picShouYe_MouseDown(b, s, x, y);
    };
    TimFH->onTimer = [this] { TimFH_Timer(); };
    LblShiJuanCCC.onClick = [this](int i) {
        LblShiJuanCCC_Click(i);
        panel::tellUnreadableRecords();
    };
    LblShiJuanDel.onClick = [this](int i) {
        LblShiJuanDel_Click(i);
        panel::tellUnreadableRecords();
    };
    // The desktop's close (Alt+F4, a taskbar) asks as the exit button does.
    // Unloaded without a question, the page would leave the program
    // running with no window, holding the lock that refuses every later
    // start.
    onQueryUnload = [this](int &cancel, int mode) {
        // Only a close from the control menu is intercepted. Other kinds of unload, such as the
        // unload() in startLianXi, go through unchanged.
        if (mode != forms::vbFormControlMenu) return;
        // The close is always cancelled here; whether the program ends is left to the answer in
        // the exit dialog.
        cancel = 1;
        exitAfterConfirmation();
    };
}

// Loads into container `in` only the buttons whose holder matches, so the six calls together
// create each index once. Panel buttons that the layout from homeLayout does not place stay
// hidden, while the cover window's and help panel's buttons stay visible.
void FrmFengmian::createButtons(home::Holder holder, forms::Container *in) {
    const home::HomeLayout placed = home::homeLayout(QStringLiteral("2"));
    for (int i = 0; i < home::kHomeButtons; ++i) {
        if (home::holderOf(i) != holder) continue;
        kvtnButton *b = ClickBotn.load(i, in);
        // The tabs' own sections place and show these rows; until a
        // section has placed a button it stays out of sight.
        if (!placed.buttons[i].place && holder != home::Holder::Window &&
            holder != home::Holder::Help)
            b->setVisible(false);
    }
}

// The order is fixed: units, papers, favourites, wrong book, help. Form_Load depends on the units
// panel being in this list so that it can skip it as the model for the others.
std::array<forms::PictureBox *, 5> FrmFengmian::panels() const {
    return {PicTiKu, PicKaCH, PicBiaoZhi, PicCuoTi, PicHelp};
}

forms::PictureBox *FrmFengmian::panelOf(home::Holder h) const {
    // Cover and top-bar holders, and any other value, fall to the default and give nullptr.
    switch (h) {
    case home::Holder::Units:
        return PicTiKu;
    case home::Holder::Papers:
        return PicKaCH;
    case home::Holder::Favourites:
        return PicBiaoZhi;
    case home::Holder::Wrong:
        return PicCuoTi;
    case home::Holder::Help:
        return PicHelp;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- load

void FrmFengmian::Form_Load() {
    // Each step runs through the trap under the name "fmload". A step that raises, for example
    // because a picture is missing, is passed to the reporting handler, and the steps after it
    // still run.
    forms::Trap trap(QStringLiteral("fmload"), startup::reportingHandler());
    startup::RunState &s = state();
    // A screen with 15 twips per pixel gives a scale of 1, which leaves every design size as
    // written.
    trap([&] { s.ScaleX = forms::Screen::twipsPerPixelX() / 15; });
    trap([&] { s.ScaleY = forms::Screen::twipsPerPixelY() / 15; });
    trap([&] { setWidth(12000 * s.ScaleX); });
    trap([&] { setHeight(9000 * s.ScaleY); });
    trap([&] { setIcon(forms::loadPicture(bankPicture(QStringLiteral("l62011")))); });
    trap([&] { setPicture(forms::loadPicture(bankPicture(QStringLiteral("l20060")))); });
    trap([&] { picShouYe->move(0, 0); });
    trap([&] { picShouYe->loadPicture(bankPicture(QStringLiteral("l20051"))); });
    trap([&] { PicTOP->move(0, 0, 12000 * s.ScaleX, 1650 * s.ScaleY); });
    trap([&] { PicTOP->loadPicture(bankPicture(QStringLiteral("l20052"))); });
    // The cover shows first, so the top bar stays hidden until a tab opens.
    PicTOP->setVisible(false);
    trap([&] { lblMove->move(0, 0, 10455 * s.ScaleX, 675 * s.ScaleY); });
    trap([&] { PicTiKu->move(0, 1650 * s.ScaleY, 12000 * s.ScaleX, 6900 * s.ScaleY); });
    trap([&] { PicTiKu->loadPicture(bankPicture(QStringLiteral("l20053"))); });
    // The other four panels copy the units panel's scaled position, size and picture, so all five
    // lie exactly on top of one another. Each is then hidden, the units panel included.
    for (forms::PictureBox *p : panels()) {
        if (p != PicTiKu) {
            trap([&] {
                p->move(PicTiKu->left(), PicTiKu->top(), PicTiKu->width(), PicTiKu->height());
            });
            trap([&] { p->setPicture(PicTiKu->picture()); });
        }
        p->setVisible(false);
    }
    readBanner(trap);
    // Centred on the screen when first shown.
    trap([&] {
        // This runs after the scaled size is set, so the centring uses the final width and height.
        move((forms::Screen::width() - width()) / 2, (forms::Screen::height() - height()) / 2);
    });
    FengMainCsh();
}

// Reads the banner from the candidate's user data folder. It keeps the link for LblAD_Click, sizes
// the strip to the caption and leaves the strip hidden until a tab or a start shows it.
void FrmFengmian::readBanner(forms::Trap &trap) {
    startup::RunState &s = state();
    // A fresh installation has no banner until the first update check:
    // nothing to report, the strip is simply empty. One that cannot be read
    // goes into the run log; the next update fetches it again.
    const home::Banner banner =
        home::readBanner(panel::RecordFiles(s.UserDataFolder).read(panel::recname::Banner).lines);
    AdLink = banner.link;
    trap([&] { PicAd->move(3000 * s.ScaleX, 8100 * s.ScaleY); });
    trap([&] { LblAD->move(0, 0); });
    trap([&] {
        // The custom cursor is stored in cursor_ and shared with the buttons and links;
        // FengMainCsh loads it again only when this load left it null.
        cursor_ = forms::loadPicture(bankPicture(QStringLiteral("9l0015")));
        LblAD->setMouseIcon(cursor_);
        LblAD->setMousePointer(forms::vbCustom);
    });
    trap([&] { LblAD->setFontSize(10 * s.ScaleX); });
    // The caption is set outside any trap. Because the label sizes itself, this also resizes the
    // strip through BannerLabel.
    LblAD->setCaption(banner.caption);
    trap([&] {
        // A banner with no colour raises inside the trap, so the error is reported and the label
        // keeps its current colour.
        if (!banner.colour) forms::raise(forms::errInvalidCall);
        LblAD->setForeColor(*banner.colour);
    });
    trap([&] { PicAd->move(PicAd->left(), PicAd->top(), LblAD->width(), LblAD->height()); });
    PicAd->setVisible(false);
}

// ---------------------------------------------------------------- page build

void FrmFengmian::FengMainCsh() {
    // Rebuilds every tab from the bank files and the records. Form_Load calls it once, and the
    // draw and delete paths call it again so that changed records show in the rows.
    forms::Trap trap(QStringLiteral("fengmaincsh"), startup::reportingHandler());
    startup::RunState &s = state();

    QString versionLine;
    // The version file is required: missing, it is reported and versionLine stays empty.
    // BankVersion keeps a trimmed copy, while versionCaption below gets the untrimmed line.
    trap([&] { versionLine = requiredLine(home::files::bankVersion(), 1); });
    s.BankVersion = platform::trimBlanks(versionLine);

    // A bank of another module ends the run at once, silently. A module
    // file that cannot be read or holds no number is a damaged bank: the
    // run ends too, but the candidate is told which file to look at.
    const auto moduleLines = home::readFileLines(s, home::files::moduleNumber());
    // The trap only reports a missing module file; the switch below decides whether the run goes
    // on.
    trap([&] {
        if (!moduleLines) forms::raise(forms::errFileNotFound);
    });
    const QString modulePath = home::pathOf(s, home::files::moduleNumber());
    switch (home::checkModuleNumber(moduleLines, s.ModuleNumber)) {
    case home::ModuleCheck::ThisModule:
        break;
    case home::ModuleCheck::OtherModule:
        // Each ending case returns at once, so nothing more of the page is built on a bank that is
        // refused.
        startup::endProgram();
        return;
    case home::ModuleCheck::Unreadable:
        startup::endForDamagedFile({modulePath, startup::DamagedFile::Fault::Unreadable});
        return;
    case home::ModuleCheck::NotANumber:
        startup::endForDamagedFile({modulePath, startup::DamagedFile::Fault::NotInFormat});
        return;
    }

    const auto contacts = home::contactCaptions(s.InfoTable);
    // The three contact captions fill labels 1 to 3 in order.
    for (int i = 1; i <= 3; ++i) trap([&] { LblInfo(i)->setCaption(contacts[i - 1]); });

    // The options file appears once the candidate answers the input-method
    // notice; until then the option is off.
    s.UseInputMethod = panel::optionOnForHome(panel::RecordFiles(s.UserDataFolder));

    trap([&] { setCaption(kWindowCaption); });
    trap([&] { LblCaption->move(240 * s.ScaleX, 120 * s.ScaleY); });
    trap([&] { LblCaption->setFontSize(10 * s.ScaleX); });
    trap([&] { LblInfo(0)->setCaption(home::versionCaption(versionLine)); });
    trap([&] { LblCaption->setCaption(s.ModuleName); });

    trap([&] {
        if (cursor_.isNull()) cursor_ = forms::loadPicture(bankPicture(QStringLiteral("9l0015")));
    });
    // Every loaded button gets the same custom cursor; if the load failed, cursor_ is still null
    // at this point.
    for (const auto &[i, button] : ClickBotn) {
        button->setMouseIcon(cursor_);
        button->setMousePointer(forms::vbCustom);
    }
    // Label 2 is left out and keeps the default pointer.
    for (int i : {0, 1, 3, 17, 18, 19, 20, 21}) {
        LblInfo(i)->setMouseIcon(cursor_);
        LblInfo(i)->setMousePointer(forms::vbCustom);
    }
    ClickBotn(0)->setVisible(false);
    ClickBotn(1)->setVisible(false);
    ClickBotn(8)->setVisible(true);

    const home::InfoLine info = home::infoLine(s.InfoTable);
    for (int i = 0; i <= 3; ++i) {
        forms::Label *l = LblInfo(i);
        // All four footer labels share one scaled baseline at 8670 twips, and each takes the
        // configured colour; when no colour is configured, each label raises and keeps its colour.
        trap([&] { l->setTop(8670 * s.ScaleY); });
        trap([&] { l->setFontSize(9 * s.ScaleX); });
        trap([&] {
            if (!info.colour) forms::raise(forms::errInvalidCall);
            l->setForeColor(*info.colour);
        });
    }
    // The configured edges are for the usual texts; a longer one pushes the
    // labels after it along instead of running into them.
    std::array<double, 4> widths{};
    // Widths are divided back to design twips, because infoLabelLefts works in design units and
    // its results are scaled again below. At a scale of 1, a 1500-twip label stays 1500.
    for (int i = 0; i <= 3; ++i) widths[i] = LblInfo(i)->width() / s.ScaleX;
    const auto lefts = home::infoLabelLefts(info.lefts, widths);
    for (int i = 0; i <= 3; ++i) trap([&] { LblInfo(i)->setLeft(lefts[i] * s.ScaleX); });

    // Read once: both sections need it, and each reports it missing.
    const auto index = home::readFileLines(s, home::files::bankIndex());
    // The order matters. layoutSection sets PaperCount, UnitCount and RandomPaperCount and places
    // the buttons, and unitsSection and papersSection depend on those values. Each section ends by
    // clicking its first page or selection.
    layoutSection(trap, index);
    unitsSection(trap, index);
    papersSection(trap);
    reviewSection(trap, false);
    reviewSection(trap, true);
    helpSection(trap);
}

void FrmFengmian::layoutSection(forms::Trap &trap, const std::optional<QStringList> &index) {
    startup::RunState &s = state();
    // A missing index is reported once here, and the counts below are then parsed from empty text.
    trap([&] {
        if (!index) forms::raise(forms::errFileNotFound);
    });
    const home::BankCounts counts = home::bankCounts(index ? index->value(0) : QString());
    s.PaperCount = counts.papers;
    s.UnitCount = counts.units;
    const panel::RecordRead randomPapers =
        panel::RecordFiles(s.UserDataFolder).read(panel::recname::RandomPapers);
    // The count and the readable flag are kept apart, so that showPaperPage can tell an unreadable
    // record from a candidate who never drew a paper.
    RandomPaperCount = home::randomPaperCount(randomPapers.lines);
    RandomPapersReadable = randomPapers.readable;

    // Only indexes 0 to 48 that were loaded get a bank picture here; buttons from 49 up get theirs
    // from the unit and paper layouts.
    for (int i = 0; i <= 48; ++i)
        if (ClickBotn.exists(i))
            trap([&] {
                ClickBotn(i)->setPicture(forms::loadPicture(bankPicture(home::pictureOf(i))));
            });

    // The layout is given the width in design twips, and its places are scaled again when applied.
    const home::HomeLayout layout = home::homeLayout(s.InfoTable[34], width() / s.ScaleX);
    for (const auto &[i, button] : ClickBotn) {
        const home::ButtonLayout &b = layout.buttons[i];
        // Clang 14 cannot capture a structured binding: the lambda takes a
        // plain pointer.
        auto *const placed = button;
        // A button with no place keeps the position it already has.
        if (b.place)
            trap([&] {
                placed->move(b.place->left * s.ScaleX, b.place->top * s.ScaleY,
                             b.place->width * s.ScaleX, b.place->height * s.ScaleY);
            });
        // The hidden flag can only hide a button; buttons it does not hide keep their current
        // visibility.
        if (b.hidden) button->setVisible(false);
    }
    for (int i = 17; i <= 21; ++i) {
        forms::Label *l = LblInfo(i);
        // When links are shown, labels 17 to 21 take the five link places in order and have their
        // captions cleared; otherwise all five are hidden.
        if (layout.linksShown) {
            const home::Place &p = layout.links[i - 17];
            l->move(p.left * s.ScaleX, p.top * s.ScaleY, p.width * s.ScaleX, p.height * s.ScaleY);
            l->setCaption(QString());
        }
        l->setVisible(layout.linksShown);
    }
}

// No trap is used here. Callers that must go on after a missing picture wrap the call in theirs.
void FrmFengmian::setButtonPicture(int index, const QString &name) {
    ClickBotn(index)->setPicture(forms::loadPicture(bankPicture(name)));
}

void FrmFengmian::unitsSection(forms::Trap &trap, const std::optional<QStringList> &index) {
    startup::RunState &s = state();
    trap([&] {
        if (!index) forms::raise(forms::errFileNotFound);
    });
    // The second index line holds the question counts of the units.
    const QString countLine = index ? index->value(1) : QString();
    const auto counts = home::unitQuestionCounts(countLine);
    const panel::RecordFiles records(s.UserDataFolder);
    bool readable = true;
    // readUnitProgress sets readable to false when the progress file cannot be read;
    // normalisedProgress fits the lines it returns to the counts.
    const QStringList progress =
        home::normalisedProgress(records.readUnitProgress(&readable), counts);
    // Without a count that gives a unit its questions, and from an
    // unreadable (held-back) file, the rewrite would wipe the candidate's
    // progress: the file is left alone. A failed rewrite is reported once
    // a run, not at every return to the page.
    if (home::progressRewritten(counts) && readable &&
        !records.writeUnitProgress(progress, home::kProgressLines) &&
        panel::firstTimeThisRun(QStringLiteral("progress rewrite")))
        trap([&] { forms::raise(forms::errFileAccess); });
    // The page has rows for 20 units; a larger bank is said once.
    if (s.UnitCount > home::kMaxUnits) trap([&] { forms::raise(startup::err::OutOfRange); });
    // For each unit, column 2 holds the number of flags, column 3 the number of 'F' flags (open
    // questions) and column 4 the flag line itself. For example, "TTF" gives 3 and 1. Column 1,
    // the unit name, is read by the captions.
    for (int u = 0; u < home::unitRows(s.UnitCount); ++u) {
        const QString line = platform::trimBlanks(progress.value(u));
        s.UnitTable[u][2] = QString::number(line.size());
        s.UnitTable[u][3] = QString::number(line.count(QLatin1Char('F')));
        s.UnitTable[u][4] = line;
    }
    layoutUnits(trap);
    // Index 49 is the all-units choice, so the page opens with no single unit selected.
    ClickBotn_Click(49);
}

void FrmFengmian::layoutUnits(forms::Trap &trap) {
    const startup::RunState &s = state();
    const int units = home::unitRows(s.UnitCount);
    const auto sx = [&](double v) { return v * s.ScaleX; };
    const auto sy = [&](double v) { return v * s.ScaleY; };
    trap([&] { PicUnitLeft->setLeft(0); });
    trap([&] { PicUnitLeft->setTop(PicTiKu->height() - PicUnitLeft->height() - sy(30)); });
    trap([&] { PicUnitLeft->loadPicture(bankPicture(QStringLiteral("l20054"))); });
    // All kMaxUnits buttons are built so that showUnitPage only toggles visibility. The two pages
    // of ten share slots through u % 10, so unit index 11 sits at 870 + 525 = 1395, the same as
    // index 1. Buttons past the bank's units get an empty caption.
    for (int u = 0; u < home::kMaxUnits; ++u) {
        kvtnButton *b = ClickBotn(50 + u);
        trap([&] { b->move(sx(15), sy(870 + 525 * (u % 10)), sx(2700), sy(525)); });
        b->setFontSize(9 * s.ScaleX);
        b->setForeColor(forms::rgb(0, 0, 0));
        b->setCaption(u < units ? home::unitButtonCaption(u, s.UnitTable[u][1]) : QString());
        trap([&] { setButtonPicture(50 + u, QStringLiteral("l20045")); });
        b->setVisible(u < std::min(units, 10));
    }
    kvtnButton *all = ClickBotn(49);
    trap([&] { all->move(sx(15), 0, sx(2700), sy(870)); });
    trap([&] { setButtonPicture(49, QStringLiteral("l20044")); });
    all->setVisible(true);
    // -1 means no single unit is chosen, the same value that a click on button 49 stores.
    SelectedUnit = -1;
    // Button 47 starts with the picture that showUnitPage uses for the current page, in step with
    // the first page of units being shown.
    for (int n : {47, 48}) {
        kvtnButton *b = ClickBotn(n);
        trap([&] { b->move(sx(n == 47 ? 150 : 1365), sy(6270), sx(1185), sy(555)); });
        b->setForeColor(forms::rgb(255, 255, 255));
        b->setFontSize(9 * s.ScaleX);
        b->setVisible(true);
        b->setEnabled(true);
        trap([&] {
            setButtonPicture(n, n == 47 ? QStringLiteral("l20086") : QStringLiteral("l20046"));
        });
    }
    ClickBotn(47)->setCaption(QStringLiteral("1-10单元"));
    ClickBotn(48)->setCaption(QStringLiteral("11-%1单元").arg(s.UnitCount));
    // With 10 or fewer units there is no second page: button 48 is disabled and blank, and button
    // 47 reads, for example, "1-8单元" for 8 units.
    if (s.UnitCount <= 10) {
        ClickBotn(48)->setEnabled(false);
        ClickBotn(48)->setCaption(QString());
        ClickBotn(47)->setCaption(QStringLiteral("1-%1单元").arg(s.UnitCount));
    }
    trap([&] { ImgUnitGezi->move(sx(2730), sy(1680)); });
    trap([&] { ImgUnitGezi->loadPicture(bankPicture(QStringLiteral("l20055"))); });
    ImgUnitD->setLeft(sx(5910));
    // The open bar starts 1500 twips to the right of the learned bar, and both are 900 wide; their
    // heights and tops are set in selectUnit.
    ImgUnitD->setWidth(sx(900));
    ImgUnitC->setLeft(ImgUnitD->left() + sx(1500));
    ImgUnitC->setWidth(sx(900));
    // 0 selects all questions, 1 learned only and 2 open only, in the order of buttons 37 to 39.
    ChapterFilter = 0;
    for (int f = 0; f < 3; ++f) {
        kvtnButton *b = ClickBotn(37 + f);
        trap([&] { b->move(sx(4485 + 1500 * f), sy(5700), sx(900), sy(375)); });
        b->setVisible(true);
    }
    // chooseChapterFilter gives a selected button the picture of its index plus 50, so 87 marks
    // button 37 as selected, in step with filter 0.
    trap([&] { setButtonPicture(37, home::pictureOf(87)); });
    ClickBotn(20)->setVisible(true);
    trap([&] { imgPicIII->move(sx(3150), sy(420)); });
    trap([&] { imgPicIII->loadPicture(bankPicture(QStringLiteral("l20064"))); });
    LblUnitDQCAP(1)->setFontSize(12 * s.ScaleX);
    LblUnitDQCAP(1)->move(sx(4245), sy(630));
    LblUnitDQCAP(0)->setFontSize(10 * s.ScaleX);
    LblUnitDQCAP(0)->move(LblUnitDQCAP(1)->left(), sy(975));
    for (int i = 2; i <= 4; ++i) LblUnitDQCAP(i)->setFontSize(10 * s.ScaleX);
    LblUnitDQCAP(2)->move(sx(4590), sy(1740));
    // The count labels keep to their bars' left edges; their tops are set in selectUnit above each
    // bar.
    LblUnitDQCAP(3)->setLeft(ImgUnitD->left() + sx(240));
    LblUnitDQCAP(4)->setLeft(ImgUnitC->left() + sx(240));
}

void FrmFengmian::openUnitsTab() {
    const startup::RunState &s = state();
    // Button 16 on the top bar is this tab's own and is disabled while the tab is open.
    openListTab(PicTiKu, 16);
    std::vector<home::UnitCounts> units;
    for (int u = 0; u < home::unitRows(s.UnitCount); ++u)
        units.push_back({static_cast<int>(platform::val(s.UnitTable[u][2])),
                         static_cast<int>(platform::val(s.UnitTable[u][3]))});
    // openingUnit picks a unit from the total and open counts, and that unit's button is then
    // clicked so that its page and bars show.
    ClickBotn_Click(50 + home::openingUnit(units));
}

void FrmFengmian::showUnitPage(int page) {
    const int units = home::unitRows(state().UnitCount);
    // The current page's button gets the picture that marks it. Units 0 to 9 show on page 1 and 10
    // to 19 on page 2, but only those that exist: with 14 units, page 2 shows buttons 60 to 63.
    setButtonPicture(47, page == 1 ? QStringLiteral("l20086") : QStringLiteral("l20046"));
    setButtonPicture(48, page == 2 ? QStringLiteral("l20086") : QStringLiteral("l20046"));
    for (int u = 0; u < home::kMaxUnits; ++u)
        ClickBotn(50 + u)->setVisible(u < units && (u < 10) == (page == 1));
}

void FrmFengmian::selectUnit(int index) {
    forms::Trap trap(QStringLiteral("clickbotn"), startup::reportingHandler());
    const startup::RunState &s = state();
    const int units = home::unitRows(s.UnitCount);
    // Index 49 gives -1, the all-units choice that startUnitPractice refuses to start.
    SelectedUnit = index - 50;
    int total = 0, open = 0;
    if (index == 49) {
        // For all units the counts are summed over every row and the caption names no unit.
        for (int u = 0; u < units; ++u) {
            total += static_cast<int>(platform::val(s.UnitTable[u][2]));
            open += static_cast<int>(platform::val(s.UnitTable[u][3]));
        }
        LblUnitDQCAP(1)->setCaption(home::selectionCaption(-1, QString()));
    } else {
        const int u = index - 50;
        // Buttons 50 to 59 lie on page 1 and 60 to 69 on page 2, so selecting a unit also turns to
        // its page.
        trap([&] { showUnitPage(index < 60 ? 1 : 2); });
        LblUnitDQCAP(1)->setCaption(home::selectionCaption(u, s.UnitTable[u][1]));
        total = static_cast<int>(platform::val(s.UnitTable[u][2]));
        open = static_cast<int>(platform::val(s.UnitTable[u][3]));
    }
    LblUnitDQCAP(2)->setCaption(QStringLiteral("%1题").arg(total));
    LblUnitDQCAP(3)->setCaption(QStringLiteral("%1题").arg(total - open));
    LblUnitDQCAP(4)->setCaption(QStringLiteral("%1题").arg(open));
    const home::UnitBars bars = home::unitBars(total, open);
    ImgUnitC->setHeight(bars.openHeight * s.ScaleY);
    ImgUnitD->setHeight(bars.learnedHeight * s.ScaleY);
    // Each bar's top is its height above the shared baseline at 5550 twips, so both bars grow up
    // from one line. The count labels sit 240 twips above each bar's top.
    ImgUnitC->setTop(5550 * s.ScaleY - ImgUnitC->height());
    ImgUnitD->setTop(5550 * s.ScaleY - ImgUnitD->height());
    LblUnitDQCAP(3)->setTop(ImgUnitD->top() - 240 * s.ScaleY);
    LblUnitDQCAP(4)->setTop(ImgUnitC->top() - 240 * s.ScaleY);
    // All unit choices are enabled again, and the one just chosen is disabled so that it reads as
    // the current one.
    for (int i = 49; i <= 69; ++i) ClickBotn(i)->setEnabled(true);
    ClickBotn(index)->setEnabled(false);
}

void FrmFengmian::chooseChapterFilter(int index) {
    // Buttons 37, 38 and 39 give filters 0, 1 and 2; the chosen button gets its picture from index
    // plus 50.
    ChapterFilter = index - 37;
    for (int i = 37; i <= 39; ++i) setButtonPicture(i, home::pictureOf(i == index ? i + 50 : i));
}

void FrmFengmian::startUnitPractice() {
    startup::RunState &s = state();
    // The banner strip shows whether or not the practice starts.
    PicAd->setVisible(true);
    if (SelectedUnit < 0) {
        messageBox(QStringLiteral("单元练习"), false,
                   QStringLiteral("\r\n本模块共有%1单元\r\n\r\n"
                                  "请先点击左边单元名称选择您要学习的单元，再点开始学习！")
                       .arg(s.UnitCount));
        return;
    }
    const int u = SelectedUnit;
    // This also stops a selection beyond the units the bank lists.
    if (u >= home::unitRows(s.UnitCount)) return;
    const QString flags = s.UnitTable[u][4];
    if (ChapterFilter == 0) {
        // The count is clamped to 0 up to kMaxQuestions, so a flag line longer than the state
        // arrays cannot overrun them.
        const int count = std::clamp(static_cast<int>(platform::val(s.UnitTable[u][2])), 0,
                                     startup::kMaxQuestions);
        // A unit without questions would open an empty panel.
        if (count == 0) {
            messageBox(QStringLiteral("章节练习"), false,
                       QStringLiteral("\r\n\r\n\r\n本单元没有题目！"));
            return;
        }
        s.StudyMode = startup::Practice;
        s.CurQuestion = 1;
        s.PaperIndex = u;
        s.PaperMode = startup::UnitAll;
        s.QuestionCount = count;
        s.QuestionStatus.fill(0);
        for (int q = 1; q <= count; ++q) {
            const bool done = q <= flags.size() && flags[q - 1] == QLatin1Char('T');
            // Codes are unit index times 100 plus question number, so question 5 of unit index 2
            // is 205. A question past the end of the stored flag line counts as open ('F').
            s.QuestionCodes[q - 1] = u * 100 + q;
            s.QuestionDone[q - 1] = q <= flags.size() ? QString(flags[q - 1]) : QStringLiteral("F");
            s.QuestionStatus[q - 1] = done ? startup::StatusDone : 0;
        }
        startLianXi();
        return;
    }
    const bool learned = ChapterFilter == 1;
    // Only the codes whose flag matches are listed: 'T' for learned, 'F' for open. An empty list
    // means the filter leaves nothing to practise.
    const QString list = home::unitCodesFlagged(u, flags, learned ? u'T' : u'F');
    if (list.isEmpty()) {
        messageBox(QStringLiteral("章节练习"), false,
                   learned ? QStringLiteral("\r\n\r\n\r\n您本部分没有已学题！")
                           : QStringLiteral("\r\n\r\n\r\n您本部分没有未学题！"));
        return;
    }
    // If the set cannot be prepared, InitShiTi has already told the candidate and nothing in the
    // run state has changed.
    if (!InitShiTi(list, 19, home::unitSetName(u, learned), false)) return;
    s.StudyMode = startup::Practice;
    s.CurQuestion = 1;
    s.PaperMode = learned ? startup::UnitLearned : startup::UnitUnlearned;
    s.PaperSlot = u;
    s.PaperIndex = learned ? 14 : 13;
    for (int q = 1; q <= s.QuestionCount; ++q) {
        s.QuestionDone[q - 1] = learned ? QStringLiteral("T") : QStringLiteral("F");
        s.QuestionStatus[q - 1] = learned ? startup::StatusDone : 0;
    }
    startLianXi();
}

// ---------------------------------------------------------------- papers tab

void FrmFengmian::papersSection(forms::Trap &trap) {
    const startup::RunState &s = state();
    const auto sx = [&](double v) { return v * s.ScaleX; };
    const auto sy = [&](double v) { return v * s.ScaleY; };
    // The papers panel's left picture copies the units panel's picture and position, which
    // layoutUnits has already set.
    trap([&] { PicKaCHLeft->move(PicUnitLeft->left(), PicUnitLeft->top()); });
    trap([&] { PicKaCHLeft->setPicture(PicUnitLeft->picture()); });
    for (int n = 28; n <= 31; ++n) {
        // Page buttons 28 to 31 stack down the left column in 750-twip steps.
        trap([&] { ClickBotn(n)->move(sx(15), sy(15 + 750 * (n - 28)), sx(2700), sy(750)); });
        ClickBotn(n)->setVisible(true);
    }
    // LastSprintRow splits the rows into groups; the row titles, tops and page contents all take
    // it from here.
    LastSprintRow = home::lastSprintRow(s.PaperCount);
    const panel::RecordFiles records(s.UserDataFolder);
    // A missing history is a candidate who never sat a paper: the defaults.
    PaperHistoryLines = records.readHistory();
    for (int i = 0; i < home::kPaperRows; ++i) layoutPaperRow(trap, i);
    trap([&] { ImgSuiJi->move(sx(2730), sy(90)); });
    trap([&] { ImgSuiJi->loadPicture(bankPicture(QStringLiteral("l20066"))); });
    ImgSuiJi->setVisible(false);
    ClickBotn(21)->setVisible(false);
    trap([&] { LblNoHis->move(sx(4680), sy(2160)); });
    LblNoHis->setFontSize(20 * s.ScaleX);
    LblNoHis->setVisible(false);
    // Button 28 opens the first page, which hides every row that does not belong to it.
    ClickBotn_Click(28);
}

void FrmFengmian::layoutPaperRow(forms::Trap &trap, int i) {
    const startup::RunState &s = state();
    const auto sx = [&](double v) { return v * s.ScaleX; };
    const auto sy = [&](double v) { return v * s.ScaleY; };
    // Rows from 20 up are the candidate's random papers; rows below 20 are the bank's fixed
    // papers.
    const double L = home::paperRowLeft(i), T = home::paperRowTop(i, LastSprintRow);
    const bool random = i >= 20;
    const bool sprint = home::paperGroup(i, LastSprintRow) == home::PaperGroup::Sprint;
    forms::Image *img = ImgShiJuan(i);
    trap([&] { img->move(sx(L), sy(T), sx(4410), sy(1200)); });
    trap([&] { img->loadPicture(bankPicture(QStringLiteral("l20065"))); });
    // At build time only sprint rows are visible; showPaperPage shows the others when their page
    // is chosen.
    img->setVisible(sprint);
    forms::Label *title = LblShiJuanBiao(i);
    title->setCaption(home::paperTitle(i, LastSprintRow));
    title->setForeColor(sprint ? forms::rgb(12, 127, 233) : forms::rgb(51, 51, 51));
    title->setFontSize(10 * s.ScaleX);
    title->move(sx(L + 120), sy(T + 210));
    // Offsets in design twips from the row's corner at (L, T), scaled as each label is placed.
    const struct {
        forms::Label *label;
        double dx, dy;
    } rest[] = {{LblShiJuanTime(i), 120, 555},   {LblShiJuanSSSS(i), 120, 870},
                {LblShiJuanScore(i), 900, 870},  {LblShiJuanCCC(i), 1800, 870},
                {LblShiJuanCuoTi(i), 2520, 870}, {LblShiJuanDel(i), 1800, 225}};
    for (const auto &r : rest) {
        r.label->setFontSize(9 * s.ScaleX);
        r.label->move(sx(L + r.dx), sy(T + r.dy));
    }
    // The score is centred on the gap of "最好成绩：    分" (a label 600
    // wide from L + 900 has the centre of one 120 wide from L + 1140), so
    // that "97.5" fits where a narrower label would cut it.
    LblShiJuanScore(i)->setAlignment(forms::vbCenter);
    LblShiJuanCCC(i)->setForeColor(forms::rgb(224, 0, 0));
    LblShiJuanCCC(i)->setMouseIcon(cursor_);
    LblShiJuanCCC(i)->setMousePointer(forms::vbCustom);
    // Fixed papers have no deletion link: an empty label that takes no click.
    forms::Label *del = LblShiJuanDel(i);
    del->setCaption(random ? QStringLiteral("删除试卷") : QString());
    del->setMousePointer(random ? forms::vbCustom : forms::vbDefault);
    if (random) del->setMouseIcon(cursor_);
    // Each row's start button is index 70 plus the row, which is how startPaper finds the row
    // again.
    kvtnButton *start = ClickBotn(70 + i);
    trap([&] { start->move(sx(L + 3000), sy(T + 630), sx(1275), sy(450)); });
    const panel::RecordFiles records(state().UserDataFolder);
    // The wrong-question count comes from the row's own wrong file, read again for each row.
    LblShiJuanCuoTi(i)->setCaption(
        home::wrongCountCaption(records.readOneLine(panel::paperWrongFileName(i))));
    LblShiJuanTime(i)->setCaption(home::lastExamCaption(PaperHistoryLines.lastExamTime(i)));
    LblShiJuanScore(i)->setCaption(PaperHistoryLines.bestScore(i));
    // Each control in the row follows the row picture, so a row is either fully shown or fully
    // hidden.
    for (forms::Control *c : std::initializer_list<forms::Control *>{
             title, LblShiJuanTime(i), LblShiJuanSSSS(i), LblShiJuanScore(i), LblShiJuanCCC(i),
             LblShiJuanCuoTi(i), del, start})
        c->setVisible(img->visible());
}

void FrmFengmian::openPapersTab() {
    openListTab(PicKaCH, 17);
    // The page to open is chosen from the history and LastSprintRow, and then its page button is
    // clicked.
    ClickBotn_Click(home::openingPaperPage(PaperHistoryLines, LastSprintRow));
}

void FrmFengmian::showPaperPage(int index) {
    forms::Trap trap(QStringLiteral("clickbotn"), startup::reportingHandler());
    const startup::RunState &s = state();
    LblNoHis->setVisible(false);
    // Pages are chosen by buttons 28 to 31; the chosen one is disabled so that it marks the
    // current page.
    for (int n = 28; n <= 31; ++n) ClickBotn(n)->setEnabled(true);
    ClickBotn(index)->setEnabled(false);
    const home::PaperPage page =
        home::paperPage(index, LastSprintRow, home::paperRows(s.PaperCount), RandomPaperCount);
    forms::Picture startPicture;
    // If the picture cannot be loaded, the start buttons keep the picture they already had.
    trap([&] {
        startPicture = forms::loadPicture(
            bankPicture(page.sprintPictures ? QStringLiteral("l20047") : QStringLiteral("l20048")));
    });
    for (int i = 0; i < home::kPaperRows; ++i) {
        ImgShiJuan(i)->setVisible(page.rows[i]);
        if (page.rows[i] && !startPicture.isNull()) ClickBotn(70 + i)->setPicture(startPicture);
        for (forms::Control *c : std::initializer_list<forms::Control *>{
                 LblShiJuanBiao(i), LblShiJuanTime(i), LblShiJuanSSSS(i), LblShiJuanScore(i),
                 LblShiJuanCCC(i), LblShiJuanCuoTi(i), LblShiJuanDel(i), ClickBotn(70 + i)})
            c->setVisible(page.rows[i]);
    }
    // The new-paper picture and its button show only on the page that paperPage marks for a new
    // paper.
    ImgSuiJi->setVisible(page.newPaper);
    ClickBotn(21)->setVisible(page.newPaper);
    // A record that cannot be read is no candidate who never drew a paper.
    LblNoHis->setCaption(RandomPapersReadable ? kNoRandomPapers
                                              : panel::recordTitle(panel::recname::RandomPapers) +
                                                    QStringLiteral("的记录无法读取！"));
    LblNoHis->setVisible(page.noRandom);
}

void FrmFengmian::startPaper(int index) {
    startup::RunState &s = state();
    const int slot = index - 70;
    const bool fixed = slot < 20;
    const int lineNumber = fixed ? slot + 3 : slot - 19;
    // Only a paper the bank holds or the candidate drew: a line the file
    // lacks, or one of fewer than 40 codes, would sit another paper, or a
    // broken one, under this row's slot. (The sprint page shows eight rows
    // also for a bank of fewer papers.)
    const bool listed = fixed ? slot < home::paperRows(s.PaperCount) : slot - 20 < RandomPaperCount;
    QStringList lines;
    // A slot that is not listed leaves lines empty, so list is empty and the check below refuses
    // it.
    if (listed && fixed)
        lines = home::readFileLines(s, home::files::bankIndex()).value_or(QStringList());
    else if (listed)
        lines = panel::RecordFiles(s.UserDataFolder).read(panel::recname::RandomPapers).lines;
    const QString list = lines.value(lineNumber - 1);
    // paperLineUsable decides whether the line can be sat as a paper; a line it rejects stops the
    // start with a notice.
    if (!home::paperLineUsable(list)) {
        messageBox(QStringLiteral("无法开始考试"), false,
                   QStringLiteral("\r\n\r\n\r\n本套试卷的题目记录不完整，无法开始考试。"));
        return;
    }
    const int paperIndex = fixed ? slot : 11;
    const int paperMode = fixed ? startup::MockPaper : startup::RandomPaper;
    // Nothing in the run state changes unless the exercise pair was written.
    if (!InitShiTi(platform::trimBlanks(list), paperIndex + paperMode,
                   home::paperTitle(slot, LastSprintRow), true))
        return;
    s.PaperSlot = slot;
    s.PaperIndex = paperIndex;
    s.PaperMode = paperMode;
    s.QuestionCount = home::kPaperCodes;
    s.StudyMode = startup::Exam;
    s.CurQuestion = 1;
    for (int q = 0; q < home::kPaperCodes; ++q) {
        s.QuestionDone[q] = QStringLiteral("F");
        s.QuestionStatus[q] = 0;
    }
    startLianXi();
}

void FrmFengmian::drawRandomPaper() {
    startup::RunState &s = state();
    PicAd->setVisible(true);
    // The draw needs each unit's question count, taken from column 2 of the unit table.
    std::vector<int> counts;
    for (int u = 0; u < home::unitRows(s.UnitCount); ++u)
        counts.push_back(static_cast<int>(platform::val(s.UnitTable[u][2])));
    const std::optional<QString> list = home::drawRandomPaper(counts, randomSource);
    if (!list) {
        messageBox(QStringLiteral("随机组卷"), false,
                   QStringLiteral("\r\n\r\n\r\n题库中的题目不足40道，无法生成随机试卷。"));
        return;
    }
    // Every record the draw moves must be readable first: a held-back file
    // would stay where it is while the others move past it.
    const panel::RecordFiles records(s.UserDataFolder);
    // The record action collects every record change in the draw; recordDraw stages them and
    // returns the titles of records it could not read, and commit writes them.
    panel::RecordAction draw(records);
    const QString now = startup::localNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (const QStringList unread = home::recordDraw(draw, *list, now, RandomPaperCount);
        !unread.isEmpty()) {
        messageBox(QStringLiteral("随机组卷"), false,
                   QStringLiteral("\r\n\r\n\r\n") + panel::recordTitles(unread) +
                       QStringLiteral("无法读取，无法生成随机试卷。"));
        return;
    }
    // The pair first, then the records: a paper that cannot start is not
    // recorded as drawn. The shared state changes only once both are done.
    const auto build = prepareExercise(*list, 19, home::kNewRandomPaperName, true);
    // If the pair could not be written, the staged records are dropped without being committed.
    if (!build) return;
    // A paper whose list is not stored would be graded against another.
    if (!draw.commit()) {
        panel::tellUnsavedRecords(panel::recordaction::Draw, draw.unsaved(), draw.savedAny());
        // The records that were saved move the rows: the page shows them.
        if (draw.savedAny()) FengMainCsh();
        return;
    }
    // The codes go into the run state only after both the pair and the records are stored.
    useExercise(*build);
    s.PaperSlot = 20;
    s.QuestionCount = home::kPaperCodes;
    s.StudyMode = startup::Exam;
    s.CurQuestion = 1;
    s.PaperIndex = 11;
    s.PaperMode = startup::RandomPaper;
    for (int q = 0; q < home::kPaperCodes; ++q) {
        s.QuestionDone[q] = QStringLiteral("F");
        s.QuestionStatus[q] = 0;
    }
    // The history is read again so that the home page shows it when the candidate returns.
    PaperHistoryLines = records.readHistory();
    startLianXi();
}

void FrmFengmian::LblShiJuanCCC_Click(int Index) {
    forms::Trap trap(QStringLiteral("lblshijuancc"), startup::reportingHandler());
    startup::RunState &s = state();
    // Any index outside the paper rows is ignored.
    if (Index < 0 || Index >= home::kPaperRows) return;
    const panel::RecordFiles records(s.UserDataFolder);
    const QString list = records.readOneLine(panel::paperWrongFileName(Index));
    if (list.isEmpty()) {
        messageBox(QStringLiteral("没有生成错题"), false,
                   QStringLiteral("\r\n\r\n\r\n你可能是还没有做本套试题，或者上次得分为0。\r\n"
                                  "请点“开始考试”做本套试题。"));
        return;
    }
    if (!InitShiTi(list, 19, home::paperWrongSetName(Index, LastSprintRow), false)) return;
    // InitShiTi has already set a count from the build; here it is replaced by the number of codes
    // in the list, capped at kMaxQuestions.
    s.QuestionCount = std::min(panel::codeCount(list), startup::kMaxQuestions);
    s.PaperSlot = Index;
    s.StudyMode = startup::Practice;
    s.CurQuestion = 1;
    s.PaperMode = startup::PaperWrongReview;
    s.PaperIndex = 17;
    for (int q = 0; q < s.QuestionCount; ++q) {
        s.QuestionDone[q] = QStringLiteral("F");
        s.QuestionStatus[q] = 0;
    }
    startLianXi();
}

void FrmFengmian::LblShiJuanDel_Click(int Index) {
    startup::RunState &s = state();
    const int count = RandomPaperCount;
    // Only random rows that exist can be deleted: with 3 random papers that means rows 20, 21 and
    // 22.
    if (Index < 20 || Index > 19 + count) return;
    if (!messageBox(QStringLiteral("删除试卷"), true,
                    QStringLiteral("\r\n\r\n\r\n您确实要删除本套随机试题吗？")))
        return;
    panel::RecordAction deletion{panel::RecordFiles(s.UserDataFolder)};
    // If any record cannot be read, nothing is deleted; the action is dropped before any commit.
    if (const QStringList unread = home::recordDelete(deletion, Index, count); !unread.isEmpty()) {
        messageBox(QStringLiteral("删除试卷"), false,
                   QStringLiteral("\r\n\r\n\r\n") + panel::recordTitles(unread) +
                       QStringLiteral("无法读取，本套试卷没有删除。"));
        return;
    }
    if (!deletion.commit()) {
        panel::tellUnsavedRecords(panel::recordaction::Delete, deletion.unsaved(),
                                  deletion.savedAny());
        if (deletion.savedAny()) FengMainCsh();
        return;
    }
    // After a full deletion the rows move up, so the whole page is rebuilt.
    FengMainCsh();
}

// ---------------------------------------------------------------- favourites and wrong book

FrmFengmian::ReviewPanel FrmFengmian::reviewPanel(bool wrongBook) {
    // Each result bundles the tab's description, its panel, its two count labels and a pointer to
    // that tab's own filter, so one set of methods serves both review tabs.
    if (wrongBook)
        return {&home::wrongBookTab(), PicCuoTi, LblCuoTiWei, LblCuoTiYI, &WrongBookFilter};
    return {&home::favouritesTab(), PicBiaoZhi, LblBiaoZhiWei, LblBiaoZhiYI, &FavouritesFilter};
}

void FrmFengmian::reviewSection(forms::Trap &trap, bool wrongBook) {
    const startup::RunState &s = state();
    const ReviewPanel r = reviewPanel(wrongBook);
    const auto sx = [&](double v) { return v * s.ScaleX; };
    const auto sy = [&](double v) { return v * s.ScaleY; };
    forms::Image *back = wrongBook ? ImgCuoTiBack : ImgBiaoZhiBack;
    trap([&] { back->move(0, 0); });
    trap([&] { back->loadPicture(bankPicture(r.tab->background)); });
    r.unreviewed->setFontSize(10 * s.ScaleX);
    r.reviewed->setFontSize(10 * s.ScaleX);
    r.unreviewed->move(sx(7140), sy(2385));
    r.reviewed->move(r.unreviewed->left(), sy(2835));
    for (int b = 0; b < 2; ++b) {
        kvtnButton *box = ClickBotn(r.tab->boxes[b]);
        trap([&] { box->move(sx(5775), sy(2235 + 450 * b), sx(1200), sy(450)); });
        box->setVisible(true);
    }
    ClickBotn(r.tab->startButton)->setVisible(true);
    ClickBotn(r.tab->clearButton)->setVisible(true);
    *r.filter = 1;
    trap([&] { setButtonPicture(r.tab->boxes[0], home::boxPicture(r.tab->boxes[0], true)); });
    trap([&] { setButtonPicture(r.tab->boxes[1], home::boxPicture(r.tab->boxes[1], false)); });
    showReviewCounts(r);
}

// Writes the two counts for one review tab. The clear path calls it after a partial save.
void FrmFengmian::showReviewCounts(const ReviewPanel &r) {
    // Both files, though only the flags are counted: flags whose list
    // cannot be read count as none.
    const home::ReviewCounts counts =
        home::reviewCounts(panel::RecordFiles(state().UserDataFolder)
                               .readList(r.tab->listFile, r.tab->flagsFile)
                               .flags);
    r.unreviewed->setCaption(QString::number(counts.unreviewed));
    r.reviewed->setCaption(QString::number(counts.reviewed));
}

void FrmFengmian::clickReviewBox(bool wrongBook, int index) {
    const ReviewPanel r = reviewPanel(wrongBook);
    // Any index other than the tab's first box counts as the second box.
    const int box = index == r.tab->boxes[0] ? 0 : 1;
    *r.filter = home::toggledFilter(*r.filter, box);
    // The tick state is read from the bit that belongs to the box: filter 3 shows both boxes
    // ticked.
    const bool ticked = (*r.filter & (box == 0 ? 1 : 2)) != 0;
    setButtonPicture(index, home::boxPicture(index, ticked));
}

void FrmFengmian::practiseReview(bool wrongBook) {
    startup::RunState &s = state();
    const ReviewPanel r = reviewPanel(wrongBook);
    // Only the favourites tab shows the banner strip on a start.
    if (!wrongBook) PicAd->setVisible(true);
    // With neither box ticked, the start does nothing and shows no notice.
    if (*r.filter == 0) return;
    const panel::CodesWithFlags stored =
        panel::RecordFiles(s.UserDataFolder).readList(r.tab->listFile, r.tab->flagsFile);
    const home::ReviewPractice p =
        home::reviewPractice(*r.tab, *r.filter, stored.codes, stored.flags);
    if (p.outcome == home::ReviewPractice::Refused) {
        messageBox(r.tab->practiceTitle, false, QStringLiteral("\r\n\r\n\r\n") + p.prompt);
        return;
    }
    // Any outcome other than Start or Refused returns without a notice.
    if (p.outcome != home::ReviewPractice::Start) return;
    if (!InitShiTi(p.list, 19, r.tab->setName, false)) return;
    s.PaperMode = p.paperMode;
    s.PaperIndex = p.paperIndex;
    // All kMaxQuestions entries are copied, so entries left over from an earlier set are
    // overwritten too.
    for (int q = 0; q < startup::kMaxQuestions; ++q) {
        s.QuestionDone[q] = p.done[q];
        s.QuestionStatus[q] = p.status[q];
    }
    s.QuestionCount = p.questionCount;
    s.StudyMode = startup::Practice;
    startLianXi();
}

void FrmFengmian::clearReview(bool wrongBook) {
    const ReviewPanel r = reviewPanel(wrongBook);
    const int filter = *r.filter;
    if (filter == 0) return;
    // clearPrompts is indexed by filter minus 1, so filters 1 to 3 each have their own question.
    if (!messageBox(r.tab->clearTitle, true,
                    QStringLiteral("\r\n\r\n\r\n") + r.tab->clearPrompts[filter - 1]))
        return;
    panel::RecordAction clearing{panel::RecordFiles(state().UserDataFolder)};
    const auto kept = home::recordClear(clearing, r.tab->listFile, r.tab->flagsFile, filter);
    const QString &action =
        wrongBook ? panel::recordaction::ClearWrongBook : panel::recordaction::ClearFavourites;
    // If no records are kept to clear, or the commit fails, the candidate is told which records
    // stayed unchanged; counts are refreshed only when something was saved.
    if (!kept || !clearing.commit()) {
        // Nothing to clear says nothing; records that stay as they were do.
        panel::tellUnsavedRecords(action, clearing.unsaved(), clearing.savedAny());
        if (clearing.savedAny()) showReviewCounts(r);
        return;
    }
    // Filter 1 zeroes only the unreviewed count, filter 2 only the reviewed count, and filter 3
    // both.
    if (filter != 2) r.unreviewed->setCaption(QStringLiteral("0"));
    if (filter != 1) r.reviewed->setCaption(QStringLiteral("0"));
}

bool FrmFengmian::messageBox(const QString &title, bool question, const QString &prompt) {
    // A record that could not be read explains the notice that follows
    // ("您还没有已收藏题目！" from a favourites list that cannot be read).
    panel::tellUnreadableRecords();
    startup::RunState &s = state();
    // The result is reset first, so a dialog closed without a choice reads as no.
    s.MsgBoxResult = 0;
    auto *box = forms::form<FrmQHMSGBOX>();
    box->LblTitle->setCaption(title);
    forms::skip([&] {
        box->Image1->loadPicture(
            bankPicture(question ? QStringLiteral("l20071") : QStringLiteral("l20072")));
    });
    box->LblPrompt->setCaption(prompt);
    box->show(forms::vbModal);
    // True only when the dialog stored 1; for a notice the return value is ignored.
    return s.MsgBoxResult == 1;
}

void FrmFengmian::helpSection(forms::Trap &trap) {
    const startup::RunState &s = state();
    trap([&] { PicHelpLeft->move(PicUnitLeft->left(), PicUnitLeft->top()); });
    trap([&] { PicHelpLeft->setPicture(PicUnitLeft->picture()); });
    // Help page buttons 32 to 36 stack down the left column in 750-twip steps, like the paper page
    // buttons.
    for (int i = 32; i <= 36; ++i)
        trap([&] {
            ClickBotn(i)->move(15 * s.ScaleX, (15 + 750 * (i - 32)) * s.ScaleY, 2700 * s.ScaleX,
                               750 * s.ScaleY);
        });
    trap([&] {
        WebHelpCON->move(2880 * s.ScaleX, 870 * s.ScaleY, 9090 * s.ScaleX, 5880 * s.ScaleY);
    });
    LlbHelpCAP->setCaption(QString());
    LlbHelpCAP->setAlignment(forms::vbCenter);
    trap([&] { LlbHelpCAP->move(6960 * s.ScaleX, 240 * s.ScaleY); });
    trap([&] { LlbHelpCAP->setFontSize(20 * s.ScaleX); });
    // Button 32 opens the first help page.
    ClickBotn_Click(32);
}

// ---------------------------------------------------------------- clicks

void FrmFengmian::ClickBotn_Click(int Index) {
    // Every click is dispatched by home::actionOf, and the handlers that run here share this one
    // trap.
    forms::Trap trap(QStringLiteral("clickbotn"), startup::reportingHandler());
    startup::RunState &s = state();
    const int index = Index;
    switch (home::actionOf(index)) {
    case home::HomeAction::Minimise:
        trap([&] { setWindowState(forms::vbMinimized); });
        break;
    case home::HomeAction::Exit:
        exitAfterConfirmation();
        break;
    case home::HomeAction::UnitsTab:
        openUnitsTab();
        break;
    case home::HomeAction::PapersTab:
        openPapersTab();
        break;
    case home::HomeAction::FavouritesTab:
        openListTab(PicBiaoZhi, 18);
        break;
    case home::HomeAction::WrongTab:
        openListTab(PicCuoTi, 19);
        break;
    case home::HomeAction::Update:
        trap([&] { update::openUpdateWindow(); });
        break;
    case home::HomeAction::HelpTab:
        openHelpTab();
        break;
    case home::HomeAction::WebSite:
        trap([&] { platform::shell().open(s.InfoTable[2]); });
        break;
    case home::HomeAction::Cover:
        showCover();
        break;
    case home::HomeAction::HelpPage:
        trap([&] { showHelpPage(index); });
        break;
    case home::HomeAction::UnitStart:
        startUnitPractice();
        break;
    case home::HomeAction::NewRandomPaper:
        drawRandomPaper();
        break;
    case home::HomeAction::FavouritesStart:
    case home::HomeAction::WrongStart:
        // Index 24 selects the wrong book; the other start index selects the favourites.
        practiseReview(index == 24);
        break;
    case home::HomeAction::FavouritesClear:
    case home::HomeAction::WrongClear:
        // Index 25 clears the wrong book; the other clear index clears the favourites.
        clearReview(index == 25);
        break;
    case home::HomeAction::PaperPage:
        showPaperPage(index);
        break;
    case home::HomeAction::ChapterFilter:
        trap([&] { chooseChapterFilter(index); });
        break;
    case home::HomeAction::FavouritesBox:
    case home::HomeAction::WrongBox:
        // Box indexes from 42 up belong to the wrong book.
        trap([&] { clickReviewBox(index >= 42, index); });
        break;
    case home::HomeAction::UnitChoice:
        selectUnit(index);
        break;
    case home::HomeAction::UnitListPage:
        // Button 47 selects unit index 0 and button 48 unit index 10, so a page change also
        // selects that page's first unit, by clicking button 50 or 60. Then page 1 or 2 is shown.
        SelectedUnit = (index - 47) * 10;
        ClickBotn_Click(50 + SelectedUnit);
        trap([&] { showUnitPage(index - 46); });
        break;
    case home::HomeAction::PaperRow:
        startPaper(index);
        break;
    default:
        break;
    }
}

// Uses the same modal dialog as messageBox, but without telling about unreadable records, and ends
// the run only on answer 1.
void FrmFengmian::exitAfterConfirmation() {
    startup::RunState &s = state();
    s.MsgBoxResult = 0;
    auto *box = forms::form<FrmQHMSGBOX>();
    box->LblTitle->setCaption(QStringLiteral("退出系统"));
    forms::skip([&] { box->Image1->loadPicture(bankPicture(QStringLiteral("l20071"))); });
    box->LblPrompt->setCaption(QStringLiteral("\r\n\r\n\r\n您确实要退出学习软件吗？"));
    box->show(forms::vbModal);
    if (s.MsgBoxResult == 1) startup::endProgram();
}

void FrmFengmian::showCover() {
    PicTOP->setVisible(false);
    for (forms::PictureBox *p : panels()) p->setVisible(false);
    // Top-bar buttons 15 to 19 are all enabled again, since no tab is open.
    for (int i = 15; i <= 19; ++i) ClickBotn(i)->setEnabled(true);
    PicAd->setVisible(false);
}

void FrmFengmian::openListTab(forms::PictureBox *panel, int topBarButton) {
    PicTOP->setVisible(true);
    panel->setVisible(true);
    // Every panel but the chosen one is hidden, so only one panel is ever shown.
    for (forms::PictureBox *p : panels())
        if (p != panel) p->setVisible(false);
    for (int i = 15; i <= 19; ++i) ClickBotn(i)->setEnabled(true);
    ClickBotn(topBarButton)->setEnabled(false);
    PicAd->setVisible(true);
}

void FrmFengmian::openHelpTab() {
    PicTOP->setVisible(true);
    // Unlike openListTab, this leaves the top-bar buttons' enabled states as they were.
    for (forms::PictureBox *p : {PicTiKu, PicKaCH, PicBiaoZhi, PicCuoTi}) p->setVisible(false);
    PicHelp->setVisible(true);
    PicAd->setVisible(true);
}

void FrmFengmian::showHelpPage(int index) {
    // Buttons 32 to 36 give help pages 0 to 4; each page gets its own title and file.
    const int page = index - 32;
    for (int i = 32; i <= 36; ++i) ClickBotn(i)->setEnabled(true);
    const QString path = home::pathOf(state(), home::files::helpPage(page));
    LlbHelpCAP->setCaption(home::helpTitle(page));
    ClickBotn(index)->setEnabled(false);
    WebHelpCON->navigate(path);
}

void FrmFengmian::LblAD_Click() {
    // The banner file comes over plain HTTP: only a web address is opened,
    // never a program or a file it might name.
    if (home::isWebAddress(AdLink)) platform::shell().open(platform::trimBlanks(AdLink));
}

void FrmFengmian::LblInfo_Click(int Index) {
    forms::Trap trap(QStringLiteral("lblinfo"), startup::reportingHandler());
    // Only About and Open kinds act; a label of any other kind does nothing.
    const home::InfoLink link = home::infoLinkOf(Index);
    if (link.click == home::InfoClick::About) trap([&] { update::openAboutBox(); });
    if (link.click == home::InfoClick::Open)
        trap([&] { platform::shell().open(home::infoTarget(Index, state().InfoTable)); });
}

void FrmFengmian::lblMove_MouseDown(int Button, int, double, double) {
    if (Button == forms::vbLeftButton) dragWindow();
}

void FrmFengmian::picShouYe_MouseDown(int Button, int, double, double) {
    if (Button == forms::vbLeftButton) dragWindow();
}

void FrmFengmian::TimFH_Timer() {
    // HomeReturnButton holds the index to click. The timer is disabled right after, so each
    // enabling clicks only once.
    ClickBotn_Click(state().HomeReturnButton);
    TimFH->setEnabled(false);
    panel::tellUnreadableRecords();
}

// ---------------------------------------------------------------- exercise start

bool FrmFengmian::InitShiTi(const QString &btShuJu, int nBTTS, const QString &setName, bool paper) {
    // If preparation fails, the run state is left unchanged and the caller gets false.
    const auto build = prepareExercise(btShuJu, nBTTS, setName, paper);
    if (build) useExercise(*build);
    return build.has_value();
}

std::optional<panel::ExerciseBuild> FrmFengmian::prepareExercise(const QString &btShuJu, int nBTTS,
                                                                 const QString &setName,
                                                                 bool paper) {
    const startup::RunState &s = state();
    // Unit u's files are 2888(20 + u) and 2888(70 + u): a unit the bank
    // does not list would read other bank files, so such a list is refused
    // before anything is written.
    const int units = home::unitRows(s.UnitCount);
    int missingUnit = -1;
    const int count = panel::builderCodeCount(btShuJu);
    // The check stops at the first code whose unit, code divided by 100, is at or beyond the
    // listed units. With 20 units, code 2105 gives unit index 21, and the notice names unit 22.
    for (int i = 1; i <= count && missingUnit < 0; ++i) {
        const int code = static_cast<int>(platform::val(panel::codeAt(btShuJu, i)));
        if (code < 0 || code / 100 >= units) missingUnit = code / 100;
    }
    panel::ExerciseBuild build;
    if (missingUnit < 0) {
        build = panel::buildExercise(btShuJu, s.DataPath);
        // Codes skipped by the build also refuse the set, naming the unit of the first skipped
        // code.
        if (!build.skipped.empty()) missingUnit = build.skipped.front() / 100;
    }
    if (missingUnit >= 0) {
        panel::showNotice(
            QStringLiteral("无法开始练习"),
            QStringLiteral("题库中没有第%1单元的试题，无法开始练习。").arg(missingUnit + 1));
        return std::nullopt;
    }
    // A set whose pair is not written would start on the files of the set
    // before it: its title over another set's questions and steps.
    QString why;
    // The pair is written to the files named by nBTTS; why receives the reason for the notice if
    // the write fails.
    if (!panel::writeExercise(build, home::pathOf(s, home::files::exerciseSteps(nBTTS)),
                              home::pathOf(s, home::files::exerciseQuestions(nBTTS)), &why)) {
        panel::tellSetNotPrepared(setName, why, paper);
        return std::nullopt;
    }
    return build;
}

void FrmFengmian::useExercise(const panel::ExerciseBuild &build) {
    startup::RunState &s = state();
    // The count is capped at kMaxQuestions, so a longer build fills only the state arrays' length.
    s.QuestionCount = std::min(static_cast<int>(build.codes.size()), startup::kMaxQuestions);
    for (int q = 0; q < s.QuestionCount; ++q) s.QuestionCodes[q] = build.codes[q];
}

void FrmFengmian::startLianXi() {
    forms::Trap trap(QStringLiteral("startlianxi"), startup::reportingHandler());
    startup::RunState &s = state();
    s.TextFilePath = home::pathOf(s, home::files::answerTexts());
    // This sets the question and step file paths that are read below.
    startup::setExerciseFilePaths(s);
    s.CurQuestion = 1;
    s.CurStep = 1;
    // 50 minutes is set for every set, and set again for the exam modes below.
    s.MinutesLeft = 50;
    // The screens a question showed belong to the set that showed them.
    for (auto &pictures : s.QuestionPictures) pictures.fill(QString());

    QStringList list;
    trap([&] {
        // A question file that cannot be read is reported, and the list stays empty, so no first
        // lines are stored.
        const auto lines = platform::readLines(s.QuestionFilePath);
        if (!lines) forms::raise(forms::errFileNotFound);
        list = *lines;
    });
    const std::vector<int> first = panel::firstLinesOf(list);
    for (size_t i = 0; i < first.size() && i < size_t(startup::kMaxQuestions); ++i)
        s.QuestionFirstLine[i] = first[i];

    const panel::RecordFiles records(s.UserDataFolder);
    // Favourite marks come from the candidate's favourites record and are applied to the questions
    // just loaded.
    panel::applyFavouriteMarks(s, records.readOneLine(panel::recname::Favourites));

    // The forms layer defers the deletion: this handler runs on to its end.
    unload();
    // Both exam modes go through the logon form; every other mode enables FrmTm's two timers and
    // shows FrmTm and FrmMain.
    if (s.PaperMode == startup::MockPaper || s.PaperMode == startup::RandomPaper) {
        s.MinutesLeft = 50;
        trap([&] { forms::form<FrmLogon>()->show(); });
        return;
    }
    trap([&] { forms::form<FrmTm>()->TimerREDO->setEnabled(true); });
    trap([&] { forms::form<FrmTm>()->TimKsModel->setEnabled(true); });
    trap([&] { forms::form<FrmTm>()->show(); });
    trap([&] { forms::form<FrmMain>()->show(); });
}
