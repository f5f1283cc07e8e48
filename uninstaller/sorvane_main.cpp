// sorvane, the uninstaller: its start, the checks of UNINST.CFG and the
// background window over which the log dialog runs.
#include <windows.h>
#include <shlobj.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "uninstaller/path_rules.h"
#include "uninstaller/sorvane_win.h"
#include "uninstaller/start_command.h"
#include "uninstaller/uninst_config.h"
#include "uninstaller/uninst_texts.h"

HINSTANCE g_instance = nullptr;
int g_stage = 1;
HWND g_main_window = nullptr;
std::string g_private_folder;
std::string g_protocol_name;

namespace {

// Made in CreateMainWindow, selected by DrawTitle and deleted in WinMain after the message loop.
HFONT g_title_font = nullptr;

std::string join_path(const std::string& folder, const char* name) {
  // A temporary folder that is a drive root keeps its backslash ("C:\"), which must not be
  // doubled.
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string module_path() {
  char path[MAX_PATH * 2];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // A result that fills the buffer was cut off; it counts as unknown, and prepare_protocol then
  // does not take this run for the copy.
  return (n == 0 || n >= sizeof path) ? std::string() : std::string(path, n);
}

// Has no owner window, since it reports errors found before the background window exists.
void error_box(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), GetMessageText(kRowError), MB_OK);
}

// The configuration names something that is not the installation's own.
void refusal_box(const std::string& config_path) {
  error_box(Format(GetRefusalText(), GetUninstallConfig().refused.c_str(), config_path.c_str()));
}

// Returns an empty string when the system has no such folder; the callers leave those out.
std::string shell_folder(int csidl) {
  char path[MAX_PATH * 2];
  if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return std::string();
  return path;
}

// The folders that an installation folder may neither be nor contain.
std::vector<std::string> protected_folders() {
  static const int kFolders[] = {
      CSIDL_WINDOWS,       CSIDL_SYSTEM,   CSIDL_SYSTEMX86,       CSIDL_PROGRAM_FILES,
      CSIDL_PROGRAM_FILESX86, CSIDL_PROFILE, CSIDL_PERSONAL,     CSIDL_COMMON_DOCUMENTS,
      CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_COMMON_APPDATA, CSIDL_APPDATA,
      CSIDL_LOCAL_APPDATA,
  };
  static const char* const kVariables[] = {
      "SystemRoot", "windir", "ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "USERPROFILE",
  };
  std::vector<std::string> folders;
  char path[MAX_PATH * 2];
  // The same folders are gathered from several sources on purpose: a 32-bit process on 64-bit
  // Windows gets the x86 folder for CSIDL_PROGRAM_FILES, and only ProgramW6432 names the 64-bit
  // one. A source can only add to the list, so one that fails or repeats a folder takes nothing
  // away.
  for (int csidl : kFolders)
    if (std::string folder = shell_folder(csidl); !folder.empty()) folders.push_back(folder);
  if (std::string temp = TempFolder(); !temp.empty()) folders.push_back(temp);
  for (const char* name : kVariables) {
    DWORD n = GetEnvironmentVariableA(name, path, sizeof path);
    // 0 means unset or empty; a value too long for the buffer returns the size it needs, and path
    // then holds nothing usable.
    if (n > 0 && n < sizeof path) folders.push_back(path);
  }
  UINT n = GetWindowsDirectoryA(path, sizeof path);
  if (n > 0 && n < sizeof path) folders.push_back(path);
  n = GetSystemDirectoryA(path, sizeof path);
  if (n > 0 && n < sizeof path) folders.push_back(path);
  return folders;
}

// The folders in which the installer puts its links.
LinkFolders link_folders() {
  LinkFolders folders;
  for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS})
    if (std::string folder = shell_folder(csidl); !folder.empty()) folders.start_menus.push_back(folder);
  for (int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY})
    if (std::string folder = shell_folder(csidl); !folder.empty()) folders.desktops.push_back(folder);
  return folders;
}

