// Paths below the installation root, the trace log, the installation's
// configuration files, the download folder and the replacement of files.
#pragma once

#include <cstddef>
#include <cstdio>

int InitZAppRootDir();
const char* GetInstalledPath(const char* folder, const char* file, int create);
const char* GetDownloadedFilePath(const char* file);
FILE* OpenLogFile();
FILE* OpenInstalledConfigFile(const char* relative_path, int write);
void ReadLanguageConfig();
int ReadUpdateConfig();
const char* GetServerSubdir();
// The key `server` of the local update.cfg (the update server's base URL,
// ending in '/'), read by ReadUpdateConfig; empty when there is none.
const char* GetServerRoot();
const char* GetUpdateConfigPath();
int SaveDownloadedFile(const char* name, const char* data, size_t length);
int MustUseWinInit();
int ScheduleFileCopy(const char* source, const char* target);

// 0 when the entry's installed path and its download path lie below the
// root and fit in MAX_PATH (with room for ".new"), else -1.
int CheckInstallTarget(const char* name);

// Puts a downloaded file in place: 1 in place, 0 waiting for the next
// restart, -1 failed (nothing replaced or scheduled).
int CopyDownloadedFile(const char* name);

// Replaces config\update.cfg by the list written to a temporary file.
// 0, or one of the error texts of the worker.
struct config_list;
const char* WriteUpdateConfig(config_list* list);

// Deletes a file of the download folder.
void DeleteDownloadedFile(const char* file);
