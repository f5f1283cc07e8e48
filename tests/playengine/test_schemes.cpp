// The suit-play scheme language, its built-in rows and the matcher.
#include <random>
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "tests/support/deal_helpers.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

// Tests for suit-play schemes: compiling the text rows, matching them to a suit, and using the
// found line in play. Text is compiled to a scheme_entry, scheme_rotations gives a bit mask of the
// seat rotations under which the row fits a suit_position, and search_scheme_line picks a row and
// rotation for one view. The tests share the current scheme table, global state holding each
// view's percentages, length estimates, discards, found lines and decisions. Each fixture resets
// it before a test fills it, so the reset must come first and the table must be filled before a
// search.
class Schemes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_scheme_tab_for_test();
  }
  // Returns a reference into the current table, so tests write through it. The first index is the
  // seat whose knowledge it is, the second the seat it is about.
  static scheme_prob& prob(int view, int seat, int suit) { return current_scheme_tab().prob[view][seat][suit]; }
  // Length estimates of every seat from the position, for one view.
  static void set_lengths(int view, const suit_position& p) {
    // Lengths are kept in tenths of a card, so a five-card holding is stored as 50. The numbers in
    // a row's length factors use the same scale: "lN=50" means five cards.
    for (int s = 0; s < 4; ++s) prob(view, s, p.suit).length = static_cast<uint16_t>(p.hand[s].count * 10);
  }
};

// A row compiled by a test, its records freed at the end.
struct test_row {
  scheme_entry e{};
  int code = 0;
  test_row() = default;
  // The entry owns the records hanging from it. A copy would hold the same pointers and the
  // destructors would free them twice.
  test_row(const test_row&) = delete;
  ~test_row() { free_scheme_row(e); }
  int compile(const char* hand, const char* prob, const char* play = "", const char* tricks = "") {
    // One test_row is compiled several times within a test, so the records of the previous row are
    // released first.
    free_scheme_row(e);
    return compile_scheme_row({0, hand, prob, play, tricks}, e, &code);
  }
};

// Returns only the error code of a row, 0 when it compiles cleanly. The records are freed here, so
// callers keep nothing.
int compile_code(const char* hand, const char* prob, const char* play, const char* tricks) {
  scheme_entry e;
  int code = 0;
  compile_scheme_row({0, hand, prob, play, tricks}, e, &code);
  free_scheme_row(e);
  return code;
}

TEST_F(Schemes, TheBuiltInRowsCompileCleanly) {
  EXPECT_EQ(scheme_compile_errors(), 0);
  const scheme_entry& row0 = scheme_row(0);
  ASSERT_TRUE(row0.has_prob);
  ASSERT_NE(row0.prob.next, nullptr);  // "pQW=[51-98] | pQW=50 & lW>=lE"
  // The first alternative of row 0 is "pQW=[51-98]"; this steps to the second, "pQW=50 & lW>=lE",
  // and reads its two factors in order. Compiled ranks count down from the ace at 0, so the queen
  // is 2.
  const prob_factor* f = row0.prob.next->first;
  EXPECT_EQ(f->type, 3);
  EXPECT_EQ(f->rank, 2);
  EXPECT_EQ(f->seat, WEST);
  EXPECT_EQ(f->lo, 50);
  ASSERT_NE(f->next, nullptr);
  EXPECT_EQ(f->next->type, 5);
  EXPECT_EQ(f->next->op, 8);
  // Row 6: "S=[J-9],W=[9-2],N:l; S:Jt+; N:lt-".
  const trick_expr* x = &scheme_row(6).play;
  // Two conditions, on South and West, stand before North's play. They are counted here, and the
  // range checked below is South's [J-9], stored as 3 to 5 in ace-first ranks.
  EXPECT_EQ(x->before, 2);
  EXPECT_EQ(x->seat, NORTH);
  EXPECT_EQ(x->card, SCHEME_LOW);
  EXPECT_EQ(x->range[0].high, 3);
  EXPECT_EQ(x->range[0].low, 5);
  x = x->next;
  EXPECT_EQ(x->before, 0);
  EXPECT_EQ(x->card, 3);
  // The suffix after the card becomes the mark: "t+" gives 3 and "t-" gives 4.
  EXPECT_EQ(x->mark, 3);
  EXPECT_EQ(x->next->mark, 4);
  const tricks_calc& t = scheme_row(2).tricks;  // "N:tt=2,pt=l-1"
  // Kind 3 is a plain number, as in "tt=2". Kind 1 is relative to the seat's length, so "pt=l-1"
  // keeps only the offset -1, to be added to the length later.
  EXPECT_EQ(t.t_kind, 3);
  EXPECT_EQ(t.t_value, 2);
  EXPECT_EQ(t.p_kind, 1);
  EXPECT_EQ(t.p_value, -1);
  EXPECT_EQ(scheme_row(0).tricks.t_kind, 3);
  EXPECT_EQ(scheme_row(0).tricks.p_kind, 2);
}

