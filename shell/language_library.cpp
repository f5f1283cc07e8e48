// The language resource library: see language_library.h.
#include "shell/language_library.h"

#include <windows.h>

#include "classlib/module.h"
#include "core/bridge.h"
#include "core/helpers.h"
#include "core/monitor.h"
#include "shell/shell_messages.h"
#include "shell/shell_services.h"

namespace {

TResourceLibrary* g_language_library = nullptr;
constexpr int CANNOT_OPEN_TEXT = 74;

}  // namespace

TResourceLibrary* load_language_library() {
  if (g_language_library) return g_language_library;
  char path[PATH_BUFFER];
  format_path(path, ".\\LIB\\%s\\Z%sLANG-%c.DLL", "32", "V", ui_language_letter());
  monitor_print(CH_DEBUG, "-- CheckAndReport (%s)\n", path);
  CheckAndReport(path);
  monitor_print(CH_DEBUG, "-- before opening dll (%s)\n", path);
  auto* library = new TResourceLibrary;
  // No system box may ask about a missing drive or file: the failure is ours
  // to report.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const bool loaded = library->Load(path);
  SetErrorMode(old_mode);
  if (!loaded) {
    // Present but not a library: without its templates no dialog can open.
    delete library;
    monitor_print(CH_SYSERR, "- Language dll %s not loaded\n", path);
    message_box(5, MBX_OK, CANNOT_OPEN_TEXT, nullptr, nullptr, {path});
    return nullptr;
  }
  g_language_library = library;
  set_language_library_loaded(true);
  monitor_print(CH_DEBUG, "-- after opening dll\n");
  return g_language_library;
}

void free_language_library() {
  delete g_language_library;
  g_language_library = nullptr;
  set_language_library_loaded(false);
}
