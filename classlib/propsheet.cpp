// TPropertySheet and TPropertyPage: the pages' dialog procedure and the
// modal run through the common controls' property sheet.
#include "classlib/propsheet.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>

#include "classlib/control.h"

namespace {
// SheetCallback receives no object pointer, so it finds the running sheet here. Execute sets it
// around PropertySheetA and refuses to start while another sheet holds it.
TPropertySheet* g_active = nullptr;
}  // namespace

// The base constructor appends the page to the sheet's children_, so construction order becomes
// tab order and the sheet's destructor deletes the page.
TPropertyPage::TPropertyPage(TPropertySheet* sheet, int resource_id, const char* title, HINSTANCE module, bool help)
    : TWindow(sheet, title, module), resource_id_(resource_id), template_module_(module), help_(help) {}

INT_PTR CALLBACK TPropertyPage::PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    // Here lp points to a PROPSHEETPAGE whose lParam Execute filled with the page object. Keeping
    // it in DWLP_USER serves the later messages; one that arrives before this finds null and gets
    // FALSE.
    auto* page = reinterpret_cast<TPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lp)->lParam);
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
    page->handle_ = hwnd;
    // SetupWindow creates the page's controls with handle_ as their parent window, so handle_ has
    // to be set first.
    page->SetupWindow();
    return TRUE;
  }
  auto* page = reinterpret_cast<TPropertyPage*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (!page) return FALSE;
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (header->code == static_cast<UINT>(PSN_APPLY)) {
        page->Apply();
        // Execute returns IDOK only if some page got this far, because the sheet's own return
        // value does not tell it enough.
        if (auto* sheet = dynamic_cast<TPropertySheet*>(page->GetParent())) sheet->ok_ = true;
        // A dialog procedure hands back a notification's result through DWLP_MSGRESULT; the TRUE
        // below only says that it was handled.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
      }
      if (header->code == static_cast<UINT>(PSN_HELP)) {
        page->Help();
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      return page->Command(LOWORD(wp), HIWORD(wp)) ? TRUE : FALSE;
    case WM_DRAWITEM:
      // An owner-drawn control object of the page.
      if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp))
        if (auto* c = dynamic_cast<TControl*>(FromHandle(item->hwndItem)); c && c->GetParent() == page) {
          c->DrawItem(*item);
          SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
          return TRUE;
        }
      return FALSE;
    // The controls get their WM_NCDESTROY between this message and the page's own. While
    // destroying_ is set, TWindow::HandleMessage does not pass them to Condemn, so they stay in
    // children_ for the page's destructor.
    case WM_DESTROY:
      // The controls' windows end inside the page's: the page deletes
      // their objects.
      page->destroying_ = true;
      return FALSE;
    case WM_NCDESTROY:
      page->destroying_ = false;
      page->handle_ = nullptr;
      // With the pointer cleared, a later message finds no page and returns FALSE at the top.
      SetWindowLongPtrA(hwnd, DWLP_USER, 0);
      return FALSE;
    default:
      return FALSE;
  }
}

// Does nothing unless both page and sheet have a window; the sheet's handle_ comes from
// SheetCallback.
void TPropertyPage::NotifyChanged() {
  if (handle_ && GetParent() && GetParent()->GetHandle())
    SendMessageA(GetParent()->GetHandle(), PSM_CHANGED, reinterpret_cast<WPARAM>(handle_), 0);
}

// The owner is kept apart from the parent, which is null: the sheet does not enter the owner's
// children_, so the owner's destructor does not delete it.
TPropertySheet::TPropertySheet(TWindow* owner, const char* caption, HINSTANCE module, bool apply_button)
    : TWindow(nullptr, caption, module), owner_(owner), apply_button_(apply_button) {}

TPropertySheet::~TPropertySheet() {
  if (g_active == this) g_active = nullptr;
}

std::vector<TPropertyPage*> TPropertySheet::Pages() const {
  std::vector<TPropertyPage*> pages;
  for (TWindow* child : children_)
    if (auto* page = dynamic_cast<TPropertyPage*>(child)) pages.push_back(page);
  return pages;
}

TPropertySheet* TPropertySheet::Active() { return g_active; }

// Takes over the sheet's window handle on PSCB_INITIALIZED, before SheetCreated runs, so an
// override can already use SelectPage or CurrentPageHandle.
int CALLBACK TPropertySheet::SheetCallback(HWND hwnd, UINT msg, LPARAM) {
  if (msg == PSCB_INITIALIZED && g_active) {
    g_active->handle_ = hwnd;
    g_active->SheetCreated();
  }
  return 0;
}

HWND TPropertySheet::CurrentPageHandle() const {
  return handle_ ? reinterpret_cast<HWND>(SendMessageA(handle_, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
}

bool TPropertySheet::IsApplyEnabled() const {
  HWND apply = handle_ ? GetDlgItem(handle_, 0x3021) : nullptr;  // the sheet's Apply button
  return apply && IsWindowVisible(apply) && IsWindowEnabled(apply);
}

bool TPropertySheet::SelectPage(int n) {
  if (!handle_ || n < 0 || n >= static_cast<int>(Pages().size())) return false;
  return SendMessageA(handle_, PSM_SETCURSEL, static_cast<WPARAM>(n), 0) != 0;
}

int TPropertySheet::Execute() {
  const std::vector<TPropertyPage*> pages = Pages();
  if (pages.empty() || g_active) return IDCANCEL;
  // Sized once and kept until PropertySheetA returns, since the header points into it. The titles
  // likewise borrow the pages' caption strings.
  std::vector<PROPSHEETPAGEA> sheets(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    TPropertyPage* page = pages[i];
    // The template goes over in memory: the sheet cannot load it from a
    // library that was loaded as data.
    HINSTANCE module = page->template_module_ ? page->template_module_ : GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(page->resource_id_), reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    // The template's memory belongs to the module, so the module has to stay loaded while the
    // sheet runs.
    const void* dialog = loaded ? LockResource(loaded) : nullptr;
    if (!dialog) {
      std::fprintf(stderr, "- page %d: no template in its module\n", page->resource_id_);
      return IDCANCEL;
    }
    PROPSHEETPAGEA& p = sheets[i];
    p = PROPSHEETPAGEA{};
    p.dwSize = sizeof p;
    p.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | (page->help_ ? PSP_HASHELP : 0);
    p.hInstance = module;
    p.pResource = static_cast<LPCDLGTEMPLATEA>(dialog);
    p.pfnDlgProc = TPropertyPage::PageProc;
    p.pszTitle = page->GetCaption().c_str();
    p.lParam = reinterpret_cast<LPARAM>(page);
  }
  PROPSHEETHEADERA h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_PROPSHEETPAGE | (apply_button_ ? 0 : PSH_NOAPPLYNOW) | PSH_USECALLBACK | PSH_HASHELP;
  h.hwndParent = owner_ ? owner_->GetHandle() : nullptr;
  h.hInstance = GetModuleHandleA(nullptr);
  h.pszCaption = title_.c_str();
  h.nPages = static_cast<UINT>(sheets.size());
  h.nStartPage = 0;
  h.ppsp = sheets.data();
  h.pfnCallback = SheetCallback;
  // Cleared for each run, so that an Ok from an earlier Execute does not count for this one.
  ok_ = false;
  g_active = this;
  const INT_PTR result = PropertySheetA(&h);
  g_active = nullptr;
  // The sheet's window is not run by classlib_window_proc, so nothing else resets this handle when
  // the window is gone.
  handle_ = nullptr;
  return result >= 0 && ok_ ? IDOK : IDCANCEL;
}
