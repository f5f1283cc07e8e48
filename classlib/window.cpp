// TWindow: creation, the one window procedure, message and command routing,
// closing, timers and the ownership of child window objects.
#include "classlib/window.h"

#include <algorithm>
#include <set>
#include <utility>

#include "classlib/application.h"
#include "classlib/button.h"
#include "classlib/control.h"

namespace {

constexpr const char* OBJECT_PROP = "VelmoraObject";
TWindow* g_creating = nullptr;  // the object whose window is being made now
// The running timers as window and id pairs. Being a set, it counts a timer restarted under the
// same id once, which is also how Win32 treats it.
std::set<std::pair<HWND, UINT>> g_timers;

// Registers the class on first use; after a failure the flag stays false and the next call tries
// again.
bool register_own_class(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = classlib_window_proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = CLASSLIB_WINDOW_CLASS;
  registered = RegisterClassExA(&wc) != 0;
  return registered;
}

}  // namespace

const TResponseTable& TWindow::Table() {
  static const TResponseTable table{"TWindow", &TEventHandler::Table(), {}};
  return table;
}

TWindow::TWindow(TWindow* parent, const char* title, HINSTANCE module)
    : parent_(parent), title_(title ? title : ""), module_(module) {
  if (parent_) parent_->children_.push_back(this);
}

TWindow::~TWindow() {
  // DestroyWindow sends its messages before it returns. Virtual calls made from here reach
  // TWindow's own versions, because the derived part of the object is already gone.
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
  // Later children first, so that no child outlives one made before it.
  while (!children_.empty()) delete children_.back();
  // Taking itself out of the parent's list is also what ends the loop above when the parent is the
  // one deleting.
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  // Comes after DestroyWindow, which can hand this object to Condemn through WM_NCDESTROY.
  if (TApplication* app = TApplication::Current()) app->Forget(this);
}

// The object goes to the end of the new parent's list, so it is created last and deleted first
// there. The Win32 parent is not changed.
void TWindow::SetParent(TWindow* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

TWindow* TWindow::FromHandle(HWND hwnd) {
  return hwnd ? static_cast<TWindow*>(GetPropA(hwnd, OBJECT_PROP)) : nullptr;
}

// PerformCreate has to leave handle_ set, either by the first message in classlib_window_proc or
// by Subclass. A second call returns true without running SetupWindow again.
bool TWindow::Create() {
  if (handle_) return true;
  if (!PerformCreate() || !handle_) return false;
  SetupWindow();
  return true;
}

HWND TWindow::CreateOwnClass(const char* class_name_or_null) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!class_name_or_null && !register_own_class(instance)) return nullptr;
  HWND parent = parent_ ? parent_->handle_ : nullptr;
  // CreateWindowEx takes the control id of a child window in the same argument as the menu of a
  // top-level one.
  HMENU menu_or_id = (Attr.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attr.Id)) : Attr.Menu;
  // A window of the layer's class is tied to its object by its first message. A predefined class
  // runs its own procedure during creation and is subclassed afterwards, so nothing may be left
  // waiting for it here.
  g_creating = class_name_or_null ? nullptr : this;
  HWND hwnd = CreateWindowExA(Attr.ExStyle, class_name_or_null ? class_name_or_null : CLASSLIB_WINDOW_CLASS,
                              title_.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H, parent, menu_or_id,
                              instance, nullptr);
  // If creation failed before any message came, the pointer would otherwise be claimed by some
  // later window.
  g_creating = nullptr;
  if (hwnd && class_name_or_null) Subclass(hwnd);
  return hwnd;
}

HWND TWindow::PerformCreate() { return CreateOwnClass(nullptr); }

// Prepares for a window that is made by other means than CreateOwnClass, which is why the class is
// registered here too.
void TWindow::ExpectCreation(TWindow* w) {
  register_own_class(GetModuleHandleA(nullptr));
  g_creating = w;
}

void TWindow::Subclass(HWND hwnd) {
  handle_ = hwnd;
  // The property goes on before the procedure is swapped, since classlib_window_proc finds the
  // object through it.
  SetPropA(hwnd, OBJECT_PROP, this);
  previous_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classlib_window_proc)));
}

void TWindow::SetupWindow() {
  // Copy: a child's set-up may add children.
  const std::vector<TWindow*> children = children_;
  // Children that already have a window are skipped, and one that fails to create does not stop
  // the rest.
  for (TWindow* child : children)
    if (!child->handle_) child->Create();
}

// Asks the children that have a window, each of which asks its own in turn; the first refusal ends
// the search.
bool TWindow::CanClose() {
  for (TWindow* child : children_)
    if (child->handle_ && !child->CanClose()) return false;
  return true;
}

void TWindow::Destroy() {
  if (handle_) DestroyWindow(handle_);
}

void TWindow::SetCaption(const char* text) {
  title_ = text ? text : "";
  if (handle_) SetWindowTextA(handle_, title_.c_str());
}

void TWindow::Invalidate(bool erase) {
  if (handle_) InvalidateRect(handle_, nullptr, erase);
}