TEST_F(Schemes, SyntaxErrorsAreReportedAndCompilingGoesOn) {
  struct row {
    const char *hand, *prob, *play, *tricks;
    // The code has to be read together with the column that failed, for the columns share numbers:
    // 12 comes from "pQW50", from "N:tt=x" and from "S:Jtx". The broken hand texts in this table
    // all give 1.
    int code;
  } rows[] = {
      {"", "", "S:cx", "", 11},      {"", "", "S:c,", "", 11},       {"", "pQX=50", "", "", 11},
      {"", "pZW=50", "", "", 10},    {"", "pQW50", "", "", 12},      {"", "lN=lS", "", "", 12},
      {"", "lX>lS", "", "", 21},     {"", "lN?lS", "", "", 22},      {"", "lN>S", "", "", 24},
      {"", "x", "", "", 99},         {"", "", "", "N:xt=1", 4},      {"", "", "", "N:tx=1", 3},
      {"", "", "", "N:tt1", 5},      {"", "", "", "X:tt=1", 1},      {"", "", "", "N tt=1", 2},
      {"", "", "", "N:pt=l-x", 11},  {"", "", "", "N:tt=x", 12},     {"", "", "X:h", "", 1},
      {"", "", "N=A,W=K,S:h", "", 2}, {"", "", "N=A,E=K,S=Q,W=J,N:h", "", 3},
      {"", "", "S:Jtx", "", 12},     {"", "", "S:Jr", "", 13},       {"", "", "Sq=A,W:h", "", 20},
      {"", "", "S=A,W=K", "", 99},   {"", "", "S:h", "", 0},         {"N=", "", "", "", 1},
      {"N=[AKQ]", "", "", "", 1},    {"N=[A", "", "", "", 1},        {"lEW=[5-", "", "", "", 1},
      {"x=1", "", "", "", 1},        {"lEW=[5-6],N=AK[9-2](0-3)", "pQW=50 & lW>=lE", "S:lr+", "N:tt=1,pd=-1", 0},
  };
  for (const row& r : rows)
    EXPECT_EQ(compile_code(r.hand, r.prob, r.play, r.tricks), r.code)
        << r.hand << " | " << r.prob << " | " << r.play << " | " << r.tricks;
  // A broken play keeps its place with no seat; the next still compiles.
  test_row compiled;
  scheme_entry& e = compiled.e;
  // The return value is the number of errors, not the code: one broken play out of two gives 1.
  EXPECT_EQ(compiled.compile("", "", "S:cx; N:c2", ""), 1);
  EXPECT_EQ(e.play.seat, NO_SEAT);
  EXPECT_EQ(e.play.card, NO_ORDER);
  EXPECT_EQ(e.play.next->card, SCHEME_NTH + 2);
}

// The count in brackets belongs to the last range, here the small cards after ace and king. With
// (0-3) the holding may be two to five cards long: AK543 has three small cards and fits, AK5432
// has four and does not.
TEST_F(Schemes, TheLastCardRangeCountsTheSmallCards) {
  test_row compiled;
  scheme_entry& e = compiled.e;
  ASSERT_EQ(compiled.compile("N=AK[9-2](0-3)", "", "", ""), 0);
  struct row {
    const char* north;
    bool fits;
  } rows[] = {
      {"AK", true},        // the small-card range is not tested at length 2
      {"AK9", true},       {"AK543", true},  {"AK5432", false},  // four small cards are too many
      {"AKT", false},      // the third card must be nine or lower
      {"A", false},        {"AQ9", false},
  };
  for (const row& r : rows) {
    suit_holdings s(r.north, "", "", "");
    suit_position p = position_of(SPADES, s);
    // All thirteen cards in play: the missing ones lie with East.
    std::string east;
    // Gives East each rank that North lacks, so that every case is matched against a complete suit
    // of thirteen.
    for (const char* c = "AKQJT98765432"; *c; ++c)
      if (!std::strchr(r.north, *c)) east += *c;
    suit_holdings full(r.north, east.c_str(), "", "");
    p = position_of(SPADES, full);
    EXPECT_EQ((scheme_rotations(e, NORTH, p) & 1) != 0, r.fits) << r.north;
  }
}

