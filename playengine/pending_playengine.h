// Pending: services of the card-play engine that are not built yet.
#pragma once

// The indentation text of engine traces: one blank per trace depth level.
const char* trace_indent();

// The card choice of a seat: hint 0 plays the chosen card, hint 1 only
// proposes it; mode 0 choose, 1 check the user's card, 2 hint, 3 claim.
void find_card(int seat, int hint, int mode);
// The play begins: the seat's play knowledge is prepared.
void start_play_for_player(int seat);
// A card was played: the seat's knowledge follows it.
void after_card_played(int seat);
// The programmed plays of the current lesson step: a play is added to the
// engine's list; null empties the list.
struct prog_play;
void add_prog_play(prog_play* play);
// The simple bidding routine of a seat (seat, receiving seat, mode, call),
// and its entry for the Mini game form.
void find_bid(int seat, int receiver, int mode, int call);
void find_bid_mini(int seat, int receiver, int mode, int call);

// ---- Suit-position table (stand-in) ---------------------------------------
// Only what the possible-hands table reads: the current position of each
// suit and its position number. The whole block goes when the table lands.
#include <cstdint>

struct psuit {
  uint32_t key;  // the position number: identifies the holding of the four hands in the suit
};
void init_psuit_tab();
void purge_psuits_when_due();
// The entry on top of the suit's level stack; a suit above 3 ends the
// program (code 19).
int peek_psuit(int suit);
psuit* get_psuit(int index);
// Stand-in only: makes a position with the number the current one of the suit.
void set_current_psuit_number(int suit, uint32_t number);
void reset_psuit_tab_for_test();
// ---- end of the suit-position stand-in ------------------------------------
