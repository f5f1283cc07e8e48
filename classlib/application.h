// The application object: builds the main window in InitMainWindow, creates
// and shows it, and runs the message loop (accelerators of the main window,
// the MDI system keys, modeless dialogs) until the quit message. Carries a
// response table of its own, the last stop of every routed command.
#pragma once

#include <windows.h>

#include <vector>

#include "classlib/eventhandler.h"

class TWindow;
class TMDIClient;

class TApplication : public TEventHandler {
  DECLARE_RESPONSE_TABLE()

 public:
  TApplication(const char* name = nullptr, HINSTANCE instance = nullptr, int cmd_show = SW_SHOWNORMAL);
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  static TApplication* Current();
  HINSTANCE GetInstance() const { return instance_; }

  // The main-window step; the derived application builds its frame here.
  virtual void InitMainWindow() {}
  // The close test of the main window; the base asks the window.
  virtual bool CanClose();
  int Run();

  void SetMainWindow(TWindow* window) { main_window_ = window; }
  TWindow* GetMainWindow() const { return main_window_; }
  // Accelerators translated for the main window, and the MDI client whose
  // system keys (Ctrl+F4, Ctrl+F6) the loop translates.
  void SetAccelerators(HACCEL accel) { accel_ = accel; }
  void SetMDIClient(TMDIClient* client) { mdi_client_ = client; }
  // Modeless dialogs whose keys go through IsDialogMessage.
  void AddModeless(HWND dialog);
  void RemoveModeless(HWND dialog);

  // Deferred deletion of a window whose Win32 window has ended.
  void Condemn(TWindow* window);
  void Forget(TWindow* window);
  void DeleteCondemned();

  // One message of the loop: accelerators, MDI keys, dialogs, dispatch.
  void ProcessMessage(MSG& msg);

 private:
  HINSTANCE instance_;
  int cmd_show_;
  TWindow* main_window_ = nullptr;
  TMDIClient* mdi_client_ = nullptr;
  HACCEL accel_ = nullptr;
  std::vector<HWND> modeless_;
  std::vector<TWindow*> condemned_;
};