TEST_F(Schemes, ProbabilityAndLengthFactors) {
  test_row compiled;
  scheme_entry& e = compiled.e;
  ASSERT_EQ(compiled.compile("", "pQW=50", "", ""), 0);
  suit_holdings s("AKJT5", "9876", "43", "Q2");
  suit_position p = position_of(HEARTS, s);
  // A single number must match exactly, so the values on either side of 50 are tried as well.
  for (int percent : {49, 50, 51}) {
    for (int r = 0; r < 4; ++r) prob(NORTH, r, HEARTS).p[RANK_QUEEN] = 0;
    prob(NORTH, WEST, HEARTS).p[RANK_QUEEN] = static_cast<uint8_t>(percent);
    EXPECT_EQ((scheme_rotations(e, NORTH, p) & 1) != 0, percent == 50) << percent;
  }
  // A rank past the last card reads 0 per cent.
  suit_holdings two("A", "", "K", "");
  suit_position q = position_of(HEARTS, two);
  ASSERT_EQ(compiled.compile("", "pQW=0", "", ""), 0);
  // All four rotations fit, hence 15. The table still holds 51 for West's queen from the loop
  // above, but with only two cards in play that entry is not consulted.
  EXPECT_EQ(scheme_rotations(e, NORTH, q), 15);
  // The offset is in tenths too. West's 20 + 5 is below East's 40; once West is raised to 35, 35 +
  // 5 equals 40 and passes. North's 50 is the upper end of its range, which is included.
  ASSERT_EQ(compiled.compile("", "lW+5>=lE & lN=[40-50]", "", ""), 0);
  set_lengths(NORTH, p);
  EXPECT_EQ(scheme_rotations(e, NORTH, p) & 1, 0);  // 20 + 5 < 40
  prob(NORTH, WEST, HEARTS).length = 35;
  EXPECT_EQ(scheme_rotations(e, NORTH, p) & 1, 1);
  // The length factor counts the seat's discards in the suit.
  ASSERT_EQ(compiled.compile("lEW=7", "", "", ""), 0);
  EXPECT_EQ(scheme_rotations(e, NORTH, p) & 1, 0);
  current_scheme_tab().discards[EAST][HEARTS] = 1;
  EXPECT_EQ(scheme_rotations(e, NORTH, p) & 1, 1);
  // Terms are alternatives: the second may match when the first fails.
  ASSERT_EQ(compiled.compile("", "pQW=99 | lN=50", "", ""), 0);
  EXPECT_EQ(scheme_rotations(e, NORTH, p) & 1, 1);
}

TEST_F(Schemes, TheFinesseRowAndItsLimits) {
  suit_holdings s("AKJT5", "9876", "43", "Q2");
  suit_position p = position_of(SPADES, s);
  set_lengths(NORTH, p);
  // Both ends of the row's range and the values just outside: 30 and 98 match, 29 and 99 find no
  // row at all, which is reported as -1.
  for (int percent : {29, 30, 98, 99}) {
    prob(NORTH, WEST, SPADES).p[RANK_QUEEN] = static_cast<uint8_t>(percent);
    prob(NORTH, EAST, SPADES).p[RANK_QUEEN] = static_cast<uint8_t>(100 - percent);
    int rotation = -1;
    int row = search_scheme_line(&rotation, NORTH, p, nullptr);
    bool inside = percent >= 30 && percent <= 98;
    EXPECT_EQ(row, inside ? 2 : -1) << percent;
    if (inside) {
      EXPECT_EQ(rotation, 0);
    }
  }
  // From South's view the same cards are North's: rotation 0 is still the
  // one alive, since South's own rotation does not fit.
  prob(SOUTH, WEST, SPADES).p[RANK_QUEEN] = 60;
  int rotation = -1;
  EXPECT_EQ(search_scheme_line(&rotation, SOUTH, p, nullptr), 2);
  EXPECT_EQ(rotation, 0);
}

TEST_F(Schemes, TheViewsOwnRotationWinsElseTheHighest) {
  // A hand condition that every rotation fits, and one that fits 0 and 1.
  suit_holdings s("AKJT5", "9876", "43", "Q2");
  suit_position p = position_of(SPADES, s);
  set_lengths(SOUTH, p);
  prob(SOUTH, WEST, SPADES).p[RANK_QUEEN] = 60;
  test_row compiled;
  scheme_entry& e = compiled.e;
  ASSERT_EQ(compiled.compile("", "lN>=lS", "", ""), 0);
  // Bit r stands for rotation r, which turns North in the text into seat r at the table. Rotations
  // 2 and 3 compare 2 with 5 and 2 with 4 and fail, so only bits 0 and 1 are set.
  EXPECT_EQ(scheme_rotations(e, SOUTH, p), 0b0011);  // N 5 over S 2; E 4 over W 2
  // South's own rotation is 2. Its bit is missing here, so the highest set bit, 1, is taken; on
  // the next line bit 2 is set and wins. For North, rotation 0 wins although 3 is set as well, and
  // an empty mask gives -1.
  EXPECT_EQ(scheme_rotation_for(0b0011, SOUTH), 1);
  EXPECT_EQ(scheme_rotation_for(0b0111, SOUTH), 2);
  EXPECT_EQ(scheme_rotation_for(0b1001, NORTH), 0);
  EXPECT_EQ(scheme_rotation_for(0, NORTH), -1);
}

