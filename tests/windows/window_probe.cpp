// Test helper for the Windows build, never shipped: looks at the program as
// Windows sees it, from outside, as the shell and the task bar do.
//
//   window_probe file CALVORA.EXE BUILD
//                                     a GUI program; its icon's images, its
//                                     version resource (1.00, of build number
//                                     BUILD), and its manifest as
//                                     Windows reads it (the versions it
//                                     supports, its DPI awareness, the common
//                                     controls it loads)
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
//   window_probe gone TITLE           fails unless no window is titled TITLE
//   window_probe covered              fails unless another program's maximised
//                                     window is the active one and over the
//                                     program's window, and that program is
//                                     waiting for input
//   window_probe shows PART TEXT      fails unless a window whose title holds
//                                     PART shows TEXT (its title or a
//                                     control's, without "&")
//   window_probe press PART BUTTON    clicks the button BUTTON (without "&")
//                                     of such a window
//   window_probe run COMMAND_LINE     runs COMMAND_LINE as it stands, as
//                                     Add/Remove Programs runs its uninstall
//                                     strings, and ends with its status; ends
//                                     it, and fails, if it outlasts the wait
//   window_probe link FILE.lnk        prints the path a shortcut leads to, as
//                                     the shell reads it, by its long name,
//                                     in UTF-8
//   window_probe remove_at_restart PATH...
//                                     asks Windows to remove each file or
//                                     empty folder at its next start, as an
//                                     uninstaller that cannot remove itself does
//   window_probe front TITLE          fails unless the window titled TITLE is
//                                     the active one and on top at its middle,
//                                     and the program has one window only
//
// Each command waits for what it looks for, looking again and again, for up
// to CALVORA_PATIENCE seconds (60 unless set) in all: a busy machine makes
// Wine's programs slow, never wrong. Each failed check prints "FAIL: ..." and
// makes the status 1.

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each start runs one command: wmain picks a function by the argument count and the first
// argument, and what it returns becomes the process's status. The file command reads the
// executable through Windows' resource and activation context calls, without starting it. The
// other commands, apart from run, work on live windows, found by listing the top-level windows
// again and again until one fits or the time is up. Failed checks add to the shared count in
// failures, which file, window and front turn into their status at the end, so one run can report
// several faults.
constexpr wchar_t kTitle[] = L"Calvora by Tovik";
// The size is held at 96 dpi; checkWindow scales it to the window's own DPI before comparing.
constexpr int kWidth = 265; // the window's inner area at 100 %
constexpr int kHeight = 487;

int failures = 0;

// When the command's waits end, all of them together.
class Deadline {
public:
    Deadline() : end_(GetTickCount64() + ULONGLONG(seconds()) * 1000) {}
    static int seconds()
    {
        static const int patience = [] {
            const char* set = std::getenv("CALVORA_PATIENCE");
            const int value = set ? std::atoi(set) : 0;
            return value > 0 ? value : 60;
        }();
        return patience;
    }
    bool passed() const { return GetTickCount64() >= end_; }
    DWORD left() const
    {
        const ULONGLONG now = GetTickCount64();
        return now >= end_ ? 0 : DWORD(end_ - now);
    }

private:
    ULONGLONG end_;
};

// Reports and carries on, so that later checks still run. A caller that can't continue without the
// thing checked has to return by itself.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

// Looks only in the string table 040904B0: a version resource with its strings under another table
// gives an empty string, as does a missing name, and the caller's comparison then fails.
std::wstring versionString(const std::vector<char>& info, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    // The length counts the terminating null: "1.00" comes back as 5, and 4 characters are kept.
    // The value points into info, so it is copied out.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

// Follows the DOS header's e_lfanew to the NT headers and gives their Subsystem field, or 0 when
// the file can't be read that far or the signature is wrong. 0 is not the GUI subsystem, so an
// unreadable file fails checkFile's check.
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
// One entry of an icon group resource, 14 bytes as it is stored. The packing to 2 matters: with
// default alignment the struct would be padded to 16 bytes, and each entry after the first would
// be read from the wrong place.
struct IconDirEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Gives the widths of the images listed in icon group 1 only. A program that can't be loaded, or
// that has no such group, gives an empty set.
std::set<int> iconSizes(const wchar_t* program)
{
    std::set<int> sizes;
    // Mapped as data, so none of the program's code runs and its imports are not resolved.
    HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return sizes;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14))) { // RT_GROUP_ICON
        const auto* group = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
        // The group starts with three WORDs, the third of them the number of entries; the entries
        // follow directly. A width is one byte, so 256 is stored as 0 and turned back below.
        const auto* entries = reinterpret_cast<const IconDirEntry*>(group + 3);
        for (WORD i = 0; group && i < group[2]; ++i)
            sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
    }
    // The resource's memory belongs to the module, so this has to come after the last read of the
    // entries.
    FreeLibrary(module);
    return sizes;
}

