// Dialog control texts by dialog id and the moving of windows to their
// position slots.
#include <windows.h>

#include "classlib/module.h"
#include "classlib/window.h"
#include "core/stringstore.h"
#include "shell/dialog_texts.h"
#include "shell/window_pos.h"

namespace {

// Texts are code-page bytes of the interface language; the wide calls keep
// Polish letters whatever the system's code page is.
void set_text(HWND window, const char* text, bool own_caption) {
  wchar_t wide[1024];
  const UINT page = text_code_page(ui_is_polish());
  const int n = MultiByteToWideChar(page, 0, text, -1, wide, static_cast<int>(sizeof wide / sizeof wide[0]));
  if (n <= 0) wide[0] = L'\0';
  wide[sizeof wide / sizeof wide[0] - 1] = L'\0';
  // An ANSI dialog's procedure would take the caption back through the
  // system's code page; the default procedure stores it as it is.
  if (own_caption) DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide));
  else SetWindowTextW(window, wide);
}

}  // namespace

void set_dialog_texts(int dialog_id, HWND window) {
  if (!window) return;
  for (const dialog_item* item = get_dialog_items(dialog_id); item; item = item->next) {
    if (!item->text) continue;
    if (item->item_id == 0) {
      set_text(window, item->text, true);
    } else if (HWND control = GetDlgItem(window, item->item_id)) {
      set_text(control, item->text, false);
    }
  }
}

void restore_window_pos(TWindow* window, int slot) {
  if (!window || !window->GetHandle() || slot < 0 || slot >= WINDOW_POS_SLOTS) return;
  RECT r;
  if (!GetWindowRect(window->GetHandle(), &r)) return;
  int left = 0, top = 0;
  if (slot_restore(slot, r.left, r.top, &left, &top))
    SetWindowPos(window->GetHandle(), nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void remember_window_pos(TWindow* window, int slot) {
  if (!window || !window->GetHandle() || slot < 0 || slot >= WINDOW_POS_SLOTS) return;
  RECT r;
  if (GetWindowRect(window->GetHandle(), &r)) slot_remember(slot, r.left, r.top);
}
