// Waits until the window manager has handled everything that reached it
// before: it asks for the frame extents of a window of its own that is
// never shown (_NET_REQUEST_FRAME_EXTENTS), which the window manager
// answers by setting _NET_FRAME_EXTENTS on it once it comes to the
// request. What the window manager does for a click, a window mapped or a
// window's request for the keys is then done.
//
//   wmsync [MILLISECONDS]   (on $DISPLAY; exit code 0 once answered, 1 when
//                            no answer came within the time, 10 s by default)
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

int main(int argc, char **argv) {
    const long limitMs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "wmsync: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == PropertyNotify && e.xproperty.atom == extents) {
                XCloseDisplay(display);
                return 0;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (left <= 0 || ::poll(&connection, 1, static_cast<int>(left)) <= 0) {
            std::fprintf(stderr, "wmsync: no answer from the window manager\n");
            XCloseDisplay(display);
            return 1;
        }
    }
}