// Windows' ids of the versions a program says it was made for, and whether
// the manifest names each: Qt 6 runs on Windows 10 and later only.
struct SupportedOs {
    GUID id;
    const char* name;
    bool named;
};
constexpr std::array<SupportedOs, 4> kSupportedOs{{
    {{0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}}, "Windows 7", false},
    {{0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}}, "Windows 8", false},
    {{0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}}, "Windows 8.1", false},
    {{0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}}, "Windows 10 and 11", true},
}};

// Gives an empty string when the manifest lacks the setting or its value doesn't fit in the
// buffer. Both callers compare with a text that is not empty, so either case shows up as a failed
// check.
std::wstring manifestSetting(HANDLE context, const wchar_t* space, const wchar_t* name)
{
    std::array<wchar_t, 256> value{};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context, space, name, value.data(), value.size(), &written))
        return {};
    return value.data();
}

void checkManifest(const wchar_t* program)
{
    ACTCTXW description{};
    description.cbSize = sizeof description;
    description.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.lpSource = program;
    description.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    HANDLE context = CreateActCtxW(&description);
    if (context == INVALID_HANDLE_VALUE) {
        check(false, "no manifest that Windows reads");
        return;
    }

    SIZE_T size = 0;
    QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, nullptr, 0, &size);
    std::vector<char> buffer(std::max<SIZE_T>(size, sizeof(DWORD)));
    std::set<std::string> missing;
    std::set<std::string> named;
    for (const SupportedOs& os : kSupportedOs)
        if (os.named)
            missing.insert(os.name);
    if (size && QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer.data(),
                             buffer.size(), &size)) {
        const auto* info = reinterpret_cast<const ACTIVATION_CONTEXT_COMPATIBILITY_INFORMATION*>(buffer.data());
        // Newer Windows makes each element larger, with a 64-bit member that
        // aligns the first to 8 bytes: the elements' offset and size are what
        // the buffer's size allows and gives each element a type Windows has.
        // With one element both could fit the size; only one gives types.
        SIZE_T offset = sizeof(DWORD);
        SIZE_T stride = 0;
        const auto typed = [&](SIZE_T first, SIZE_T each) {
            for (DWORD i = 0; i < info->ElementCount; ++i) {
                COMPATIBILITY_CONTEXT_ELEMENT element{};
                std::memcpy(&element, buffer.data() + first + i * each, sizeof element);
                // 1 to 3: a version, a mitigation, the highest version tested.
                const int type = static_cast<int>(element.Type);
                if (type < 1 || type > 3)
                    return false;
            }
            return true;
        };
        for (const SIZE_T tried : {SIZE_T(8), SIZE_T(4)}) {
            if (info->ElementCount && size > tried && (size - tried) % info->ElementCount == 0 &&
                (size - tried) / info->ElementCount % tried == 0 &&
                (size - tried) / info->ElementCount >= sizeof(COMPATIBILITY_CONTEXT_ELEMENT) &&
                typed(tried, (size - tried) / info->ElementCount)) {
                offset = tried;
                stride = (size - tried) / info->ElementCount;
                break;
            }
        }
        for (DWORD i = 0; stride && i < info->ElementCount; ++i) {
            COMPATIBILITY_CONTEXT_ELEMENT element{};
            std::memcpy(&element, buffer.data() + offset + i * stride, sizeof element);
            for (const SupportedOs& os : kSupportedOs)
                if (element.Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS && IsEqualGUID(element.Id, os.id)) {
                    if (os.named)
                        missing.erase(os.name);
                    else
                        named.insert(os.name);
                }
        }
    }
    for (const std::string& name : missing)
        std::fprintf(stderr, "FAIL: the manifest does not name %s as supported\n", name.c_str()), ++failures;
    for (const std::string& name : named)
        std::fprintf(stderr, "FAIL: the manifest names %s, where Qt 6 does not run\n", name.c_str()), ++failures;

    const std::wstring awareness =
        manifestSetting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness");
    check(awareness.rfind(L"PerMonitorV2", 0) == 0 && awareness.find(L"PerMonitor,") == std::wstring::npos &&
              awareness.find(L", PerMonitor") != std::wstring::npos,
          "the manifest's DPI awareness is not per-monitor v2 with per-monitor as its fallback");
    check(manifestSetting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware") ==
              L"true/pm",
          "the manifest's DPI awareness for Windows 8.1 is not per-monitor (true/pm)");

    // The common controls: the assembly of version 6 that the context
    // resolves, and the comctl32.dll loaded in it is that assembly's (the
    // file's own version says 5.81 under Wine).
    std::wstring controlsFolder;
    for (DWORD index = 1; index < 16 && controlsFolder.empty(); ++index) {
        SIZE_T needed = 0;
        QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &needed);
        if (needed == 0)
            break;
        std::vector<char> details(needed);
        if (!QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext, details.data(),
                          details.size(), &needed))
            break;
        const auto* assembly = reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(details.data());
        const std::wstring identity =
            assembly->lpAssemblyEncodedAssemblyIdentity ? assembly->lpAssemblyEncodedAssemblyIdentity : L"";
        if (identity.rfind(L"Microsoft.Windows.Common-Controls,", 0) == 0 &&
            identity.find(L"version=\"6.") != std::wstring::npos && assembly->lpAssemblyDirectoryName)
            controlsFolder = assembly->lpAssemblyDirectoryName;
    }
    check(!controlsFolder.empty(), "the manifest brings in no common controls of version 6");
    ULONG_PTR cookie = 0;
    std::array<wchar_t, MAX_PATH> loaded{};
    if (!controlsFolder.empty() && ActivateActCtx(context, &cookie)) {
        if (HMODULE controls = LoadLibraryW(L"comctl32.dll")) {
            GetModuleFileNameW(controls, loaded.data(), DWORD(loaded.size()));
            FreeLibrary(controls);
        }
        DeactivateActCtx(0, cookie);
        if (std::wstring(loaded.data()).find(controlsFolder) == std::wstring::npos)
            std::fprintf(stderr, "FAIL: the program loads %ls, not the common controls of version 6\n",
                         loaded.data()),
                ++failures;
    }
    ReleaseActCtx(context);
}

