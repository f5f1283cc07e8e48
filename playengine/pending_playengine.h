// Pending: services of the card-play engine that are not built yet.
#pragma once

#include <cstdint>

// The card-choice, ruff, discard and signal rules of the plausibility
// evaluation: no modifications yet.
void set_follow_mode();
void second_hand_rules();
void third_hand_rules();
void fourth_hand_rules();
void false_card_rules();
void avoid_throw_rule();
void card_choice_rules();
void void_rules();
void card_order_rules();
void discard_signal_marks(bool before_suit);
void follow_signal_rules();
void defender_lead_card_rules();