TEST_F(Schemes, ATrickOverridesTheProbabilitiesOnlyWhileMatching) {
  suit_holdings s("AKJT5", "9876", "43", "Q2");
  suit_position p = position_of(SPADES, s);
  set_lengths(NORTH, p);
  prob(NORTH, WEST, SPADES).p[RANK_QUEEN] = 60;
  prob(NORTH, EAST, SPADES).p[RANK_QUEEN] = 40;
  // A full copy taken before both searches, so the comparison at the end shows that the table
  // comes back byte for byte, whether a row was found or not.
  scheme_tab before = current_scheme_tab();
  int rotation = -1;
  EXPECT_EQ(search_scheme_line(&rotation, NORTH, p, nullptr), 2);
  // East has played the queen to this trick: West cannot hold it.
  scen trick{};
  for (int k = 0; k < 4; ++k) trick.card[k] = NO_CARD;
  trick.card[EAST] = static_cast<uint8_t>(make_card(RANK_QUEEN, SPADES));
  trick.card[SOUTH] = static_cast<uint8_t>(make_card(1, SPADES));
  trick.leader = SOUTH;
  trick.count = 2;
  // The table gives West 60 per cent for the queen, enough for the row. The queen on the trick
  // from East overrides that during this search, so the row drops out.
  EXPECT_EQ(search_scheme_line(&rotation, NORTH, p, &trick), -1);
  EXPECT_EQ(std::memcmp(&before, &current_scheme_tab(), sizeof before), 0);
}

// Holdings that fit a row's hand condition under rotation 0, dealt at
// random: the named cards first, then the small ones below them.
bool deal_for_row(const scheme_entry& e, std::mt19937& rng, uint8_t owner[13]) {
  // Ranks here count down from the ace at 0, and NO_SEAT marks a card not dealt yet. The function
  // returns false when its random choices leave no card for a range; the caller then simply tries
  // again.
  for (int k = 0; k < 13; ++k) owner[k] = NO_SEAT;
  for (const hand_condit* h = &e.hand; h; h = h->next) {
    // Only conditions of kind 1 are dealt. The others are left to scheme_rotations, which the
    // caller uses to reject holdings that break them.
    if (h->kind != 1) continue;
    int n = h->ranges;
    // All ranges but the last stand for one card each, and lo to hi counts the cards of the last
    // one. For "AK[9-2](0-3)" there are three ranges, so the length is 2 plus 0 to 3.
    int len = n - 1 + h->lo + static_cast<int>(rng() % (h->hi - h->lo + 1u));
    if (len > 13) return false;
    int prev = -1;
    // The length can be one less than the number of ranges, when the last range is allowed no
    // card; the second test then leaves that range undealt.
    for (int i = 0; i < n && i < len; ++i) {
      int choices[13], c = 0;
      for (int r = prev + 1; r < 13; ++r)
        if (owner[r] == NO_SEAT && r >= h->range[i].high && r <= h->range[i].low) choices[c++] = r;
      if (c == 0) return false;
      // Each named card must lie below the one before it, as the ranges are written from the top
      // down.
      prev = choices[rng() % c];
      owner[prev] = h->seat;
    }
    for (int extra = len - n; extra > 0; --extra) {
      int choices[13], c = 0;
      for (int r = prev + 1; r < 13; ++r)
        if (owner[r] == NO_SEAT) choices[c++] = r;
      if (c == 0) return false;
      owner[choices[rng() % c]] = h->seat;
    }
  }
  // Ranks not claimed go to East or West only, so they never lengthen North or South beyond what
  // the row asks for.
  for (int r = 0; r < 13; ++r)
    if (owner[r] == NO_SEAT) owner[r] = (rng() & 1) ? EAST : WEST;
  return true;
}

