// Pending: the lesson engine is not built yet. No lesson step runs, so the
// list of conditional card exchanges is empty and no step lays out hands.
#include "lessons/lesson_items.h"

const cond_card_exchange* get_cond_card_exchanges() { return nullptr; }
int get_cards_item_hand_count() { return 0; }
