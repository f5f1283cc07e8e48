// The play window's information boxes and seat name boxes: the play-window
// services reach them through play_boxes_api, and they ask the play window
// and the lesson step through info_box_host.
#pragma once

#include <array>

#include "graphics/info_boxes.h"
#include "shell/play_access.h"

class TPlayWindow;

class play_box_set : public play_boxes_api, public info_box_host {
 public:
  // Makes the four information boxes and the four outer name boxes as
  // children of the play window.
  explicit play_box_set(TPlayWindow* owner);
  // Deletes the information boxes and the outer name boxes while the play
  // window lives: a box frees its menu through this object.
  ~play_box_set() override;
  play_box_set(const play_box_set&) = delete;
  play_box_set& operator=(const play_box_set&) = delete;

  // play_boxes_api
  void UpdateContents(int kind) override;
  void ResultClear() override;
  void CountTricks(int limit) override;
  void ShowTrickCount(int a, int b, int c) override;
  void UpdateScore() override;
  void SetDifficulty(int bidding_level, int play_level) override;
  void SetNote(const char* text) override;

  // info_box_host
  int SeatAtPosition(int position) override;
  box_step_facts step_facts() override;
  void draw_rich_text(HDC dc, int x, int y, const char* text) override;
  void* create_box_menu(int kind) override;
  void track_box_menu(void* menu, HWND window, int x, int y) override;
  void destroy_box_menu(void* menu) override;

  TBox* box(int kind) const { return kind >= 0 && kind < 4 ? boxes_[kind] : nullptr; }
  TPlayerBox* name_box(int position) const { return position >= 0 && position < 4 ? names_[position] : nullptr; }
  TPlayerBox* inner_box(int seat) const { return seat >= 0 && seat < 4 ? inner_[seat] : nullptr; }
  // A North or South hand window's inner name box, made with the hand
  // (whose window object owns it); hidden unless the hands form an arc.
  void make_inner_box(TWindow* hand, int seat, bool turned);
  // The hand window (and the inner box with it) is about to go.
  void forget_inner_box(int seat) {
    if (seat >= 0 && seat < 4) inner_[seat] = nullptr;
  }
  // After a re-layout: the boxes to their rectangles.
  void place(bool move_now);
  // The name boxes of the seat and the next one repaint.
  void redraw_names(int seat);
  // Every box that would draw other texts or icons than it shows repaints.
  void redraw_changed();

 private:
  TPlayWindow* owner_;
  TGameBox* game_;
  TDealerBox* dealer_;
  TContractBox* contract_;
  TResultBox* result_;
  std::array<TBox*, 4> boxes_{};
  std::array<TPlayerBox*, 4> names_{};  // by screen position
  std::array<TPlayerBox*, 4> inner_{};  // by seat, North and South only
};
