// What the information boxes and the seat name boxes ask of the play window
// that owns them: the seat shown at a screen position, the lesson step's
// facts, the markup renderer and the boxes' popup menus. The play window
// implements it; the boxes include no shell or lesson header.
#pragma once

#include <windows.h>

struct box_step_facts {
  int step_order = 0;  // 1 random
  bool play_explanations = false;
  bool wo_chapter = false;
  bool trump_only = false;
  bool no_contract_display = false;
  bool default_names = false;
  bool goal_achieved = false, goal_missed = false;
  bool set_contract = false;
  int set_call = 0, set_doubling = 1, set_declarer = 255;
  int top_tricks = -1;
  int hand_count = 0;
};

class info_box_host {
 public:
  virtual ~info_box_host() = default;
  // The seat shown at a screen position (0 top to 3 left); the turn being
  // a half turn or none, also the position of a seat.
  virtual int SeatAtPosition(int position) = 0;
  virtual box_step_facts step_facts() = 0;
  // Draws marked-up text in font kind 0 and colour 0, with no choice window.
  virtual void draw_rich_text(HDC dc, int x, int y, const char* text) = 0;
  // The popup menu of a box kind (null when it has none or none could be
  // made), shown at a client point of the window, and freed.
  virtual void* create_box_menu(int kind) = 0;
  virtual void track_box_menu(void* menu, HWND window, int x, int y) = 0;
  virtual void destroy_box_menu(void* menu) = 0;
};