int checkFile(const wchar_t* program, const wchar_t* build)
{
    checkManifest(program);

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
    const DWORD number = DWORD(std::wcstoul(build, nullptr, 10));
    const bool hasFixed = VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed;
    check(hasFixed && fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwProductVersionMS == MAKELONG(0, 1),
          "the fixed file and product versions are not 1.0");
    check(hasFixed && fixed->dwFileVersionLS == number && fixed->dwProductVersionLS == number,
          "the fixed file and product versions' last fields are not the build number");
    const std::wstring productVersion = L"1.00." + std::wstring(build);
    const std::wstring fileVersion = L"1.0.0." + std::wstring(build);
    check(versionString(info, L"ProductName") == kTitle, "ProductName is not \"Calvora by Tovik\"");
    if (versionString(info, L"ProductVersion") != productVersion)
        std::fprintf(stderr, "FAIL: ProductVersion is \"%ls\", not \"%ls\"\n", versionString(info, L"ProductVersion").c_str(),
                     productVersion.c_str()), ++failures;
    if (versionString(info, L"FileVersion") != fileVersion)
        std::fprintf(stderr, "FAIL: FileVersion is \"%ls\", not \"%ls\"\n", versionString(info, L"FileVersion").c_str(),
                     fileVersion.c_str()), ++failures;
    check(versionString(info, L"CompanyName") == L"Tovik", "CompanyName is not \"Tovik\"");
    return failures ? 1 : 0;
}

// What is looked for, and the place for the answer. EnumWindows passes its callback a single
// value, so matchWindow gets a pointer to this, and found must be null beforehand.
struct Search {
    const wchar_t* title;
    DWORD process; // 0: any
    HWND found;
};

// Takes the first visible top-level window whose title is exactly the one wanted. The buffer holds
// 63 characters and a null, so a longer title is cut and never equals its full text.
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
        // FALSE ends the listing and makes EnumWindows itself return FALSE. The callers therefore
        // look at found and not at that result.
        return FALSE;
    }
    return TRUE;
}

