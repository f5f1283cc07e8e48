// The play window as the main client sees it: one window inside the
// play-window frame, made by create_play_window. Until its children exist
// it is an empty window that answers the play-window interface with no
// children.
#pragma once

#include "classlib/window.h"
#include "shell/play_access.h"

class TPlayWindow : public TWindow, public play_window_api {
 public:
  explicit TPlayWindow(int view);
  ~TPlayWindow() override;
  // The play window is never closed by the user.
  bool CanClose() override;

  void* window_handle() override;
  play_table_api* table() override { return nullptr; }
  play_boxes_api* boxes() override { return nullptr; }
  play_control_line_api* control_line() override { return nullptr; }
  play_hand_api* player(int) override { return nullptr; }
  void Invalidate(bool erase) override;

  int InitPlayerPos() override;
  void RelayoutHands(int force) override;
  void UpdateNSLayout() override;
  int RedrawSeatTab(int seat) override;
  void RedrawSeatTabs() override;
  void CardClick(int a, int b) override;
  void ReviewBack() override;
  void ShowReviewTrick(int trick, bool animate) override;
  void ShowReviewHands(int trick) override;
  void EndReview() override;
  void AnimateCardMove(screen_point from, screen_point to, int card) override;
};

// Replaces the play window (the old object is deleted) with a new one for
// the view; its frame creates it.
void create_play_window(int view);
TPlayWindow* get_play_window();

// Derives the play layout of g_layout from the screen metrics, the hand
// card set, the card style and the system metrics, and traces it.
void compute_play_layout();
