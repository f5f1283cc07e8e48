/*
 * Holds the steps that the dialog windows share around their own logic. A dialog is run through
 * execute_dialog, which installs the missing-template report and empties the write record before
 * the modal loop starts. During set-up the dialog gets its texts by id, and put_states carries a
 * control_states into the controls; on Ok, read_states builds a fresh one from the check marks
 * alone. Placement works on an existing window and takes its input from the shared layout and
 * screen values.
 */
#include "dialogs/dialog_window_kit.h"

#include "classlib/dialog.h"
#include "classlib/module.h"
#include "core/auction.h"
#include "core/help.h"
#include "core/monitor.h"
#include "dialogs/dialog_services.h"
#include "dialogs/lesson_dialogs.h"
#include "shell/dialog_texts.h"
#include "shell/language_library.h"
#include "shell/screen_metrics.h"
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
    // Controls are only disabled here, so one that the template starts disabled stays so even when
    // its entry says enabled.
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

void place_dialog_beside_table(HWND window) {
  table_place_input in{};
  for (int i = 0; i < 4; ++i) in.window_rect[i] = g_layout.window_rect[i], in.table_rect[i] = g_layout.table_rect[i];
  in.client_width = g_layout.client_rect[2] - g_layout.client_rect[0];
  in.frame_x = GetSystemMetrics(SM_CXFRAME), in.frame_y = GetSystemMetrics(SM_CYFRAME);
  in.screen_mode = g_screen.screen_mode, in.char_width = g_screen.char_width;
  in.declarer = get_declarer();
  // The rectangle starts as the whole screen, so it still holds usable bounds if the work area
  // query fails.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  in.work_rect[0] = work.left, in.work_rect[1] = work.top, in.work_rect[2] = work.right, in.work_rect[3] = work.bottom;
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const screen_point_xy at = place_beside_table(in, w, h);
  // Width and height go back unchanged, so only the position moves. The flags keep the stacking
  // order and the activation as they are and suppress repainting.
  SetWindowPos(window, nullptr, at.x, at.y, w, h, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
