// TApplication: the run of the program's message loop and the deferred
// deletion of windows.
#include "classlib/application.h"

#include <algorithm>

#include "classlib/mdi.h"
#include "classlib/window.h"

namespace {
TApplication* g_app = nullptr;
}  // namespace

const TResponseTable& TApplication::Table() {
  static const TResponseTable table{"TApplication", &TEventHandler::Table(), {}};
  return table;
}

TApplication::TApplication(const char*, HINSTANCE instance, int cmd_show)
    : instance_(instance ? instance : GetModuleHandleA(nullptr)), cmd_show_(cmd_show) {
  g_app = this;
}

// The second pass catches windows condemned while the main window is being deleted. The global
// pointer is cleared only if it still names this object, since a later application may have
// replaced it.
TApplication::~TApplication() {
  DeleteCondemned();
  delete main_window_;
  main_window_ = nullptr;
  DeleteCondemned();
  if (g_app == this) g_app = nullptr;
}

TApplication* TApplication::Current() { return g_app; }

bool TApplication::CanClose() { return !main_window_ || main_window_->CanClose(); }

void TApplication::AddModeless(HWND dialog) { modeless_.push_back(dialog); }

void TApplication::RemoveModeless(HWND dialog) {
  modeless_.erase(std::remove(modeless_.begin(), modeless_.end(), dialog), modeless_.end());
}

// A window is listed once even if condemned twice; a second entry would delete it twice.
void TApplication::Condemn(TWindow* window) {
  if (std::find(condemned_.begin(), condemned_.end(), window) == condemned_.end())
    condemned_.push_back(window);
}

void TApplication::Forget(TWindow* window) {
  condemned_.erase(std::remove(condemned_.begin(), condemned_.end(), window), condemned_.end());
  if (main_window_ == window) main_window_ = nullptr;
}

// Each window leaves the list before its delete, so a destructor that calls Forget or Condemn
// finds the list consistent, and windows it adds are deleted by the same loop.
void TApplication::DeleteCondemned() {
  while (!condemned_.empty()) {
    TWindow* w = condemned_.back();
    condemned_.pop_back();
    delete w;
  }
}

// The first taker ends the message's path. Accelerators and MDI keys come before the dialogs, and
// a message a dialog has taken must not be dispatched again, as IsDialogMessage has already done
// so.
void TApplication::ProcessMessage(MSG& msg) {
  HWND main = main_window_ ? main_window_->GetHandle() : nullptr;
  if (accel_ && main && TranslateAcceleratorA(main, accel_, &msg)) return;
  if (mdi_client_ && mdi_client_->GetHandle() && TranslateMDISysAccel(mdi_client_->GetHandle(), &msg)) return;
  for (HWND dialog : modeless_)
    if (IsDialogMessageA(dialog, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

int TApplication::Run() {
  InitMainWindow();
  if (!main_window_ || !main_window_->Create()) return 1;
  if (main_window_->GetHandle()) {
    ShowWindow(main_window_->GetHandle(), cmd_show_);
    UpdateWindow(main_window_->GetHandle());
  }
  MSG msg;
  // GetMessage gives 0 for the quit message and -1 for an error; both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ProcessMessage(msg);
    // Deleting here, after the dispatch has returned, keeps a window's object alive while its own
    // handler may still be on the stack.
    DeleteCondemned();
  }
  return static_cast<int>(msg.wParam);
}
