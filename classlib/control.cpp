// The control objects: attaching to a dialog item and the controls' calls.
#include "classlib/control.h"

// window_class_ stays null here, which makes PerformCreate attach to the template's item instead
// of creating a window.
TControl::TControl(TWindow* parent, int id) : TWindow(parent) {
  Attr.Id = id;
}

TControl::TControl(TWindow* parent, int id, const char* window_class, const char* text, int x, int y, int w, int h,
                   DWORD style)
    : TWindow(parent, text), window_class_(window_class) {
  Attr.Id = id;
  Attr.Style = WS_CHILD | WS_VISIBLE | style;
  Attr.X = x, Attr.Y = y, Attr.W = w, Attr.H = h;
}

// Two ways to a window: with a class name it creates one, otherwise it looks up Attr.Id in the
// parent and subclasses what it finds. A new window starts with the system font, so the parent's
// font is copied to it; a template's item already has the dialog's.
HWND TControl::PerformCreate() {
  if (window_class_) {
    HWND own = CreateOwnClass(window_class_);
    if (own && parent_ && parent_->GetHandle())
      SendMessageA(own, WM_SETFONT, static_cast<WPARAM>(SendMessageA(parent_->GetHandle(), WM_GETFONT, 0, 0)), FALSE);
    return own;
  }
  HWND parent = parent_ ? parent_->GetHandle() : nullptr;
  HWND item = parent ? GetDlgItem(parent, Attr.Id) : nullptr;
  if (item) Subclass(item);
  return item;
}

// Without a window the answer is 0, which is also a valid index; callers for which that matters
// test handle_ first.
LRESULT TControl::Send(UINT msg, WPARAM wp, LPARAM lp) const {
  return handle_ ? SendMessageA(handle_, msg, wp, lp) : 0;
}

void TControl::SetText(const char* text) {
  title_ = text ? text : "";
  if (handle_) SetWindowTextA(handle_, title_.c_str());
}

// The buffer is terminated before the window is tested, so it holds an empty string even when
// there is no window.
int TControl::GetText(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!handle_) return 0;
  return GetWindowTextA(handle_, buffer, size);
}

void TControl::EnableWindow(bool on) {
  // The :: is needed: the member of the same name hides the Windows function.
  if (handle_) ::EnableWindow(handle_, on ? TRUE : FALSE);
}

bool TControl::IsEnabled() const { return handle_ && IsWindowEnabled(handle_); }

// Zero and negative lengths both send 0, which an edit control takes as its own largest limit, not
// as "no text".
void TEdit::LimitText(int length) { Send(EM_LIMITTEXT, static_cast<WPARAM>(length > 0 ? length : 0)); }

bool TCheckBox::IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }

void TCheckBox::SetCheck(bool on) { Send(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED); }

namespace {
// The two controls' messages for the same calls.
const TListControl::messages LIST_BOX{LB_ADDSTRING,   LB_GETCOUNT,    LB_RESETCONTENT, LB_GETCURSEL,
                                      LB_SETCURSEL,   LB_SELECTSTRING, LB_GETITEMDATA, LB_SETITEMDATA,
                                      LB_GETTEXTLEN,  LB_GETTEXT};
// Both tables are filled by position, so their order must match the fields of
// TListControl::messages.
const TListControl::messages COMBO_BOX{CB_ADDSTRING,    CB_GETCOUNT,    CB_RESETCONTENT, CB_GETCURSEL,
                                       CB_SETCURSEL,    CB_SELECTSTRING, CB_GETITEMDATA, CB_SETITEMDATA,
                                       CB_GETLBTEXTLEN, CB_GETLBTEXT};
}  // namespace

// m_ is a reference to one of the two constant tables, chosen once; the calls below need no
// further test of the kind of list.
TListControl::TListControl(TWindow* parent, int id, bool list)
    : TControl(parent, id), m_(list ? LIST_BOX : COMBO_BOX) {}

int TListControl::AddString(const char* text) {
  if (!handle_) return -1;
  const LRESULT r = Send(m_.add, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  // A list can answer with more than one negative error code; all become -1.
  return r < 0 ? -1 : static_cast<int>(r);
}

int TListControl::GetCount() const { return handle_ ? static_cast<int>(Send(m_.count)) : 0; }

void TListControl::ClearList() { Send(m_.reset); }

int TListControl::GetSelIndex() const {
  if (!handle_) return -1;
  const LRESULT r = Send(m_.get_sel);
  return r < 0 ? -1 : static_cast<int>(r);
}

bool TListControl::SetSelIndex(int index) {
  if (!handle_ || index < -1 || index >= GetCount()) return false;
  // The result is not used: clearing with -1 makes the control answer with its error value even
  // though it succeeded.
  Send(m_.set_sel, static_cast<WPARAM>(index));
  return true;
}

int TListControl::SetSelString(const char* text, int start) {
  if (!handle_ || !text) return -1;
  const LRESULT r = Send(m_.select_string, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
  return r < 0 ? -1 : static_cast<int>(r);
}

// 0 stands for a bad row or a missing window, and cannot be told from a stored 0.
LPARAM TListControl::GetItemData(int index) const {
  if (!handle_ || index < 0 || index >= GetCount()) return 0;
  return Send(m_.get_data, static_cast<WPARAM>(index));
}

bool TListControl::SetItemData(int index, LPARAM data) {
  if (!handle_ || index < 0 || index >= GetCount()) return false;
  return Send(m_.set_data, static_cast<WPARAM>(index), data) >= 0;
}

int TListControl::GetString(char* buffer, int size, int index) const {
  if (!buffer || size <= 0) return -1;
  buffer[0] = '\0';
  if (!handle_ || index < 0 || index >= GetCount()) return -1;
  const LRESULT length = Send(m_.text_len, static_cast<WPARAM>(index));
  // The length excludes the terminating zero, so a buffer of 8 takes 7 characters and refuses 8.
  // The check must come first because the copying message is given no buffer size.
  if (length < 0 || length >= size) return -1;
  const LRESULT r = Send(m_.text, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  if (r < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return static_cast<int>(r);
}