HWND findWindow(const wchar_t* title, DWORD process)
{
    Search search{title, process, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForWindow(const wchar_t* title, DWORD process, const Deadline& deadline)
{
    for (;;) {
        if (HWND found = findWindow(title, process))
            return found;
        if (deadline.passed())
            return nullptr;
        Sleep(100);
    }
}

// What a click at each point of the window's frame would hit, as Windows asks
// the window itself.
std::set<LRESULT> frameHits(HWND window, POINT* closeBox)
{
    // Collects the different answers only. Each question is sent to the window's own thread and
    // waits for its reply.
    std::set<LRESULT> hits;
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT inner{};
    GetClientRect(window, &inner);
    POINT innerOrigin{0, 0};
    ClientToScreen(window, &innerOrigin);
    // In the rows above the inner area and in the very last row each point is asked. In the other
    // rows the step is the width less one, so only the two outermost points are: a window 271 wide
    // is asked at left and left + 270. This covers the side borders without asking about the
    // inside.
    for (LONG y = outer.top; y < outer.bottom; ++y) {
        const bool inTitle = y < innerOrigin.y;
        for (LONG x = outer.left; x < outer.right; x += inTitle || y == outer.bottom - 1 ? 1 : outer.right - outer.left - 1) {
            const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
            hits.insert(hit);
            // Later points overwrite earlier ones, so the caller gets the rightmost point of the
            // lowest row that answers as the close box. Without such a point the caller's value is
            // left as it was.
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
    const Deadline deadline;
    HWND window = waitForWindow(kTitle, started.dwProcessId, deadline);
    if (!window) {
        std::fprintf(stderr, "FAIL: no window titled \"Calvora by Tovik\" within %d s\n", Deadline::seconds());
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
    const bool ended = WaitForSingleObject(started.hProcess, deadline.left()) == WAIT_OBJECT_0;
    check(ended, "still running after its close box's command");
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

// The inner area's size comes in the window's own coordinates, which start at 0, 0; only the
// origin has to be turned into a point on the screen.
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
    HWND window = waitForWindow(kTitle, 0, Deadline());
    if (!window) {
        std::fprintf(stderr, "FAIL: no window titled \"Calvora by Tovik\" within %d s\n", Deadline::seconds());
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
    HWND window = waitForWindow(title, 0, Deadline());
    if (!window) {
        std::fprintf(stderr, "FAIL: no box titled \"%ls\" within %d s\n", title, Deadline::seconds());
        return 1;
    }
    printInnerArea(window);
    return 0;
}

int gone(const wchar_t* title)
{
    for (const Deadline deadline; !deadline.passed(); Sleep(100))
        if (!findWindow(title, 0))
            return 0;
    std::fprintf(stderr, "FAIL: a window titled \"%ls\" is still there after %d s\n", title, Deadline::seconds());
    return 1;
}

// Counts the visible windows with exactly this title, in all processes. It has a callback of its
// own because matchWindow stops at the first match.
int countWindows(const wchar_t* title)
{
    struct Count {
        const wchar_t* title;
        int found;
    } count{title, 0};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* count = reinterpret_cast<Count*>(data);
            std::array<wchar_t, 64> title{};
            GetWindowTextW(window, title.data(), int(title.size()));
            if (IsWindowVisible(window) && std::wstring(title.data()) == count->title)
                ++count->found;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.found;
}

int covered()
{
    const Deadline deadline;
    HWND calvora = waitForWindow(kTitle, 0, deadline);
    if (!calvora) {
        std::fprintf(stderr, "FAIL: no window titled \"Calvora by Tovik\" within %d s\n", Deadline::seconds());
        return 1;
    }
    DWORD calvoraProcess = 0;
    GetWindowThreadProcessId(calvora, &calvoraProcess);
    for (; !deadline.passed(); Sleep(100)) {
        HWND active = GetForegroundWindow();
        DWORD process = 0;
        GetWindowThreadProcessId(active, &process);
        RECT area{};
        GetWindowRect(calvora, &area);
        const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        if (active && process != calvoraProcess && IsZoomed(active) &&
            GetAncestor(WindowFromPoint(middle), GA_ROOT) == active) {
            // Done starting, waiting for input: a program still starting
            // under Wine can put its window over the screen again later.
            HANDLE other = OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, process);
            const DWORD idle = other ? WaitForInputIdle(other, deadline.left()) : WAIT_FAILED;
            if (other)
                CloseHandle(other);
            if (idle == 0)
                return 0;
            std::fprintf(stderr, "FAIL: the program over the program's window is not ready for input (%lu)\n", idle);
            return 1;
        }
    }
    std::fprintf(stderr, "FAIL: no other program's maximised window is active and over the program's within %d s\n",
                 Deadline::seconds());
    return 1;
}

int front(const wchar_t* title)
{
    HWND window = nullptr;
    bool active = false;
    bool onTop = false;
    for (const Deadline deadline; !(active && onTop) && !deadline.passed(); Sleep(100)) {
        window = findWindow(title, 0);
        if (!window)
            continue;
        active = GetForegroundWindow() == window;
        RECT area{};
        GetWindowRect(window, &area);
        const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        onTop = GetAncestor(WindowFromPoint(middle), GA_ROOT) == window;
    }
    if (!window)
        std::fprintf(stderr, "FAIL: no window titled \"%ls\"\n", title), ++failures;
    if (window && !active)
        std::fprintf(stderr, "FAIL: \"%ls\" is not the active window\n", title), ++failures;
    if (window && !onTop)
        std::fprintf(stderr, "FAIL: another window covers \"%ls\"\n", title), ++failures;
    if (const int windows = countWindows(kTitle); windows != 1)
        std::fprintf(stderr, "FAIL: %d windows titled \"Calvora by Tovik\", not one\n", windows), ++failures;
    return failures ? 1 : 0;
}

// Removes every ampersand, so "&Next >" becomes "Next >". A text to be compared with textOf's
// result needs the same treatment, or a mnemonic would make equal captions differ.
std::wstring withoutAmpersands(std::wstring text)
{
    std::erase(text, L'&');
    return text;
}

// Gives the text as it shows: without ampersands or spaces at the ends, and at most 1023
// characters long. A window that doesn't answer in time leaves the zeroed buffer, which comes back
// as an empty string.
std::wstring textOf(HWND window)
{
    std::array<wchar_t, 1024> text{};
    DWORD_PTR length = 0;
    // Another program's control answers WM_GETTEXT; a hung one must not hang this.
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        2000, &length);
    // Spaces at either end show as nothing: NSIS's French captions end in one.
    std::wstring shown = withoutAmpersands(text.data());
    const auto first = shown.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return {};
    // For " OK " the first kept character is at 1 and the last at 2, so 2 - 1 + 1 = 2 characters
    // are taken.
    return shown.substr(first, shown.find_last_not_of(L' ') - first + 1);
}

// The visible top-level windows whose title holds part, each with its
// controls, all of them.
std::vector<std::pair<HWND, std::vector<HWND>>> windowsTitled(const std::wstring& part)
{
    // Refers to the caller's part without copying it, which holds because the listing ends before
    // this function returns. The titles it is compared with have lost their ampersands, so part
    // must be given without them; an empty part fits every visible window.
    struct Found {
        const std::wstring& part;
        std::vector<std::pair<HWND, std::vector<HWND>>> windows;
    } found{part, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* found = reinterpret_cast<Found*>(data);
            if (IsWindowVisible(window) && textOf(window).find(found->part) != std::wstring::npos) {
                std::vector<HWND> controls;
                // Goes down to controls within controls, and includes hidden and disabled ones, so
                // shows and press do their own filtering.
                EnumChildWindows(
                    window,
                    [](HWND control, LPARAM list) -> BOOL {
                        reinterpret_cast<std::vector<HWND>*>(list)->push_back(control);
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&controls));
                found->windows.emplace_back(window, std::move(controls));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

int shows(const std::wstring& part, const std::wstring& text)
{
    std::vector<std::wstring> seen;
    for (const Deadline deadline; !deadline.passed(); Sleep(200)) {
        seen.clear();
        for (const auto& [window, controls] : windowsTitled(part)) {
            seen.push_back(textOf(window));
            for (HWND control : controls)
                if (IsWindowVisible(control))
                    seen.push_back(textOf(control));
        }
        if (std::find(seen.begin(), seen.end(), withoutAmpersands(text)) != seen.end())
            return 0;
    }
    std::fprintf(stderr, "FAIL: no window titled \"...%ls...\" shows \"%ls\"; shown:", part.c_str(), text.c_str());
    for (const std::wstring& shown : seen)
        std::fprintf(stderr, " \"%ls\"", shown.c_str());
    std::fputs("\n", stderr);
    return 1;
}

int press(const std::wstring& part, const std::wstring& button)
{
    for (const Deadline deadline; !deadline.passed(); Sleep(200))
        for (const auto& [window, controls] : windowsTitled(part))
            for (HWND control : controls)
                if (IsWindowVisible(control) && IsWindowEnabled(control) &&
                    textOf(control) == withoutAmpersands(button)) {
                    PostMessageW(control, BM_CLICK, 0, 0);
                    return 0;
                }
    std::fprintf(stderr, "FAIL: no window titled \"...%ls...\" has a button \"%ls\"\n", part.c_str(), button.c_str());
    return 1;
}

int run(const wchar_t* commandLine)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        std::fprintf(stderr, "FAIL: %ls does not start (error %lu)\n", commandLine, GetLastError());
        return 125;
    }
    DWORD status = 125;
    if (WaitForSingleObject(started.hProcess, Deadline().left()) == WAIT_OBJECT_0) {
        GetExitCodeProcess(started.hProcess, &status);
    } else {
        std::fprintf(stderr, "FAIL: %ls still runs after %d s; ended\n", commandLine, Deadline::seconds());
        TerminateProcess(started.hProcess, 124);
        status = 124;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return int(status);
}

int link(const wchar_t* file)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::fputs("FAIL: COM does not start\n", stderr);
        return 1;
    }
    IShellLinkW* shortcut = nullptr;
    IPersistFile* persisted = nullptr;
    std::array<wchar_t, MAX_PATH> path{};
    const bool read =
        SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shortcut))) &&
        SUCCEEDED(shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persisted))) &&
        SUCCEEDED(persisted->Load(file, STGM_READ)) &&
        SUCCEEDED(shortcut->GetPath(path.data(), int(path.size()), nullptr, SLGP_RAWPATH));
    if (persisted)
        persisted->Release();
    if (shortcut)
        shortcut->Release();
    CoUninitialize();
    if (!read) {
        std::fprintf(stderr, "FAIL: %ls is no shortcut the shell reads\n", file);
        return 1;
    }
    // By its long name, where it leads to a file: a link may name it by its short one.
    std::array<wchar_t, MAX_PATH> full{};
    const wchar_t* shown = GetLongPathNameW(path.data(), full.data(), DWORD(full.size())) ? full.data() : path.data();
    std::string utf8(size_t(WideCharToMultiByte(CP_UTF8, 0, shown, -1, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, shown, -1, utf8.data(), int(utf8.size()), nullptr, nullptr);
    std::fwrite(utf8.data(), 1, std::strlen(utf8.c_str()), stdout);
    std::fputc('\n', stdout);
    return 0;
}

int removeAtRestart(int count, wchar_t* paths[])
{
    for (int i = 0; i < count; ++i) {
        if (!MoveFileExW(paths[i], nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
            std::fprintf(stderr, "FAIL: %ls: no removal at the next start (error %lu)\n", paths[i], GetLastError()),
                ++failures;
    }
    return failures ? 1 : 0;
}

int usage()
{
    std::fputs("usage: window_probe file CALVORA.EXE BUILD | window CALVORA.EXE | where | covered | box|gone|front TITLE | "
               "shows|press PART TEXT | run COMMAND_LINE | link FILE.lnk | remove_at_restart PATH...\n", stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc == 4 && std::wstring(argv[1]) == L"file")
        return checkFile(argv[2], argv[3]);
    if (argc == 3 && std::wstring(argv[1]) == L"window")
        return checkWindow(argv[2]);
    if (argc == 2 && std::wstring(argv[1]) == L"where")
        return where();
    if (argc == 3 && std::wstring(argv[1]) == L"box")
        return box(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"gone")
        return gone(argv[2]);
    if (argc == 4 && std::wstring(argv[1]) == L"shows")
        return shows(argv[2], argv[3]);
    if (argc == 4 && std::wstring(argv[1]) == L"press")
        return press(argv[2], argv[3]);
    if (argc == 3 && std::wstring(argv[1]) == L"run")
        return run(argv[2]);
    if (argc >= 3 && std::wstring(argv[1]) == L"remove_at_restart")
        return removeAtRestart(argc - 2, argv + 2);
    if (argc == 3 && std::wstring(argv[1]) == L"link")
        return link(argv[2]);
    if (argc == 2 && std::wstring(argv[1]) == L"covered")
        return covered();
    if (argc == 3 && std::wstring(argv[1]) == L"front")
        return front(argv[2]);
    return usage();
}
