/*
 * Builds the demonstration window and its opening scene. The constructor creates every control
 * back to front in createControls, fills both spot tables with the demo design rectangle, hooks
 * load, close and unload, and wires the player. Form_Load scales and centres the window, writes
 * the question into the note, reads the two tables and places the region pictures and their
 * hot-spot labels. It then runs CSH and setData to build the first step. The reset helpers,
 * pointer drawing, glide aiming and a per-path picture cache serve the scene and the player, and
 * all shared run state is reached through S().
 */
#include "demo/frm_yanshi.h"

#include "panel/frm_tm.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "simulator/frm_main.h"
#include "simulator/shell_judging_frm.h"
#include "simulator/step_controls.h"
#include "startup/run_state.h"

using forms::skip;
using shelljudge::scale;

namespace {

// Every read here of DataPath, DemoPlaying, CurRecord and StudyMode goes through this one
// accessor.
startup::RunState &S() {
    return startup::state();
}

// Each call adds a new control on top of those before it, so the order of calls in createControls
// is the stacking order, back first.
forms::Image *newImage(forms::Container *c, const char *name) {
    return c->add<forms::Image>(QString::fromLatin1(name));
}

// A rectangular frame with a solid border of the given colour and width; callers may restyle it
// afterwards, as Shape6 becomes dotted.
forms::Shape *newFrame(forms::Container *c, const char *name, forms::Color colour, int width) {
    auto *s = c->add<forms::Shape>(QString::fromLatin1(name));
    s->setShape(forms::vbShapeRectangle);
    s->setBorderColor(colour);
    s->setBorderWidth(width);
    s->setBorderStyle(forms::vbBSSolid);
    return s;
}

// Makes the label an invisible hit area with no caption, placed at the design rectangle, and
// returns that label so that it can be assigned in one expression.
forms::Label *newSpotLabel(forms::Label *l, shell::Rect design) {
    l->setBackStyle(forms::vbTransparent);
    l->setCaption(QString());
    l->move(design.left, design.top, design.width, design.height);
    return l;
}

// Only the interval is set here; the player decides when each timer runs.
forms::Timer *newTimer(forms::Form *f, const char *name, int ms) {
    auto *t = new forms::Timer(f, QString::fromLatin1(name));
    t->setInterval(ms);
    return t;
}

} // namespace

FrmYanShi::FrmYanShi() : forms::Form(QStringLiteral("FrmYanShi")) {
    createControls();
    // Relative to their pictures the spots start where the labels were made.
    barSpots_.fill(demo::DemoSpotDesign);
    paneSpots_.fill(demo::DemoSpotDesign);
    // The scene is built through onLoad, not in the constructor, so nothing is scaled or read
    // until the window actually loads.
    onLoad = [this] { Form_Load(); };
    // The desktop's close breaks the demonstration off as a double-click
    // does: the closing hands the screen and the panel back. Unloaded
    // at once, it would leave both hidden and the demonstration playing.
    onQueryUnload = [this](int &cancel, int mode) {
        // Only a close from the control menu is cancelled; every other unload mode goes ahead.
        // After cancelling, TimEnd counts TickCount up to 4 and handBack unloads the window.
        if (mode != forms::vbFormControlMenu) return;
        cancel = 1;
        TimEnd->setEnabled(true);
    };
    // Nothing of a closed demonstration may tick on.
    onUnload = [this](int &) { stopTimers(); };
    // This has to come after createControls, because wirePlayer hooks Text1, Text2, Text4, the
    // timers and Image1..Image5.
    wirePlayer();
}

void FrmYanShi::stopTimers() {
    // Goes over every timer the form owns, so it also reaches TimEnd, Timer10 and Timer11, which
    // the step timers' shutdown in doNext leaves alone.
    for (forms::Timer *t : timers()) t->setEnabled(false);
}

FrmYanShi::~FrmYanShi() = default;

