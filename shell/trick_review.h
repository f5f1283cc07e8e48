// The trick review on the play window: after a deal the table shows one
// trick at a time with its winner marked, the hands the cards still held
// then, and the result box the tricks so far. The review's position lives in
// the table centre (its review mode and trick); the stepping is portable and
// reaches the table, the result box and the control line through
// review_port.
#pragma once

#include "shell/play_access.h"

class review_port {
 public:
  virtual ~review_port() = default;
  // The table centre whose review fields are stepped.
  virtual play_table_api& review_table() = 0;
  virtual void table_refresh() = 0;
  virtual void table_refresh_after_trick() = 0;
  virtual void table_set_turn_marker(int seat) = 0;  // 255 removes it
  virtual void table_set_played_card(int seat, int card, bool winning) = 0;
  // In game states 7 and 8 the turn marker goes; the table is redrawn.
  virtual void table_end_review_redraw() = 0;
  // The result box counts the first n tricks (255 all).
  virtual void count_tricks(int n) = 0;
  // The result box's target and score of the finished deal, which counting
  // empties.
  virtual void update_score() = 0;
  virtual void make_control_line(const char* tag, int flag) = 0;
};

// Trick n on the table (n below 0: the position before the first trick),
// with a 300 ms pause before each card when animated.
void show_review_trick(review_port& port, int n, bool animate);
// After a step forward to trick n: the suits that trick n and the next
// touch, redrawn with the cards held after n + 1 tricks.
void refresh_review_suits(int n);
// One trick back; from trick 0 to the position before the first trick.
void review_step_back(review_port& port);
// Ends the review: the hands and the table as at the end of the play.
void review_finish(review_port& port);

// The main client's end of the review (command 515): a lesson's review
// (mode 2) goes on with the lesson's next step.
void end_review_command();