TEST_F(Schemes, EveryRowIsFoundForItsOwnHolding) {
  // The seed is fixed, so each run deals the same holdings and a failure can be repeated.
  std::mt19937 rng(24);
  for (int row = 0; row < SCHEME_ROWS; ++row) {
    const scheme_entry& e = scheme_row(row);
    const scheme_text_row& text = scheme_text(row);
    // Every play names a card its seat can hold under the hand condition,
    // and no tricks text promises more than the longer hand.
    bool dealt = false;
    for (int attempt = 0; attempt < 5000 && !dealt; ++attempt) {
      uint8_t owner[13];
      if (!deal_for_row(e, rng, owner)) continue;
      std::string hands[4];
      for (int r = 0; r < 13; ++r) hands[owner[r]] += "AKQJT98765432"[r];
      suit_holdings s(hands[0].c_str(), hands[1].c_str(), hands[2].c_str(), hands[3].c_str());
      suit_position p = position_of(CLUBS, s);
      // Percentages written for a rejected attempt or an earlier row would otherwise remain and
      // could make the wrong row match.
      reset_scheme_tab_for_test();
      set_lengths(NORTH, p);
      if (e.has_prob)
        for (const prob_factor* f = e.prob.first; f; f = f->next)
          if (f->type == 3) prob(NORTH, f->seat, CLUBS).p[12 - f->rank] = static_cast<uint8_t>((f->lo + f->hi) / 2);
      // Only rotation 0 is of use here, because the checks below compare the row's seats directly
      // with the seats dealt.
      if (!(scheme_rotations(e, NORTH, p) & 1)) continue;
      dealt = true;
      for (const trick_expr* x = &e.play; x; x = x->next) {
        EXPECT_NE(x->seat, NO_SEAT) << row;
        // Values below 13 name a fixed rank, which must then be in the hand of the seat that is to
        // play it.
        if (x->card < 13) {
          EXPECT_EQ(owner[x->card], x->seat) << "row " << row << " " << text.play;
        }
      }
      int long_len = std::max(p.hand[NORTH].count, p.hand[SOUTH].count);
      for (const tricks_calc* t = &e.tricks; t; t = t->next) {
        int len = p.hand[t->seat].count;
        for (auto [kind, value] : {std::pair{t->t_kind, t->t_value}, std::pair{t->p_kind, t->p_value}}) {
          // Turns a promise into tricks: "l-1" for a seat with five cards is 5 - 1 = 4, a plain
          // number stands as it is, and other kinds promise nothing that can be checked here.
          int promised = kind == 1 ? len + value : kind == 3 ? value : 0;
          EXPECT_LE(promised, long_len) << "row " << row << " " << text.tricks;
        }
      }
      // Rows whose e flag is 1 must not be returned by the search, even for a holding that fits
      // them.
      if (scheme_flag_e(e.flags) == 1) {
        int rotation;
        EXPECT_NE(search_scheme_line(&rotation, NORTH, p, nullptr), row);
        continue;
      }
      int rotation = -1;
      int found = search_scheme_line(&rotation, NORTH, p, nullptr);
      // Rows that hold an earlier row's hands with North and South swapped:
      // the earlier row is found, turned half round.
      int mirror = row == 15 ? 12 : row == 16 ? 13 : row == 54 ? 53 : row == 77 ? 76 : -1;
      // An earlier row with the same hand text may be found first, as its probability condition
      // can hold for this deal too.
      bool same_hand = found == mirror ||
                       (found >= 0 && found <= row && std::string(scheme_text(found).hand) == text.hand);
      EXPECT_TRUE(same_hand) << "row " << row << " found " << found << ": " << hands[0] << " " << hands[1] << " "
                             << hands[2] << " " << hands[3];
      if (found == row) {
        EXPECT_EQ(rotation, 0) << row;
      }
    }
    EXPECT_TRUE(dealt) << "no holding for row " << row;
  }
}

}  // namespace

namespace {

class SchemePlay : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reset_scheme_tab_for_test();
    set_declarer(SOUTH);
    set_contract_strain(NOTRUMP);
  }
  // Looks the table up anew on each call. After update_scheme_tab it gives another table, so a
  // reference taken earlier still points to the old trick's.
  static scheme_tab& tab() { return current_scheme_tab(); }
};

TEST_F(SchemePlay, TheTableMovesOnAfterATrick) {
  scheme_tab& t0 = tab();
  t0.discards[WEST][CLUBS] = 2;
  trick_move m{};
  for (int s = 0; s < 4; ++s) m.card[s] = NO_CARD;
  update_scheme_tab(0, m, 4);
  EXPECT_NE(&tab(), &t0);
  EXPECT_EQ(tab().discards[WEST][CLUBS], 2);
  // At the last trick the last table stays current and nothing is copied.
  select_scheme_tab(12);
  tab().discards[WEST][CLUBS] = 7;
  scheme_tab* last = &tab();
  update_scheme_tab(12, m, 0);
  EXPECT_EQ(&tab(), last);
  EXPECT_EQ(tab().discards[WEST][CLUBS], 7);
}

