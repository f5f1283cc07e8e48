// Speed of the trick search's pieces: trick estimates per second on
// seeded nine-trick positions, simulations of nine-trick positions per
// second (the whole rest of the deal, trick by trick, under a level-26
// budget) with their work, and the exact end-play search on seeded
// five-card endings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/auction.h"
#include "core/memory.h"
#include "playengine/engine.h"

namespace {

using bench_clock = std::chrono::steady_clock;

double seconds_since(bench_clock::time_point start) {
  return std::chrono::duration<double>(bench_clock::now() - start).count();
}

// Pushes the four suits of a deal with `cards` cards per hand.
void push_deal(std::mt19937& rng, int cards) {
  int pack[52];
  for (int c = 0; c < 52; ++c) pack[c] = c;
  std::shuffle(pack, pack + 52, rng);
  uint8_t h[4][4][14] = {};
  for (int seat = 0; seat < 4; ++seat)
    for (int k = 0; k < cards; ++k) {
      int c = pack[seat * 13 + k];
      h[card_suit(c)][seat][card_rank(c)] = 1;
      ++h[card_suit(c)][seat][13];
    }
  for (int suit = 0; suit < 4; ++suit) {
    const uint8_t* rows[4] = {h[suit][0], h[suit][1], h[suit][2], h[suit][3]};
    push_psuit(psuit_from_hands(suit, rows, nullptr, false));
  }
}

void pop_deal() {
  for (int suit = 3; suit >= 0; --suit) release_psuit(pop_psuit(suit));
}

}  // namespace

int main() {
  alloc_pool_fix();
  memory_model(5, 'U');
  set_declarer(SOUTH);
  set_contract_level(3);
  set_scen_choice_counts(1, 1, 0);
  set_trick_rm_alpha(4, false);
  std::mt19937 rng(20261217);

  // Trick estimates per second.
  const int est_deals = 20000;
  double est_s = 0;
  uint64_t sink = 0;
  init_psuit_tab();
  for (int d = 0; d < est_deals; ++d) {
    set_contract_strain(d % 5);
    push_deal(rng, 9);
    auto start = bench_clock::now();
    trick_tally t = 0;
    trump_tricks(d & 3, 9, &t);
    sink += static_cast<uint64_t>(via_tt(d & 3, 9, 0, &t));
    est_s += seconds_since(start);
    pop_deal();
    if (d % 200 == 199) {
      purge_psuits_when_due();
      init_psuit_tab();
    }
  }
  purge_psuits_when_due();

  // Simulated tricks per second.
  const int sim_deals = 300;
  double sim_s = 0;
  uint32_t sim_work = 0;
  init_psuit_tab();
  for (int d = 0; d < sim_deals; ++d) {
    set_contract_strain(d % 5);
    push_deal(rng, 9);
    set_sim_budget(26, 4, false);
    search_work = 0;
    start_tm_select(9);
    auto start = bench_clock::now();
    trick_tally t = 0;
    simul(d & 3, 9, 0, &t);
    sim_s += seconds_since(start);
    sim_work += search_work;
    sink += t;
    pop_deal();
    if (d % 20 == 19) {
      purge_psuits_when_due();
      init_psuit_tab();
    }
  }
  purge_psuits_when_due();

  // The exact search on five-card endings.
  const int endings = 5000;
  double alpha_s = 0;
  uint64_t alpha_work = 0;
  init_psuit_tab();
  for (int d = 0; d < endings; ++d) {
    set_contract_strain(d % 5);
    push_deal(rng, 5);
    search_work = 0;
    start_tm_select(5);
    auto start = bench_clock::now();
    do_init_alpha(5);
    set_alpha_hands_filled(true);
    sink += alpha_trick(d & 3, 5, 0, nullptr);
    set_alpha_hands_filled(false);
    alpha_s += seconds_since(start);
    alpha_work += search_work;
    pop_deal();
    if (d % 200 == 199) {
      purge_psuits_when_due();
      init_psuit_tab();
    }
  }
  purge_psuits_when_due();

  std::printf("%-40s %14s\n", "measure", "value");
  std::printf("%-40s %14.0f\n", "trick estimates per second (9 tricks)", est_deals / est_s);
  std::printf("%-40s %14.0f\n", "simulations per second (9 tricks)", sim_deals / sim_s);
  std::printf("%-40s %14.0f\n", "work units per simulation (9 tricks)", static_cast<double>(sim_work) / sim_deals);
  std::printf("%-40s %14.0f\n", "exact searches per second (5 cards)", endings / alpha_s);
  std::printf("%-40s %14.0f\n", "work units per exact search (5 cards)", static_cast<double>(alpha_work) / endings);
  std::printf("%-40s %14llu\n", "(checksum)", static_cast<unsigned long long>(sink % 1000));
  return 0;
}
