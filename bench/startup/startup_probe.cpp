// Starts a program and reports how long it took from exec until its first
// top-level window was mapped, and its resident memory once shown:
//
//   startup_probe [--settle-ms N] [--timeout-ms N] [--paint] [--smaps FILE]
//                 [--click X,Y --watch X,Y,W,H] -- PROGRAM [ARGUMENTS...]
//   -> startup_us=123456 rss_kib=45678 hwm_kib=45900 [paint_us=130000]
//      [key_us=850 key_rss_kib=45700]
//
// Needs DISPLAY. The window is recognised by its _NET_WM_PID, so the window
// manager's frames and the program's own unmapped helper windows don't count.
// With --paint it also waits for the first pixels drawn into the window: on a
// server with a black root ("Xvfb -br") a freshly mapped window without a
// background shows black until the program paints. The memory is read
// settle-ms after the mapping (or after the paint, if that came later); with
// --smaps the program's /proc/PID/smaps is copied to FILE at that moment.
//
// With --click it then clicks the window once at X,Y (in the window's pixels,
// through the XTEST extension, as a real mouse would) and reports the time
// from the button's release, where a push button acts, until the pixels of the
// watched rectangle change, and the resident memory settle-ms after that. The
// program is terminated afterwards.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

long long nowMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

[[noreturn]] void fail(const char* message)
{
    std::fprintf(stderr, "startup_probe: %s\n", message);
    std::exit(2);
}

// Windows come and go while we look at them; a BadWindow then is no error.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

long windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data)
            == Success
        && data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

