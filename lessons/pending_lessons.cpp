// Pending: the lesson runner is not built yet. No lesson step runs, so no
// step lays out hands.
#include "lessons/lesson_items.h"

#include "core/monitor.h"

int get_cards_item_hand_count() { return 0; }

