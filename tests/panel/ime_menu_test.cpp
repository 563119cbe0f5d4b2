// The panel's input-method menu as a candidate meets it: a choice switches
// at once, also when the answer box kept the focus through the click on the
// panel; and, against a session bus of the test's own, the menu is built at
// every load from an input method that runs, never starting one that does
// not run nor one that has gone since the list was made.
#include "panel_fixture.h"

#include "child_process.h"
#include "platform/fakes.h"
#include "platform/system.h"
#include "private_session_bus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

const QString kFcitx5 = QStringLiteral("org.fcitx.Fcitx5");

class ImeChoice : public PanelFixture {
protected:
    // A set of one question whose first step is of this action code, with
    // the answer box where the code puts it ("0001": a click, no box), over
    // a window whose menu bar the step lays.
    void openStep(const char *code) {
        const QString answers = dir().bankFile(QStringLiteral("t88890"));
        ASSERT_TRUE(
            testsupport::writeBytes(answers, testsupport::gbkLines({QStringLiteral("001报告")})));
        S().TextFilePath = answers;
        QStringList steps = questionSteps();
        if (QLatin1String(code) != QLatin1String("0001"))
            steps.front() = sample::StepBuilder()
                                .background("q00005")
                                .menuBar('H')
                                .barPosition(300, 300)
                                .action(QLatin1String(code))
                                .textBox(1500, 2400, 6000, 330)
                                .answerLine(1);
        writePracticeSet(1);
        writeSet({QStringLiteral("题目1")}, steps);
        openSet();
    }

    // Opens the menu from its label; the captions on show, and the item of
    // this caption chosen (none: the menu dismissed).
    QStringList choose(const QString &caption = {}) {
        QStringList shown;
        ft::setPopupHook([&](forms::Menu &menu, double, double) -> forms::Menu * {
            forms::Menu *chosen = nullptr;
            for (forms::Menu *item : menu.items()) {
                if (!item->visible()) continue;
                shown << item->caption();
                if (item->caption() == caption) chosen = item;
            }
            return chosen;
        });
        ft::click(tm()->LblIME, 100, 100);
        ft::setPopupHook({});
        return shown;
    }
};

TEST_F(ImeChoice, AChoiceSwitchesAtOnceAlsoWhenTheBoxKeptTheFocus) {
    auto &layouts = dynamic_cast<platform::FakeKeyboardLayouts &>(platform::keyboardLayouts());
    layouts.layouts = {{11, ""}, {12, QStringLiteral("拼音")}, {13, QStringLiteral("五笔")}};
    S().UseInputMethod = true;
    const auto box = [this](const char *code) -> forms::Control * {
        if (QLatin1String(code) == QLatin1String("0021")) return frm()->Text2;
        if (QLatin1String(code) == QLatin1String("0027")) return frm()->Text3;
        if (QLatin1String(code) == QLatin1String("0001")) return nullptr;
        return frm()->Text1;
    };
    // The switch comes from the answer box on show taking the focus: Text1,
    // or the box in its place ("0021", "0027"); a click step has none.
    // The step gives the focus to Text1, which passes it on to Text3 but
    // not to Text2: there the candidate's click gives it, and the stored
    // choice is switched to then.
    const struct {
        const char *code;
        size_t switches, clickSwitches;
    } cases[] = {{"0020", 1, 0}, {"0024", 1, 0}, {"0021", 1, 1}, {"0027", 1, 0}, {"0001", 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        S().InputLayout = 13;
        openStep(c.code);
        if (forms::Control *b = box(c.code)) {
            layouts.activations.clear();
            ft::click(b, 30, 30);
            ASSERT_EQ(frm()->activeControl(), b);
            EXPECT_EQ(layouts.activations, std::vector<uintptr_t>(c.clickSwitches, 13u));
        }
        // The candidate reads the question on the panel: the box keeps the
        // screen's focus, and the panel's own rule switches nothing.
        layouts.activations.clear();
        ft::click(tm()->RtbTM, 300, 300);
        EXPECT_TRUE(layouts.activations.empty());
        for (const auto &[caption, handle] : {std::pair{QStringLiteral("拼音"), 12u},
                                              {QStringLiteral("英语（美国）"), 11u},
                                              {QStringLiteral("五笔"), 13u},
                                              {QStringLiteral("五笔"), 13u}}) {
            SCOPED_TRACE(caption.toStdString());
            layouts.activations.clear();
            choose(caption);
            EXPECT_EQ(S().InputLayout, handle);
            EXPECT_EQ(layouts.activations, std::vector<uintptr_t>(c.switches, handle));
        }
        if (c.switches) {
            EXPECT_EQ(frm()->activeControl(), box(c.code));
            // A click on the menu bar took the focus from the box: the
            // choice gives it back, and the desktop is asked once.
            ft::click(frm()->PicMenu, 30, 30);
            ASSERT_NE(frm()->activeControl(), box(c.code));
            layouts.activations.clear();
            choose(QStringLiteral("拼音"));
            EXPECT_EQ(layouts.activations, std::vector<uintptr_t>(1, 12u)) << "after the bar";
            EXPECT_EQ(frm()->activeControl(), box(c.code));
        }
        ft::unloadAll();
    }
}

// ---- against a session bus of the test's own

// A stand-in for fcitx5's controller, as fcitx5 5.0 answers: its current
// group holds an English keyboard, pinyin, wubi and a method it does not
// list; every switch asked of it is printed, and every question for the
// current method, which the test asks as a mark in that output.
struct FakeImItem {
    QString id, name, nativeName, icon, label, language;
    bool configurable = true;
};
struct FakeGroupItem {
    QString id, layout;
};

} // namespace