// The folder for the copy and the protocol. The temporary copy finds its own
// private folder; a first stage, or a second stage started elsewhere, makes
// a new one. The copy is deleted at the next restart where that is allowed.
void prepare_protocol() {
  const UninstallConfig& config = GetUninstallConfig();
  // "SETUP.EXE" gives "S-UNINST.PRT".
  g_protocol_name = std::string(1, config.uninst_exe[0]) + "-UNINST.PRT";
  std::string self = module_path();
  // Stage 2 alone is not enough, because any command line with a configuration path sets it; the
  // program must also lie in a private folder.
  bool running_as_copy = g_stage == 2 && !self.empty() &&
                         IsPrivateFolder(folder_of(self), TempFolder(), ResolveLongPath);
  if (running_as_copy)
    g_private_folder = folder_of(self);
  else
    CreatePrivateFolder();
  if (!g_private_folder.empty()) OpenProtocol(join_path(g_private_folder, g_protocol_name.c_str()));
  Protocol("Korvel Software uninstallation protocol\n\n");
  // A running program cannot delete its own file, so Windows is asked to do it. This covers the
  // file only; the private folder and the protocol stay.
  if (running_as_copy) MoveFileExA(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace

// Formats into a small buffer first and repeats the work only for longer text. Formats also come
// from GetMessageText, where the compiler cannot check them, so their placeholders must match the
// arguments.
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) return std::string();
  // n leaves out the closing zero: 511 characters still fit, 512 need the second pass.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  // The first vsnprintf used up the argument list, so it has to be started again.
  va_start(args, format);
  std::vsnprintf(&text[0], text.size(), format, args);
  va_end(args);
  text.resize(n);
  return text;
}

std::string ResolveLongPath(const std::string& full_path) {
  // Expand the longest part that exists, keep the rest as written.
  std::string head = full_path;
  std::string tail;
  // Moves one name per round from head to tail until head exists. If
  // "C:\GAMESA~1\Velmora\old\a.dat" has no folder old, tail grows to "\a.dat", then "\old\a.dat",
  // and the expanded "C:\Games Archive\Velmora" is put before it.
  for (;;) {
    char buf[MAX_PATH * 4];
    DWORD n = GetLongPathNameA(head.c_str(), buf, sizeof buf);
    if (n > 0 && n < sizeof buf) return std::string(buf, n) + tail;
    size_t slash = head.rfind('\\');
    // Index 2 is the backslash after the drive, so nothing is left to shorten and the path goes
    // back unchanged.
    if (slash == std::string::npos || slash <= 2) return full_path;
    tail = head.substr(slash) + tail;
    head.resize(slash);
  }
}

