// The analysis of a sampled deal against a plain minimax: on endings short
// enough for the exact search, each candidate's result is what best play
// gives after it.
#include <algorithm>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "playengine/engine.h"
#include "tests/playengine/ending_solver.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

class DealAnalysis : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
    reset_psuit_stacks_for_test();
    reset_scheme_tab_for_test();
    set_trick_rm_alpha(5, false);
    set_first_choices(5);
    set_sim_budget(20, 10, true);
    prepare_pdi();
  }
  void TearDown() override {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    EngineTest::TearDown();
  }
};

// A hand block from four hand texts such as "sK sQ h2".
void hands_of(const char* const texts[4], hand_block& sample) {
  std::memset(sample, 0, sizeof(hand_block));
  for (int s = 0; s < 4; ++s)
    for (const char* t = texts[s]; *t; t += t[2] ? 3 : 2) {
      int c = make_card(static_cast<int>(std::strchr("23456789TJQKA", t[1]) - "23456789TJQKA"),
                        static_cast<int>(std::strchr("cdhs", t[0]) - "cdhs"));
      sample[s][card_suit(c)][card_rank(c)] = 1;
      ++sample[s][card_suit(c)][13];
    }
}

// The seat leads to an empty trick; the candidates are its cards.
void lead_position(int seat, int trick, const hand_block& sample) {
  cur_play = play_context{};
  cur_play.seat = seat;
  cur_play.partner = partner_of(seat);
  cur_play.side = side_of(seat);
  cur_play.declarer = SOUTH;
  cur_play.strain = get_contract_strain();
  cur_play.trick = trick;
  cur_play.current = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, NO_SEAT, NO_SEAT, 0};
  cur_play.lead_suit = cur_play.win_suit = NO_CARD;
  cur_play.win_rank = 15;
  cand_table = candidate_table{};
  for (int suit = SPADES; suit >= CLUBS; --suit)
    for (int rank = RANK_ACE; rank >= RANK_TWO; --rank)
      if (sample[seat][suit][rank]) cand_table.c[cand_table.count++].card = make_card(rank, suit);
}

TEST_F(DealAnalysis, EachCandidateGetsTheTricksOfBestPlayAfterIt) {
  set_declarer(SOUTH);
  set_contract_level(1);
  std::mt19937 rng(31337);
  int analysed = 0;
  for (int round = 0; round < 300; ++round) {
    init_psuit_tab();
    reset_psuit_stacks_for_test();
    int n = 2 + static_cast<int>(rng() % 3);
    int strain = round % 5, player = (round / 5) % 4;
    set_contract_strain(strain);
    std::vector<int> pack(52);
    for (int c = 0; c < 52; ++c) pack[c] = c;
    std::shuffle(pack.begin(), pack.end(), rng);
    ending::deal d{};
    d.n = n;
    hand_block sample{};
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < n; ++k) {
        int c = pack[s * n + k];
        d.hand[s][k] = c;
        sample[s][card_suit(c)][card_rank(c)] = 1;
        ++sample[s][card_suit(c)][13];
      }
    // Zero to three seats before the player have played to the trick.
    int before = static_cast<int>(rng() % 4), leader = (player + 4 - before) & 3;
    int cards[4] = {NO_CARD, NO_CARD, NO_CARD, NO_CARD};
    int led = -1, winner = NO_SEAT;
    auto legal = [&](int seat, int k) {
      int c = d.hand[seat][k];
      if (c == NO_CARD) return false;
      if (led < 0 || card_suit(c) == led) return true;
      for (int j = 0; j < n; ++j)
        if (d.hand[seat][j] != NO_CARD && card_suit(d.hand[seat][j]) == led) return false;
      return true;
    };
    for (int i = 0; i < before; ++i) {
      int seat = (leader + i) & 3;
      int k = static_cast<int>(rng() % n);
      while (!legal(seat, k)) k = (k + 1) % n;
      int c = d.hand[seat][k];
      cards[seat] = c;
      d.hand[seat][k] = NO_CARD;
      sample[seat][card_suit(c)][card_rank(c)] = 0;
      --sample[seat][card_suit(c)][13];
      if (i == 0) led = card_suit(c), winner = seat;
      else if (is_card_higher_tr(cards[winner], c, strain)) winner = seat;
    }
    cur_play = play_context{};
    cur_play.seat = player;
    cur_play.partner = partner_of(player);
    cur_play.side = side_of(player);
    cur_play.declarer = SOUTH;
    cur_play.strain = strain;
    cur_play.trick = 13 - n;
    cur_play.current = trick_record{{cards[0], cards[1], cards[2], cards[3]}, before ? leader : NO_SEAT,
                                    before ? winner : NO_SEAT, before};
    cur_play.lead_suit = before ? led : NO_CARD;
    cur_play.win_suit = before ? card_suit(cards[winner]) : NO_CARD;
    cur_play.win_rank = before ? card_rank(cards[winner]) : 15;
    cur_play.cheating = 1;
    cur_play.skip_unlikely = 1;  // as for every seat that sees all the cards
    cand_table = candidate_table{};
    int index[5];
    for (int k = 0; k < n; ++k)
      if (legal(player, k)) {
        index[cand_table.count] = k;
        cand_table.c[cand_table.count++].card = d.hand[player][k];
      }
    ASSERT_EQ(analyse_deal(sample, 0), 0);
    if (HasFatalFailure()) return;
    for (int i = 0; i < cand_table.count; ++i) {
      ending::deal after = d;
      after.hand[player][index[i]] = NO_CARD;
      int now[4] = {cards[0], cards[1], cards[2], cards[3]};
      now[player] = d.hand[player][index[i]];
      std::unordered_map<uint64_t, int> memo;
      int best = ending::play(after, leader, strain, before + 1, now, memo);  // the leader's side
      const line_result& r = get_pdi()[0].slots[i].result;
      ASSERT_EQ(r.sum[side_of(leader)], best) << "round " << round << " candidate " << i << " before " << before;
      ASSERT_EQ(r.sum[0] + r.sum[1], n) << "round " << round;
      ++analysed;
    }
    ASSERT_EQ(psuit_stack_depth(SPADES), 0);
    purge_psuits_when_due();
    ASSERT_EQ(psuit_used_count(), 0) << "round " << round;
  }
  EXPECT_GT(analysed, 600);
}

