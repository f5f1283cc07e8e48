// TDialog: the modal loop, the dialog procedure and the Ok and Cancel ends.
#include "classlib/dialog.h"

#include <algorithm>
#include <cstdio>

#include "classlib/control.h"

namespace {
// The dialogs with a live window, the latest opened last. An entry is added at WM_INITDIALOG and
// removed at WM_NCDESTROY or by the destructor.
std::vector<TDialog*> g_open;

void report_missing_template(int id) {
  // The layer has no trace channel of its own; the program's standard
  // error stands in and the caller sees the Cancel result.
  std::fprintf(stderr, "- dialog %d: no template in its module\n", id);
}

// A hook of the program for the trace of a missing template.
void (*g_missing_template)(int id) = report_missing_template;
}  // namespace

// Null restores the default reporter, so the hook can be called without a test.
void set_missing_template_reporter(void (*reporter)(int id)) {
  g_missing_template = reporter ? reporter : report_missing_template;
}

const TResponseTable& TDialog::Table() {
  static const TResponseTable table{"TDialog", &TWindow::Table(),
                                    {ev_command<&TDialog::CmOk>(IDOK), ev_command<&TDialog::CmCancel>(IDCANCEL)}};
  return table;
}

// The base gets no parent; the owner is kept apart and serves only to supply the owner window's
// handle in Execute.
TDialog::TDialog(TWindow* owner, int resource_id, HINSTANCE module)
    : TWindow(nullptr, nullptr, module), owner_(owner), resource_id_(resource_id), template_module_(module) {
}

TDialog::~TDialog() {
  g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end());
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
  handle_ = nullptr;
}

const std::vector<TDialog*>& TDialog::OpenDialogs() { return g_open; }

// Runs the dialog modally and returns its end code. Failures give IDCANCEL too, so a caller that
// checks for IDOK needs no separate error path. A dialog that is already open is refused, since
// the object holds just one window handle.
int TDialog::Execute() {
  if (handle_) return IDCANCEL;
  HINSTANCE module = template_module_ ? template_module_ : GetModuleHandleA(nullptr);
  const LPCSTR name = MAKEINTRESOURCEA(resource_id_);
  if (!FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_DIALOG))) {
    g_missing_template(resource_id_);
    return IDCANCEL;
  }
  // A code left from an earlier run would make DialogProc end the new window at its first message.
  end_code_ = 0;
  HWND owner = owner_ ? owner_->GetHandle() : nullptr;
  const INT_PTR result = DialogBoxParamA(module, name, owner, classlib_dialog_proc, reinterpret_cast<LPARAM>(this));
  if (result == -1) {
    g_missing_template(resource_id_);
    return IDCANCEL;
  }
  return static_cast<int>(result);
}

void TDialog::CmOk() { EndWith(IDOK); }
void TDialog::CmCancel() { EndWith(IDCANCEL); }

bool TDialog::IsChecked(int id) const {
  HWND item = GetItem(id);
  return item && SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TDialog::SetCheck(int id, bool on) {
  if (HWND item = GetItem(id)) SendMessageA(item, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TDialog::EnableItem(int id, bool on) {
  if (HWND item = GetItem(id)) EnableWindow(item, on ? TRUE : FALSE);
}

// A child counts only once it has a window, so a control object whose id the template lacks is
// passed over.
TControl* TDialog::ControlOf(int id) const {
  for (TWindow* child : children_)
    if (auto* control = dynamic_cast<TControl*>(child); control && control->GetId() == id && control->GetHandle())
      return control;
  return nullptr;
}

// Handles one message, then ends the dialog if a handler has set an end code. The owner-draw cases
// return directly and skip that last step.
INT_PTR TDialog::DialogProc(UINT msg, WPARAM wp, LPARAM lp) {
  INT_PTR handled = FALSE;
  switch (msg) {
    // Owner-drawn items go to the control object of their id. A compare or
    // a key answer is the procedure's own result; the others say TRUE.
    case WM_COMPAREITEM:
      if (TControl* c = ControlOf(static_cast<int>(wp)))
        return c->CompareItem(*reinterpret_cast<const COMPAREITEMSTRUCT*>(lp));
      break;
    case WM_MEASUREITEM:
      if (TControl* c = ControlOf(static_cast<int>(wp))) {
        c->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
        return TRUE;
      }
      break;
    case WM_DRAWITEM:
      if (TControl* c = ControlOf(static_cast<int>(wp))) {
        c->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
      }
      break;
    case WM_VKEYTOITEM:
      // This message carries the list's window handle and no id, so the object is found by handle
      // and must be a child of this dialog. The low word is the key, the high word the caret's
      // row.
      if (auto* c = dynamic_cast<TControl*>(FromHandle(reinterpret_cast<HWND>(lp))); c && c->GetParent() == this)
        return c->VKeyToItem(LOWORD(wp), HIWORD(wp));
      break;
    case WM_COMMAND:
      // A non-zero lp marks a control's notification. BN_CLICKED is 0, so button clicks go
      // straight to DispatchCommand, as do menu and accelerator commands, whose lp is 0.
      if (lp && HIWORD(wp) != BN_CLICKED && ChildNotify(LOWORD(wp), HIWORD(wp))) handled = TRUE;
      else handled = DispatchCommand(LOWORD(wp)) ? TRUE : FALSE;
      break;
    case WM_CLOSE:  // the close box
      CmCancel();
      handled = TRUE;
      break;
    default:
      if (const TResponseEntry* e = find_response(GetResponseTable(), entry_kind::message, msg)) {
        // A dialog procedure's return value tells only whether the message was handled; the
        // handler's actual result has to be left in this slot.
        SetWindowLongPtrA(handle_, DWLP_MSGRESULT, e->thunk(this, msg, wp, lp, nullptr));
        handled = TRUE;
      }
      break;
  }
  // The handler has returned by now, so the dialog is not ended in the middle of it. The handle is
  // tested because the handler may have destroyed the window.
  if (end_code_ && handle_) EndDialog(handle_, end_code_);
  return handled;
}

// Ties the window to its object: DialogBoxParam's last argument arrives with WM_INITDIALOG and is
// stored in the window for later messages. Messages sent before that, such as WM_SETFONT, find
// null and get the default handling. The handle must be set before SetupWindow, because controls
// look up their items through it.
INT_PTR CALLBACK classlib_dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* d = reinterpret_cast<TDialog*>(lp);
    SetWindowLongPtrA(hwnd, DWLP_USER, lp);
    d->handle_ = hwnd;
    g_open.push_back(d);
    d->SetupWindow();
    return TRUE;
  }
  auto* d = reinterpret_cast<TDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (!d) return FALSE;
  // The controls' windows end inside the dialog's: the dialog deletes
  // their objects, the application must not.
  if (msg == WM_DESTROY) d->destroying_ = true;
  // The window's last message. Clearing the slot, the list entry and the handle cuts every tie to
  // the object, so Execute can be called on it again.
  if (msg == WM_NCDESTROY) {
    d->destroying_ = false;
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    g_open.erase(std::remove(g_open.begin(), g_open.end(), d), g_open.end());
    d->handle_ = nullptr;
    return FALSE;
  }
  return d->DialogProc(msg, wp, lp);
}