bool TWindow::SetTimer(UINT id, UINT ms) {
  if (!handle_ || !::SetTimer(handle_, id, ms, nullptr)) return false;
  g_timers.insert({handle_, id});
  return true;
}

void TWindow::KillTimer(UINT id) {
  // Nothing is left to remove without a window: WM_DESTROY has already dropped its entries from
  // g_timers.
  if (!handle_) return;
  ::KillTimer(handle_, id);
  g_timers.erase({handle_, id});
}

int TWindow::PendingTimers() { return static_cast<int>(g_timers.size()); }

// Tries this window's table first, then each parent's, then the application's; the first one that
// takes the command ends the route.
bool TWindow::RouteCommand(UINT id) {
  for (TWindow* w = this; w; w = w->parent_)
    if (w->DispatchCommand(id)) return true;
  TApplication* app = TApplication::Current();
  return app && app->DispatchCommand(id);
}

bool TWindow::RouteEnabler(TCommandEnabler& ce) {
  for (TWindow* w = this; w; w = w->parent_)
    if (w->DispatchEnabler(ce)) return true;
  TApplication* app = TApplication::Current();
  return app && app->DispatchEnabler(ce);
}

LRESULT TWindow::DefaultProcessing(UINT msg, WPARAM wp, LPARAM lp) {
  if (previous_proc_) return CallWindowProcA(previous_proc_, handle_, msg, wp, lp);
  return DefWindowProcA(handle_, msg, wp, lp);
}

void TWindow::EvClose() {
  TApplication* app = TApplication::Current();
  const bool main = app && app->GetMainWindow() == this;
  if (main ? app->CanClose() : CanClose()) Destroy();
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // The response table comes first, so an entry for WM_COMMAND, WM_CLOSE or WM_PAINT replaces the
  // handling below.
  if (const TResponseEntry* e = find_response(GetResponseTable(), entry_kind::message, msg))
    return e->thunk(this, msg, wp, lp, nullptr);
  switch (msg) {
    case WM_COMMAND: {
      const UINT id = LOWORD(wp);
      // A menu entry or an accelerator travels up to the application; a
      // control's notice stays with its parent.
      if (lp == 0 ? RouteCommand(id) : DispatchCommand(id)) return 0;
      break;
    }
    case WM_CLOSE:
      EvClose();
      return 0;
    case WM_DRAWITEM:
      if (TOwnerDrawButton::DrawItem(lp)) return TRUE;
      // An owner-drawn control object of this window (a dialog routes its
      // own by id).
      if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp))
        if (auto* c = dynamic_cast<TControl*>(FromHandle(item->hwndItem)); c && c->GetParent() == this) {
          c->DrawItem(*item);
          return TRUE;
        }
      break;
    case WM_PAINT:
      // A subclassed control paints itself through its previous procedure. For our own class
      // BeginPaint validates the region, so even an empty Paint does not bring WM_PAINT back
      // endlessly.
      if (!previous_proc_) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle_, &ps);
        Paint(dc, ps.fErase != 0, ps.rcPaint);
        EndPaint(handle_, &ps);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefaultProcessing(msg, wp, lp);
}

// Does the bookkeeping of a window's end around WindowProc. WM_NCDESTROY, the last message, skips
// WindowProc, so a response table does not see it.
LRESULT TWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    // Set while the children still have windows: they check this flag in their own WM_NCDESTROY
    // and are then not condemned one by one.
    destroying_ = true;
    // The system drops a window's timers with it, without a call to KillTimer; stale entries would
    // keep PendingTimers above zero.
    for (auto it = g_timers.begin(); it != g_timers.end();)
      it = it->first == handle_ ? g_timers.erase(it) : std::next(it);
    TApplication* app = TApplication::Current();
    if (app && app->GetMainWindow() == this) PostQuitMessage(0);
  }
  if (msg != WM_NCDESTROY) return WindowProc(msg, wp, lp);

  // Has to run before the lines below, as it uses handle_ and previous_proc_.
  const LRESULT result = DefaultProcessing(msg, wp, lp);
  RemovePropA(handle_, OBJECT_PROP);
  if (previous_proc_) SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_proc_));
  handle_ = nullptr;
  previous_proc_ = nullptr;
  destroying_ = false;
  // Closed on its own while its parent lives: deleted once this message is
  // over.
  if (parent_ && parent_->handle_ && !parent_->destroying_)
    if (TApplication* app = TApplication::Current()) app->Condemn(this);
  return result;
}

LRESULT CALLBACK classlib_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWindow* w = TWindow::FromHandle(hwnd);
  // The first message arrives inside CreateWindowEx, before that call returns a handle. Setting
  // handle_ here lets the handlers of WM_CREATE and earlier messages use it.
  if (!w && g_creating) {
    w = g_creating;
    // Cleared before the message is handled, so that a window made by its handler is not taken for
    // this object.
    g_creating = nullptr;
    w->handle_ = hwnd;
    SetPropA(hwnd, OBJECT_PROP, w);
  }
  if (!w) return DefWindowProcA(hwnd, msg, wp, lp);
  return w->HandleMessage(msg, wp, lp);
}
