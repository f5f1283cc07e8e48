// The MDI frame, client and child, and the status bar.
#include "classlib/mdi.h"

#include <commctrl.h>

#include "classlib/application.h"

namespace {
// Builds the windows of an MDI program: a frame around the MDI client, children inside the client,
// and a status bar. Menu commands arrive at the frame, which tries the client's table, then its
// own route, then the default frame procedure; when a popup opens, enablers are asked through the
// client. Children are created and destroyed by messages to the client window, so that window must
// exist before a child can be created. Sizing runs downwards: the frame lays out the client, and
// each child stretches the window it hosts.
constexpr UINT FIRST_CHILD_ID = 0xFF00;  // ids of the children in a window menu
constexpr UINT CLIENT_ID = 0xCAC;
}  // namespace

// ---- TMDIClient ------------------------------------------------------------

const TResponseTable& TMDIClient::Table() {
  static const TResponseTable table{"TMDIClient",
                                    &TWindow::Table(),
                                    {ev_command<&TMDIClient::CmArrangeIcons>(CM_ARRANGEICONS_ID),
                                     ev_command<&TMDIClient::CmCloseChildren>(CM_CLOSECHILDREN_ID)}};
  return table;
}

TMDIClient::TMDIClient(HINSTANCE module) : TWindow(nullptr, nullptr, module) {
  // MDIS_ALLCHILDSTYLES: a child keeps the styles it asks for (one without
  // a maximize box among them).
  Attr.Style = WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | MDIS_ALLCHILDSTYLES;
  Attr.ExStyle = WS_EX_CLIENTEDGE;
  Attr.Id = CLIENT_ID;
}

HWND TMDIClient::PerformCreate() {
  CLIENTCREATESTRUCT ccs{};
  ccs.hWindowMenu = nullptr;
  ccs.idFirstChild = FIRST_CHILD_ID;
  // Created with no size; the frame's Layout gives it its place once both windows exist.
  HWND hwnd = CreateWindowExA(Attr.ExStyle, "MDICLIENT", "", Attr.Style, 0, 0, 0, 0,
                              parent_ ? parent_->GetHandle() : nullptr,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attr.Id)), GetModuleHandleA(nullptr), &ccs);
  if (hwnd) Subclass(hwnd);
  return hwnd;
}

void TMDIClient::CmArrangeIcons() {
  if (handle_) SendMessageA(handle_, WM_MDIICONARRANGE, 0, 0);
}

void TMDIClient::CmCloseChildren() {
  // Gathered first, so that destroying windows does not happen while children_ is being walked.
  // Objects without a window are left out.
  std::vector<TMDIChild*> children;
  for (TWindow* w : children_)
    if (auto* child = dynamic_cast<TMDIChild*>(w); child && child->GetHandle()) children.push_back(child);
  // Each child that agrees goes; one that refuses (the card table) stays
  // and keeps no other from closing.
  for (TMDIChild* child : children)
    if (child->CanClose()) SendMessageA(handle_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child->GetHandle()), 0);
}

TMDIChild* TMDIClient::GetActiveMDIChild() {
  if (!handle_) return nullptr;
  HWND active = reinterpret_cast<HWND>(SendMessageA(handle_, WM_MDIGETACTIVE, 0, 0));
  // Null as well when the active window's object is not a TMDIChild.
  return dynamic_cast<TMDIChild*>(FromHandle(active));
}

// ---- TMDIChild -------------------------------------------------------------

const TResponseTable& TMDIChild::Table() {
  static const TResponseTable table{"TMDIChild", &TWindow::Table(), {}};
  return table;
}

