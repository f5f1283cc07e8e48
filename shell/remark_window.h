// The explanation window: a top-level window owned by the main frame with a
// text area and its own button row (Continue, Repeat, Back, Help), driven by
// the lesson runner through the plain functions below, which create it on
// demand. At most one exists.
#pragma once

#include <windows.h>

#include "classlib/window.h"
#include "shell/remark_rules.h"

class TPCLine;
class TMultiTextWindow;

class TRemarkWindow : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TRemarkWindow(const char* text);
  ~TRemarkWindow() override;

  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const RECT& rect) override;
  // Places the window by the explanation position; initial only computes
  // the creation rectangle, restore shows it restored afterwards.
  void AdjustSize(bool initial, bool restore);

  TPCLine* GetControlLine() const { return line_; }
  TMultiTextWindow* GetTextWindow() const { return text_window_; }
  const remark_buttons& GetButtons() const { return buttons_; }
  const char* GetOpenTarget() const { return buttons_.open_target ? open_target_ : nullptr; }

  bool has_text = false;
  bool small = true;
  bool large = false;
  int move_index = -1;
  int position = 1;
  int laid_out_position = 1;
  bool force = false;

 private:
  friend void control_remark(int id, bool show, bool stop);
  friend void show_open_button(const char* name);
  friend void check_remark_position();
  friend void set_pos_remark_window(int seat);

  void CmContinue();
  void CmRepeat();
  void CmBack();
  void CmHelp();
  LRESULT EvSize(WPARAM type, LPARAM size);
  // Alt+F4 or the task list's Close: the program's close, never this
  // window's alone.
  void EvClose() override;
  // Brings the line's buttons to the states of `buttons_`, from `before`.
  void SyncButtons(const remark_buttons& before);
  void ClearOpenTarget();

  TPCLine* line_ = nullptr;
  TMultiTextWindow* text_window_ = nullptr;
  remark_buttons buttons_;
  char open_target_[REMARK_OPEN_TARGET_SIZE] = {};
};

// The one explanation window; null while none exists.
extern TRemarkWindow* remark_window;

void open_remark_window(bool user_request);
void update_remark_window(const char* text, bool repaint_now, const char* caller_label);
bool remark_has_text();
void check_remark_position();
void set_remark_size_mode(bool large);
void set_remark_move_index(int index);
void set_pos_remark_window(int seat);
void control_remark(int id, bool show, bool stop);
void name_remark(int id, int text_number);
void show_open_button(const char* name);
void add_expl_text(const char* text, int show);
void clear_expl_text();

// The layout's inputs from the screen records and the system's metrics.
remark_layout_env current_remark_layout_env();
