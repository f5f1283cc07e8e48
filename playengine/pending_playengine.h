// Pending: services of the card-play engine that are not built yet.
#pragma once

#include <cstdint>

// The card-choice, ruff, discard and signal rules of the plausibility
// evaluation: no modifications yet.
void void_rules();
void card_order_rules();
void discard_signal_marks(bool before_suit);
void follow_signal_rules();
void defender_lead_card_rules();