Q_DECLARE_METATYPE(FakeImItem)
Q_DECLARE_METATYPE(FakeGroupItem)

namespace {

QDBusArgument &operator<<(QDBusArgument &a, const FakeImItem &i) {
    a.beginStructure();
    a << i.id << i.name << i.nativeName << i.icon << i.label << i.language << i.configurable;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, FakeImItem &i) {
    a.beginStructure();
    a >> i.id >> i.name >> i.nativeName >> i.icon >> i.label >> i.language >> i.configurable;
    a.endStructure();
    return a;
}
QDBusArgument &operator<<(QDBusArgument &a, const FakeGroupItem &i) {
    a.beginStructure();
    a << i.id << i.layout;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, FakeGroupItem &i) {
    a.beginStructure();
    a >> i.id >> i.layout;
    a.endStructure();
    return a;
}

class FakeFcitx5Controller : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &m, const QDBusConnection &c) override {
        if (m.interface() != QLatin1String("org.fcitx.Fcitx.Controller1")) return false;
        QList<QVariant> out;
        const QString method = m.member();
        if (method == QLatin1String("CurrentInputMethodGroup")) {
            out << QStringLiteral("默认");
        } else if (method == QLatin1String("InputMethodGroupInfo")) {
            out << QStringLiteral("us")
                << QVariant::fromValue(QList<FakeGroupItem>{
                       {"keyboard-us", ""}, {"pinyin", ""}, {"wbx", ""}, {"rime", ""}});
        } else if (method == QLatin1String("AvailableInputMethods")) {
            out << QVariant::fromValue(QList<FakeImItem>{
                {"keyboard-us", "Keyboard - English (US)", "", "input-keyboard", "us", "en"},
                {"wbx", "Wubi", "五笔字型", "fcitx-wubi", "五", "zh_CN"},
                {"pinyin", "Pinyin", "拼音", "fcitx-pinyin", "拼", "zh_CN"}});
        } else if (method == QLatin1String("SetCurrentIM") && !m.arguments().isEmpty()) {
            std::printf("fcitx5: SetCurrentIM %s\n", qPrintable(m.arguments().front().toString()));
            std::fflush(stdout);
        } else if (method == QLatin1String("CurrentInputMethod")) {
            // The test's mark: every call before it has been printed.
            std::printf("fcitx5: asked CurrentInputMethod\n");
            std::fflush(stdout);
            out << QStringLiteral("keyboard-us");
        } else {
            return false;
        }
        c.send(m.createReply(out));
        return true;
    }
};

