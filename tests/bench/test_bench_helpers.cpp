// The engine bench's pure helpers: the standard error of a per-deal figure,
// the reference player's layouts of the unseen cards, and the contract the
// cards make for the stronger side.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_helpers.h"
#include "core/types.h"

namespace {

TEST(BenchHelpers, MeanAndStandardError) {
  EXPECT_EQ(mean_and_se({}).mean, 0);
  const mean_se one = mean_and_se({3});
  EXPECT_EQ(one.mean, 3);
  EXPECT_EQ(one.se, 0);
  // 0, 0, 1, 3: mean 1, sample variance (1 + 1 + 0 + 4) / 3 = 2, se sqrt(2 / 4).
  const mean_se m = mean_and_se({0, 0, 1, 3});
  EXPECT_DOUBLE_EQ(m.mean, 1);
  EXPECT_DOUBLE_EQ(m.se, std::sqrt(0.5));
}

// Every spade and heart of a suit still out, East shown out of spades and
// West out of hearts, North and South seen: the layouts keep the counts and
// the shown-out suits, and the cards either seat may hold go to each about
// as often as the count of layouts says.
TEST(BenchHelpers, LayoutsKeepCountsAndShownOutSuits) {
  std::vector<int> unseen;
  for (int rank = 0; rank < 4; ++rank) {
    unseen.push_back(make_card(rank, SPADES));
    unseen.push_back(make_card(rank, HEARTS));
    unseen.push_back(make_card(rank, CLUBS));
  }
  // East (out of spades) must take the 4 hearts and West the 4 spades; the
  // clubs are shared 2 and 2.
  const int need[4] = {0, 6, 0, 6};
  const unsigned voids[4] = {0, 1u << SPADES, 0, 1u << HEARTS};
  std::mt19937 rng(7);
  int east_clubs[52] = {};
  constexpr int samples = 3000;
  for (int i = 0; i < samples; ++i) {
    int owner[52];
    std::fill(owner, owner + 52, -1);
    ASSERT_TRUE(sample_layout(unseen, need, voids, rng, owner));
    int count[4] = {};
    for (int card : unseen) {
      ASSERT_TRUE(owner[card] == EAST || owner[card] == WEST);
      EXPECT_FALSE(voids[owner[card]] >> card_suit(card) & 1u) << card;
      ++count[owner[card]];
      if (card_suit(card) == CLUBS && owner[card] == EAST) ++east_clubs[card];
    }
    EXPECT_EQ(count[EAST], 6);
    EXPECT_EQ(count[WEST], 6);
  }
  // Each club lies with East in half the layouts.
  for (int rank = 0; rank < 4; ++rank) EXPECT_NEAR(east_clubs[make_card(rank, CLUBS)], samples / 2, samples / 10);
}

// Three cards of one suit, one to East and two to West: a fair sampler gives
// each card to East in a third of the layouts (dealing the cards in order to
// whoever has room would not).
TEST(BenchHelpers, LayoutsAreEquallyLikely) {
  const std::vector<int> unseen{make_card(0, CLUBS), make_card(5, CLUBS), make_card(9, CLUBS)};
  const int need[4] = {0, 1, 0, 2};
  const unsigned voids[4] = {};
  std::mt19937 rng(11);
  int with_east[52] = {};
  constexpr int samples = 3000;
  for (int i = 0; i < samples; ++i) {
    int owner[52] = {};
    ASSERT_TRUE(sample_layout(unseen, need, voids, rng, owner));
    for (int card : unseen) with_east[card] += owner[card] == EAST;
  }
  for (int card : unseen) EXPECT_NEAR(with_east[card], samples / 3, samples / 15) << card;
}

TEST(BenchHelpers, NoLayoutFits) {
  const std::vector<int> unseen{make_card(0, CLUBS), make_card(1, CLUBS), make_card(2, DIAMONDS)};
  std::mt19937 rng(1);
  int owner[52];
  std::fill(owner, owner + 52, -1);
  struct {
    int need[4];
    unsigned voids[4];
  } const cases[] = {
      {{0, 2, 0, 1}, {0, 0, 0, 1u << CLUBS}},                 // West out of clubs: East takes both
      {{0, 1, 0, 1}, {0, 0, 0, 0}},                           // two places for three cards
      {{0, 3, 0, 0}, {0, 1u << DIAMONDS, 0, 0}},              // the diamond has no seat
      {{0, 2, 0, 1}, {0, 1u << CLUBS, 0, 1u << DIAMONDS}},    // the two clubs and the diamond cross
  };
  // The first case fits; the others do not.
  EXPECT_TRUE(sample_layout(unseen, cases[0].need, cases[0].voids, rng, owner));
  EXPECT_EQ(owner[make_card(2, DIAMONDS)], WEST);
  for (size_t i = 1; i < std::size(cases); ++i) {
    std::fill(owner, owner + 52, -1);
    EXPECT_FALSE(sample_layout(unseen, cases[i].need, cases[i].voids, rng, owner)) << i;
    EXPECT_EQ(owner[make_card(0, CLUBS)], -1) << i;
  }
}

// tricks[strain][seat]: clubs, diamonds, hearts, spades, notrump; North-South
// the side, North the dealer.
TEST(BenchHelpers, ContractTheCardsMake) {
  struct {
    int ns_tricks[5][2];  // North, South per strain
    bench_contract want;
    const char* auction;
  } const cases[] = {
      // 10 in spades beats 9 in notrump (420 over 400).
      {{{6, 6}, {6, 6}, {7, 7}, {10, 9}, {9, 9}}, {NORTH, SPADES, 4}, "4S P P P"},
      // 3NT over five of a minor at the same score; South has the tricks.
      {{{11, 11}, {6, 6}, {7, 7}, {7, 7}, {8, 9}}, {SOUTH, NOTRUMP, 3}, "P P 3N P P P"},
      // A part score: two spades (110) over three clubs (110) and 1NT (90).
      {{{9, 9}, {6, 6}, {7, 7}, {8, 8}, {7, 7}}, {NORTH, SPADES, 2}, "2S P P P"},
      // Eleven tricks in notrump: game, not 5NT.
      {{{6, 6}, {6, 6}, {7, 7}, {7, 7}, {11, 10}}, {NORTH, NOTRUMP, 3}, "3N P P P"},
      // Ten in diamonds: a part score, bid at four.
      {{{6, 6}, {10, 10}, {6, 6}, {6, 6}, {6, 6}}, {NORTH, DIAMONDS, 4}, "4D P P P"},
      // A small slam in hearts.
      {{{6, 6}, {6, 6}, {12, 12}, {10, 10}, {11, 11}}, {NORTH, HEARTS, 6}, "6H P P P"},
      // Nothing makes: one of the most tricks.
      {{{5, 5}, {6, 5}, {4, 4}, {5, 5}, {6, 6}}, {NORTH, NOTRUMP, 1}, "1N P P P"},
  };
  for (const auto& c : cases) {
    int tricks[5][4] = {};
    for (int strain = 0; strain < 5; ++strain) {
      tricks[strain][NORTH] = c.ns_tricks[strain][0];
      tricks[strain][SOUTH] = c.ns_tricks[strain][1];
      tricks[strain][EAST] = tricks[strain][WEST] = 13 - c.ns_tricks[strain][0];
    }
    const bench_contract got = side_contract(tricks, 0, NORTH);
    EXPECT_EQ(got.declarer, c.want.declarer) << c.auction;
    EXPECT_EQ(got.strain, c.want.strain) << c.auction;
    EXPECT_EQ(got.level, c.want.level) << c.auction;
    EXPECT_EQ(contract_auction(got, NORTH), c.auction);
  }
  // East deals: three passes before North's bid.
  EXPECT_EQ(contract_auction({NORTH, SPADES, 4}, EAST), "P P P 4S P P P");
}

}  // namespace

