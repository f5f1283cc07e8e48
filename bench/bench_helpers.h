// Pure helpers of the engine bench (bench_engine), kept apart so that the
// native tests can check them: the mean and standard error of a per-deal
// figure, the reference player's sampler of unseen cards, and the contract
// the cards make for the stronger side.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The mean of per-deal values and its standard error (the sample standard
// deviation over the square root of the count); se is 0 below two values.
struct mean_se {
  double mean = 0;
  double se = 0;
};
mean_se mean_and_se(const std::vector<double>& values);

// Gives each unseen card an owner: seat s takes exactly need[s] of them and
// none of a suit whose bit (1 << suit) is set in void_suits[s]. Every layout
// that fits is equally likely. Returns false, owner untouched, when none
// fits; else owner[card] is set for each unseen card.
bool sample_layout(const std::vector<int>& unseen, const int need[4], const unsigned void_suits[4],
                   std::mt19937& rng, int owner[52]);

// A contract the cards make: the declarer and strain of the side that
// score best (not vulnerable, undoubled) with its double-dummy tricks, bid
// at the level of those tricks less six, or at game where that is made
// without a slam (3NT with eleven tricks, not 5NT); ties go to notrump,
// spades, hearts, diamonds, clubs in that order (3NT before five of a
// minor), then to the seat that calls first from the dealer. tricks[strain][seat] are double-dummy tricks (strain 0 clubs
// to 3 spades, 4 notrump). When the side makes nothing, the one-level
// contract of its most tricks.
struct bench_contract {
  int declarer;
  int strain;
  int level;
};
bench_contract side_contract(const int tricks[5][4], int side, int dealer);
// The auction reaching it: passes up to the declarer, the bid, three passes
// ("P 4S P P P").
std::string contract_auction(const bench_contract& c, int dealer);

// One line of the per-deal files that bench_engine writes, read back so
// that a row played in parts (deals split among processes) is put together
// again. --deal-times: "deal strength seats work cpu,... wall,..." ("-" for
// no times); --deal-losses: "deal strength seats declaring defending lead"
// (a side's losses add up over its cards, so they can pass 13 when tricks
// change hands back and forth).
// The parsers return false on a line of any other shape.
struct deal_times_line {
  int deal = 0;
  std::string strength, seats;
  int64_t work = 0;
  std::vector<double> cpu_ms, wall_ms;
};
bool parse_deal_times(const std::string& line, deal_times_line& out);
struct deal_losses_line {
  int deal = 0;
  std::string strength, seats;
  int declaring = 0, defending = 0, lead = 0;
};
bool parse_deal_losses(const std::string& line, deal_losses_line& out);