TEST_F(SchemePlay, ADefenderPlayingLowLastMovesTheHonoursToItsPartner) {
  for (int view = 0; view < 4; ++view) {
    tab().prob[view][WEST][SPADES].p[RANK_QUEEN] = 60;
    tab().prob[view][EAST][SPADES].p[RANK_QUEEN] = 40;
    tab().prob[view][WEST][SPADES].p[RANK_KING] = 24;
    tab().prob[view][EAST][SPADES].p[RANK_KING] = 50;
    tab().prob[view][WEST][SPADES].p[RANK_ACE] = 80;  // above the king: unchanged
  }
  tab().prob[NORTH][WEST][SPADES].p[RANK_KING] = 10;
  // North leads, South wins with the jack, West plays low last.
  trick_move m{};
  m.card[EAST] = make_card(1, SPADES);
  m.card[SOUTH] = make_card(RANK_JACK, SPADES);
  m.card[WEST] = make_card(0, SPADES);
  m.card[NORTH] = make_card(2, SPADES);
  m.leader = NORTH;
  m.winner = SOUTH;
  m.count = 4;
  update_scheme_tab(0, m, 0);
  const scheme_tab& t = tab();
  // What West loses East gains, so the sum stays the same. For the queen 60 falls to 20 and the 40
  // go to East, 40 + 40 = 80. For the king 24 falls only to 10 and 14 move, 50 + 14 = 64.
  EXPECT_EQ(t.prob[SOUTH][WEST][SPADES].p[RANK_QUEEN], 20);
  EXPECT_EQ(t.prob[SOUTH][EAST][SPADES].p[RANK_QUEEN], 80);
  EXPECT_EQ(t.prob[SOUTH][WEST][SPADES].p[RANK_KING], 10);
  EXPECT_EQ(t.prob[SOUTH][EAST][SPADES].p[RANK_KING], 64);
  EXPECT_EQ(t.prob[SOUTH][WEST][SPADES].p[RANK_ACE], 80);
  EXPECT_EQ(t.prob[NORTH][WEST][SPADES].p[RANK_KING], 10);  // 10 or less stays
  EXPECT_EQ(t.prob[NORTH][EAST][SPADES].p[RANK_KING], 50);
}

TEST_F(SchemePlay, ADefendersDiscardSwitchesTheSuitOff) {
  for (int view : {NORTH, SOUTH}) {
    tab().in_force[view][HEARTS] = 1;
    tab().prob[view][NORTH][HEARTS].length = 50;
    tab().prob[view][SOUTH][HEARTS].length = 20;
    tab().prob[view][EAST][HEARTS].length = 40;
    tab().prob[view][WEST][HEARTS].length = 40;
  }
  trick_move m{};
  m.card[NORTH] = make_card(5, SPADES);
  // East does not follow to the spade lead; this heart is the discard that puts the heart scheme
  // to the test.
  m.card[EAST] = make_card(2, HEARTS);
  m.card[SOUTH] = make_card(6, SPADES);
  m.card[WEST] = make_card(7, SPADES);
  m.leader = NORTH;
  m.winner = WEST;
  update_scheme_tab(0, m, 0);
  EXPECT_EQ(tab().in_force[NORTH][HEARTS], 1);  // 80 against 70: the defenders are the long side
  EXPECT_EQ(tab().in_force[SOUTH][HEARTS], 1);
  // Written to the table of the next trick, which has taken over the other lengths. East and West
  // now have 10 + 40 = 50 against 70 for North and South, so the same discard switches the scheme
  // off.
  for (int view : {NORTH, SOUTH}) tab().prob[view][EAST][HEARTS].length = 10;
  update_scheme_tab(1, m, 0);
  EXPECT_EQ(tab().in_force[NORTH][HEARTS], 0);
  EXPECT_EQ(tab().in_force[SOUTH][HEARTS], 0);
}

// Row 2 in force: North A K J T 5 opposite South 4 3, West likely to hold
// the queen.
struct finesse_setup {
  suit_holdings s{"AKJT5", "9876", "43", "Q2"};
  suit_position p = position_of(SPADES, s);
  // Writes to the current table, so it has to be created after the fixture's reset. The requests
  // point at its position p, so the object must also outlive them.
  finesse_setup() {
    for (int view : {NORTH, SOUTH}) {
      for (int seat = 0; seat < 4; ++seat)
        current_scheme_tab().prob[view][seat][SPADES].length = static_cast<uint16_t>(p.hand[seat].count * 10);
      current_scheme_tab().prob[view][WEST][SPADES].p[RANK_QUEEN] = 70;
      // The value 1 only says that a line was found. It is not the row number: the test for row 40
      // sets the same 1.
      current_scheme_tab().found[view][SPADES] = current_scheme_tab().in_force[view][SPADES] = 1;
    }
  }
};

TEST_F(SchemePlay, TheSchemeGivesTheTricksOfTheLongHand) {
  finesse_setup f;
  scheme_tricks_req req{};
  req.suit = &f.p;
  req.seat = NORTH;
  req.trick = 1;
  // Stale values put in on purpose: the seats without an answer must come back as zero, not as 9.
  for (int s = 0; s < 4; ++s) req.t_value[s] = 9;
  ASSERT_EQ(find_scheme_tricks(req), 1);
  EXPECT_EQ(req.t_kind[NORTH], 1);
  EXPECT_EQ(req.t_value[NORTH], 2);
  EXPECT_EQ(req.p_kind[NORTH], 1);
  // The row's "l-1" is worked out with North's five cards: 5 - 1 = 4.
  EXPECT_EQ(req.p_value[NORTH], 4);
  for (int s : {EAST, SOUTH, WEST}) EXPECT_EQ(req.t_kind[s] + req.t_value[s] + req.p_kind[s] + req.p_value[s], 0);
  // No scheme found for the seat: no answer.
  tab().found[NORTH][SPADES] = 0;
  EXPECT_EQ(find_scheme_tricks(req), 0);
}