namespace {

// The per-deal files read back: the shapes bench_engine writes, and lines
// cut short or altered, which a row put together must not take in.
TEST(BenchHelpers, DealFilesReadBack) {
  deal_times_line t;
  ASSERT_TRUE(parse_deal_times("104 36 honest 70812345 12.5,0.250,1300 13.0,0.3,1302.125\n", t));
  EXPECT_EQ(t.deal, 104);
  EXPECT_EQ(t.strength, "36");
  EXPECT_EQ(t.seats, "honest");
  EXPECT_EQ(t.work, 70812345);
  EXPECT_EQ(t.cpu_ms, (std::vector<double>{12.5, 0.25, 1300}));
  EXPECT_EQ(t.wall_ms.size(), 3u);
  ASSERT_TRUE(parse_deal_times("7 reference dd 0 - -", t));
  EXPECT_TRUE(t.cpu_ms.empty());
  EXPECT_TRUE(t.wall_ms.empty());
  for (const char* bad : {"", "104 36 honest 70812345 12.5", "104 36 honest 7081x 1 1", "104 36 honest 1 1,,2 1",
                          "104 36 honest 1 1, 1", "104 36 honest 1 -1 1", "104 36 honest 1 1.2.3 1",
                          "104 36 honest 1 1 1 extra", "-3 36 honest 1 1 1"})
    EXPECT_FALSE(parse_deal_times(bad, t)) << bad;

  deal_losses_line l;
  // Losses add up over a side's cards and may pass 13.
  ASSERT_TRUE(parse_deal_losses("104 15 all 6 14 4", l));
  EXPECT_EQ(l.defending, 14);
  ASSERT_TRUE(parse_deal_losses("117 100 all 2 1 0", l));
  EXPECT_EQ(l.deal, 117);
  EXPECT_EQ(l.seats, "all");
  EXPECT_EQ(l.declaring, 2);
  EXPECT_EQ(l.defending, 1);
  EXPECT_EQ(l.lead, 0);
  for (const char* bad : {"117 100 all 2 1", "117 100 all 2 -1 0", "117 100 all 2 x 0", "117 100 all 2 1 0 0"})
    EXPECT_FALSE(parse_deal_losses(bad, l)) << bad;
}

}  // namespace