TMDIChild::TMDIChild(TMDIClient& parent, const char* title, TWindow* client_window, bool shrink_to_client,
                     HINSTANCE module)
    : TWindow(&parent, title, module), client_window_(client_window), shrink_to_client_(shrink_to_client) {
  Attr.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION | WS_THICKFRAME |
               WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;
  Attr.ExStyle = WS_EX_MDICHILD;
  if (client_window_) {
    client_window_->SetParent(this);
    client_window_->Attr.Style |= WS_CHILD | WS_VISIBLE;
    // WS_POPUP and WS_CHILD exclude each other, so a window designed as a popup must lose the
    // former to live inside the child.
    client_window_->Attr.Style &= ~static_cast<DWORD>(WS_POPUP);
  }
}

TMDIChild::~TMDIChild() {
  // An object deleted while its window still exists takes the window along. The request goes
  // through the MDI client, which keeps its own record of children and must not be bypassed with
  // DestroyWindow.
  if (handle_ && IsWindow(handle_) && parent_ && parent_->GetHandle())
    SendMessageA(parent_->GetHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(handle_), 0);
}

HWND TMDIChild::PerformCreate() {
  if (!parent_ || !parent_->GetHandle()) return nullptr;
  int w = Attr.W, h = Attr.H;
  if (shrink_to_client_ && client_window_ && client_window_->Attr.W != CW_USEDEFAULT &&
      client_window_->Attr.H != CW_USEDEFAULT) {
    // Grows the wanted client area by caption and borders. The rectangle extends to negative
    // coordinates, hence the subtractions: with 8 pixels added on each side, a width of 300 gives
    // -8 to 308, so w is 316.
    RECT r{0, 0, client_window_->Attr.W, client_window_->Attr.H};
    AdjustWindowRectEx(&r, Attr.Style, FALSE, Attr.ExStyle);
    w = r.right - r.left;
    h = r.bottom - r.top;
  }
  MDICREATESTRUCTA mcs{};
  mcs.szClass = CLASSLIB_WINDOW_CLASS;
  mcs.szTitle = title_.c_str();
  mcs.hOwner = GetModuleHandleA(nullptr);
  mcs.x = Attr.X;
  mcs.y = Attr.Y;
  mcs.cx = w;
  mcs.cy = h;
  mcs.style = Attr.Style;
  // The window receives its first messages inside the WM_MDICREATE call, before a handle comes
  // back, so the object is announced beforehand. The announcement is withdrawn afterwards, even if
  // creation failed.
  ExpectCreation(this);
  HWND hwnd = reinterpret_cast<HWND>(SendMessageA(parent_->GetHandle(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  ExpectCreation(nullptr);
  return hwnd;
}

void TMDIChild::SetupWindow() {
  if (client_window_) {
    client_window_->Attr.X = 0;
    client_window_->Attr.Y = 0;
  }
  TWindow::SetupWindow();
  if (icon_) SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  // Checked only after the base setup, as the hosted window may have no handle before it; it is
  // then fitted to the real client area, whatever size it asked for.
  if (client_window_ && client_window_->GetHandle()) {
    RECT r;
    GetClientRect(handle_, &r);
    MoveWindow(client_window_->GetHandle(), 0, 0, r.right, r.bottom, TRUE);
  }
}

void TMDIChild::SetIcon(HICON icon) {
  icon_ = icon;
  if (handle_) SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
}

bool TMDIChild::CanClose() { return TWindow::CanClose(); }

// A refusal from CanClose leaves the window open, because the message is not passed on to default
// processing here.
void TMDIChild::EvClose() {
  if (CanClose() && parent_ && parent_->GetHandle())
    SendMessageA(parent_->GetHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(handle_), 0);
}

LRESULT TMDIChild::DefaultProcessing(UINT msg, WPARAM wp, LPARAM lp) {
  // MDI children need this procedure in place of DefWindowProc; it handles maximizing, activation
  // and the menu together with the client.
  return DefMDIChildProcA(handle_, msg, wp, lp);
}

LRESULT TMDIChild::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // A minimized child has no useful client area, so the hosted window keeps its last size. The
      // default procedure must still see WM_SIZE to keep the MDI state right.
      if (client_window_ && client_window_->GetHandle() && wp != SIZE_MINIMIZED)
        MoveWindow(client_window_->GetHandle(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return DefaultProcessing(msg, wp, lp);
    case WM_SETFOCUS:
      if (client_window_ && client_window_->GetHandle()) SetFocus(client_window_->GetHandle());
      return DefaultProcessing(msg, wp, lp);
    default:
      return TWindow::WindowProc(msg, wp, lp);
  }
}

// ---- TStatusBar ------------------------------------------------------------

TStatusBar::TStatusBar(TWindow* parent) : TWindow(parent) {
  Attr.Style = WS_CHILD | WS_VISIBLE | CCS_BOTTOM;
}

HWND TStatusBar::PerformCreate() {
  static bool initialised = false;
  if (!initialised) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    // Stays false after a failure, so the next status bar tries again.
    initialised = InitCommonControlsEx(&icc) != FALSE;
  }
  return CreateOwnClass(STATUSCLASSNAMEA);
}

void TStatusBar::SetParts(const std::vector<int>& right_edges) {
  if (handle_ && !right_edges.empty())
    SendMessageA(handle_, SB_SETPARTS, right_edges.size(), reinterpret_cast<LPARAM>(right_edges.data()));
}

std::vector<int> TStatusBar::GetParts() const {
  if (!handle_) return {};
  // With a count of 0 the message only returns the number of parts; the second call then fills a
  // vector of exactly that size.
  const int n = static_cast<int>(SendMessageA(handle_, SB_GETPARTS, 0, 0));
  std::vector<int> v(n > 0 ? n : 0);
  if (n > 0) SendMessageA(handle_, SB_GETPARTS, n, reinterpret_cast<LPARAM>(v.data()));
  return v;
}

void TStatusBar::SetText(int part, const char* text) {
  if (handle_) SendMessageA(handle_, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text ? text : ""));
}

std::string TStatusBar::GetText(int part) const {
  if (!handle_) return "";
  const int n = LOWORD(SendMessageA(handle_, SB_GETTEXTLENGTHA, part, 0));
  // One extra character makes room for the terminator the control writes; the resize below drops
  // it again.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(handle_, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(n));
  return s;
}

void TStatusBar::SetFont(HFONT font) {
  if (handle_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

int TStatusBar::Height() const {
  if (!handle_) return 0;
  RECT r;
  GetWindowRect(handle_, &r);
  return r.bottom - r.top;
}

// ---- TMDIFrame ---------------------------------------------------------------

const TResponseTable& TMDIFrame::Table() {
  static const TResponseTable table{"TMDIFrame", &TWindow::Table(), {}};
  return table;
}

TMDIFrame::TMDIFrame(const char* title, UINT menu_id, TMDIClient& client, bool, HINSTANCE module)
    : TWindow(nullptr, title, module), client_(&client) {
  client.SetParent(this);
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // The menu comes from the given module, or from the program's own when that is null.
  Attr.Menu = LoadMenuA(module ? module : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menu_id));
}

void TMDIFrame::SetupWindow() {
  if (TApplication* app = TApplication::Current()) app->SetMDIClient(client_);
  TWindow::SetupWindow();
  if (icon_) SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  Layout();
}

void TMDIFrame::SetMenu(HMENU menu) {
  if (!handle_ || !client_->GetHandle()) return;
  // Read before the switch, since afterwards the frame reports the new menu. The old one is
  // destroyed only once it is no longer attached, and not when the same handle is set again; a
  // replaced menu must therefore not be used by the caller any more.
  HMENU old = ::GetMenu(handle_);
  SendMessageA(client_->GetHandle(), WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), 0);
  DrawMenuBar(handle_);
  if (old && old != menu) DestroyMenu(old);
}

HMENU TMDIFrame::GetMenu() const { return handle_ ? ::GetMenu(handle_) : nullptr; }

void TMDIFrame::SetIcon(HICON icon) {
  icon_ = icon;
  if (handle_) SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
}

void TMDIFrame::Layout() {
  if (!handle_ || !client_->GetHandle()) return;
  RECT r;
  GetClientRect(handle_, &r);
  MoveWindow(client_->GetHandle(), 0, 0, r.right, r.bottom, TRUE);
}

// Refreshes a popup just before it is shown. Entries are addressed by position; separators and
// submenus are skipped, as they carry no command. A command nobody knows is greyed, one with a
// handler but no enabler is enabled, and the check mark changes only if the enabler set it.
void TMDIFrame::EnablePopup(HMENU popup) {
  const int count = GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    if (!GetMenuItemInfoA(popup, i, TRUE, &info) || info.hSubMenu || (info.fType & MFT_SEPARATOR)) continue;
    TCommandEnabler ce(info.wID);
    // Commands go to the client first, so do their enablers.
    const bool known = client_->RouteEnabler(ce);
    EnableMenuItem(popup, i, MF_BYPOSITION | (known && ce.IsEnabled() ? MF_ENABLED : MF_GRAYED));
    if (ce.GetCheck() >= 0) CheckMenuItem(popup, i, MF_BYPOSITION | (ce.GetCheck() ? MF_CHECKED : MF_UNCHECKED));
  }
}

