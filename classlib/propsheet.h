// Modal property sheets: a sheet of pages, each page a dialog template of a
// module (a resource library loaded as data is fine: the template is handed
// over in memory). A page hears the sheet's Ok (Apply) and its Help button
// (Help); the controls made with a page as parent live and die with it.
// A sheet made with an Apply button sends Apply to every shown page on Ok
// and on Apply alike; a page enables that button with NotifyChanged.
#pragma once

#include <windows.h>

#include <vector>

#include "classlib/window.h"

class TPropertySheet;

class TPropertyPage : public TWindow {
 public:
  // The page's template and the title of its tab; help shows the Help
  // button while the page is current.
  TPropertyPage(TPropertySheet* sheet, int resource_id, const char* title, HINSTANCE module, bool help);

  // The sheet's Ok (and Apply): once for every page that was shown.
  virtual void Apply() {}
  virtual void Help() {}
  // A control's notification (WM_COMMAND); true when the page took it.
  virtual bool Command(int id, int code) { return false; }
  int GetResourceId() const { return resource_id_; }
  // Sends PSM_CHANGED to the sheet: its Apply button is enabled.
  void NotifyChanged();

 private:
  friend class TPropertySheet;
  static INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  int resource_id_;
  HINSTANCE template_module_;
  bool help_;
};

class TPropertySheet : public TWindow {
 public:
  // The owner is the parent window of the sheet's window.
  TPropertySheet(TWindow* owner, const char* caption, HINSTANCE module, bool apply_button = false);
  ~TPropertySheet() override;

  // Runs the sheet modally from the first page: 1 when left with Ok, 2
  // otherwise; 2 and no sheet when it has no page or a template is missing.
  int Execute();
  // The pages, in the order of their tabs (owned by the sheet).
  std::vector<TPropertyPage*> Pages() const;
  // The sheet that runs now, or null (the test harness acts on its page).
  static TPropertySheet* Active();
  // The window of the current page, or null.
  HWND CurrentPageHandle() const;
  // Shows page n (from 0); false when there is no such page.
  bool SelectPage(int n);
  // Whether the Apply button is there and enabled now.
  bool IsApplyEnabled() const;

 protected:
  // The sheet's window exists and its first page has been made.
  virtual void SheetCreated() {}

 private:
  static int CALLBACK SheetCallback(HWND hwnd, UINT msg, LPARAM lp);
  TWindow* owner_;
  bool apply_button_;
  bool ok_ = false;
  friend class TPropertyPage;
};
