// The play-window frame: its icon, its style without a maximize box and its
// trimmed system menu.
#include "shell/mdi_child.h"

// Fixes the frame around the play window in place: the constructor sets icon and style before the
// window exists, SetupWindow trims the system menu once it does, and the destructor clears
// main_child if it still names this frame.
TMyMDIChild* main_child = nullptr;

const TResponseTable& TMyMDIChild::Table() {
  static const TResponseTable table{"TMyMDIChild", &TMDIChild::Table(), {}};
  return table;
}

TMyMDIChild::TMyMDIChild(TMDIClient& parent, const char* title, TWindow* client_window, bool shrink_to_client,
                         HINSTANCE module)
    : TMDIChild(parent, title, client_window, shrink_to_client, module) {
  SetIcon(LoadIconA(module ? module : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2)));
  Attr.Style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
}

TMyMDIChild::~TMyMDIChild() {
  if (main_child == this) main_child = nullptr;
}

void TMyMDIChild::SetupWindow() {
  TMDIChild::SetupWindow();
  // Close is only greyed and stays visible; Maximize and Size are removed.
  if (HMENU menu = GetSystemMenu(handle_, FALSE)) {
    EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  }
}