long statusField(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

// True once any pixel on three rows across the window is not black.
bool hasPainted(Display* display, Window window, int width, int height)
{
    for (int row : {height / 3, height / 2, (2 * height) / 3}) {
        XImage* image = XGetImage(display, window, 0, row, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return false; // not viewable yet
        bool painted = false;
        for (int x = 0; x < width && !painted; ++x)
            painted = (XGetPixel(image, x, 0) & 0xffffff) != 0;
        XDestroyImage(image);
        if (painted)
            return true;
    }
    return false;
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool parseInts(const char* text, int* values, int count)
{
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        values[i] = static_cast<int>(std::strtol(text, &end, 10));
        if (end == text || (i + 1 < count ? *end != ',' : *end != '\0'))
            return false;
        text = end + 1;
    }
    return true;
}

std::vector<std::uint32_t> pixels(Display* display, Window window, const Rect& rect)
{
    std::vector<std::uint32_t> result;
    XImage* image = XGetImage(display, window, rect.x, rect.y, static_cast<unsigned>(rect.width),
                              static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return result;
    result.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            result.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff));
    XDestroyImage(image);
    return result;
}

// XTEST's one call we need, from the library that xdotool also uses, so that
// building the probe needs no further headers.
using FakeButtonEvent = int (*)(Display*, unsigned int, int, unsigned long);

FakeButtonEvent loadFakeButtonEvent()
{
    void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    return reinterpret_cast<FakeButtonEvent>(dlsym(library, "XTestFakeButtonEvent"));
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    long settleMs = 300;
    long timeoutMs = 30000;
    bool waitForPaint = false;
    bool click = false;
    int clickAt[2] = {0, 0};
    bool watch = false;
    Rect watchedRect;
    const char* smapsCopy = nullptr;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string argument = argv[first];
        if (argument == "--") {
            ++first;
            break;
        }
        if (argument == "--settle-ms" && first + 1 < argc)
            settleMs = std::strtol(argv[++first], nullptr, 10);
        else if (argument == "--timeout-ms" && first + 1 < argc)
            timeoutMs = std::strtol(argv[++first], nullptr, 10);
        else if (argument == "--paint")
            waitForPaint = true;
        else if (argument == "--smaps" && first + 1 < argc)
            smapsCopy = argv[++first];
        else if (argument == "--click" && first + 1 < argc && parseInts(argv[first + 1], clickAt, 2)) {
            click = true;
            ++first;
        } else if (int rect[4]; argument == "--watch" && first + 1 < argc && parseInts(argv[first + 1], rect, 4)) {
            watchedRect = {rect[0], rect[1], rect[2], rect[3]};
            watch = true;
            ++first;
        } else
            fail("usage: startup_probe [--settle-ms N] [--timeout-ms N] [--paint] [--smaps FILE]"
                 " [--click X,Y --watch X,Y,W,H] -- PROGRAM [ARGUMENTS...]");
    }
    if (first >= argc)
        fail("no program given");
    if (click != watch || (watch && (watchedRect.width <= 0 || watchedRect.height <= 0)))
        fail("--click and --watch go together, and the watched rectangle must not be empty");
    const FakeButtonEvent fakeButtonEvent = click ? loadFakeButtonEvent() : nullptr;
    if (click && fakeButtonEvent == nullptr)
        fail("cannot load XTestFakeButtonEvent from libXtst.so.6 (libxtst6)");

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        fail("cannot open the X display (is DISPLAY set?)");
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    // Listening before the fork, so that no window the program makes is missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const long long started = nowMicroseconds();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    std::set<Window> watched;
    Window shown = None;
    long long mappedAt = 0;
    auto isOurs = [&](Window window) { return windowPid(display, window, pidAtom) == pid; };

    while (mappedAt == 0) {
        while (mappedAt == 0 && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root
                && !event.xcreatewindow.override_redirect) {
                const Window window = event.xcreatewindow.window;
                watched.insert(window);
                XSelectInput(display, window, StructureNotifyMask);
                // It may have been mapped before we started listening to it.
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped
                    && isOurs(window)) {
                    mappedAt = nowMicroseconds();
                    shown = window;
                }
            } else if (event.type == MapNotify && watched.count(event.xmap.window) != 0 && isOurs(event.xmap.window)) {
                mappedAt = nowMicroseconds();
                shown = event.xmap.window;
            }
        }
        if (mappedAt != 0)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            fail("the program ended before it showed a window");
        if (nowMicroseconds() - started > timeoutMs * 1000) {
            stop(pid);
            fail("timed out waiting for the program's window");
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 20);
    }

    long long paintedAt = 0;
    if (waitForPaint) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, shown, &attributes)) {
            stop(pid);
            fail("the window went away before it was painted");
        }
        while (!hasPainted(display, shown, attributes.width, attributes.height)) {
            if (nowMicroseconds() - started > timeoutMs * 1000) {
                stop(pid);
                fail("timed out waiting for the window to be painted");
            }
            usleep(250);
        }
        paintedAt = nowMicroseconds();
    }

    const long long settled = mappedAt + settleMs * 1000;
    if (settled > nowMicroseconds())
        usleep(static_cast<useconds_t>(settled - nowMicroseconds()));
    const long rss = statusField(pid, "VmRSS");
    const long hwm = statusField(pid, "VmHWM");
    if (smapsCopy != nullptr) {
        std::ifstream from("/proc/" + std::to_string(pid) + "/smaps");
        std::ofstream to(smapsCopy);
        to << from.rdbuf();
        if (!to) {
            stop(pid);
            fail("cannot copy the program's smaps");
        }
    }

    long long keyUs = -1;
    long keyRss = -1;
    if (click) {
        int originX = 0;
        int originY = 0;
        Window child = None;
        XTranslateCoordinates(display, shown, root, 0, 0, &originX, &originY, &child);
        const std::vector<std::uint32_t> before = pixels(display, shown, watchedRect);
        if (before.empty()) {
            stop(pid);
            fail("cannot read the watched rectangle");
        }
        XWarpPointer(display, None, root, 0, 0, 0, 0, originX + clickAt[0], originY + clickAt[1]);
        XSync(display, False);
        usleep(20000);
        fakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        usleep(30000); // a click as a hand makes it: the key is seen going down first
        const long long released = nowMicroseconds();
        fakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        // Looked at as fast as the server answers; one look takes a small
        // fraction of a millisecond.
        while (pixels(display, shown, watchedRect) == before) {
            if (nowMicroseconds() - released > 5000000) {
                stop(pid);
                fail("the watched rectangle did not change within 5 s of the click");
            }
        }
        keyUs = nowMicroseconds() - released;
        usleep(static_cast<useconds_t>(settleMs * 1000));
        keyRss = statusField(pid, "VmRSS");
    }
    stop(pid);
    XCloseDisplay(display);
    if (rss < 0)
        fail("the program ended before its memory could be read");

    std::printf("startup_us=%lld rss_kib=%ld hwm_kib=%ld", mappedAt - started, rss, hwm);
    if (waitForPaint)
        std::printf(" paint_us=%lld", paintedAt - started);
    if (click)
        std::printf(" key_us=%lld key_rss_kib=%ld", keyUs, keyRss);
    std::printf("\n");
    return 0;
}