std::string TempFolder() {
  char path[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof path, path);
  if (n == 0 || n >= sizeof path) return std::string();
  std::string folder(path, n);
  // "C:\Temp\" loses its backslash, while "C:\" keeps it, as "C:" would mean the current folder of
  // that drive.
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

bool CreatePrivateFolder() {
  std::string temp = TempFolder();
  if (temp.empty()) return false;
  // CreateDirectoryA fails on an existing name, so success proves the folder is new. Tick count
  // 1234567, process 4120 and attempt 0 give "sorvane-0012d687-4120-0". Only a name already taken
  // leads to another attempt; other errors would just repeat.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string folder = join_path(
        temp, Format("%s%08lx-%lu-%u", kPrivateFolderPrefix, static_cast<unsigned long>(GetTickCount()),
                     static_cast<unsigned long>(GetCurrentProcessId()), attempt)
                  .c_str());
    if (CreateDirectoryA(folder.c_str(), nullptr)) {
      g_private_folder = folder;
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

// Paints 30 bands from black down to RGB(0, 246, 246). The device context must belong to a window,
// since its size is taken from there.
void DrawBackground(HDC dc) {
  RECT client;
  GetClientRect(WindowFromDC(dc), &client);
  const double step = (client.bottom - client.top) / 30.0;
  double y = 1.0;
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
  for (int i = 0; i < 30; ++i) {
    int c = i * 255 / 30;
    HBRUSH brush = CreateSolidBrush(RGB(0, c, c));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    // Without a pen, Rectangle draws one pixel less to the right and below, hence the added ones.
    // At a height of 480 the step is 16, and the bands run from 0 to 18, then 16 to 34; the
    // overlap hides gaps from rounding.
    Rectangle(dc, client.left, static_cast<int>(y - 1), client.right + 1, static_cast<int>(y + step + 1));
    // A brush must not be deleted while it is selected.
    SelectObject(dc, old_brush);
    DeleteObject(brush);
    y += step;
  }
  SelectObject(dc, old_pen);
}

void DrawTitle(HDC dc) {
  const std::string& title = GetUninstallConfig().title;
  HGDIOBJ old_font = SelectObject(dc, g_title_font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 10, 10, title.c_str(), static_cast<int>(title.size()));
  SelectObject(dc, old_font);
}

extern "C" LRESULT CALLBACK UninstallWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      // Posted, not called: CreateWindowA has not returned yet, so g_main_window and the title
      // font are not set. The message waits for the loop in WinMain.
      PostMessageA(window, WM_COMMAND, kCmdRunDialog, 0);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      DrawBackground(dc);
      DrawTitle(dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_QUERYENDSESSION:
      return 1;
    case WM_DESTROY:
      // Closed from outside: end the run instead of staying without a window.
      PostQuitMessage(0);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kCmdRunDialog) {
        RunUninstallDialog();
        PostMessageA(window, WM_COMMAND, kCmdQuit, 0);
      } else if (LOWORD(wparam) == kCmdQuit) {
        PostQuitMessage(0);
      }
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

bool CreateMainWindow() {
  WNDCLASSA wc{};
  // The bands depend on the window's height, so every change of size repaints the whole area.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = UninstallWndProc;
  wc.hInstance = g_instance;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "UNINSTALL";
  if (!RegisterClassA(&wc)) return false;
  g_main_window = CreateWindowA("UNINSTALL", GetUninstallConfig().title.c_str(), WS_OVERLAPPED, CW_USEDEFAULT,
                                CW_USEDEFAULT, 640, 480, nullptr, nullptr, g_instance, nullptr);
  if (!g_main_window) return false;
  // Made before the window is shown, because UpdateWindow paints at once and DrawTitle needs the
  // font.
  g_title_font = CreateFontA(60, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
  ShowWindow(g_main_window, SW_SHOWMAXIMIZED);
  UpdateWindow(g_main_window);
  return true;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  g_instance = instance;
  StartCommand start = ParseStartCommand(command_line ? command_line : "");
  g_stage = start.stage;
  std::string config_path = start.config_path;
  // After a successful change, the relative "UNINST.CFG" of a -D start is found in the given
  // folder.
  if (!start.folder.empty() && !SetCurrentDirectoryA(start.folder.c_str())) {
    // Never read the UNINST.CFG of whatever folder we happen to be in.
    config_path = join_path(start.folder, "UNINST.CFG");
  }

  if (!ReadUninstallConfig(config_path.c_str())) {
    error_box(Format(GetMessageText(kRowConfigMissing), config_path.c_str()));
    return -1;
  }
  const UninstallConfig& config = GetUninstallConfig();
  if (!config.refused.empty()) {
    refusal_box(config_path);
    return -1;
  }
  if (const char* key = FindMissingKey()) {
    error_box(Format(GetMessageText(kRowKeyMissing), key, config_path.c_str()));
    return -1;
  }
  // Comes before the check, which has to judge the entries in the form the removal will use.
  ReplaceInstallDirPrefix(config.install_dir);
  CheckUninstallConfig(protected_folders(), link_folders(), ResolveLongPath);
  if (config.refused.empty()) {
    // Either stage may remove (the first one when its copy cannot start):
    // each removes only the installation whose UNINST.CFG it was given.
    char full[MAX_PATH * 2];
    // Makes a relative name full against the current directory set above; if that fails, the
    // installation is refused.
    DWORD n = GetFullPathNameA(config_path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full || !IsConfigInInstallDir(full, config.install_dir, ResolveLongPath))
      RefuseEntry("INSTALLDIR", config.install_dir);
  }
  if (!config.refused.empty()) {
    refusal_box(config_path);
    return -1;
  }

  // Reached only when nothing was refused, so a refused configuration leaves no folder, protocol
  // or window behind.
  prepare_protocol();
  if (!CreateMainWindow()) {
    CloseProtocol();
    return -1;
  }
  MSG msg;
  // GetMessageA returns 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (g_title_font) DeleteObject(g_title_font);
  CloseProtocol();
  return static_cast<int>(msg.wParam);
}
