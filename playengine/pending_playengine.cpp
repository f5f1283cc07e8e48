// Pending: the card-choice, ruff, discard and signal rules of the
// plausibility evaluation. Each adds nothing until its module lands.
#include "playengine/pending_playengine.h"

#include "core/monitor.h"

void set_follow_mode() { monitor_print(CH_DEBUG, "pending: set_follow_mode\n"); }
void second_hand_rules() { monitor_print(CH_DEBUG, "pending: second_hand_rules\n"); }
void third_hand_rules() { monitor_print(CH_DEBUG, "pending: third_hand_rules\n"); }
void fourth_hand_rules() { monitor_print(CH_DEBUG, "pending: fourth_hand_rules\n"); }
void false_card_rules() { monitor_print(CH_DEBUG, "pending: false_card_rules\n"); }
void avoid_throw_rule() { monitor_print(CH_DEBUG, "pending: avoid_throw_rule\n"); }
void card_choice_rules() { monitor_print(CH_DEBUG, "pending: card_choice_rules\n"); }
void void_rules() { monitor_print(CH_DEBUG, "pending: void_rules\n"); }
void card_order_rules() { monitor_print(CH_DEBUG, "pending: card_order_rules\n"); }
void discard_signal_marks(bool) { monitor_print(CH_DEBUG, "pending: discard_signal_marks\n"); }
void follow_signal_rules() { monitor_print(CH_DEBUG, "pending: follow_signal_rules\n"); }
void defender_lead_card_rules() { monitor_print(CH_DEBUG, "pending: defender_lead_card_rules\n"); }