TEST_F(SchemePlay, TheSchemeFinessesInThirdHand) {
  finesse_setup f;
  scen line{};
  for (int s = 0; s < 4; ++s) line.card[s] = NO_CARD;
  line.card[SOUTH] = make_card(1, SPADES);  // the three
  line.card[WEST] = make_card(0, SPADES);   // the two
  line.leader = SOUTH;
  line.winner = WEST;
  line.count = 2;
  scheme_choice_req req{};
  req.suit = &f.p;
  req.line = &line;
  req.seat = NORTH;
  req.trick = 1;
  uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
  int leader = NO_SEAT;
  ASSERT_EQ(find_scheme_choices(req, cards, marks, &leader), 1);
  EXPECT_EQ(cards[0], make_card(RANK_TEN, SPADES));
  // West played the queen: no play of the line fits, and no decision.
  line.card[WEST] = make_card(RANK_QUEEN, SPADES);
  EXPECT_EQ(find_scheme_choices(req, cards, marks, &leader), 0);
  // Without a scheme found for the seat nothing is prescribed.
  line.card[WEST] = make_card(0, SPADES);
  tab().found[NORTH][SPADES] = 0;
  EXPECT_EQ(find_scheme_choices(req, cards, marks, &leader), 0);
}

TEST_F(SchemePlay, AThirdHandTopCardIsRememberedForTheNextLead) {
  // Row 40: North A 3 2 opposite South Q 6 5 4, the king either side.
  suit_holdings s("A32", "KJT", "Q654", "987");
  suit_position p = position_of(HEARTS, s);
  for (int view : {NORTH, SOUTH}) {
    for (int seat = 0; seat < 4; ++seat)
      tab().prob[view][seat][HEARTS].length = static_cast<uint16_t>(p.hand[seat].count * 10);
    tab().prob[view][EAST][HEARTS].p[RANK_KING] = 50;
    tab().found[view][HEARTS] = tab().in_force[view][HEARTS] = 1;
  }
  int rotation = -1;
  // Makes sure that this holding really leads to row 40, since the checks that follow depend on
  // that row's play.
  ASSERT_EQ(search_scheme_line(&rotation, NORTH, p, nullptr), 40);
  scen line{};
  for (int k = 0; k < 4; ++k) line.card[k] = NO_CARD;
  line.card[SOUTH] = make_card(2, HEARTS);  // the four
  line.card[WEST] = make_card(5, HEARTS);   // the seven
  line.leader = SOUTH;
  line.count = 2;
  scheme_choice_req req{};
  req.suit = &p;
  req.line = &line;
  req.seat = NORTH;
  req.trick = 2;
  uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
  int leader = NO_SEAT;
  ASSERT_EQ(find_scheme_choices(req, cards, marks, &leader), 1);
  EXPECT_EQ(cards[0], make_card(RANK_ACE, HEARTS));
  // The decision is made at trick 2 and holds from trick 3, the earliest at which North could lead
  // the ace.
  EXPECT_EQ(tab().decision[NORTH][HEARTS][2].from, 3);
  EXPECT_EQ(tab().decision[NORTH][HEARTS][0].rank, 0);
  // Next trick, the scheme switched off: North leads the ace as decided.
  tab().in_force[NORTH][HEARTS] = 0;
  // No line means that the request is for a lead, so the answer has to name the leading seat as
  // well.
  req.line = nullptr;
  req.trick = 3;
  ASSERT_EQ(find_scheme_choices(req, cards, marks, &leader), 1);
  EXPECT_EQ(cards[0], make_card(RANK_ACE, HEARTS));
  EXPECT_EQ(leader, NORTH);
  scheme_tricks_req tricks{};
  tricks.suit = &p;
  tricks.seat = NORTH;
  tricks.trick = 3;
  // The remembered decision also answers the question for tricks, although the scheme is no longer
  // in force.
  ASSERT_EQ(find_scheme_tricks(tricks), 1);
  EXPECT_EQ(tricks.t_kind[NORTH], 2);
  EXPECT_EQ(tricks.t_value[NORTH], -1);
  // Not before the trick it holds from.
  req.trick = 2;
  EXPECT_EQ(find_scheme_choices(req, cards, marks, &leader), 0);
}

