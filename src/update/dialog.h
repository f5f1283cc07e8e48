// The update dialog of lumiset and the notices by which the worker and the
// download thread report to it (posted commands 500 to 505).
#pragma once

#include <windows.h>

enum update_notice : int {
  CMD_UPDATE_ERROR = 500,
  CMD_UPDATE_PROGRESS = 501,
  CMD_UPDATE_MESSAGE = 502,
  CMD_UPDATE_FINISHED = 503,
  CMD_ALREADY_UPDATED = 504,
  CMD_UPDATE_AVAILABLE = 505,
};

// Dialog control ids.
enum update_control : int {
  IDC_EXIT = 1,
  IDC_LOOK = 2,
  IDC_INFO_TEXT = 3,
  IDC_PROGRESS = 101,
  IDC_DOWNLOAD = 102,
};

HINSTANCE GetAppInstance();
int ExecuteUpdateDlg();

// Called from the worker and the download thread; each only posts.
void NotifyUpdateError(const char* text);
void NotifyUpdateProgress(int percent);
void NotifyUpdateMessage(const char* text);
void NotifyUpdateFinished();
void NotifyUpdateFinishedAfterReboot();
void NotifyAlreadyUpdated();
void NotifyUpdateAvailable(const char* text);