TEST_F(DealAnalysis, TheNextLowerCardCopiesItsResultOnEveryDeal) {
  set_declarer(SOUTH);
  set_contract_level(1);
  set_contract_strain(NOTRUMP);
  // North K Q 2 with the ace out: the queen does what the king does.
  const char* hands[4] = {"sK sQ s2", "sA h3 h2", "h5 h4 d2", "s3 s4 d3"};
  hand_block sample;
  hands_of(hands, sample);
  cur_play = play_context{};
  cur_play.seat = NORTH;
  cur_play.side = 0;
  cur_play.declarer = SOUTH;
  cur_play.strain = NOTRUMP;
  cur_play.trick = 10;
  cur_play.current = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, NO_SEAT, NO_SEAT, 0};
  cur_play.lead_suit = cur_play.win_suit = NO_CARD;
  cur_play.win_rank = 15;
  cand_table = candidate_table{};
  cand_table.count = 3;
  cand_table.c[0].card = make_card(RANK_KING, SPADES);
  cand_table.c[1].card = make_card(RANK_QUEEN, SPADES);
  cand_table.c[2].card = make_card(RANK_TWO, SPADES);
  // Every trace of the analysis on: the first deal writes them all.
  set_monitor_entry(CH_PLAY_GENER, 8, true, false, false);
  set_monitor_entry(CH_PLAY_IDEA, 6, true, false, false);
  for (int level = 1; level <= 8; ++level) trace_on.gener[level] = true;
  for (int level = 1; level <= 6; ++level) trace_on.base[level] = true;
  get_search_stats() = search_stats{};
  for (int deal = 0; deal < 2; ++deal) {
    ASSERT_EQ(analyse_deal(sample, deal), 0);
    EXPECT_GT(get_search_stats().sum.tops_a[NORTH], 0) << "each deal adds its estimate";
    if (deal == 0) {
      EXPECT_TRUE(sink.monitor_has("--> North - trick: NEW  - [ 1N by S ]  open 3, dcl ")) << sink.monitor_text;
      EXPECT_TRUE(sink.monitor_has("# result for card sK: ")) << sink.monitor_text;
      EXPECT_TRUE(sink.monitor_has("- prob deal 0 (alg 1, tc ")) << sink.monitor_text;
    }
    const pdi& d = get_pdi()[deal];
    EXPECT_EQ(cand_table.c[1].equivalence, 2);
    EXPECT_EQ(d.slots[1].status, 10);  // a copy of candidate 0
    EXPECT_EQ(d.slots[1].result.sum[0], d.slots[0].result.sum[0]);
    EXPECT_EQ(d.slots[2].status, 0);   // the two is searched
    EXPECT_EQ(d.alg, 1);
  }
}

