// Speed of the suit-position table: positions created per second (seeded
// deals, each suit built and a trick played through the builders, hits and
// new entries at memory model 5), quick estimates per second over seeded
// positions, and the size of an entry and of the model-5 table.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "core/memory.h"
#include "playengine/engine.h"

namespace {

using bench_clock = std::chrono::steady_clock;

double seconds_since(bench_clock::time_point start) {
  return std::chrono::duration<double>(bench_clock::now() - start).count();
}

void deal(std::mt19937& rng, uint8_t h[4][4][14]) {
  int cards[52];
  for (int c = 0; c < 52; ++c) cards[c] = c;
  std::shuffle(cards, cards + 52, rng);
  std::memset(h, 0, 4 * 4 * 14);
  for (int i = 0; i < 52; ++i) {
    int seat = i / 13, c = cards[i];
    h[seat][card_suit(c)][card_rank(c)] = 1;
    ++h[seat][card_suit(c)][13];
  }
}

// Builds the four suits and plays each seat's lowest card of every suit in
// turn, so that later deals meet positions already stored.
uint64_t positions_of_deal(uint8_t h[4][4][14]) {
  uint64_t made = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const uint8_t* rows[4] = {h[0][suit], h[1][suit], h[2][suit], h[3][suit]};
    uint16_t now = psuit_from_hands(suit, rows, nullptr, false);
    ++made;
    for (int round = 0; round < 3; ++round) {
      const suit_position& p = get_suit_position(now);
      int seat = round & 3;
      if (p.hand[seat].count <= 0) continue;
      int lowest = p.card_lists[p.hand[seat].start + p.hand[seat].count - 1];
      uint16_t next = psuit_without_card(now, seat, make_card(p.rank_by_order[lowest], suit));
      ++made;
      release_psuit(now);
      now = next;
    }
    release_psuit(now);
  }
  return made;
}

}  // namespace

int main() {
  alloc_pool_fix();
  memory_model(5, 'U');
  std::mt19937 rng(20261217);
  uint8_t h[4][4][14];

  // Positions created per second.
  const int deals = 200000;
  uint64_t made = 0;
  // A table serves a run of deals, as the deals of one card choice share
  // it; setting a table up is not counted.
  init_psuit_tab();
  double created_s = 0;
  for (int d = 0; d < deals; ++d) {
    deal(rng, h);
    auto start = bench_clock::now();
    made += positions_of_deal(h);
    created_s += seconds_since(start);
    if (d % 200 == 199) {
      purge_psuits_when_due();
      init_psuit_tab();
    }
  }
  purge_psuits_when_due();

  // Quick estimates per second.
  std::vector<suit_position> positions;
  for (int d = 0; d < 500; ++d) {
    deal(rng, h);
    for (int suit = 0; suit < 4; ++suit) {
      const uint8_t* rows[4] = {h[0][suit], h[1][suit], h[2][suit], h[3][suit]};
      suit_position p;
      make_sequence(p, suit, rows, nullptr, false, false);
      summarise_position(p, false);
      positions.push_back(p);
    }
  }
  const int passes = 1000;
  lohi_result l;
  uint64_t sink = 0;
  auto start = bench_clock::now();
  for (int pass = 0; pass < passes; ++pass)
    for (const suit_position& p : positions) {
      eval_lohi(p, l);
      sink += l.boundary;
    }
  double lohi_s = seconds_since(start);
  uint64_t estimates = static_cast<uint64_t>(passes) * positions.size();

  std::printf("%-34s %14s\n", "measure", "value");
  std::printf("%-34s %14.0f\n", "positions created per second", static_cast<double>(made) / created_s);
  std::printf("%-34s %14.0f\n", "quick estimates per second", static_cast<double>(estimates) / lohi_s);
  std::printf("%-34s %14zu\n", "bytes per table entry", sizeof(psuit));
  std::printf("%-34s %14zu\n", "bytes of the model-5 table",
              sizeof(psuit) * 30000 + sizeof(uint16_t) * 31013);
  std::printf("%-34s %14llu\n", "(checksum)", static_cast<unsigned long long>(sink % 1000));
  return 0;
}
