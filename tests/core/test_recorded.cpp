// The displayed deal of a recorded play.
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/bridge.h"
#include "core/recorded.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

using RecordedDeal = EngineTest;

int seat_of(char letter) { return static_cast<int>(std::strchr("NESW", letter) - "NESW"); }

// One trick of a record: its leader and its cards in the order played ("-"
// or nothing for a card not played).
struct trick_text {
  char leader;
  std::string cards;
};

// A recorded deal on the heap (so that a read past the play list shows),
// from hands in the form "N:A6432.Q962.AT7.9 ..." and the tricks laid out
// under the leader-order flag. The count is the number of entries laid out
// unless given.
std::unique_ptr<recorded_deal> make_record(const std::string& hands, int trump, char declarer,
                                           uint8_t order, const std::vector<trick_text>& tricks,
                                           int count = -1) {
  auto rec = std::make_unique<recorded_deal>();
  std::memset(rec.get(), 0, sizeof *rec);
  static const char* ranks = "23456789TJQKA";
  int seat = seat_of(hands.at(0));
  std::istringstream in(hands.substr(2));
  std::string hand;
  while (in >> hand) {
    int suit = SPADES;
    for (char c : hand) {
      if (c == '.')
        --suit;
      else
        rec->holdings[seat][suit][std::strchr(ranks, c) - ranks] = 1;
    }
    seat = next_seat(seat);
  }
  rec->trump = trump;
  rec->declarer = seat_of(declarer);
  rec->leader_order = order;
  for (uint16_t& p : rec->plays) p = NO_CARD;
  int opening = next_seat(rec->declarer);
  for (size_t t = 0; t < tricks.size(); ++t) {
    std::istringstream cards(tricks[t].cards);
    std::string card;
    int leader = seat_of(tricks[t].leader);
    for (int i = 0; i < 4 && cards >> card; ++i) {
      int column = order == PLAYS_FROM_OPENING_LEADER ? ((leader + i - opening) & 3) : i;
      rec->plays[t * 4 + column] = card == "-" ? NO_CARD : static_cast<uint16_t>(card_of(card));
    }
  }
  rec->play_count = count >= 0 ? count : static_cast<int>(tricks.size()) * 4;
  return rec;
}

// Each seat holds one suit; West leads a club to each trick and the others
// play the same rank. With spades trumps North wins the first trick by a
// ruff and every later one with the lead.
const char* ONE_SUIT_EACH = "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";

// The first trick as West leads it, every later one led by the seat that
// holds the first suit of `later` ("shdc" from North: North leads).
std::vector<trick_text> one_suit_tricks(char leader, const std::string& later) {
  std::vector<trick_text> tricks;
  const char* ranks = "23456789TJQKA";
  for (int t = 0; t < 13; ++t) {
    std::string order = t == 0 ? "cshd" : later;
    std::string cards;
    for (char suit : order) cards += std::string(cards.empty() ? "" : " ") + suit + ranks[t];
    tricks.push_back({t == 0 ? 'W' : leader, cards});
  }
  return tricks;
}
std::vector<trick_text> north_wins_all() { return one_suit_tricks('N', "shdc"); }

// The cards of one seat's suit row, as "sA:1 sK:0 ..." up to the end mark.
std::string row_text(const displayed_deal& d, int seat, int suit) {
  std::string out;
  for (const displayed_card& e : d.rows[seat][suit]) {
    if (e.card == NO_CARD) break;
    if (!out.empty()) out += ' ';
    out += std::string(1, "cdhs"[card_suit(e.card)]) + "23456789TJQKA"[card_rank(e.card)] + ":" +
           std::to_string(e.state);
  }
  return out;
}

int count_state(const displayed_deal& d, uint16_t state, int* cards = nullptr) {
  int n = 0, held = 0;
  for (auto& seat : d.rows)
    for (auto& suit : seat)
      for (const displayed_card& e : suit) {
        if (e.card == NO_CARD) break;
        ++held;
        if (e.state == state) ++n;
      }
  if (cards) *cards = held;
  return n;
}

TEST_F(RecordedDeal, WholePlayMarksTheThirteenWinningCards) {
  for (uint8_t order : {PLAYS_FROM_OPENING_LEADER, PLAYS_FROM_TRICK_LEADER}) {
    auto rec = make_record(ONE_SUIT_EACH, SPADES, 'S', order, north_wins_all());
    displayed_deal d;
    std::memset(&d, 0xEE, sizeof d);
    EXPECT_EQ(full_deal_to_dsp_deal(rec.get(), &d, WHOLE_PLAY), 13) << int(order);
    int held = 0;
    EXPECT_EQ(count_state(d, DSP_WON_TRICK, &held), 13);
    EXPECT_EQ(held, 52);
    EXPECT_EQ(row_text(d, NORTH, SPADES).substr(0, 11), "sA:1 sK:1 s");
    EXPECT_EQ(row_text(d, WEST, SPADES), "");
    EXPECT_EQ(d.rows[WEST][SPADES][0].card, NO_CARD);
    EXPECT_EQ(d.shown.leader, NO_SEAT);
  }
}

