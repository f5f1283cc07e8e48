// The control line: the strip of push buttons along the bottom of the play
// window (and of the explanation and program-hint windows), rebuilt for
// every game state, with buttons hidden and shown between rebuilds and a
// status text during automatic play.
#pragma once

#include <windows.h>

#include <string>

#include "classlib/window.h"
#include "shell/control_line_plan.h"

// A push button that hands its keys to the line first.
class TKbButton : public TWindow {
 public:
  TKbButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool default_button);

 protected:
  HWND PerformCreate() override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

struct control_slot {
  int command = 0;
  int control_id = 0;
  int hidden_by = 0;
  TKbButton* button = nullptr;
  int x = 0, width = 0;  // where the button sits
};

class TPCLine : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  TPCLine(TWindow* parent, int gap, int base_width, bool post_to_parent, int x_shift);
  ~TPCLine() override;

  // Places the line along the bottom of its parent's client area; returns
  // the line's client height (0 before it is created).
  int PlaceAtBottom();
  void AddButton(int command, const char* text, int width_extra = 0, bool compact = false, int slot_extra = 0);
  void CreateButtons();
  void MakeControlLine(const char* tag, int force);
  void DeActivate(int command, int tag);
  void ReActivate(int command, int tag);
  void SetKeepNextButton(bool on);
  void SetButtonText(int command, const char* text);
  const std::string& GetStatusLabel() const { return status_label_; }
  const std::string& GetStatusText() const { return status_text_; }
  void FocusNext();
  void FocusPrevious();
  void PressFocused(bool down);
  int PressHotKey(char ch);

  void Paint(HDC dc, bool erase, const RECT& rect) override;

  int GetLastIndex() const { return last_index_; }
  const control_slot& GetSlot(int i) const { return slots_[i]; }
  // The game and lesson answers the line is built from (tests give a fake).
  void SetQueries(const control_line_queries* queries) { queries_ = queries; }
  bool suppress_next = false;

 private:
  bool EvEraseBkgnd(HDC dc);
  LRESULT EvLButtonUp(WPARAM, LPARAM);
  void CmButton(UINT id);
  void ClearSlots();
  void SetFocusSlot(int index);
  int LineWidth() const;
  void SendToMain(int command);
  void DelayChange(bool deactivate, int tag);
  // Shows or hides the slot's button; hidden_by: the tag that hid it, 0 shown.
  void ShowSlot(control_slot& s, bool shown, int hidden_by);

  control_slot slots_[CONTROL_SLOTS];
  int last_index_ = -1;
  int focused_index_ = 0;
  int last_gstat_ = 0;
  int gap_, base_width_, x_shift_;
  bool post_to_parent_;
  bool busy_ = false;
  bool pending_deactivate_ = false, pending_reactivate_ = false;
  int pending_tag_ = 0;
  bool keep_next_ = false;
  int text_x_ = 3;
  std::string status_label_;
  std::string status_text_;
  const control_line_queries* queries_ = nullptr;
};

// The play window's line (null while no play window exists).
TPCLine* get_play_control_line();
void set_play_control_line(TPCLine* line);
// Rebuilds the play window's line.
void make_play_control_line(const char* tag, int force);

// The game and lesson answers the play window's line is built from.
const control_line_queries& game_control_line_queries();

// Paints the half-tone strip behind a control line, from (2, h - c) to
// (w - 2, h - 1) of the window's client area w x h, c the control line's
// height.
void paint_control_strip(HDC dc, HWND window);