void FrmYanShi::createControls() {
    setBorderStyle(forms::vbBSNone);
    setBackColor(forms::Color(0xF9D9C3));
    setCaption(QString());
    // Design size in twips; Form_Load multiplies both sides by the shell scale.
    setWidth(15360);
    setHeight(9000);

    // Windowless controls, back to front (see the header).
    Image1 = newImage(this, "Image1");
    Image2 = newImage(this, "Image2");
    Image3 = newImage(this, "Image3");
    Image4 = newImage(this, "Image4");
    Image5 = newImage(this, "Image5");
    for (forms::Image *i : {Image1, Image2, Image3, Image4}) i->move(0, 0, 495, 495);
    Image5->move(0, 0, 870, 270);
    PicStart = newImage(this, "PicStart");
    PicStart->setVisible(false);
    ImgStart = newImage(this, "ImgStart");
    ImgMyPc = newImage(this, "ImgMyPc");
    ImgMyPc->move(0, 0, 735, 495);
    PicMyPc = newImage(this, "PicMyPc");
    PicTool = newImage(this, "PicTool");
    Shape2 = newFrame(this, "Shape2", forms::rgb(255, 255, 0), 2);
    // Parked at -3000, -3000 so that it stays out of sight until it is placed.
    Shape2->move(-3000, -3000, 2295, 375);
    Shape4 = newFrame(this, "Shape4", forms::rgb(0, 255, 0), 2);
    // Inclusive bound: this makes the 14 tab labels 0..13.
    for (int i = 0; i <= 13; ++i) {
        forms::Label *l = LblXXK.load(i);
        l->setBackStyle(forms::vbTransparent);
        l->setCaption(QStringLiteral("选项卡"));
        l->move(0, 0, 1335, 375);
    }
    LHelp = add<forms::Label>(QStringLiteral("LHelp"));
    LHelp->setBackStyle(forms::vbOpaque);
    LHelp->setBackColor(forms::Color(0xC0FFFF));
    LHelp->setForeColor(forms::Color(0x0000FF));
    {
        forms::Font f;
        f.name = QStringLiteral("宋体");
        f.size = 10.5;
        f.bold = true;
        LHelp->setFont(f);
    }
    LHelp->setAutoSize(true);
    PicMenu = newImage(this, "PicMenu");
    ImgMenu = newImage(this, "ImgMenu");
    ImgTool = newImage(this, "ImgTool");
    PicHui = newImage(this, "PicHui");
    ImgHui = newImage(this, "ImgHui");
    for (forms::Image *i : {ImgStart, ImgMenu, ImgTool, ImgHui}) i->move(0, 0, 870, 270);
    Pic1J = newImage(this, "Pic1J");
    Pic2J = newImage(this, "Pic2J");
    Img1J = newImage(this, "Img1J");
    ImgICO = newImage(this, "ImgICO");
    ImgICO->move(0, 0, 480, 480);
    ImgICO->setVisible(false);
    Shape6 = newFrame(this, "Shape6", forms::rgb(0, 0, 0), 1);
    Shape6->setBorderStyle(forms::vbBSDot);
    Shape5 = newFrame(this, "Shape5", forms::Color(0x0000FF), 2);
    // Hidden beyond the right edge until the first arrival.
    Shape5->move(16200, 600, demo::ClickBoxSize, demo::ClickBoxSize);
    Shape5->setVisible(false);
    Pic3J = newImage(this, "Pic3J");
    // Six white fill lines and eight outline lines form the drawn arrow; pointMove sets their end
    // points.
    for (int i = 0; i <= 5; ++i) {
        forms::Line *l = LPoinB.load(i);
        l->setBorderColor(forms::Color(0xFFFFFF));
        l->setBorderWidth(2);
    }
    for (int i = 0; i <= 7; ++i) {
        forms::Line *l = LPoint.load(i);
        l->setBorderColor(forms::sys::WindowText);
        l->setBorderWidth(1);
    }
    Shape1 = newFrame(this, "Shape1", forms::Color(0x0000FF), 2);
    Img2J = newImage(this, "Img2J");
    ImgLogo = add<forms::Label>(QStringLiteral("ImgLogo"));
    ImgLogo->setBackStyle(forms::vbOpaque);
    ImgLogo->setWordWrap(true);

    // The transparent labels draw nothing; they lie in front so that a
    // spot is never covered by the picture it belongs to.
    Label4 = newSpotLabel(add<forms::Label>(QStringLiteral("Label4")), {0, 0, 1335, 615});
    Label1 = newSpotLabel(add<forms::Label>(QStringLiteral("Label1")), {0, 0, 1215, 495});
    // The hot-spot labels 0..105; Form_Load and ToolCSH later move whole ranges of them onto their
    // pictures.
    for (int i = 0; i <= 105; ++i) newSpotLabel(LblZHU.load(i), demo::DemoSpotDesign);
    // The bound is inclusive, so each level gets PanelItemCount + 1 item labels.
    for (int i = 0; i <= shell::PanelItemCount; ++i) newSpotLabel(Lbl1J.load(i), demo::SpareItem);
    for (int i = 0; i <= shell::PanelItemCount; ++i) newSpotLabel(Lbl2J.load(i), demo::SpareItem);
    for (int i = 0; i <= 10; ++i) newSpotLabel(Lbl3J.load(i), demo::SpareLevel3Last);
    // The first level-3 row has its own rectangle; every other row keeps SpareLevel3Last.
    Lbl3J(0)->move(demo::SpareLevel3First.left, demo::SpareLevel3First.top,
                   demo::SpareLevel3First.width, demo::SpareLevel3First.height);

    // Windowed children, in front of everything drawn on the window.
    Image6 = add<forms::PictureBox>(QStringLiteral("Image6"));
    Image6->setBorderStyle(0);
    Image6->setAutoSize(true);
    Image6->move(0, 0, 1215, 495);
    Image6->setVisible(false);
    Text1 = add<forms::TextBox>(QStringLiteral("Text1"));
    Text1->move(0, 0, 8865, 225);
    {
        forms::Font f;
        f.name = QStringLiteral("宋体");
        f.size = 12;
        Text1->setFont(f);
    }
    Text2 = add<forms::TextBox>(QStringLiteral("Text2"));
    Text2->move(0, 0, 1500, 225);
    Text2->setText(QStringLiteral("新建文件夹"));
    Text4 = add<forms::TextBox>(QStringLiteral("Text4"));
    Text4->move(0, 0, 735, 270);
    for (forms::TextBox *t : {Text1, Text2, Text4}) t->setVisible(false);

    Timer1 = newTimer(this, "Timer1", 500);
    Timer2 = newTimer(this, "Timer2", 100);
    Timer3 = newTimer(this, "Timer3", 100);
    Timer4 = newTimer(this, "Timer4", 200);
    Timer5 = newTimer(this, "Timer5", 100);
    Timer6 = newTimer(this, "Timer6", 100);
    Timer7 = newTimer(this, "Timer7", 200);
    Timer8 = newTimer(this, "Timer8", 100);
    Timer9 = newTimer(this, "Timer9", 100);
    TimerStart = newTimer(this, "TimerStart", 100);
    TimEnd = newTimer(this, "TimEnd", 100);
    Timer10 = newTimer(this, "Timer10", 100);
    Timer11 = newTimer(this, "Timer11", 100);
}