LRESULT TMDIFrame::DefaultProcessing(UINT msg, WPARAM wp, LPARAM lp) {
  // The default frame procedure needs the client's handle to pass on menu commands for the
  // children and the active child.
  return DefFrameProcA(handle_, client_->GetHandle(), msg, wp, lp);
}

LRESULT TMDIFrame::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (lp == 0) {
        // A menu entry or an accelerator: the client, the frame, the
        // application; what none takes goes to the active child.
        const UINT id = LOWORD(wp);
        if (client_->DispatchCommand(id) || RouteCommand(id)) return 0;
        return DefaultProcessing(msg, wp, lp);
      }
      // A nonzero lp means a control sent the notice, which the base class handles.
      break;
    case WM_INITMENUPOPUP:
      // A nonzero high word marks the window's system menu, whose entries are not commands of the
      // tables.
      if (!HIWORD(lp)) EnablePopup(reinterpret_cast<HMENU>(wp));
      return DefaultProcessing(msg, wp, lp);
    case WM_SIZE:
      Layout();
      // Default processing is skipped on purpose: DefFrameProcA would stretch the client over the
      // whole frame and undo Layout, covering the status bar's strip.
      return 0;
    case WM_SETFOCUS:
      if (client_->GetHandle()) SetFocus(client_->GetHandle());
      return 0;
    default:
      break;
  }
  return TWindow::WindowProc(msg, wp, lp);
}

// ---- TDecoratedMDIFrame ------------------------------------------------------

void TDecoratedMDIFrame::InsertStatusBar(TStatusBar* bar) {
  status_bar_ = bar;
  bar->SetParent(this);
  // A bar inserted before the frame has a window is only recorded and given its parent; with a
  // window present it must be created now and the client shrunk to make room.
  if (handle_) {
    bar->Create();
    Layout();
  }
}

void TDecoratedMDIFrame::Layout() {
  if (!handle_ || !client_->GetHandle()) return;
  RECT r;
  GetClientRect(handle_, &r);
  int bottom = r.bottom;
  if (status_bar_ && status_bar_->GetHandle()) {
    SendMessageA(status_bar_->GetHandle(), WM_SIZE, 0, 0);  // the bar places itself at the bottom
    // Height is read after the bar has placed itself: a frame area 600 high with a bar of 22
    // leaves the client 578.
    bottom -= status_bar_->Height();
  }
  // A frame lower than its bar would give a negative height, so the client stops at 0.
  MoveWindow(client_->GetHandle(), 0, 0, r.right, bottom > 0 ? bottom : 0, TRUE);
}
