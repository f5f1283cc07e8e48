// The control objects of the layer. A control names an item of its parent
// dialog's template by id; it attaches to that item (subclassing it) when
// the dialog sets up its children, and the dialog owns and deletes it.
//
// Owner-drawn lists and combo boxes: the dialog hands WM_COMPAREITEM,
// WM_MEASUREITEM, WM_DRAWITEM and WM_VKEYTOITEM to the control object of
// that id, whose virtual functions below answer them.
#pragma once

#include <windows.h>

#include "classlib/window.h"

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id);
  // A control that makes its own window of the window class (a page whose
  // controls no template holds): at (x, y), w x h, with the style (WS_CHILD
  // and WS_VISIBLE are added) and the parent's font.
  TControl(TWindow* parent, int id, const char* window_class, const char* text, int x, int y, int w, int h,
           DWORD style);

  int GetId() const { return Attr.Id; }
  void SetText(const char* text);
  // Copies at most size - 1 characters and a terminating zero; the length
  // copied (0 when there is no window or no room).
  int GetText(char* buffer, int size) const;
  void EnableWindow(bool on);
  bool IsEnabled() const;

  // Owner-drawn items. The defaults: equal, the height left as it is,
  // nothing drawn, and -1 (the list's own key handling).
  virtual int CompareItem(const COMPAREITEMSTRUCT&) { return 0; }
  virtual void MeasureItem(MEASUREITEMSTRUCT&) {}
  virtual void DrawItem(const DRAWITEMSTRUCT&) {}
  virtual int VKeyToItem(UINT key, int caret) { return -1; }

 protected:
  // Attaches to the parent's item of this id; null when it has none.
  HWND PerformCreate() override;
  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;

 private:
  const char* window_class_ = nullptr;  // null: the parent's item of this id
};

class TStatic : public TControl {
 public:
  using TControl::TControl;
};

class TGroupBox : public TControl {
 public:
  using TControl::TControl;
  // A group box of its own from (x, y) to (right, bottom).
  TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int right, int bottom)
      : TControl(parent, id, "BUTTON", text, x, y, right - x, bottom - y, BS_GROUPBOX) {}
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  // The longest text a user can type.
  void LimitText(int length);
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool IsChecked() const;
  void SetCheck(bool on);
  void Check() { SetCheck(true); }
  void Uncheck() { SetCheck(false); }
};

class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
};

// A list box (list = true) or a combo box's list: the same calls on either.
class TListControl : public TControl {
 public:
  int AddString(const char* text);
  int GetCount() const;
  void ClearList();
  // -1 when nothing is selected.
  int GetSelIndex() const;
  // -1 clears the selection; false for a row outside the list.
  bool SetSelIndex(int index);
  // Selects the first row from `start` + 1 on (wrapping) that begins with
  // the text, case-insensitively; its index, or -1 with the selection left.
  int SetSelString(const char* text, int start = -1);
  LPARAM GetItemData(int index) const;
  bool SetItemData(int index, LPARAM data);
  // The row's text, bounded as GetText; -1 for a row outside the list or
  // one longer than the buffer (nothing copied but a terminating zero).
  int GetString(char* buffer, int size, int index) const;

 protected:
  TListControl(TWindow* parent, int id, bool list);

 public:
  // The messages a list box or a combo box takes for these calls.
  struct messages {
    UINT add, count, reset, get_sel, set_sel, select_string, get_data, set_data, text_len, text;
  };

 private:
  const messages& m_;
};

class TListBox : public TListControl {
 public:
  TListBox(TWindow* parent, int id) : TListControl(parent, id, true) {}
};

class TComboBox : public TListControl {
 public:
  TComboBox(TWindow* parent, int id) : TListControl(parent, id, false) {}
};
