// The runner's position in the lesson, `act_play`, and its stack of four
// saved positions for the nested item lists of quiz cases, hints and
// playhints.
#pragma once

#include <cstdint>

#include "lessons/lesson_model.h"

inline constexpr int VISITED_ITEMS_MAX = 200;
inline constexpr int ACT_PLAY_STACK = 4;

struct bid_entry;
struct deal_item;

struct act_play {
  uint8_t start;    // the next run begins at the current item
  uint8_t counted;  // this visit of the step has been recorded
  lesson_node* section;
  lesson_step* step;
  lesson_item* item;
  lesson_item* last_post_bid_item;
  const lesson_sound* last_sound;
  const bid_entry* pending_bid;
  const deal_item* deal;
  // The items of this step in the order they were run.
  int32_t visited_count;
  const lesson_item* visited[VISITED_ITEMS_MAX];
};

// Flags of the run of the current step.
struct runner_flags {
  bool skip_bidding;  // the auction is not entered (the user skipped it)
  bool play_seen;     // the play explanations have been shown
  bool bid_seen;      // the bid explanations have been shown
};
runner_flags& get_runner_flags();

// The current position.
act_play& get_act_play();
int get_act_recurs_level();
// Saves the current position and clears its step and item. At the limit of
// four nothing is saved, Syserr is told and the result is false: the caller
// must not start the nested run.
bool push_act_play();
// Restores the last saved position; nothing at level 0.
void pop_act_play();
// Forgets the saved positions: the nesting level becomes 0 and the
// current position stays.
void clear_act_stack();
// The outermost position: the current one at level 0, else the first saved.
act_play& get_outer_act_play();

void reset_lesson_runner_for_test();