sim::StepRecord FrmYanShi::rec() const {
    // Built anew from CurRecord on each call, so it always shows whatever CurRecord holds at that
    // moment.
    return sim::StepRecord(S().CurRecord);
}

// ---------------------------------------------------------------- loading

void FrmYanShi::Form_Load() {
    keysBefore_ = forms::lastKeyPress();
    cameAt_ = forms::inputTimeNow();
    auto &s = S();
    const shell::Scale sc = scale();
    // If the icon fails to load, skip carries on and the window keeps its current icon.
    skip([&] { setIcon(bankPicture(QStringLiteral("l62011"))); });
    // The pointer starts at the design point 7680, 5760, scaled and rounded half to even; at a
    // scale of 1.25 that gives 9600, 7200.
    PointerX = int32_t(platform::roundEven(7680 * sc.x));
    PointerY = int32_t(platform::roundEven(5760 * sc.y));
    s.StudyMode = startup::Guided;
    TickCount = 0;
    Label1->setCaption(QString());
    // The design size scaled; at sc.x = 0.8 the window is 12288 twips wide.
    move(0, 0, 15360 * sc.x, 9000 * sc.y);
    setWindowState(forms::vbNormal);

    ImgLogo->setLeft(demo::noteLeft(sc.x));
    ImgLogo->setTop(demo::NoteTop * sc.y);
    ImgLogo->setWidth(demo::NoteWidth * sc.x);
    ImgLogo->setBackColor(forms::Color(0xC0FFFF));
    ImgLogo->setFontSize(9 * sc.x);
    const QString question = questionText();
    ImgLogo->setCaption(question);
    ImgLogo->setHeight(demo::noteHeight(question, sc.y));
    // The rule counts lines at the font's height; lines set with air
    // between them need a little more, and the last one must not be cut.
    if (!question.isEmpty())
        ImgLogo->setHeight(std::max(ImgLogo->height(), ImgLogo->captionHeight()));
    ImgLogo->setForeColor(forms::sys::ButtonText);

    skip([&] { LHelp->setFontSize(11 * sc.x); });
    skip([&] { LblXXK(0)->setFontSize(9 * sc.x); });
    setTopmost(true);
    // Centred on the screen first; the block below may then move it onto the simulated screen.
    setLeft((forms::Screen::width() - width()) / 2);
    setTop((forms::Screen::height() - height()) / 2);
    // Over the simulated screen exactly, unless that one is maximised.
    if (FrmMain *main = forms::loadedForm<FrmMain>()) {
        // The two-argument move changes only the position, so the scaled size set above is kept.
        if (main->windowState() == forms::vbNormal) move(main->left(), main->top());
    }

    // Both tables are read from the run's DataPath with a backslash before the file name.
    StyleTable.load(s.DataPath + QStringLiteral("\\288905.mxy"));
    TabSetTable.load(s.DataPath + QStringLiteral("\\288906.mxy"));
    // shellPicture builds its paths from this folder, so it must be set before the first
    // shellPicture call below.
    ExamDataDir = platform::programFolder() + QStringLiteral("examdata/");
    PicStart->setLeft(0);
    showPicture(PicStart, shellPicture(QString::fromLatin1(shell::StartMenuPicture)));
    // Step numbering starts at 1; setData at the end of the load builds this step.
    DemoStep = 1;
    for (forms::Image *i : {ImgStart, ImgMenu, ImgHui, ImgTool, ImgMyPc})
        i->setPicture(forms::Picture());
    for (forms::Image *i : {Pic1J, Pic2J, Pic3J}) i->setVisible(false);

    PicStart->move(demo::DemoStartMenuPlace.left * sc.x, demo::DemoStartMenuPlace.top * sc.y);
    PicTool->move(shell::ToolStripPlace.left * sc.x, shell::ToolStripPlace.top * sc.y);
    PicHui->move(shell::TaskPanePlace.left * sc.x, shell::TaskPanePlace.top * sc.y);
    PicMyPc->move(shell::ComputerPlace.left * sc.x, shell::ComputerPlace.top * sc.y);
    // Zero-initialised; layoutLoadSpots fills in rectangles relative to the start menu and
    // computer pictures, and only the three ranges below are placed.
    shell::SpotRects spots{};
    demo::layoutLoadSpots(spots, shell::Point{PicStart->left(), PicStart->top()},
                          shell::Point{PicMyPc->left(), PicMyPc->top()}, sc);
    for (shell::HotSpotRange range :
         {shell::DesktopSpots, shell::StartMenuSpots, shell::ComputerSpots}) {
        for (int i = range.first; i <= range.last; ++i)
            shelljudge::place(LblZHU(i), spots[size_t(i)]);
    }

    CSH();
    setData();
}

