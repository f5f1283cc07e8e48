// The play window as the main client sees it: one window inside the
// play-window frame, made by create_play_window.
#pragma once

#include "classlib/window.h"

class TPlayWindow : public TWindow {
 public:
  explicit TPlayWindow(int view);
  ~TPlayWindow() override;
  // The play window is never closed by the user.
  bool CanClose() override;
};

// Replaces the play window (the old object is deleted) with a new one for
// the view; its frame creates it.
void create_play_window(int view);
TPlayWindow* get_play_window();
