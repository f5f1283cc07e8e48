// Player messages and the deal flow: the numbered messages to the player of
// each seat, routed by its seat kind, and the steps of a deal that the
// windows and the lesson runner share (reset, end of the auction, dummy
// shown, end of the play, a claim, taking a card back, the automatic play,
// prepared auctions as text).
#pragma once

#include <cstddef>

// Player messages.
inline constexpr int PM_AUCTION_BEGINS = 20;
inline constexpr int PM_MAKE_CALL = 21;
inline constexpr int PM_CHECK_CALL = 22;
inline constexpr int PM_NAMED_CALL = 23;
inline constexpr int PM_OTHER_CALLED = 24;
inline constexpr int PM_OWN_CALL = 25;
inline constexpr int PM_PREPARED_CALL = 26;
inline constexpr int PM_PLAY_BEGINS = 30;
inline constexpr int PM_DUMMY_SHOWN = 40;
inline constexpr int PM_CHOOSE_CARD = 41;
inline constexpr int PM_CHECK_CARD = 42;
inline constexpr int PM_CARD_PLAYED = 43;
inline constexpr int PM_PLAY_THIS_CARD = 44;
inline constexpr int PM_CARD_TAKEN_BACK = 49;

// Answers to a player message.
inline constexpr char PM_DONE = 'Y';
inline constexpr char PM_REFUSED = 'N';       // the card of message 44 was refused
inline constexpr char PM_NOT_HANDLED = ' ';   // an Extern seat in the Tournament form
inline constexpr char PM_UNKNOWN_KIND = '^';  // the seat's kind is not Human, Extern or Computer

// Sends the message to the seat's player: Human and Extern seats through
// filter_player_msg, Computer seats to adv_player_msg. Returns the answer.
char send_player_msg(int seat, int msg, const char* text);
// The same for seats 0, 1, 2 and 3 in turn; the answers are dropped.
void send_player_msg_all(int msg, const char* text);
// The player of a Computer seat (and the forwarded messages of the others).
char adv_player_msg(int seat, int msg, const char* text);
// Human and Extern seats: forwards the messages that keep the knowledge and
// the deal up to date and answers the others itself.
char filter_player_msg(int seat, int msg, const char* text);

// Resets the engine for a new deal: the deal record still open in the game
// log ends, the swapped seat kinds come back, the tricks, the knowledge, the
// pools and the auction are emptied and every card goes back to not dealt
// (its owner kept unless reset_cards); with next_board the dealer and the
// vulnerability move on; with redraw the deal display is emptied.
void reset_deal(bool reset_cards, bool next_board, bool redraw);
// The auction is over: 'Y' with a contract (the opening lead is due), any
// other letter for a passed-out deal (scored and logged at once).
void end_bidding(char c);
// After the opening lead: dummy's hand shown, and one player for both hands
// of the declaring side (the swap of seat kinds); message 40 to every seat
// but dummy.
bool expose_dummy();
// After the last card: the deal scored and logged, the swap undone.
void finish_play();
// The play ended by a claim (the tricks already given with
// claim_remaining_tricks): the deal scored and logged, the swap undone.
void end_play_by_claim(bool redraw);
// Takes back the trick under way, or the trick before when none of the
// current trick is played; back before the opening lead the game state
// returns to 5.
void undo_play_step();
// Gives back the seat kinds that expose_dummy swapped.
void restore_play_kinds();
bool is_declarer_kind_swapped();
// The declarer seat while it plays with dummy's kind, else 255.
int get_swapped_declarer();

// Around the automatic play: every seat a Computer seat, and back.
void set_all_seats_computer();
void restore_seats_after_auto();

// Calls 0 to last_index as four-character texts with their alert marks,
// each followed by a blank, in English; cut before a call that would not
// fit the buffer of size bytes. Returns buffer.
char* auction_to_text(char* buffer, std::size_t size, int last_index);
// Enters a prepared auction: each blank-separated word (cut to 15
// characters) goes as message 26 to the seat to call at that moment.
void enter_calls_text(const char* text);

void reset_dealflow_for_test();