// The trick count covers the whole record, whatever trick is shown, and
// follows the trump: with hearts East ruffs the first trick and keeps the lead.
TEST_F(RecordedDeal, DeclaringSideTricksDoNotDependOnTheTrickShown) {
  auto spades = make_record(ONE_SUIT_EACH, SPADES, 'S', PLAYS_FROM_TRICK_LEADER, north_wins_all());
  auto hearts = make_record(ONE_SUIT_EACH, HEARTS, 'S', PLAYS_FROM_TRICK_LEADER,
                            one_suit_tricks('E', "hdcs"));

  for (int t : {0, 1, 6, 12, 13, WHOLE_PLAY, -1}) {
    displayed_deal d;
    EXPECT_EQ(full_deal_to_dsp_deal(spades.get(), &d, t), 13) << t;
    EXPECT_EQ(full_deal_to_dsp_deal(spades.get(), nullptr, t), 13) << t;
    EXPECT_EQ(full_deal_to_dsp_deal(hearts.get(), &d, t), 0) << t;
  }
}

// A real deal, notrump, South declarer; the record stops after two cards of
// the fourth trick.
const char* REAL_DEAL = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";
std::vector<trick_text> three_and_a_half() {
  return {{'W', "sJ s2 sK s8"}, {'E', "sQ c5 s7 sA"}, {'N', "dA d5 d2 d3"}, {'N', "dT d6"}};
}

TEST_F(RecordedDeal, TrickShownWithTheHandsBeforeIt) {
  auto rec = make_record(REAL_DEAL, NOTRUMP, 'S', PLAYS_FROM_OPENING_LEADER, three_and_a_half());
  displayed_deal d;

  // The opening lead's trick: full hands, its four cards on the table.
  EXPECT_EQ(full_deal_to_dsp_deal(rec.get(), &d, 0), 2);
  EXPECT_EQ(d.shown.leader, WEST);
  EXPECT_EQ(d.shown.winner, EAST);
  EXPECT_EQ(d.shown.card[WEST], card_of("sJ"));
  EXPECT_EQ(d.shown.card[SOUTH], card_of("s8"));
  EXPECT_EQ(row_text(d, NORTH, SPADES), "sA:0 s6:0 s4:0 s3:0 s2:2");
  EXPECT_EQ(row_text(d, SOUTH, SPADES), "s8:2");
  int held = 0;
  EXPECT_EQ(count_state(d, DSP_ON_TABLE, &held), 4);
  EXPECT_EQ(held, 52);

  // Trick 2: the first two tricks are gone from the hands.
  EXPECT_EQ(full_deal_to_dsp_deal(rec.get(), &d, 2), 2);
  EXPECT_EQ(d.shown.leader, NORTH);
  EXPECT_EQ(d.shown.winner, NORTH);
  EXPECT_EQ(row_text(d, NORTH, SPADES), "s6:0 s4:0 s3:0");
  EXPECT_EQ(row_text(d, NORTH, DIAMONDS), "dA:2 dT:0 d7:0");
  EXPECT_EQ(row_text(d, SOUTH, SPADES), "");
  EXPECT_EQ(row_text(d, SOUTH, CLUBS), "cK:0 cT:0 c6:0");
  EXPECT_EQ(count_state(d, DSP_ON_TABLE, &held), 4);
  EXPECT_EQ(held, 44);

  // The trick cut short: its two cards on the table, no winner.
  EXPECT_EQ(full_deal_to_dsp_deal(rec.get(), &d, 3), 2);
  EXPECT_EQ(d.shown.leader, NORTH);
  EXPECT_EQ(d.shown.winner, NO_SEAT);
  EXPECT_EQ(d.shown.card[NORTH], card_of("dT"));
  EXPECT_EQ(d.shown.card[EAST], card_of("d6"));
  EXPECT_EQ(d.shown.card[SOUTH], NO_CARD);
  EXPECT_EQ(row_text(d, NORTH, DIAMONDS), "dT:2 d7:0");
  EXPECT_EQ(count_state(d, DSP_ON_TABLE, &held), 2);
  EXPECT_EQ(held, 40);

  // Beyond the record: its played cards are gone, no trick is shown.
  EXPECT_EQ(full_deal_to_dsp_deal(rec.get(), &d, 4), 2);
  EXPECT_EQ(d.shown.leader, NO_SEAT);
  EXPECT_EQ(row_text(d, NORTH, DIAMONDS), "d7:0");
  EXPECT_EQ(count_state(d, DSP_ON_TABLE, &held), 0);
  EXPECT_EQ(held, 38);
}

