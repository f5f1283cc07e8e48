// The MDI classes: the frame (with its decorations: a status bar below the
// client), the MDI client and the MDI child, and the common-controls status
// bar with parts.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/window.h"

class TMDIChild;

// Ids of the commands the MDI client handles.
inline constexpr UINT CM_ARRANGEICONS_ID = 24364, CM_CLOSECHILDREN_ID = 24365;

class TMDIClient : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TMDIClient(HINSTANCE module = nullptr);
  // Closes the MDI children when every one of them can close.
  void CmCloseChildren();
  void CmArrangeIcons();
  TMDIChild* GetActiveMDIChild();

 protected:
  HWND PerformCreate() override;
};

class TMDIChild : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  // The client window becomes the child's only content; with
  // shrink_to_client the child takes the client window's size.
  TMDIChild(TMDIClient& parent, const char* title, TWindow* client_window, bool shrink_to_client = false,
            HINSTANCE module = nullptr);
  // A child deleted while its window lives leaves through its client.
  ~TMDIChild() override;
  void SetupWindow() override;
  TWindow* GetClientWindow() const { return client_window_; }
  void SetIcon(HICON icon);
  // The child's close asks its client window.
  bool CanClose() override;

 protected:
  HWND PerformCreate() override;
  LRESULT DefaultProcessing(UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void EvClose() override;

 private:
  TWindow* client_window_;
  bool shrink_to_client_;
  HICON icon_ = nullptr;
};

class TStatusBar : public TWindow {
 public:
  explicit TStatusBar(TWindow* parent = nullptr);
  // Right edges of the parts; -1 for a part that reaches the right edge.
  void SetParts(const std::vector<int>& right_edges);
  std::vector<int> GetParts() const;
  void SetText(int part, const char* text);
  std::string GetText(int part) const;
  void SetFont(HFONT font);
  int Height() const;

 protected:
  HWND PerformCreate() override;
};

class TMDIFrame : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  // The frame owns its client; menu_id names a menu resource of the module
  // (none when the resource does not exist).
  TMDIFrame(const char* title, UINT menu_id, TMDIClient& client, bool track_menu_selection = false,
            HINSTANCE module = nullptr);
  TMDIClient* GetClientWindow() const { return client_; }
  // Gives the frame a new menu bar (through WM_MDISETMENU) and draws it.
  void SetMenu(HMENU menu);
  HMENU GetMenu() const;
  void SetIcon(HICON icon);
  void SetupWindow() override;

 protected:
  LRESULT DefaultProcessing(UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  // Places the decorations and the client inside the frame's client area.
  virtual void Layout();
  // Runs the enablers of a popup's entries and greys those no table takes.
  void EnablePopup(HMENU popup);

  TMDIClient* client_;
  HICON icon_ = nullptr;
};

class TDecoratedMDIFrame : public TMDIFrame {
 public:
  using TMDIFrame::TMDIFrame;
  // The status bar goes below the client.
  void InsertStatusBar(TStatusBar* bar);
  TStatusBar* GetStatusBar() const { return status_bar_; }

 protected:
  void Layout() override;

 private:
  TStatusBar* status_bar_ = nullptr;
};
