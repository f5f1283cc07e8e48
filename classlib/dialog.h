// The dialog class of the layer: a modal dialog made from a template of a
// given module (a resource library, or the program's own module when none
// is given). Commands look in the class's own table, then the dialog's,
// then the window's. The dialog's table ends it: Ok (id 1) with 1 once the
// handler has returned, Cancel (id 2, also Escape and the close box) with 2,
// reading nothing. Control objects made with the dialog as parent are owned
// by it and deleted with it.
#pragma once

#include <windows.h>

#include <vector>

#include "classlib/window.h"

class TControl;

class TDialog : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  // The owner is the parent window of the dialog's window; the object does
  // not become one of the owner's children.
  TDialog(TWindow* owner, int resource_id, HINSTANCE module = nullptr);
  ~TDialog() override;

  // Runs the dialog modally: 1 for Ok, 2 for Cancel, Escape or the close
  // box. A template missing from its module gives 2 and a Syserr trace.
  int Execute();
  int GetResourceId() const { return resource_id_; }
  HINSTANCE GetTemplateModule() const { return template_module_; }

  void CmOk();
  void CmCancel();

  HWND GetItem(int id) const { return handle_ ? GetDlgItem(handle_, id) : nullptr; }
  bool IsChecked(int id) const;
  void SetCheck(int id, bool on);
  void EnableItem(int id, bool on);

  // The dialogs that are open now, the newest last (the test harness acts
  // on the newest one).
  static const std::vector<TDialog*>& OpenDialogs();

 protected:
  friend INT_PTR CALLBACK classlib_dialog_proc(HWND, UINT, WPARAM, LPARAM);
  // A control's notice other than a click (a list's selection change and
  // the like); true when the dialog took it, else it goes on as a command.
  virtual bool ChildNotify(int id, int code) { return false; }
  // Ends the modal loop with the code once the current handler returns.
  void EndWith(int code) { end_code_ = code; }

 private:
  // The attached control object of the id, or null.
  TControl* ControlOf(int id) const;
  INT_PTR DialogProc(UINT msg, WPARAM wp, LPARAM lp);

  TWindow* owner_;
  int resource_id_;
  HINSTANCE template_module_;
  int end_code_ = 0;  // 0 while running
};

INT_PTR CALLBACK classlib_dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Where a missing template is reported (the program's trace); null restores
// the layer's own report on standard error.
void set_missing_template_reporter(void (*reporter)(int resource_id));