TEST_F(RecordedDeal, WinningCardsFollowTheTrump) {
  // With clubs trumps South ruffs the second trick and leads the third.
  std::vector<trick_text> ruffed = {
      {'W', "sJ s2 sK s8"}, {'E', "sQ c5 s7 sA"}, {'S', "d2 d3 dA d5"}, {'N', "dT d6"}};
  struct row {
    int trump;
    std::vector<trick_text> tricks;
    const char* won;  // the winning cards: North's first, then East's, South's, West's
  } rows[] = {{NOTRUMP, three_and_a_half(), "sA dA sK"}, {CLUBS, ruffed, "dA sK c5"}};
  for (const row& r : rows) {
    auto rec = make_record(REAL_DEAL, r.trump, 'S', PLAYS_FROM_TRICK_LEADER, r.tricks);
    displayed_deal d;
    EXPECT_EQ(full_deal_to_dsp_deal(rec.get(), &d, WHOLE_PLAY), 2) << r.trump;
    std::string won;
    for (int seat = 0; seat < 4; ++seat)
      for (int suit = 3; suit >= 0; --suit)
        for (const displayed_card& e : d.rows[seat][suit]) {
          if (e.card == NO_CARD) break;
          if (e.state == DSP_WON_TRICK)
            won += std::string(won.empty() ? "" : " ") + "cdhs"[card_suit(e.card)] +
                   "23456789TJQKA"[card_rank(e.card)];
        }
    EXPECT_EQ(won, r.won) << r.trump;
    EXPECT_EQ(count_state(d, DSP_ON_TABLE), 0);
  }
}

// The play list holds 13 tricks; a count beyond it reads no further, and a
// count that ends inside a trick ends the record there.
TEST_F(RecordedDeal, PlayCountIsBoundedByThePlayList) {
  auto big =
      make_record(ONE_SUIT_EACH, SPADES, 'S', PLAYS_FROM_OPENING_LEADER, north_wins_all(), 1000000);
  displayed_deal d;
  EXPECT_EQ(full_deal_to_dsp_deal(big.get(), &d, WHOLE_PLAY), 13);
  EXPECT_EQ(count_state(d, DSP_WON_TRICK), 13);

  std::vector<trick_text> four = three_and_a_half();
  four[3].cards = "dT d6 d4 dK";
  auto cut = make_record(REAL_DEAL, NOTRUMP, 'S', PLAYS_FROM_TRICK_LEADER, four, 14);
  EXPECT_EQ(full_deal_to_dsp_deal(cut.get(), &d, 3), 2);
  EXPECT_EQ(d.shown.winner, NO_SEAT);
  EXPECT_EQ(d.shown.card[SOUTH], NO_CARD);
  cut->play_count = 16;
  EXPECT_EQ(full_deal_to_dsp_deal(cut.get(), &d, 3), 2);  // West's king wins the fourth
  EXPECT_EQ(d.shown.winner, WEST);
}

// Records with nothing to walk show the full hands and count nothing.
TEST_F(RecordedDeal, RecordsWithoutAPlay) {
  auto no_count =
      make_record(REAL_DEAL, NOTRUMP, 'S', PLAYS_FROM_OPENING_LEADER, three_and_a_half());
  no_count->play_count = -5;
  auto no_declarer =
      make_record(REAL_DEAL, NOTRUMP, 'S', PLAYS_FROM_OPENING_LEADER, three_and_a_half());
  no_declarer->declarer = NO_SEAT;
  auto bad_cards =
      make_record(REAL_DEAL, NOTRUMP, 'S', PLAYS_FROM_OPENING_LEADER, three_and_a_half());
  bad_cards->plays[0] = 52;  // the opening lead is no card
  for (const recorded_deal* rec : {no_count.get(), no_declarer.get(), bad_cards.get()}) {
    displayed_deal d;
    EXPECT_EQ(full_deal_to_dsp_deal(rec, &d, 2), 0);
    int held = 0;
    EXPECT_EQ(count_state(d, DSP_IN_HAND, &held), 52);
    EXPECT_EQ(held, 52);
    EXPECT_EQ(d.shown.leader, NO_SEAT);
  }
  displayed_deal d;
  EXPECT_EQ(full_deal_to_dsp_deal(nullptr, &d, WHOLE_PLAY), 0);
  EXPECT_EQ(d.rows[NORTH][SPADES][0].card, NO_CARD);
}

// The play window hands its deal under review to the engine through the sink.
TEST_F(RecordedDeal, TheSinkGivesTheDealUnderReview) {
  EXPECT_EQ(get_window_sink()->get_recorded_deal(), nullptr);
  auto rec = make_record(REAL_DEAL, NOTRUMP, 'S', PLAYS_FROM_OPENING_LEADER, three_and_a_half());
  sink.recorded = rec.get();
  EXPECT_EQ(full_deal_to_dsp_deal(get_window_sink()->get_recorded_deal(), nullptr, 1), 2);
}

}  // namespace
