// What the Win32 parts of sorvane share: the run's state, the protocol file
// and the steps of the removal.
#pragma once

#include <windows.h>

#include <string>

// Commands of the background window and of the log dialog.
enum {
  kCmdRunDialog = 100,
  kCmdQuit = 101,
  kCmdConfirm = 1025,
  kCmdRemoveIcons = 1026,
  kCmdRemoveFiles = 1027,
  kCmdClosingLines = 1123,
};

extern HINSTANCE g_instance;
extern int g_stage;              // 1 from the installation, 2 from the temporary copy
extern HWND g_main_window;       // the background window
extern std::string g_private_folder;  // the run's own folder for the copy and the protocol
extern std::string g_protocol_name;   // "<letter>-UNINST.PRT"

// printf into a string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The long, real form of a full path (short names expanded) as far as it
// exists; the rest is kept as written.
std::string ResolveLongPath(const std::string& full_path);

// The user's temporary folder, without a trailing backslash.
std::string TempFolder();

// A new folder "sorvane-..." in the user's temporary folder, made fresh (a
// name that exists is never reused). Sets g_private_folder.
bool CreatePrivateFolder();

// The protocol file: opened once, every line written through at once; when
// it could not be opened, every write is skipped.
void OpenProtocol(const std::string& path);
void Protocol(const char* format, ...) __attribute__((format(printf, 1, 2)));
void CloseProtocol();

// The log dialog.
INT_PTR RunUninstallDialog();
extern "C" INT_PTR CALLBACK UinstallDlg(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void LogLine(const char* text);

// The removal.
int StartTemporaryCopy();
void RemoveLinksAndFolders();
void RemoveDirectories();
void DeleteDirectory(const std::string& path, bool with_subfolders);
void DeleteUninstallKey(const char* program_name);
