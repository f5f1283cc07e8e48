// TPropertySheet and TPropertyPage: the modal sheet and its pages.
#include "classlib/propsheet.h"

namespace {
TPropertySheet* g_running = nullptr;
TPropertySheet* g_starting = nullptr;  // between the call and the first callback
}  // namespace

// ---- the sheet ------------------------------------------------------------------

TPropertySheet::TPropertySheet(TWindow* parent, const char* title, unsigned start_page, HINSTANCE module)
    : TWindow(nullptr, title, module), owner_(parent), start_page_(start_page), page_module_(module) {}

TPropertySheet::~TPropertySheet() {
  for (TPropertyPage* page : pages_) delete page;
  pages_.clear();
  if (g_running == this) g_running = nullptr;
}

void TPropertySheet::AddPage(TPropertyPage* page) {
  if (page) pages_.push_back(page);
}

TPropertySheet* TPropertySheet::Running() { return g_running; }

int CALLBACK TPropertySheet::SheetCallback(HWND hwnd, UINT msg, LPARAM) {
  if (msg == PSCB_INITIALIZED && g_starting) {
    TPropertySheet* sheet = g_starting;
    g_starting = nullptr;
    sheet->handle_ = hwnd;
    g_running = sheet;
    sheet->SetupWindow();
  }
  return 0;
}

int TPropertySheet::Execute() {
  if (handle_ || pages_.empty()) return -1;
  std::vector<HPROPSHEETPAGE> handles;
  for (TPropertyPage* page : pages_) {
    HPROPSHEETPAGE h = page->CreatePageHandle();
    if (!h) {
      for (HPROPSHEETPAGE made : handles) DestroyPropertySheetPage(made);
      return -1;
    }
    handles.push_back(h);
  }
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_USECALLBACK;
  header.hwndParent = owner_ ? owner_->GetHandle() : nullptr;
  header.hInstance = page_module_;
  header.pszCaption = title_.c_str();
  header.nPages = static_cast<UINT>(handles.size());
  header.nStartPage = start_page_ < handles.size() ? start_page_ : 0;
  header.phpage = handles.data();
  header.pfnCallback = SheetCallback;
  g_starting = this;
  const INT_PTR result = PropertySheetA(&header);
  g_starting = nullptr;
  if (g_running == this) g_running = nullptr;
  handle_ = nullptr;  // the system destroyed the window
  return static_cast<int>(result);
}

HWND TPropertySheet::GetCurrentPageHandle() const {
  return handle_ ? reinterpret_cast<HWND>(SendMessageA(handle_, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
}

bool TPropertySheet::IsApplyEnabled() const {
  HWND apply = handle_ ? GetDlgItem(handle_, 0x3021) : nullptr;  // the sheet's Apply button
  return apply && IsWindowEnabled(apply);
}

// ---- a page ---------------------------------------------------------------------

TPropertyPage::TPropertyPage(TPropertySheet* sheet, int resource_id, const char* title, HICON icon,
                             HINSTANCE module)
    : TDialog(sheet, resource_id, module), sheet_(sheet), title_(title ? title : "") {
  page_.dwSize = sizeof page_;
  page_.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | (icon ? PSP_USEHICON : 0);
  page_.hInstance = module;
  page_.hIcon = icon;
  page_.pszTitle = title_.c_str();
  page_.pfnDlgProc = PageProc;
  page_.lParam = reinterpret_cast<LPARAM>(this);
}

HPROPSHEETPAGE TPropertyPage::CreatePageHandle() {
  HINSTANCE module = GetTemplateModule() ? GetTemplateModule() : GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(GetResourceId()), reinterpret_cast<LPCSTR>(RT_DIALOG));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* resource = loaded ? LockResource(loaded) : nullptr;
  if (!resource) return nullptr;
  page_.pResource = static_cast<LPCDLGTEMPLATEA>(resource);
  page_.pszTitle = title_.c_str();
  return CreatePropertySheetPageA(&page_);
}

void TPropertyPage::NotifyChanged() {
  if (sheet_ && sheet_->GetHandle() && handle_)
    SendMessageA(sheet_->GetHandle(), PSM_CHANGED, reinterpret_cast<WPARAM>(handle_), 0);
}

void TPropertyPage::Command(int id, int code) {
  if (code == BN_CLICKED) DispatchCommand(static_cast<UINT>(id));
}

INT_PTR CALLBACK TPropertyPage::PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    auto* page = reinterpret_cast<TPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lp)->lParam);
    AttachOpen(page, hwnd);
    page->SetupWindow();
    return TRUE;
  }
  auto* page = reinterpret_cast<TPropertyPage*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (!page) return FALSE;
  switch (msg) {
    case WM_DESTROY:
      page->destroying_ = true;
      return FALSE;
    case WM_NCDESTROY:
      page->destroying_ = false;
      DetachOpen(page);
      return FALSE;
    case WM_COMMAND:
      page->Command(LOWORD(wp), HIWORD(wp));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (header->code == static_cast<UINT>(PSN_APPLY)) {
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, page->Apply());
        return TRUE;
      }
      if (header->code == static_cast<UINT>(PSN_HELP)) {
        page->Help();
        return TRUE;
      }
      return FALSE;
    }
    default:
      return page->DialogProc(msg, wp, lp);
  }
}
