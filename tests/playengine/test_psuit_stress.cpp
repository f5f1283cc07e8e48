// Seeded deals through the suit-position table: every suit built, pushed,
// evaluated in every way and popped, a trick played through the builders,
// and the end of each deal leaves the table empty.
#include <random>
#include <vector>

#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

class PsuitStress : public EngineTest {
 protected:
  std::mt19937 rng{20261217};

  // A random deal as holdings per seat and suit.
  void deal(uint8_t h[4][4][14]) {
    std::vector<int> cards(52);
    for (int c = 0; c < 52; ++c) cards[c] = c;
    std::shuffle(cards.begin(), cards.end(), rng);
    std::memset(h, 0, 4 * 4 * 14);
    for (int i = 0; i < 52; ++i) {
      int seat = i / 13, c = cards[i];
      h[seat][card_suit(c)][card_rank(c)] = 1;
      ++h[seat][card_suit(c)][13];
    }
  }

  // Builds the four suits, evaluates them and plays the lowest card of
  // each seat in spades through the builders; every reference is given
  // back.
  void run_deal(uint8_t h[4][4][14], int trump_suit) {
    uint16_t idx[4];
    for (int suit = 0; suit < 4; ++suit) {
      const uint8_t* rows[4] = {h[0][suit], h[1][suit], h[2][suit], h[3][suit]};
      idx[suit] = psuit_from_hands(suit, rows, nullptr, false);
      push_psuit(idx[suit]);
    }
    for (int suit = 0; suit < 4; ++suit) {
      const suit_position& p = get_suit_position(idx[suit]);
      const lohi_result& l = get_lohi(idx[suit]);
      ASSERT_LE(l.boundary, 13);
      for (int side = 0; side < 2; ++side) {
        trump(idx[suit], side);
        round_table t;
        count_rounds_static(t, 3, side, side, suit, trump_suit);
        int lead = NO_SEAT, c1 = NO_ORDER, c2 = NO_ORDER, kind = 0;
        estimate_finesse(side, side + 2, p, l, &lead, &c1, &c2, &kind);
        scen_request r{};
        r.key[0] = 1;
        r.key[1] = static_cast<uint8_t>(side);
        eval_tm(idx[suit], suit == trump_suit ? 0 : idx[trump_suit & 3], side, r);
      }
      for (int seat = 0; seat < 4; ++seat) {
        discard_request d{};
        d.seat = static_cast<uint8_t>(seat);
        d.w = NO_SEAT;
        d.a = static_cast<uint8_t>(rng() % 13);
        d.o = static_cast<uint8_t>(rng() & 1);
        discard(idx[suit], d);
        ASSERT_LT(d.card, 13 + 3);
      }
    }
    // One trick in spades: each seat plays its lowest card (or discards).
    uint16_t now = peek_psuit(SPADES);
    addref_psuit(now);
    for (int i = 0; i < 4; ++i) {
      const suit_position& p = get_suit_position(now);
      if (p.hand[i].count - (p.trick && p.trick->count > 0 && i < p.trick->count ? 1 : 0) <= 0) continue;
      int lowest = p.card_lists[p.hand[i].start + p.hand[i].count - 1];
      uint16_t next = psuit_with_trick_card(now, i, make_card(p.rank_by_order[lowest], SPADES), 0);
      release_psuit(now);
      now = next;
    }
    uint16_t closed = psuit_close_trick(now);
    release_psuit(now);
    get_lohi(closed);
    release_psuit(closed);
    for (int suit = 3; suit >= 0; --suit) release_psuit(pop_psuit(suit));
  }
};

TEST_F(PsuitStress, ThousandDealsLeaveTheTableEmpty) {
  for (int model : {1, 5}) {
    start_psuit_table(model);
    uint8_t h[4][4][14];
    for (int d = 0; d < 1000; ++d) {
      init_psuit_tab();
      deal(h);
      run_deal(h, static_cast<int>(rng() % 5));
      if (HasFatalFailure()) return;
      purge_psuits_when_due();
      ASSERT_EQ(psuit_used_count(), 0) << "deal " << d;
    }
    reset_psuit_tab_for_test();
  }
}

TEST_F(PsuitStress, AFullTablePurgesByAgeWithinADeal) {
  // Model 1 holds 1,000 positions: hundreds of deals in one table make it
  // purge by age again and again.
  start_psuit_table(1);
  uint8_t h[4][4][14];
  for (int d = 0; d < 400; ++d) {
    deal(h);
    run_deal(h, static_cast<int>(rng() % 5));
    if (HasFatalFailure()) return;
  }
  EXPECT_LT(psuit_used_count(), psuit_entry_count());
  purge_psuits_when_due();
  EXPECT_EQ(psuit_used_count(), 0);
}

}  // namespace
