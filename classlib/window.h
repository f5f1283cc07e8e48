// The window class of the layer: a C++ object around one Win32 window,
// owning its child window objects (in construction order), with a response
// table for its messages and commands.
//
// Create makes the window and then runs the virtual SetupWindow, whose base
// version creates the children. CanClose asks every child. A window that
// the system destroys while its parent lives is deleted later by the
// application (deferred deletion), never inside its own message.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/eventhandler.h"

class TApplication;

struct TWindowAttr {
  DWORD Style = WS_CHILD | WS_VISIBLE;
  DWORD ExStyle = 0;
  int X = CW_USEDEFAULT, Y = CW_USEDEFAULT, W = CW_USEDEFAULT, H = CW_USEDEFAULT;
  int Id = 0;
  HMENU Menu = nullptr;  // a top-level window's menu
};

class TWindow : public TEventHandler {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr, HINSTANCE module = nullptr);
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND GetHandle() const { return handle_; }
  TWindow* GetParent() const { return parent_; }
  const std::vector<TWindow*>& GetChildren() const { return children_; }
  // Moves the object under another parent (before creation).
  void SetParent(TWindow* parent);
  HINSTANCE GetModule() const { return module_; }
  static TWindow* FromHandle(HWND hwnd);

  bool Create();
  void Destroy();
  virtual void SetupWindow();
  virtual bool CanClose();
  // Paints the update region (our own window class only).
  virtual void Paint(HDC dc, bool erase, const RECT& rect) {}

  void SetCaption(const char* text);
  const std::string& GetCaption() const { return title_; }
  void Invalidate(bool erase = true);
  // Timers of the program; the test harness waits until none is pending.
  bool SetTimer(UINT id, UINT ms);
  void KillTimer(UINT id);
  static int PendingTimers();

  // Routes a command from this window up its parents and on to the
  // application; true when a table took it.
  bool RouteCommand(UINT id);
  bool RouteEnabler(TCommandEnabler& ce);
  // The long parameter of the WM_COMMAND whose handler runs now (0 outside
  // one): a posted command may carry a value there.
  static LPARAM CommandParam();

  TWindowAttr Attr;

 protected:
  // Makes the Win32 window; the MDI classes override it.
  virtual HWND PerformCreate();
  // What the window does with a message its table leaves.
  virtual LRESULT DefaultProcessing(UINT msg, WPARAM wp, LPARAM lp);
  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  // WM_CLOSE: the main window asks the application, any other window itself.
  virtual void EvClose();
  // A predefined control or client class is subclassed after creation.
  void Subclass(HWND hwnd);
  HWND CreateOwnClass(const char* class_name_or_null);
  // The next window made on this thread with the layer's class belongs to w.
  static void ExpectCreation(TWindow* w);

  // Run by the one window procedure of the layer.
  friend LRESULT CALLBACK classlib_window_proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  HWND handle_ = nullptr;
  WNDPROC previous_proc_ = nullptr;
  TWindow* parent_;
  std::vector<TWindow*> children_;
  std::string title_;
  HINSTANCE module_;
  bool destroying_ = false;
  bool owned_by_parent_ = true;
};

// Sets TWindow::CommandParam while a command's handler runs; a nested
// command gives the outer one's back.
class command_param_scope {
 public:
  explicit command_param_scope(LPARAM lp);
  ~command_param_scope();
  command_param_scope(const command_param_scope&) = delete;
  command_param_scope& operator=(const command_param_scope&) = delete;

 private:
  LPARAM saved_;
};

LRESULT CALLBACK classlib_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The window class that the layer registers for its own windows.
inline constexpr const char* CLASSLIB_WINDOW_CLASS = "VelmoraWindow";
