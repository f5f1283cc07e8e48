// The Win32 side of the printing seam.
#include "dialogs/print_port_win.h"

#include <cstring>

#include "core/helpers.h"

// Carries out the job's printing steps as Win32 calls on one PRINTDLGA and one device context. The
// printer dialog stores its choice in two global memory blocks, which create_dc and printer_name
// both read, so free_choice has to come after them. delete_dc and free_choice clear what they
// release, so a repeated call does nothing. This function zeroes the structure without freeing, so
// the blocks of an earlier choice must be released before it runs again.
bool choose_printer(HWND owner, PRINTDLGA* pd) {
  std::memset(pd, 0, sizeof *pd);
  pd->lStructSize = sizeof *pd;
  pd->hwndOwner = owner;
  pd->Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  pd->nFromPage = pd->nToPage = pd->nMinPage = pd->nMaxPage = 1;
  pd->nCopies = 1;
  return PrintDlgA(pd) != FALSE;
}

HDC create_printer_dc(const PRINTDLGA* pd) {
  if (!pd->hDevNames) return nullptr;
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd->hDevNames));
  if (!names) return nullptr;
  const DEVMODEA* mode = pd->hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(pd->hDevMode)) : nullptr;
  const char* base = reinterpret_cast<const char*>(names);
  // The offsets count from the start of the names block, so both blocks stay locked until the call
  // returns. Without a mode block the null pointer selects the driver's default settings.
  HDC dc = CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset, mode);
  if (mode) GlobalUnlock(pd->hDevMode);
  GlobalUnlock(pd->hDevNames);
  return dc;
}

void set_print_mapping(HDC dc, int width, int height) {
  SetMapMode(dc, MM_ISOTROPIC);
  SetViewportExtEx(dc, width, height, nullptr);
  SetWindowExtEx(dc, PRINT_PAGE_WIDTH, PRINT_PAGE_HEIGHT, nullptr);
}

bool win_print_port::choose(void* owner) { return choose_printer(static_cast<HWND>(owner), &pd_); }

const char* win_print_port::printer_name() {
  // The name stays empty when there is no names block or it cannot be locked; the copy is cut to
  // the buffer's size.
  name_[0] = '\0';
  if (pd_.hDevNames) {
    if (const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd_.hDevNames))) {
      copy_text_bounded(name_, sizeof name_, reinterpret_cast<const char*>(names) + names->wDeviceOffset);
      GlobalUnlock(pd_.hDevNames);
    }
  }
  return name_;
}

bool win_print_port::create_dc() {
  dc_ = create_printer_dc(&pd_);
  return dc_ != nullptr;
}

void win_print_port::device_area(int* horz, int* vert) {
  *horz = GetDeviceCaps(dc_, HORZRES);
  *vert = GetDeviceCaps(dc_, VERTRES);
}

bool win_print_port::start_doc(const char* name) {
  DOCINFOA info{};
  info.cbSize = sizeof info;
  info.lpszDocName = name;
  return StartDocA(dc_, &info) > 0;
}

bool win_print_port::start_page() { return StartPage(dc_) > 0; }
bool win_print_port::end_page() { return EndPage(dc_) > 0; }
bool win_print_port::end_doc() { return EndDoc(dc_) > 0; }
void win_print_port::abort_doc() { AbortDoc(dc_); }
void win_print_port::set_mapping(int width, int height) { set_print_mapping(dc_, width, height); }

void win_print_port::delete_dc() {
  if (dc_) DeleteDC(dc_);
  dc_ = nullptr;
}

void win_print_port::free_choice() {
  if (pd_.hDevMode) GlobalFree(pd_.hDevMode);
  if (pd_.hDevNames) GlobalFree(pd_.hDevNames);
  pd_.hDevMode = nullptr;
  pd_.hDevNames = nullptr;
}
