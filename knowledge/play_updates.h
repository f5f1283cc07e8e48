// The play knowledge follows the play: the basic update for a card of an
// unseen hand, the evaluation of each card (leads, follows, discards and
// signals) and of each completed trick by a viewer, the update after a card
// exchange, and the statistics line of a card.
#pragma once

// The viewer's evaluation of the card the player has just put in the trick
// (the player is neither the viewer nor dummy).
void eval_before_finess(int viewer, int player);
// The viewer's evaluation of the trick just completed.
void eval_trick(int viewer);
// The basic update of the active viewer's record for a card of one of its
// unseen hands.
void know_card_played(int player, int suit, int rank);
// After seat1 took card1 from seat2 and gave it card2.
void change_cards_know(int seat1, int card1, int seat2, int card2);
// In the active viewer's record, the seat gave away card x and received card
// y; y_prob 0 to 100 fixes the seat's chance of y, -1 takes x's.
void exchange_card_know(int card_x, int seat, int card_y, int y_prob = -1);
// kind 1 before the card's update, 3 after it.
void trace_card_stats(int kind, int player, int suit, int rank);