// The leader's not-flags of the deal's requests: only when none of the
// suits he holds makes a trick for his side with him on lead do the first
// scenarios lose their extra follow lines.
TEST_F(DealAnalysis, ALeaderWithNoSuitThatCountsGetsFewerFirstScenarioFollows) {
  set_declarer(SOUTH);
  set_contract_level(3);
  set_contract_strain(NOTRUMP);
  set_trick_rm_alpha(2, false);
  set_monitor_entry(CH_PLAY_GENER, 8, true, false, false);
  for (int level = 1; level <= 4; ++level) trace_on.gener[level] = true;
  struct row {
    const char* hands[4];
    bool one;  // the one-choice flag after the analysis
    int follow;
  } rows[] = {
      // South's spades, diamonds and clubs make nothing for North-South,
      // and he is the longest hand in none of them.
      {{"h2 h3 h4 h5 h6", "sA sK dA dK cA", "s2 d2 d3 c2 c3", "sQ dQ dJ cK cQ"}, true, 2},
      // North's hearts need an entry, but South's clubs are the longest:
      // the hold-up or the win of the clubs decides what his lead brings.
      {{"hA hK hQ hJ dA", "s9 s8 d9 d8 c9", "s2 c2 c3 c4 c5", "sA sK d7 d6 c8"}, false, 3},
      // South cashes his own winners.
      {{"h2 h3 h4 d2 d3", "s9 s8 d9 d8 c9", "sA sK sQ sJ cA", "hA hK d7 d6 c8"}, false, 3},
  };
  // One deal after the other, as the samples of one card choice: the flag
  // of the first is not left to the second.
  set_scen_choice_counts(3, 3, 0);
  for (const row& r : rows) {
    init_psuit_tab();
    reset_psuit_stacks_for_test();
    sink.monitor_text.clear();
    hand_block sample;
    hands_of(r.hands, sample);
    lead_position(SOUTH, 8, sample);
    ASSERT_EQ(analyse_deal(sample, 0), 0);
    EXPECT_EQ(scen_one_choice(), r.one ? 1 : 0) << r.hands[2];
    EXPECT_EQ(scen_follow_choices(), r.follow) << r.hands[2];
    EXPECT_EQ(sink.monitor_has(" - no extra first scenarios"), r.one) << sink.monitor_text;
  }
  // With no more tricks than the exact search takes, every card is followed.
  init_psuit_tab();
  reset_psuit_stacks_for_test();
  set_trick_rm_alpha(5, false);
  set_scen_choice_counts(3, 3, 0);
  hand_block sample;
  hands_of(rows[0].hands, sample);
  lead_position(SOUTH, 8, sample);
  ASSERT_EQ(analyse_deal(sample, 0), 0);
  EXPECT_EQ(scen_one_choice(), 0);
  EXPECT_EQ(scen_follow_choices(), 13);
}

// Declarer South, three tricks left: a sample is unlikely when it gives
// the declaring side more winners than tricks, but only a defender, who
// cannot see declarer's hand, asks.
TEST_F(DealAnalysis, ADefenderOnLeadFindsUnlikelyTheSampleWhereDeclarerLeftWinnersUncashed) {
  set_declarer(SOUTH);
  set_contract_level(3);
  set_contract_strain(NOTRUMP);
  set_trick_rm_alpha(2, false);
  struct row {
    int leader;
    const char* hands[4];
    int unlikely;
  } rows[] = {
      // Six winners between North and South for three tricks.
      {WEST, {"hA hK hQ", "sJ sT s9", "sA sK sQ", "hJ hT h9"}, 1},
      // The spade honours with East: three winners for three tricks.
      {WEST, {"hA hK hQ", "sA sK sQ", "sJ sT s9", "hJ hT h9"}, 0},
      // South sees both his hands: every sample would say the same.
      {SOUTH, {"hA hK hQ", "sJ sT s9", "sA sK sQ", "hJ hT h9"}, 0},
  };
  for (const row& r : rows) {
    init_psuit_tab();
    reset_psuit_stacks_for_test();
    hand_block sample;
    hands_of(r.hands, sample);
    lead_position(r.leader, 10, sample);
    EXPECT_EQ(analyse_deal(sample, 0), r.unlikely) << r.leader << " " << r.hands[2];
    // A seat that may skip the check keeps every deal.
    init_psuit_tab();
    reset_psuit_stacks_for_test();
    lead_position(r.leader, 10, sample);
    cur_play.skip_unlikely = 1;
    EXPECT_EQ(analyse_deal(sample, 0), 0) << r.leader << " " << r.hands[2];
  }
}

TEST_F(DealAnalysis, PastTheWorkCeilingEveryRestIsEstimatedAndEveryCandidateStillGetsAResult) {
  set_declarer(SOUTH);
  set_contract_level(3);
  set_contract_strain(NOTRUMP);
  set_trick_rm_alpha(2, false);
  const char* hands[4] = {"hA hK hQ hJ dA", "s9 s8 d9 d8 c9", "s2 c2 c3 c4 c5", "sA sK d7 d6 c8"};
  hand_block sample;
  hands_of(hands, sample);
  set_monitor_entry(CH_PLAY_GENER, 8, true, false, false);
  for (int level = 1; level <= 4; ++level) trace_on.gener[level] = true;
  for (bool capped : {false, true}) {
    init_psuit_tab();
    reset_psuit_stacks_for_test();
    sink.monitor_text.clear();
    lead_position(SOUTH, 8, sample);
    real_work = 0;
    set_work_ceiling(capped ? 1 : 0);
    ASSERT_EQ(analyse_deal(sample, 0), 0);
    set_work_ceiling(0);
    EXPECT_EQ(sink.monitor_has("<= cap"), capped) << sink.monitor_text;
    EXPECT_EQ(sink.monitor_has("<= rec") || sink.monitor_has("<= est") || sink.monitor_has("<= al"), !capped);
    for (int i = 0; i < cand_table.count; ++i) {
      const line_result& r = get_pdi()[0].slots[i].result;
      EXPECT_EQ(r.sum[0] + r.sum[1], 5) << card_text(cand_table.c[i].card) << " capped " << capped;
      EXPECT_GE(r.sum[0], 0);
      EXPECT_GE(r.sum[1], 0);
    }
  }
}

}  // namespace
