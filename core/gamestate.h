// Game state, seats and views: the game state with the side effects of
// changing it, the game form, the kind of player at each seat, whether a
// seat's hand is drawn face up, hidden or shown on request, dealer and
// vulnerability with their rotation, the cheating mode, and the switches
// that lessons and the configuration set.
#pragma once

// Hand views.
inline constexpr int HV_VISIBLE = 0, HV_HIDDEN = 1, HV_ON_REQUEST = 2, HV_AUTO = 99;

// Cheating modes, in the order of the configuration letters "NCODSWA".
inline constexpr int CHEAT_NONE = 0, CHEAT_COMPUTER_DEFENDERS = 1, CHEAT_DEFENDERS = 2,
                     CHEAT_DECLARERS = 3, CHEAT_NORTH_SOUTH = 4, CHEAT_EAST_WEST = 5,
                     CHEAT_ALL = 6;

void set_gstat(int s);
int get_gstat();
void set_gstat_detail(int value);
int get_gstat_detail();
void set_gmode(int form);
int get_gmode();

// Change letters: 'I' start-up and installation, 'U' the user, 'P' lessons,
// 'T' temporary (the play's kind swap, the automatic play).
void set_seat_kind(int seat, int kind, char letter);
int get_seat_kind(int seat);
bool all_seats_not_human();

void set_seat_view(int seat, int view);
int get_seat_view(int seat);
void compute_auto_views();
int get_hand_view(int seat);
void set_demand_open_seat(int seat);
int get_demand_open_seat();
void set_temp_screen_view(int seat, int view);
void set_keep_hidden_after_play(bool flag);
void set_declarer_uses_dummy_view();

void open_all_hands(bool redraw);
void reset_open_all_hands();
bool toggle_open_all_hands();
bool get_open_all_hands();
void set_seat_shown_after_auction(int seat, bool flag);
bool any_seat_shown_after_auction();

void set_open_explanation(int value, char letter);
int get_open_explanation();
int get_open_explanation_default();
void set_analyse_bids(int value);
int get_analyse_bids();
void set_analyse_cards(int value);
int get_analyse_cards();
int analyse_cards_active();

void set_dealer(int seat);
int get_dealer();
void next_dealer();
void set_vulnerability(int value);
int get_vulnerability();
bool is_vulnerable(int seat);
void next_vulnerability();

void set_cheating(int mode, char letter);
int get_cheating();
bool set_cheating_changed(bool flag);
void compute_cheat_flags();
int seat_engine_cheats(int seat);

void set_playing_engine(int side, int number);
void set_bidding_engine(int side, int number);
int get_playing_engine(int side);
const char* engine_name(int number);

// Puts every value back to its state at load.
void reset_gamestate_for_test();
