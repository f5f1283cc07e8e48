// The update worker: one look for updates, from the server's update.cfg to
// the installed files and the new local update.cfg.
#include "src/update/updater.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "src/update/cfglines.h"
#include "src/update/dialog.h"
#include "src/update/httpupd.h"
#include "src/update/langtext.h"
#include "src/update/names.h"
#include "src/update/paths.h"
#include "src/update/settings.h"
#include "src/update/sha256.h"
#include "src/update/trace.h"
#include "src/update/updlist.h"

namespace {

// The steps of a run as thread messages, starting at WM_USER (1024). The two FINISHED values also
// serve as request ids of downloads, so a completed request names the step that follows it.
enum worker_message : UINT {
  MSG_GET_DESC_FILE = 1024,
  MSG_GET_DESC_FILE_FINISHED = 1025,
  MSG_DOWNLOAD_UPDATE = 1027,
  MSG_DOWNLOAD_UPDATE_FINISHED = 1028,
  MSG_COPY_FILE = 1029,
  MSG_EXIT = 1031,
};

const char SERVER_CONFIG_NAME[] = "update.cfg";
constexpr unsigned long FINISH_REQUEST_TIMEOUT_MS = 500;

// Not null from CheckForUpdates until FinishUpdates, even after the run has ended with an error,
// because the thread goes on waiting for MSG_EXIT. UpdateRunning reports just this.
HANDLE thread = nullptr;
DWORD thread_id = 0;
HANDLE queue_ready = nullptr;
// Set by FinishUpdates: the worker takes no further step.
volatile LONG exit_requested = 0;
// Set after an error notice: the run has ended and posts nothing more.
bool run_ended = false;

// The worker fills the lists while it runs; FinishUpdates frees them only after the thread has
// ended, so they need no lock.
update_item_t* remote_list = nullptr;
update_item_t* local_list = nullptr;
update_item_t* update_list = nullptr;
// The item whose download is under way, set by DownloadItem and cleared once its file is saved.
update_item_t* current_download = nullptr;
char updateDesc[4096];

const char* message_name(UINT message) {
  switch (message) {
    case MSG_GET_DESC_FILE: return "MSG_GET_DESC_FILE";
    case MSG_GET_DESC_FILE_FINISHED: return "MSG_GET_DESC_FILE_FINISHED";
    case MSG_DOWNLOAD_UPDATE: return "MSG_DOWNLOAD_UPDATE";
    case MSG_DOWNLOAD_UPDATE_FINISHED: return "MSG_DOWNLOAD_UPDATE_FINISHED";
    case MSG_COPY_FILE: return "MSG_COPY_FILE";
    case MSG_EXIT: return "MSG_EXIT";
    default: return nullptr;
  }
}

// Ends the run with an error notice.
void RunError(const char* text) {
  UpdTrace("error: %s\n", text);
  // From here on the message loop drops every step but MSG_EXIT, so messages already queued do no
  // harm to the ended run.
  run_ended = true;
  NotifyUpdateError(text);
}

void PostToWorker(UINT message) {
  if (!PostThreadMessageA(thread_id, message, 0, 0)) UpdTrace("cannot post message %u to the worker\n", message);
}

// Needs ReadUpdateConfig to have run, as the server root and the application folder come from it.
// Null means no server or an address too long for the buffer.
const char* GetServerResourceURL(const char* name) {
  static char url[512];
  // The installation's own server comes first; the build's is for builds
  // that speak to one fixed server (the tests' loopback server).
  const char* root = *GetServerRoot() ? GetServerRoot() : UPDATE_ROOT_URL;
  if (!*root) {
    UpdTrace("no update server in %s\n", GetUpdateConfigPath());
    return nullptr;
  }
  if (BuildResourceUrl(url, sizeof url, root, GetServerSubdir(), name) != 0) {
    UpdTrace("URL too long for %s\n", name);
    return nullptr;
  }
  return url;
}

void HttpCallback(int result, int request_id, int value, void*) {
  UpdTrace("=[%s] entry\n", "HttpCallback");
  const char* error = nullptr;
  switch (result) {
    case HTTP_RESULT_FAILED: error = "Download failed"; break;
    case HTTP_RESULT_NO_ADDRESS: error = "Server address not found"; break;
    case HTTP_RESULT_NO_CONNECTION: error = "No connection to the server"; break;
    case HTTP_RESULT_STATUS: error = "No response from server"; break;
    case HTTP_RESULT_STARTED:
      UpdTrace("Download started\n");
      NotifyUpdateProgress(0);
      return;
    case HTTP_RESULT_PROGRESS:
      UpdTrace("Download progress %d\n", value);
      NotifyUpdateProgress(value);
      return;
    case HTTP_RESULT_COMPLETE:
      UpdTrace("Download finised req_id=%d\n", request_id);
      NotifyUpdateProgress(100);
      // The request id is itself the message: 1025 arrives in the worker as
      // MSG_GET_DESC_FILE_FINISHED, 1028 as MSG_DOWNLOAD_UPDATE_FINISHED.
      PostToWorker(static_cast<UINT>(request_id));
      return;
    default:
      UpdTrace("Extra HTTP message\n");
      return;
  }
  // Only the four failures get here. Nothing is posted to the worker, so no further step follows
  // from this download.
  UpdTrace("%s\n", error);
  NotifyUpdateError(error);
}

// Starts the download of a file of the server; false after an error notice.
bool StartDownload(const char* name, int request_id) {
  const char* url = GetServerResourceURL(name);
  if (!url || HttpUpdGetFile(url, HttpCallback, request_id) != 0) {
    RunError("Cannot connect to Korvel update server");
    return false;
  }
  return true;
}

// Reads the body from the current request, so both callers save first and call
// HttpUpdFinishRequest afterwards.
int SaveCurrentHttpDownload(const char* file_name) {
  const char* data;
  size_t length;
  if (HttpUpdGetData(&data, &length) != 0) {
    UpdTrace("HttpUpdGetData failed!\n");
    return -1;
  }
  return SaveDownloadedFile(file_name, data, length);
}

void GetDescFile() {
  int r = ReadUpdateConfig();
  if (r != 0) {
    RunError(r == 2 ? "Out of memory" : "Local update config file missing");
    return;
  }
  NotifyUpdateMessage(GetLangText(LT_LOOKING));
  // The result can be ignored: on failure the notice has been given, and on success the run goes
  // on when the finished message arrives.
  StartDownload(SERVER_CONFIG_NAME, MSG_GET_DESC_FILE_FINISHED);
}

// Every server entry must be safe before anything is downloaded.
bool CheckRemoteList() {
  const char* reason = nullptr;
  if (const update_item_t* bad = FindInvalidEntry(remote_list, &reason)) {
    UpdTrace("refused entry %s: %s\n", bad->name, reason);
    return false;
  }
  // The entries have passed FindInvalidEntry by now; this second pass depends on the machine,
  // since a valid name can still be too long below a deep root folder.
  for (const update_item_t* item = remote_list; item; item = item->next) {
    if (CheckInstallTarget(item->name) != 0) {
      UpdTrace("refused entry %s: outside the installation or too long\n", item->name);
      return false;
    }
  }
  return true;
}

bool ProcessDownloadedDescFile() {
  UpdTrace("=[%s] entry\n", "ProcessDownloadedDescFile");
  int saved = SaveCurrentHttpDownload(SERVER_CONFIG_NAME);
  // The request is finished whether or not the save worked, before either outcome is acted on.
  HttpUpdFinishRequest(FINISH_REQUEST_TIMEOUT_MS);
  if (saved != 0) {
    RunError("Cannot save downloaded files");
    return false;
  }
  config_list* list = ParserInit();
  if (!list) {
    RunError("Out of memory");
    return false;
  }
  const char* path = GetDownloadedFilePath(SERVER_CONFIG_NAME);
  int r = path ? ParserReadFromFile(list, path) : PARSER_CANNOT_OPEN;
  // A "file" line that cannot be read makes the whole file invalid: the
  // entries after it must not be dropped unnoticed.
  if (r == PARSER_OK) r = ParserFileEntries(list, DescFileEntryCallback, &remote_list);
  // When CheckRemoteList refuses an entry, r is still PARSER_OK, so the notice speaks of an
  // invalid control file and not of memory.
  if (r != PARSER_OK || !CheckRemoteList()) {
    ParserDestroy(list);
    RunError(r == PARSER_NO_MEMORY ? "Out of memory" : "Invalid update control file");
    return false;
  }
  const char* code = GetLangText(LT_LANGUAGE_CODE);
  // The text in the user's language comes first, English second. The second result is not checked,
  // as a missing explanation does not stop the update.
  if (ParserGetExplanation(list, code, updateDesc, sizeof updateDesc) != PARSER_OK) {
    UpdTrace("no explanation in %s, trying eng\n", code);
    ParserGetExplanation(list, "eng", updateDesc, sizeof updateDesc);
  }
  UpdTrace("Downloading desc file - finished\n");
  ParserDestroy(list);
  PrintUpdateList(remote_list, "Downloaded update list");
  return true;
}

// Reads the local update.cfg into a new list; none after an error notice
// (*out_of_memory tells whether memory ran out).
config_list* ReadLocalConfig(bool* out_of_memory = nullptr) {
  if (out_of_memory) *out_of_memory = false;
  config_list* list = ParserInit();
  if (!list) {
    if (out_of_memory) *out_of_memory = true;
    RunError("Out of memory");
    return nullptr;
  }
  FILE* file = OpenInstalledConfigFile(GetUpdateConfigPath(), 0);
  if (!file) {
    UpdTrace("cannot open file %s\n", GetUpdateConfigPath());
    ParserDestroy(list);
    RunError("Missing config file");
    return nullptr;
  }
  int r = ParserReadFromHandle(list, file);
  std::fclose(file);
  if (r != PARSER_OK) {
    UpdTrace("cannot read config %s\n", GetUpdateConfigPath());
    ParserDestroy(list);
    if (out_of_memory) *out_of_memory = r == PARSER_NO_MEMORY;
    RunError(r == PARSER_NO_MEMORY ? "Out of memory" : "Cannot read config file");
    return nullptr;
  }
  return list;
}

bool ProcessLocalDescFile() {
  config_list* list = ReadLocalConfig();
  if (!list) return false;
  int r = ParserFileEntries(list, DescFileEntryCallback, &local_list);
  ParserDestroy(list);
  // Only a lack of memory ends the run here. Other errors in the local entries are let through,
  // unlike those in the server's list, and the comparison uses whatever entries reached
  // local_list.
  if (r == PARSER_NO_MEMORY) {
    RunError("Out of memory");
    return false;
  }
  PrintUpdateList(local_list, "Local update list");
  return true;
}

void OnDescFileFinished() {
  // Each function has already given its own error notice when it returns false. The && also keeps
  // the local file unread after a failure of the server's.
  if (!ProcessDownloadedDescFile() || !ProcessLocalDescFile()) return;
  if (GenerateUpdateList(remote_list, local_list, &update_list) != 0) {
    RunError("Out of memory");
    return;
  }
  PrintUpdateList(update_list, "Files to update");
  // After either notice the worker sits idle in its message loop; downloads start only when
  // DownloadUpdates posts the next message.
  if (update_list)
    NotifyUpdateAvailable(updateDesc);
  else
    NotifyAlreadyUpdated();
}

update_item_t* GetDownloadItem() {
  for (update_item_t* item = update_list; item; item = item->next)
    if (!item->downloaded) return item;
  return nullptr;
}

// One call handles one item. With two files the messages run 1027, 1028, 1027, 1028, 1027, and the
// last call finds nothing left and posts MSG_COPY_FILE. Installation therefore begins only after
// every file has been downloaded.
void DownloadItem() {
  update_item_t* item = GetDownloadItem();
  if (!item) {
    PostToWorker(MSG_COPY_FILE);
    return;
  }
  current_download = item;
  char line[512];
  std::snprintf(line, sizeof line, GetLangText(LT_DOWNLOADING), item->name);
  NotifyUpdateMessage(line);
  StartDownload(item->name, MSG_DOWNLOAD_UPDATE_FINISHED);
}

// A download whose SHA-256 is given must match it.
bool DigestMatches(const update_item_t* item) {
  if (!item->hash[0]) return true;
  const char* data;
  size_t length;
  char digest[65];
  if (HttpUpdGetData(&data, &length) != 0 || Sha256Hex(data, length, digest) != 0) return false;
  // Case is ignored because Sha256Hex writes lower-case digits while the list may hold upper-case
  // ones.
  if (_stricmp(digest, item->hash) == 0) return true;
  UpdTrace("SHA-256 of %s is %s, expected %s\n", item->name, digest, item->hash);
  return false;
}

void ProcessDownloadedFile() {
  UPD_ASSERT(current_download != nullptr);
  // The digest is taken from the data in memory, so a file that does not match is never written to
  // the download folder.
  if (!DigestMatches(current_download)) {
    HttpUpdFinishRequest(FINISH_REQUEST_TIMEOUT_MS);
    RunError("Download failed");
    return;
  }
  // CopyDownloadedFile encodes the name in the same way to find the file again; the two must stay
  // in step.
  int saved = SaveCurrentHttpDownload(EncodeTempFileName(current_download->name));
  HttpUpdFinishRequest(FINISH_REQUEST_TIMEOUT_MS);
  if (saved != 0) {
    RunError("Cannot save downloaded files");
    return;
  }
  // Set only after a successful save, since GetDownloadItem uses this flag to pick the next file.
  current_download->downloaded = 1;
  current_download = nullptr;
  PostToWorker(MSG_DOWNLOAD_UPDATE);
}

// Installs every downloaded file. Returns the number of files that could be
// neither put in place nor scheduled; *restart tells whether any waits.
int InstallDownloadedFiles(bool* restart) {
  int failed = 0;
  *restart = false;
  for (update_item_t* item = update_list; item; item = item->next) {
    char line[512];
    std::snprintf(line, sizeof line, GetLangText(LT_COPYING), item->name);
    NotifyUpdateMessage(line);
    // A failure does not stop the loop; the result is kept in the item, and UpdateLocalConfig
    // later decides by it which entries to record.
    item->installed = CopyDownloadedFile(item->name);
    if (item->installed == 0) *restart = true;
    if (item->installed < 0) ++failed;
  }
  return failed;
}

// Records today's date and the installed entries; false after an error notice.
bool UpdateLocalConfig() {
  bool no_memory = false;
  config_list* list = ReadLocalConfig(&no_memory);
  if (!list) {
    // The server's update.cfg goes in every case but a lack of memory.
    if (!no_memory) DeleteDownloadedFile(SERVER_CONFIG_NAME);
    return false;
  }
  ParserDebugPrint(list);
  ParserUpdateConfigDate(list);
  bool out_of_memory = false;
  // Files waiting for a restart (0) are recorded like those in place (1). Failed ones (-1) are
  // left out, so the configuration does not claim them as installed.
  for (update_item_t* item = update_list; item; item = item->next)
    if (item->installed >= 0 && ParserAddEntry(list, item->name, item->date) != PARSER_OK) out_of_memory = true;
  ParserDebugPrint(list);
  // After a failed ParserAddEntry nothing is written, and the old update.cfg stays rather than
  // being replaced by an incomplete list.
  const char* error = out_of_memory ? "Out of memory" : WriteUpdateConfig(list);
  ParserDestroy(list);
  DeleteDownloadedFile(SERVER_CONFIG_NAME);
  if (error) {
    RunError(error);
    return false;
  }
  return true;
}

void CopyFiles() {
  bool restart = false;
  int failed = InstallDownloadedFiles(&restart);
  // Runs even when some files failed. If two of three are installed, those two are recorded first
  // and the error is reported afterwards.
  if (!UpdateLocalConfig()) return;
  if (failed > 0)
    RunError("Cannot install downloaded files");
  else if (restart)
    NotifyUpdateFinishedAfterReboot();
  else
    NotifyUpdateFinished();
}

DWORD WINAPI UpdaterThreadProc(LPVOID) {
  UpdTrace("=[%s] entry\n", "UpdaterThreadProc");
  MSG msg;
  // A thread gets its message queue with its first such call, and posting to it before that fails.
  // The event may therefore be set only after this line.
  PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the thread's queue
  SetEvent(queue_ready);
  PostToWorker(MSG_GET_DESC_FILE);
  for (;;) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    // GetMessageA returns 0 for WM_QUIT and -1 for an error, so a plain truth test would take the
    // error for a message.
    if (got == 0) return 0;
    if (got < 0) return 1;
    UpdTrace("msg=%u, wparam=%d, lparam=%u\n", msg.message, static_cast<int>(msg.wParam),
             static_cast<unsigned>(msg.lParam));
    const char* name = message_name(msg.message);
    if (!name) {
      UpdTrace("unknown message %u\n", msg.message);
      continue;
    }
    UpdTrace("%s\n", name);
    // Tested before the two flags, so that a cancelled or ended run can still leave the loop.
    if (msg.message == MSG_EXIT) break;
    if (exit_requested || run_ended) continue;
    switch (msg.message) {
      case MSG_GET_DESC_FILE: GetDescFile(); break;
      case MSG_GET_DESC_FILE_FINISHED: OnDescFileFinished(); break;
      case MSG_DOWNLOAD_UPDATE: DownloadItem(); break;
      case MSG_DOWNLOAD_UPDATE_FINISHED: ProcessDownloadedFile(); break;
      case MSG_COPY_FILE: CopyFiles(); break;
    }
  }
  UpdTrace("=[%s] exit\n", "UpdaterThreadProc");
  return 0;
}

}  // namespace

