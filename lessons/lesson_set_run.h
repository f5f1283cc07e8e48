// Set commands at run time and the step values they leave for the windows:
// the contract display, claims, highlighted calls and top tricks.
#pragma once

#include <cstdint>

#include "core/commands.h"
#include "lessons/lesson_model.h"

inline constexpr int HIGHLIGHTS = 4;

struct set_contract_record {
  uint8_t set;
  int32_t call, doubling, declarer;
};

// Carries out the set command; true when the run stops here. post_bidding
// is set in the run after the bidding.
bool run_set_item(const set_record* s, bool post_bidding);

int get_top_tricks();  // -1 none
const set_contract_record& get_set_contract();
int get_allow_claim();
bool is_no_contract_display();
bool is_display_default_names();
bool is_highlighted_bid(int index);
int get_highlighted_bid(int n);  // -1 none
void clear_highlighted_bids();
bool have_train_autoclaim();
bool is_train_autoclaim(int trick, int move, int* number);
bool is_train_autoopen(int trick, int move);
int get_bid_delay();
bool is_no_result_check();
// Whether the human side has reached, or can no longer reach, its goal
// since the result-check start trick.
bool have_goal_already_achieved();
bool have_goal_already_missed();

// Clears the values of the set commands (the step reset).
void reset_set_values();
