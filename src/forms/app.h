#pragma once
// Application-wide set-up and services of the layer.
#include "error.h"

#include <QString>
#include <functional>

namespace forms {

// Call once after creating the QApplication: installs the Chinese font
// substitutions ("宋体" -> AR PL UMing CN, other Chinese names and the
// default -> WenQuanYi Zen Hei) and the event routing, and has every block
// of kLargeBlockBytes or more (a decoded picture) mapped on its own, so
// that freeing it gives it back to the system; loads Qt's own Chinese
// texts from Qt's translations folder (loadQtChinese). Safe to call twice.
void initApplication();
constexpr int kLargeBlockBytes = 1024 * 1024;

// Qt's own texts (the text boxes' context menu: 撤消(&U), 粘贴(&P), ...) in
// Chinese, whatever the locale, from Qt's translation qtbase_zh_CN.qm in
// folder. False when that file is missing or unreadable: Qt then speaks
// English, and nothing else changes.
bool loadQtChinese(const QString &folder);

// The application title (used by message boxes without a title).
QString appTitle();
void setAppTitle(const QString &title);

// An error that escaped an event handler (nobody trapped it). The default
// prints it with qWarning; tests may record it. The handler's event is
// then over; the program goes on.
using UnhandledErrorHook = std::function<void(const Error &)>;
void setUnhandledErrorHook(UnhandledErrorHook hook);
void reportUnhandled(const Error &e);

// Number of event handlers of the layer now running (deferred deletion waits
// for 0).
int handlerDepth();

} // namespace forms