TEST_F(SchemePlay, ASeatWithoutEntryDoesNotUnderlead) {
  finesse_setup f;
  tab().no_entry[NORTH] = 1;
  scheme_choice_req req{};
  req.suit = &f.p;
  req.seat = NORTH;
  req.trick = 1;
  uint8_t cards[MAX_CANDIDATES], marks[MAX_CANDIDATES];
  int leader = NO_SEAT;
  ASSERT_EQ(find_scheme_choices(req, cards, marks, &leader), 1);
  EXPECT_EQ(cards[0], make_card(RANK_ACE, SPADES));
  EXPECT_EQ(leader, NORTH);
  // The queen can be located: the play high is cancelled.
  tab().prob[NORTH][WEST][SPADES].p[RANK_QUEEN] = 80;
  EXPECT_EQ(find_scheme_choices(req, cards, marks, &leader), 0);
}

}  // namespace

namespace {

// A sample's table: South declares, the engine plays South and sees the
// cards as dealt.
class SchemeSample : public EngineTest {
 protected:
  // The sample keeps pointers to the positions below, so both live in the fixture and last as long
  // as the test.
  scheme_deal known{};
  suit_position positions[4];
  scheme_sample sample{};
  void SetUp() override {
    EngineTest::SetUp();
    reset_scheme_tab_for_test();
    give_deal("N:AKJT5.A.A.AKQJT98 9876.KQJ.KQJ.765 43.5432.5432.432 Q2.T9876.T9876.6");
    set_declarer(SOUTH);
    set_contract_strain(NOTRUMP);
    for (int seat = 0; seat < 4; ++seat)
      for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
          if (card_owner(make_card(rank, suit)) == seat) {
            known.held[seat][suit][rank] = 1;
            ++known.length[seat][suit];
          }
    for (int suit = 0; suit < 4; ++suit) {
      const uint8_t* rows[4];
      // Thirteen flags, one for each rank, and the length in slot 13: the layout in which
      // make_sequence is given each seat's holding.
      uint8_t h[4][14] = {};
      for (int seat = 0; seat < 4; ++seat) {
        for (int rank = 0; rank < 13; ++rank) h[seat][rank] = known.held[seat][suit][rank];
        h[seat][13] = known.length[seat][suit];
        rows[seat] = h[seat];
      }
      make_sequence(positions[suit], suit, rows, nullptr, false, false);
      // Works on the sequence just built, so it must follow make_sequence.
      summarise_position(positions[suit], false);
      sample.suits[suit] = &positions[suit];
    }
    sample.deep = 1;
    sample.engine_seat = SOUTH;
    sample.trick = 0;
  }
};

TEST_F(SchemeSample, TheDeclaringSideSeesItsCardsAndTheKnowledgeOfTheOthers) {
  // The cards are seen as dealt, so the percentages become 100 or 0 and the lengths exact tenths:
  // North's five spades give 50, West's two give 20.
  comp_scheme(known, sample, 0);
  const scheme_tab& t = current_scheme_tab();
  EXPECT_EQ(t.prob[SOUTH][NORTH][SPADES].p[RANK_ACE], 100);
  EXPECT_EQ(t.prob[SOUTH][NORTH][SPADES].length, 50);
  EXPECT_EQ(t.prob[SOUTH][WEST][SPADES].p[RANK_QUEEN], 100);
  EXPECT_EQ(t.prob[SOUTH][EAST][SPADES].p[RANK_QUEEN], 0);
  EXPECT_EQ(t.prob[SOUTH][WEST][SPADES].length, 20);
  EXPECT_EQ(t.prob[EAST][WEST][SPADES].length, 0);  // only the declaring side's views
  // The queen sure with West lies outside the finesse row's range.
  EXPECT_EQ(t.found[SOUTH][SPADES], 0);
  // The last trick is number 12, so a decision that holds from 13 never takes effect; this is how
  // an empty entry is marked.
  for (auto& d : t.decision[SOUTH][SPADES]) EXPECT_EQ(d.from, 13);
}

TEST_F(SchemeSample, NoSchemeWhenTheEngineSeesEverythingOrTooLate) {
  sample.trick = 6;
  sample.deep = 0;
  comp_scheme(known, sample, 0);
  // North's spade length is 50 after a full run, as the test above shows. A 0 here means that the
  // table was never filled.
  EXPECT_EQ(current_scheme_tab().prob[SOUTH][NORTH][SPADES].length, 0);
  // Trick and depth go back to values that allow a scheme, so the cheating setting alone must stop
  // it in the second half.
  sample.trick = 0;
  sample.deep = 1;
  set_gstat(GS_AUCTION_OVER);
  set_cheating(CHEAT_DECLARERS, 'T');
  comp_scheme(known, sample, 0);
  EXPECT_EQ(current_scheme_tab().prob[SOUTH][NORTH][SPADES].length, 0);
  // The setting lives in the engine, not in the fixture, so it is put back for whatever runs next.
  // The checks above do not end the test when they fail, so this line is still reached.
  set_cheating(CHEAT_NONE, 'T');
}

}  // namespace
