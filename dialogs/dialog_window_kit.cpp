#include "dialogs/dialog_window_kit.h"

#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/help.h"
#include "core/monitor.h"
#include "dialogs/dialog_services.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/text_window.h"

namespace {

void trace_missing_template(int id) { monitor_print(CH_SYSERR, "- dialog %d: no template in its module\n", id); }

}  // namespace

HINSTANCE language_module() {
  TResourceLibrary* library = load_language_library();
  return library ? library->GetHandle() : nullptr;
}

void set_own_dialog_texts(TDialog* dialog) {
  const int id = dialog->GetResourceId();
  if (id >= 150) {
    monitor_print(CH_DEBUG, "- invalid dialog_id %d\n", id);
    return;
  }
  set_dialog_texts(id, dialog->GetHandle());
}

void put_states(TDialog* dialog, const control_states& c) {
  for (const control_states::entry& e : c.entries()) {
    dialog->SetCheck(e.id, e.checked);
    if (!e.enabled) dialog->EnableItem(e.id, false);
  }
}

control_states read_states(const TDialog* dialog, const std::vector<int>& ids) {
  control_states c;
  for (int id : ids) c.check(id, dialog->IsChecked(id));
  return c;
}

control_states read_states(const TDialog* dialog, std::initializer_list<int> ids) {
  return read_states(dialog, std::vector<int>(ids));
}

void hide_item(const TDialog* dialog, int id) {
  if (HWND item = dialog->GetItem(id)) ShowWindow(item, SW_HIDE);
}

void open_help(TDialog* dialog, const char* key) {
  set_help_owner(dialog->GetHandle());
  show_help(key, nullptr);
}

int execute_dialog(TDialog& dialog) {
  set_missing_template_reporter(trace_missing_template);
  clear_last_dialog_writes();
  return dialog.Execute();
}
