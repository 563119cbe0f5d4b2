#pragma once
// The sign, on a virtual display under a window manager, that the program
// has handled everything the test did before, what it asked of the window
// manager meanwhile included, and that the window manager has answered.
//
// One act of the test makes the program ask the window manager for the
// keys more than once, at moments the test cannot see: a click on the
// panel makes the window manager activate it, which the program answers
// with a request for the screen; the release asks again, and the control
// clicked may too; a step built asks for the panel and then the screen
// (the step raises both). A test that goes on as soon as the screen has the
// keys can meet a request of its last act that reaches the window manager
// after its next one, which then loses the keys to the screen. So a check
// that the screen has the keys is no sign after an act that hands them
// back itself.
//
// The sign is a picture the program draws anyway: a button of the question
// panel showing its look under the pointer, once the pointer is moved onto
// it. The program handles what reaches it in order, and sends its requests
// on the connection it draws on, before the drawing that follows them: once
// the look is on the screen, every request the program made for the acts
// before has reached the X server, and a sync with the window manager has
// it answered. The answers (the keys moved, back and forth as a step raises
// the panel and then the screen) reach the program before a second move of
// the pointer, so whatever the program asks on them is out before the second
// look, and a second sync has that answered too. An answer that gives the
// screen the keys leaves the program nothing more to ask.
//
// Not covered: what the program does later on a timer of its own (a step
// built 100 ms after a question is loaded). A test waits for that step's
// own picture first.
#include "virtual_display.h"

#include <QString>

namespace testsupport {

// Gives the sign on the panel window: twice the pointer moved onto a
// button of the panel that is on show at rest and not under the pointer,
// its look under the pointer waited for, then a sync with the window
// manager. Empty once given; otherwise what was missing. The pointer is
// left on the panel.
QString waitForPanelSign(VirtualDisplay &display, const QString &program, const QString &panel,
                         int timeoutMs);

} // namespace testsupport