TEST(ImeBusChild, FakeFcitx5Controller) {
    if (testsupport::childRole() != "fcitx5") GTEST_SKIP() << testsupport::kChildOnly;
    qDBusRegisterMetaType<FakeImItem>();
    qDBusRegisterMetaType<QList<FakeImItem>>();
    qDBusRegisterMetaType<FakeGroupItem>();
    qDBusRegisterMetaType<QList<FakeGroupItem>>();
    QDBusConnection bus = QDBusConnection::connectToBus(
        testsupport::childValue("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("fake-fcitx5"));
    ASSERT_TRUE(bus.isConnected());
    FakeFcitx5Controller controller;
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/controller"), &controller));
    ASSERT_TRUE(bus.registerService(kFcitx5));
    std::printf("fcitx5: on the bus\n");
    std::fflush(stdout);
    // Until the test kills it; a test that died first leaves it a minute.
    QEventLoop serve;
    QTimer::singleShot(60000, &serve, &QEventLoop::quit);
    serve.exec();
}

class ImeOnPrivateBus : public ImeChoice {
protected:
    void SetUp() override {
        W7_SKIP_UNLESS_TOOLS(bus_.missingTools(), "a session bus of the test's own");
        ASSERT_TRUE(bus_.error().isEmpty()) << bus_.error().toStdString();
        started_ = bus_.offerRecordedService(kFcitx5);
        ASSERT_TRUE(bus_.error().isEmpty()) << bus_.error().toStdString();
        use_.emplace(bus_);
        platform::setKeyboardLayouts(platform::makeSystemKeyboardLayouts());
        S().UseInputMethod = true;
    }
    void TearDown() override {
        ft::unloadAll();
        // No later test reaches the desktop's input methods by accident.
        platform::setKeyboardLayouts(std::make_unique<platform::FakeKeyboardLayouts>());
    }

    bool fcitx5WasStarted() const { return QFile::exists(started_); }
    // Everything asked of the stand-in so far, up to this mark.
    QList<QByteArray> switchesAskedOf(testsupport::ChildProcess &fcitx5) {
        const QString name = QStringLiteral("test-mark");
        {
            QDBusConnection c = QDBusConnection::connectToBus(bus_.address(), name);
            c.call(QDBusMessage::createMethodCall(kFcitx5, QStringLiteral("/controller"),
                                                  QStringLiteral("org.fcitx.Fcitx.Controller1"),
                                                  QStringLiteral("CurrentInputMethod")),
                   QDBus::Block, 20000);
        }
        QDBusConnection::disconnectFromBus(name);
        EXPECT_TRUE(fcitx5.waitForLine("fcitx5: asked CurrentInputMethod"));
        return fcitx5.linesStartingWith("fcitx5: SetCurrentIM");
    }

    testsupport::PrivateSessionBus bus_;
    std::optional<testsupport::SessionBusFor> use_;
    QString started_;
};

TEST_F(ImeOnPrivateBus, AnInputMethodThatDoesNotRunIsNeverStarted) {
    openStep("0020");
    // Without fcitx5 (nor IBus, nor maybe an X keyboard) the menu holds no
    // input method.
    const QStringList shown = choose();
    ASSERT_EQ(shown.size(), 2) << shown.join(' ').toStdString();
    EXPECT_EQ(shown.front(), QStringLiteral("英语（美国）"));
    for (const QString &caption : shown) choose(caption);
    EXPECT_FALSE(fcitx5WasStarted());
    // The trap works: a call that lets the bus start fcitx5 does.
    ASSERT_TRUE(bus_.startByCall(kFcitx5));
    EXPECT_TRUE(fcitx5WasStarted());
}

TEST_F(ImeOnPrivateBus, TheMenuFollowsFcitx5FromLoadToLoadAndNeverStartsItAgain) {
    openStep("0020");
    EXPECT_FALSE(choose().contains(QStringLiteral("拼音")));
    ft::unloadAll();

    // fcitx5 comes after the first set: the next set's panel lists it.
    testsupport::ChildProcess fcitx5(
        "ImeBusChild.FakeFcitx5Controller", "fcitx5",
        {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus_.address()});
    ASSERT_TRUE(fcitx5.waitForLine("fcitx5: on the bus")) << fcitx5.output().toStdString();
    openStep("0020");
    EXPECT_EQ(choose(), QStringList({QStringLiteral("英语（美国）"), QStringLiteral("拼音"),
                                     QStringLiteral("五笔字型")}));
    ASSERT_EQ(frm()->activeControl(), frm()->Text1);
    choose(QStringLiteral("拼音"));
    // fcitx5 is asked once the answer box has the focus again.
    QCoreApplication::processEvents();

    // It goes while the panel is open: the menu still offers it, and a
    // choice asks nothing of the bus that could start it again.
    fcitx5.kill();
    ASSERT_TRUE(bus_.waitForNoOwner(kFcitx5, 20000));
    for (const QString &caption :
         {QStringLiteral("五笔字型"), QStringLiteral("拼音"), QStringLiteral("英语（美国）")})
        choose(caption);
    EXPECT_FALSE(fcitx5WasStarted());
    // The one switch asked while it ran (its output is whole once it ended).
    EXPECT_EQ(fcitx5.linesStartingWith("fcitx5: SetCurrentIM").join('|').toStdString(),
              "fcitx5: SetCurrentIM pinyin")
        << fcitx5.output().toStdString();

    // Gone, it is no longer listed by the next set's panel.
    ft::unloadAll();
    openStep("0020");
    EXPECT_FALSE(choose().contains(QStringLiteral("拼音")));
}

TEST_F(ImeOnPrivateBus, Fcitx5IsFoundOnTheRuntimeFoldersBus) {
    // A desktop that does not name its bus has it in the runtime folder.
    testsupport::ChildProcess fcitx5(
        "ImeBusChild.FakeFcitx5Controller", "fcitx5",
        {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus_.address()});
    ASSERT_TRUE(fcitx5.waitForLine("fcitx5: on the bus")) << fcitx5.output().toStdString();
    use_.reset();
    use_.emplace(bus_, true);
    ASSERT_FALSE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    openStep("0020");
    EXPECT_TRUE(choose().contains(QStringLiteral("拼音")));
    EXPECT_FALSE(fcitx5WasStarted());
}

TEST_F(ImeOnPrivateBus, Fcitx5IsSwitchedOnceTheFocusIsOnATextInput) {
    // fcitx5 switches the window that had the focus last: a switch asked
    // while the panel or its menu has it would miss the answer box.
    testsupport::ChildProcess fcitx5(
        "ImeBusChild.FakeFcitx5Controller", "fcitx5",
        {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus_.address()});
    ASSERT_TRUE(fcitx5.waitForLine("fcitx5: on the bus")) << fcitx5.output().toStdString();
    platform::KeyboardLayouts &layouts = platform::keyboardLayouts();
    const auto list = layouts.list();
    const auto named = [&](const QString &name) {
        return std::find_if(list.begin(), list.end(),
                            [&](const platform::KeyboardLayout &l) { return l.name == name; });
    };
    const auto pinyin = named(QStringLiteral("拼音")), wubi = named(QStringLiteral("五笔字型"));
    ASSERT_NE(pinyin, list.end());
    ASSERT_NE(wubi, list.end());

    QWidget panel;
    QLineEdit box;
    for (QWidget *w : {static_cast<QWidget *>(&box), &panel}) {
        w->show();
        w->activateWindow();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(QGuiApplication::focusWindow(), panel.windowHandle());
    EXPECT_TRUE(layouts.activate(pinyin->handle));
    QCoreApplication::processEvents();
    EXPECT_TRUE(switchesAskedOf(fcitx5).isEmpty()) << "asked while the panel had the focus";

    box.activateWindow();
    box.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(switchesAskedOf(fcitx5).join('|').toStdString(), "fcitx5: SetCurrentIM pinyin");
    // Once: the focus coming back later asks nothing more.
    panel.activateWindow();
    QCoreApplication::processEvents();
    box.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(switchesAskedOf(fcitx5).size(), 1);
    // Asked while the box has the focus and keeps it (a box given the
    // focus by its step switches to the stored layout): at once.
    EXPECT_TRUE(layouts.activate(wubi->handle));
    QCoreApplication::processEvents();
    EXPECT_EQ(switchesAskedOf(fcitx5).join('|').toStdString(),
              "fcitx5: SetCurrentIM pinyin|fcitx5: SetCurrentIM wbx");
}

} // namespace
