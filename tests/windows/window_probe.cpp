// Test helper for the Windows build, never shipped: looks at the program as
// Windows sees it, from outside, as the shell and the task bar do.
//
//   window_probe file CALVORA.EXE     a GUI program; its icon's images and its
//                                     version resource
//   window_probe window CALVORA.EXE   starts it; its window's styles (a tool
//                                     window: no task bar entry, a close box
//                                     only, a frame that does not resize), its
//                                     size at the screen's DPI, its DPI
//                                     awareness; closes it with the close box's
//                                     command and expects status 0
//   window_probe where                prints the running program's window as
//                                     "x y width height" of its inner area on
//                                     the screen, and "x y" of its close box
//   window_probe box TITLE            prints the inner area of the program's
//                                     box titled TITLE, or fails if there is none
//   window_probe gone TITLE           fails unless no window is titled TITLE,
//                                     within 10 s
//
// Each failed check prints "FAIL: ..." and makes the status 1.

#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"Calvora by Tovik";
constexpr int kWidth = 265; // the window's inner area at 100 %
constexpr int kHeight = 487;

int failures = 0;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

std::wstring versionString(const std::vector<char>& info, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

WORD subsystem(const wchar_t* program)
{
    std::ifstream file(program, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    file.read(reinterpret_cast<char*>(&dos), sizeof dos);
    IMAGE_NT_HEADERS64 nt{};
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char*>(&nt), sizeof nt);
    return file && nt.Signature == IMAGE_NT_SIGNATURE ? nt.OptionalHeader.Subsystem : WORD(0);
}

#pragma pack(push, 2)
struct IconDirEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

std::set<int> iconSizes(const wchar_t* program)
{
    std::set<int> sizes;
    HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return sizes;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14))) { // RT_GROUP_ICON
        const auto* group = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
        const auto* entries = reinterpret_cast<const IconDirEntry*>(group + 3);
        for (WORD i = 0; group && i < group[2]; ++i)
            sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
    }
    FreeLibrary(module);
    return sizes;
}

int checkFile(const wchar_t* program)
{
    check(subsystem(program) == IMAGE_SUBSYSTEM_WINDOWS_GUI, "not a GUI program (it would open a console)");

    const std::set<int> sizes = iconSizes(program);
    check(sizes.count(16) && sizes.count(32), "the icon has no 16 x 16 or no 32 x 32 image");
    check(!sizes.empty() && *sizes.rbegin() >= 48, "the icon has no image larger than 32 x 32");

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    std::vector<char> info(size);
    if (size == 0 || !GetFileVersionInfoW(program, 0, size, info.data())) {
        check(false, "no version resource");
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
              fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwProductVersionMS == MAKELONG(0, 1),
          "the fixed file and product versions are not 1.0");
    check(versionString(info, L"ProductName") == kTitle, "ProductName is not \"Calvora by Tovik\"");
    check(versionString(info, L"ProductVersion") == L"1.00", "ProductVersion is not \"1.00\"");
    check(versionString(info, L"FileVersion") == L"1.00", "FileVersion is not \"1.00\"");
    check(versionString(info, L"CompanyName") == L"Tovik", "CompanyName is not \"Tovik\"");
    return failures ? 1 : 0;
}