QString FrmYanShi::questionText() {
    const FrmTm *tm = forms::loadedForm<FrmTm>();
    // Empty when the question panel or its text box is absent; Form_Load then keeps the rule's
    // height.
    if (!tm || !tm->RtbTM) return QString();
    return platform::trimBlanks(tm->RtbTM->text());
}

// ---------------------------------------------------------------- resets

void FrmYanShi::CSH() {
    // Does nothing unless a demonstration is playing.
    if (!S().DemoPlaying) return;
    skip([&] { Pic2J->setVisible(false); });
    skip([&] { Pic1J->setVisible(false); });
    skip([&] { ImgMenu->setPicture(forms::Picture()); });
}

void FrmYanShi::ToolCSH() {
    const shell::Scale sc = scale();
    // Unlike Form_Load, this leaves ImgMyPc alone. The tool strip's spots are re-placed from
    // PicTool's scaled place, so spots of a moved strip follow it.
    for (forms::Image *i : {ImgStart, ImgMenu, ImgHui, ImgTool}) i->setPicture(forms::Picture());
    PicTool->move(shell::ToolStripPlace.left * sc.x, shell::ToolStripPlace.top * sc.y);
    shell::SpotRects spots{};
    demo::layoutToolStripSpots(spots, shell::Point{PicTool->left(), PicTool->top()}, sc);
    for (int i = shell::ToolStripSpots.first; i <= shell::ToolStripSpots.last; ++i)
        shelljudge::place(LblZHU(i), spots[size_t(i)]);
}