void CheckForUpdates() {
  UpdTrace("=[%s] entry\n", "CheckForUpdates");
  UPD_ASSERT(thread == nullptr);
  UPD_ASSERT(remote_list == nullptr);
  UPD_ASSERT(local_list == nullptr);
  UPD_ASSERT(update_list == nullptr);
  // The state is reset before the thread exists, so the worker never sees values of the previous
  // run.
  exit_requested = 0;
  run_ended = false;
  current_download = nullptr;
  updateDesc[0] = '\0';
  queue_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  UPD_ASSERT(queue_ready != nullptr);
  thread = CreateThread(nullptr, 0, UpdaterThreadProc, nullptr, 0, &thread_id);
  UPD_ASSERT(thread != nullptr);
  // Messages can be posted to the worker once its queue exists.
  WaitForSingleObject(queue_ready, INFINITE);
  CloseHandle(queue_ready);
  queue_ready = nullptr;
}

// Only posts the message and returns; the downloads run on the worker. CheckForUpdates must have
// been called, and FinishUpdates not yet.
void DownloadUpdates() {
  UPD_ASSERT(thread != nullptr);
  PostToWorker(MSG_DOWNLOAD_UPDATE);
}

int UpdateRunning() { return thread != nullptr ? 1 : 0; }

void FinishUpdates() {
  UpdTrace("=[%s] entry\n", "FinishUpdates");
  UPD_ASSERT(thread != nullptr);
  // The flag goes up before the message is posted, so steps queued ahead of MSG_EXIT are skipped
  // instead of carried out.
  InterlockedExchange(&exit_requested, 1);
  PostToWorker(MSG_EXIT);
  // A download under way ends at once; a step of the installation is
  // finished first, so no file is left half-installed.
  HttpUpdCancel();
  // The short wait only decides whether a trace is written; the second one has no limit, because
  // what follows needs the thread to be gone.
  if (WaitForSingleObject(thread, 500) == WAIT_TIMEOUT) {
    UpdTrace("updater thread still working, waiting for its step to end\n");
    WaitForSingleObject(thread, INFINITE);
  }
  CloseHandle(thread);
  thread = nullptr;
  // From here on the worker can no longer be using the request, current_download or the lists.
  // CheckForUpdates asserts that the thread handle and all three lists are null before another
  // run.
  HttpUpdFinishRequest(FINISH_REQUEST_TIMEOUT_MS);
  current_download = nullptr;
  FreeUpdateList(&remote_list);
  FreeUpdateList(&local_list);
  FreeUpdateList(&update_list);
  UpdTrace("=[%s] exit\n", "FinishUpdates");
}
