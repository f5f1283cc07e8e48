// The property sheet of the layer: a modal sheet with the buttons Ok,
// Cancel and Apply over pages made from dialog templates of a module.
//
// The sheet owns its pages and deletes them with itself. A page's window,
// and its SetupWindow, exist only from its first showing; Ok and Apply
// send PSN_APPLY to every page whose window exists, Help sends PSN_HELP to
// the active page. A page tells the sheet about a change with
// NotifyChanged, which enables Apply.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include "classlib/dialog.h"

class TPropertyPage;

class TPropertySheet : public TWindow {
 public:
  // module: where the pages' templates lie (the program's own when null).
  TPropertySheet(TWindow* parent, const char* title, unsigned start_page = 0, HINSTANCE module = nullptr);
  ~TPropertySheet() override;

  // Adds the page as the next tab; the sheet deletes it.
  void AddPage(TPropertyPage* page);
  const std::vector<TPropertyPage*>& GetPages() const { return pages_; }
  HINSTANCE GetPageModule() const { return page_module_; }

  // Runs the sheet modally: the system's result (positive when a page
  // applied, 0 otherwise, -1 when it could not run).
  int Execute();
  // The window of the active page, or null.
  HWND GetCurrentPageHandle() const;
  // Whether the Apply button is enabled now.
  bool IsApplyEnabled() const;

  // The sheet that runs now, or null (the test harness acts on it).
  static TPropertySheet* Running();

 private:
  static int CALLBACK SheetCallback(HWND hwnd, UINT msg, LPARAM lp);

  TWindow* owner_;
  unsigned start_page_;
  HINSTANCE page_module_;
  std::vector<TPropertyPage*> pages_;
};

class TPropertyPage : public TDialog {
 public:
  // The title is copied at once. The page's description asks for no help
  // button; a page that has help adds PSP_HASHELP to Description().dwFlags.
  TPropertyPage(TPropertySheet* sheet, int resource_id, const char* title, HICON icon = nullptr,
                HINSTANCE module = nullptr);

  PROPSHEETPAGEA& Description() { return page_; }
  TPropertySheet* GetSheet() const { return sheet_; }
  // Sends PSM_CHANGED to the sheet: its Apply button is enabled.
  void NotifyChanged();

  // Ok or Apply: the result answers PSN_APPLY (PSNRET_NOERROR accepts).
  virtual LRESULT Apply() { return PSNRET_NOERROR; }
  // The sheet's Help button while the page is active.
  virtual void Help() {}
  // A control's notification; by default clicks (BN_CLICKED) go to the
  // response table.
  virtual void Command(int id, int code);

  // The system's page, with the template taken from the module; null when
  // the module has no such template.
  HPROPSHEETPAGE CreatePageHandle();

 private:
  static INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  TPropertySheet* sheet_;
  std::string title_;
  PROPSHEETPAGEA page_{};
};