// ---------------------------------------------------------------- pointer

void FrmYanShi::pointMove() {
    setTopmost(true);
    // The segments come from the pointer and the current scale; raising the window first keeps the
    // arrow above other windows.
    const demo::PointerLines p = demo::pointerLines(PointerX, PointerY, scale());
    auto set = [](forms::Line *l, const demo::Segment &s) {
        l->setX1(s.x1);
        l->setY1(s.y1);
        l->setX2(s.x2);
        l->setY2(s.y2);
    };
    // OutlineLines and FillLines must stay within the 8 outline and 6 fill lines loaded in
    // createControls.
    for (int i = 0; i < demo::OutlineLines; ++i) set(LPoint(i), p.outline[size_t(i)]);
    for (int i = 0; i < demo::FillLines; ++i) set(LPoinB(i), p.fill[size_t(i)]);
}

void FrmYanShi::AimPointer() {
    demo::GlideStep g;
    // When aimPointer reports failure, an overflow error is raised before anything is stored, so
    // StepLen, StepDX and StepDY keep their values from the last glide.
    if (!demo::aimPointer(PointerX, PointerY, AimX, AimY, g)) forms::raise(forms::errOverflow);
    StepLen = g.stepLen;
    StepDX = g.dx;
    StepDY = g.dy;
}

void FrmYanShi::aimAt(const forms::Control *target) {
    // The aim is the target's centre on each axis, as centreOf computes it from edge and size.
    AimX = demo::centreOf(target->left(), target->width());
    AimY = demo::centreOf(target->top(), target->height());
}

// ---------------------------------------------------------------- pictures

forms::Picture FrmYanShi::cachedPicture(const QString &path) {
    // The lookup uses the exact path string, so one file reached through two spellings is loaded
    // twice.
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    forms::Picture p;
    // If the load fails, skip leaves p blank, and that blank picture is what gets cached.
    skip([&] { p = forms::loadPicture(path); });
    pictures_.emplace(path, p);
    return p;
}

forms::Picture FrmYanShi::shellPicture(const QString &name) {
    return cachedPicture(ExamDataDir + name + QStringLiteral(".mxy"));
}

forms::Picture FrmYanShi::bankPicture(const QString &name) {
    return cachedPicture(S().DataPath + name + QStringLiteral(".mxy"));
}

bool FrmYanShi::showPicture(forms::Image *img, const forms::Picture &p) {
    if (!p) return false;
    // An equal picture is not set again, so showing the same picture twice leaves the image
    // untouched.
    if (!(img->picture() == p)) img->setPicture(p);
    return true;
}

forms::Image *FrmYanShi::overlayImage(int slot) const {
    // Slot numbers pick from Image1..Image5; switchTab calls this only for slots 1 to 5.
    return sim::overlaySlot({Image1, Image2, Image3, Image4, Image5}, slot);
}
