// The program-hint window: one hint of the hint file shown at start in an
// MDI child of the main client, with Close, Next and Help buttons and a
// check box that switches the hints at start off.
#pragma once

#include <windows.h>

#include "classlib/window.h"
#include "shell/prog_hints.h"

class TPCLine;
class TMultiTextWindow;
class TMDIChild;

inline constexpr int CM_HINT_NO_MORE = 892, CM_HINT_NEXT = 893, CM_HINT_HELP = 894, CM_HINT_CLOSE = 895;

// A check box made by the window itself (not a dialog item).
class THintCheckBox : public TWindow {
 public:
  THintCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h);
  bool IsChecked() const;

 protected:
  HWND PerformCreate() override;
};

class TProgHintWindow : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  TProgHintWindow(TWindow* parent, const char* path);
  ~TProgHintWindow() override;

  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const RECT& rect) override;
  void ShowNextHint();

  TMultiTextWindow* GetTextWindow() const { return text_window_; }
  THintCheckBox* GetCheckBox() const { return check_; }
  TPCLine* GetControlLine() const { return line_; }

 private:
  void CmNoMoreHints();
  void CmNextHint();
  void CmHelp();
  void CmClose();
  LRESULT EvSize(WPARAM type, LPARAM size);

  TPCLine* line_ = nullptr;
  char path_[PROG_HINT_PATH_SIZE] = {};
  TMultiTextWindow* text_window_ = nullptr;
  THintCheckBox* check_ = nullptr;
};

void load_program_hints();
// The open hint window and its frame; null when none.
TProgHintWindow* get_prog_hint_window();
TMDIChild* get_prog_hint_frame();