struct Search {
    const wchar_t* title;
    DWORD process; // 0: any
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::array<wchar_t, 64> title{};
    GetWindowTextW(window, title.data(), int(title.size()));
    if ((search->process == 0 || process == search->process) && IsWindowVisible(window) &&
        std::wstring(title.data()) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND waitForWindow(const wchar_t* title, DWORD process, int milliseconds)
{
    for (int waited = 0; waited <= milliseconds; waited += 100) {
        Search search{title, process, nullptr};
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(100);
    }
    return nullptr;
}

// What a click at each point of the window's frame would hit, as Windows asks
// the window itself.
std::set<LRESULT> frameHits(HWND window, POINT* closeBox)
{
    std::set<LRESULT> hits;
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT inner{};
    GetClientRect(window, &inner);
    POINT innerOrigin{0, 0};
    ClientToScreen(window, &innerOrigin);
    for (LONG y = outer.top; y < outer.bottom; ++y) {
        const bool inTitle = y < innerOrigin.y;
        for (LONG x = outer.left; x < outer.right; x += inTitle || y == outer.bottom - 1 ? 1 : outer.right - outer.left - 1) {
            const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
            hits.insert(hit);
            if (hit == HTCLOSE && closeBox)
                *closeBox = POINT{x, y};
        }
    }
    return hits;
}

int checkWindow(const wchar_t* program)
{
    std::wstring commandLine = std::wstring(L"\"") + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        check(false, "the program does not start");
        return 1;
    }
    HWND window = waitForWindow(kTitle, started.dwProcessId, 30000);
    if (!window) {
        check(false, "no window titled \"Calvora by Tovik\" within 30 s");
        TerminateProcess(started.hProcess, 1);
        return 1;
    }

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    check(extended & WS_EX_TOOLWINDOW, "not a tool window (WS_EX_TOOLWINDOW): it would have a task bar entry");
    check(!(extended & WS_EX_APPWINDOW), "WS_EX_APPWINDOW puts it in the task bar");
    check(GetWindow(window, GW_OWNER) == nullptr || (extended & WS_EX_TOOLWINDOW), "owned window");
    check((style & WS_CAPTION) == WS_CAPTION, "no title bar");
    check(style & WS_SYSMENU, "no system menu, so no close box");
    check(!(style & WS_MINIMIZEBOX), "a minimise box");
    check(!(style & WS_MAXIMIZEBOX), "a maximise box");
    check(!(style & WS_THICKFRAME), "a frame that offers resizing");

    POINT closeBox{-1, -1};
    const std::set<LRESULT> hits = frameHits(window, &closeBox);
    check(hits.count(HTCLOSE), "no close box on the frame");
    for (LRESULT unwanted : {HTMINBUTTON, HTMAXBUTTON, HTLEFT, HTRIGHT, HTTOP, HTBOTTOM, HTTOPLEFT, HTTOPRIGHT,
                             HTBOTTOMLEFT, HTBOTTOMRIGHT})
        if (hits.count(unwanted))
            std::fprintf(stderr, "FAIL: the frame answers hit test %d (a minimise or maximise box, or a border "
                                 "that resizes)\n", int(unwanted)),
                ++failures;

    const UINT dpi = GetDpiForWindow(window);
    RECT inner{};
    GetClientRect(window, &inner);
    const int expectedWidth = MulDiv(kWidth, int(dpi), 96);
    const int expectedHeight = MulDiv(kHeight, int(dpi), 96);
    if (std::abs(inner.right - expectedWidth) > 1 || std::abs(inner.bottom - expectedHeight) > 1)
        std::fprintf(stderr, "FAIL: at %u dpi the inner area is %ld x %ld, not %d x %d\n", dpi, inner.right,
                     inner.bottom, expectedWidth, expectedHeight),
            ++failures;
    check(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window)) == DPI_AWARENESS_PER_MONITOR_AWARE,
          "not per-monitor DPI aware: Windows would stretch a blurred picture of it");

    // The close box's command, as a click on it sends.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    DWORD status = 1;
    const bool ended = WaitForSingleObject(started.hProcess, 15000) == WAIT_OBJECT_0;
    check(ended, "still running 15 s after its close box's command");
    if (ended)
        GetExitCodeProcess(started.hProcess, &status);
    else
        TerminateProcess(started.hProcess, 1);
    if (ended && status != 0)
        std::fprintf(stderr, "FAIL: closed with status %lu, not 0\n", status), ++failures;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return failures ? 1 : 0;
}

void printInnerArea(HWND window)
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT inner{};
    GetClientRect(window, &inner);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, inner.right, inner.bottom);
}

int where()
{
    HWND window = waitForWindow(kTitle, 0, 30000);
    if (!window) {
        check(false, "no window titled \"Calvora by Tovik\" within 30 s");
        return 1;
    }
    printInnerArea(window);
    POINT closeBox{-1, -1};
    frameHits(window, &closeBox);
    std::printf("%ld %ld\n", closeBox.x, closeBox.y);
    return 0;
}

int box(const wchar_t* title)
{
    HWND window = waitForWindow(title, 0, 10000);
    if (!window) {
        std::fprintf(stderr, "FAIL: no box titled \"%ls\" within 10 s\n", title);
        return 1;
    }
    printInnerArea(window);
    return 0;
}

int gone(const wchar_t* title)
{
    for (int waited = 0; waited <= 10000; waited += 100) {
        Search search{title, 0, nullptr};
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            return 0;
        Sleep(100);
    }
    std::fprintf(stderr, "FAIL: a window titled \"%ls\" is still there after 10 s\n", title);
    return 1;
}

int usage()
{
    std::fputs("usage: window_probe file|window CALVORA.EXE | where | box|gone TITLE\n", stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc == 3 && std::wstring(argv[1]) == L"file")
        return checkFile(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"window")
        return checkWindow(argv[2]);
    if (argc == 2 && std::wstring(argv[1]) == L"where")
        return where();
    if (argc == 3 && std::wstring(argv[1]) == L"box")
        return box(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"gone")
        return gone(argv[2]);
    return usage();
}
