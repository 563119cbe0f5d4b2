// Waits until the program that owns a window asks the X server where the
// pointer is and which buttons are held (a QueryPointer request), through
// the server's RECORD extension: the sign that a program which asks again
// and again while a button is held has asked once more. Only requests made
// after the recording began count.
//
//   xasks WINDOW [MILLISECONDS]   (the window's id, decimal or 0x
//                                  hexadecimal, on $DISPLAY; exit code 0
//                                  once asked, 1 when no request came within
//                                  the time, 10 s by default, 2 on bad use)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

bool g_asked = false;

void intercept(XPointer, XRecordInterceptData *data) {
    if (data->category == XRecordFromClient && data->data && data->data[0] == X_QueryPointer)
        g_asked = true;
    XRecordFreeData(data);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: xasks WINDOW [MILLISECONDS]\n");
        return 2;
    }
    char *end = nullptr;
    errno = 0;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (errno != 0 || end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "xasks: not a window id: %s\n", argv[1]);
        return 2;
    }
    const long limitMs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10000;

    // RECORD wants two connections: one to set the context up, one that
    // the recorded data comes on.
    Display *control = XOpenDisplay(nullptr);
    Display *data = XOpenDisplay(nullptr);
    if (!control || !data) {
        std::fprintf(stderr, "xasks: cannot open the display\n");
        return 1;
    }
    int major = 0, minor = 0;
    if (!XRecordQueryVersion(control, &major, &minor)) {
        std::fprintf(stderr, "xasks: the X server has no RECORD extension\n");
        return 1;
    }
    XRecordRange *range = XRecordAllocRange();
    range->core_requests.first = X_QueryPointer;
    range->core_requests.last = X_QueryPointer;
    // Any resource of a client names the client: its window does.
    XRecordClientSpec client = window;
    XRecordContext context = XRecordCreateContext(control, 0, &client, 1, &range, 1);
    XFree(range);
    if (!context) {
        std::fprintf(stderr, "xasks: no recording of window %s's program\n", argv[1]);
        return 1;
    }
    XSync(control, False);
    if (!XRecordEnableContextAsync(data, context, intercept, nullptr)) {
        std::fprintf(stderr, "xasks: the recording does not start\n");
        return 1;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    int status = 1;
    for (;;) {
        XRecordProcessReplies(data);
        if (g_asked) {
            status = 0;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd connection{ConnectionNumber(data), POLLIN, 0};
        if (left <= 0 || ::poll(&connection, 1, static_cast<int>(left)) < 0) break;
    }
    if (status != 0) std::fprintf(stderr, "xasks: the program did not ask\n");
    XRecordDisableContext(control, context);
    XRecordFreeContext(control, context);
    XSync(control, False);
    XCloseDisplay(control);
    return status;
}
