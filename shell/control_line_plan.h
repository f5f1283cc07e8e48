// Which buttons the play window's control line shows in each game state,
// and where a button of the line sits. The lesson and game state come in
// through control_line_queries so that every state's line is computed and
// tested without windows.
#pragma once

#include <string>
#include <vector>

#include "core/commands.h"

inline constexpr int CONTROL_SLOTS = 9;
inline constexpr int FIRST_CONTROL_ID = 800;
inline constexpr int STATUS_TEXT_MAX = 127;

// What the line asks of the game and the lesson while it is built.
class control_line_queries {
 public:
  virtual ~control_line_queries() = default;
  virtual int ui_language() const = 0;
  virtual int gstat_detail() const = 0;
  virtual bool auto_play() const = 0;
  virtual bool can_skip_bidding() const = 0;
  virtual int declarer() const = 0;
  virtual bool all_hands_complete() const = 0;
  virtual int trick_nr() const = 0;
  virtual int trick_pos() const = 0;
  virtual int eval_button() const = 0;
  virtual int review_mode() const = 0;  // the table's trick review, 0 none
  virtual std::string text(int id) const = 0;
  // The lesson.
  virtual int step_kind() const = 0;
  virtual int next_step_kind() const = 0;
  virtual bool is_bquiz_first_play_item() const = 0;
  virtual bool have_any_play_items() const = 0;
  virtual int cards_item_hand_count() const = 0;
  // May make a new play quiz current.
  virtual bool have_play_quiz(const char* tag) const = 0;
  virtual bool have_step_by_step_quizzes() const = 0;
  virtual bool step_by_step_play() const = 0;
  virtual bool have_train_play_general_hint(bool* on) const = 0;
  virtual bool have_train_autoclaim() const = 0;
};

struct control_slot_plan {
  int command;  // 0 for a gap
  std::string text;
  int width_extra;
  bool hidden;  // added, then hidden with tag 1 at once
};

struct control_line_plan {
  std::vector<control_slot_plan> slots;
  std::string status_text;
  std::string status_label;
};

// The line for game state g; the state-help button ends it unless
// automatic play runs.
control_line_plan plan_control_line(int g, const control_line_queries& q);

struct control_button_place {
  int x, width;
  int text_x;  // the status text's left limit after this button
};
// The place of the button at index; text_x is the limit before it.
control_button_place place_control_button(int gap, int base_width, int cw, int line_width,
                                          int index, int command, int width_extra, bool compact,
                                          int slot_extra, int text_x);

// The x of a status text of the width, centred between text_x and the
// line's right end.
int status_text_x(int line_width, int text_width, int base_width, int gap, int cw, int text_x);

// The first caption, from slot 0, whose character after its first '&'
// equals ch (both in upper case); -1 when none does.
int find_hot_key_slot(const std::vector<std::string>& captions, char ch);
