// A scripted stand-in for the windows: drives whole deals through the
// engine as the play window, the bidding box and the claim command do, with
// no screen. For tests only; the fake clock must be on (EngineTest turns it
// on), since the time in seconds seeds the random deal.
//
// A deal runs: driver_deal (or driver_deal_hands), driver_bid, then
// driver_play card by card (or driver_play_out for the rest) or a
// driver_claim; the play's end scores and logs the deal.
#pragma once

#include <cstdint>
#include <string>

// A new random deal with the clock at `seconds` (30000 gives seed 0): every
// card back to not dealt, the deal started, dealt from the dealer's left,
// shown, and the auction opened (game state 3).
void driver_deal(int64_t seconds);
// The same with the four hands given as "N:AKQ.JT9.876.5432 ..." (seats
// clockwise from the first letter; suits spades, hearts, diamonds, clubs).
void driver_deal_hands(const std::string& hands);

// Enters the calls as a prepared auction ("1C P 1H P P P"). When the
// auction is over it is logged (game state 4) and closed: with a contract the first trick is opened
// for the opening lead (game state 5), a passed-out deal is scored and
// logged (game state 8). Returns whether the auction is over.
bool driver_bid(const std::string& calls);

// Plays the card for the seat on turn as the play window does after a
// click: dummy is exposed after the opening lead, message 43 goes to every
// seat but dummy, a completed trick is settled and the next one opened, and
// after the last card the play is finished (scored and logged). Returns
// false, with nothing changed, when the engine refuses the card.
bool driver_play(int card);
// Called after each card once every seat has heard of it (message 43),
// before a completed trick is settled; null for none.
void driver_set_card_hook(void (*hook)());
// Cards as "sA hK c2 ..." (suit letter c d h s, rank letter 2-9 T J Q K A),
// played in turn until one is refused. Returns the number played.
int driver_play_cards(const std::string& cards);
// Plays the rest of the deal, or at most `limit` cards of it: each seat on
// turn plays its lowest card (by rank, then clubs to spades) that follows
// suit when it can. Returns the number of cards played.
int driver_play_out(int limit = 52);

// The Computer seat on turn chooses and plays its card (message 41 to it,
// dummy's cards chosen by dummy's seat), then the card is followed up as
// driver_play does. Returns false, with nothing played, when the engine
// played no card.
bool driver_computer_turn();
// Lets the Computer seats play the rest of the deal, or at most `limit`
// cards of it. Returns the number of cards played.
int driver_computer_play_out(int limit = 52);

// A fixed corpus of deals for whole-deal runs: entry k (any k; the corpus
// repeats every 1000 entries) gives the clock of a random deal and a prepared
// auction. The benchmark and the acceptance run (bench/) play it too.
struct corpus_deal {
  int64_t seconds;
  const char* calls;
};
corpus_deal driver_corpus(int k);

// The claim command: `tricks` of the remaining tricks go to declarer, the
// rest to the defenders, and the play ends by the claim.
void driver_claim(int tricks);
