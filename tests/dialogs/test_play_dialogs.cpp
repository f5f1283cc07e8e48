// The claim dialog's lists, offer, reading and buttons, and the play
// warning's decision and lines, on real play states with the engine's
// judgements given by the test.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/language.h"
#include "core/stringstore.h"
#include "core/tricks.h"
#include "core/types.h"
#include "dialogs/play_dialogs_logic.h"
#include "tests/support/current_folder.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// What the fake engine was asked and what it answers.
struct fake_engine {
  // Each call to the fake as one line of text, in order, so a test can check both the arguments
  // and which question came first.
  std::vector<std::string> asked;
  bool claim_answer = false;
  bool warn_answer = false;
  int shortfall = 0, mark = 0;
};
// The engine calls are plain function pointers and cannot carry an object with them. This pointer
// leads them to the running test's fake, and it is null between tests.
fake_engine* g_fake = nullptr;

char fake_msg(int seat, int msg, const char* text) {
  g_fake->asked.push_back("msg " + std::to_string(seat) + " " + std::to_string(msg) + " " + text);
  return 89;
}
bool fake_claim(int seat, int tricks, int claimer) {
  g_fake->asked.push_back("claim " + std::to_string(seat) + " " + std::to_string(tricks) + " " +
                          std::to_string(claimer));
  return g_fake->claim_answer;
}
// The results are written even when the answer is false, so a test can pair any shortfall and mark
// with either answer.
bool fake_warn(int seat, int card, int* best, int* shortfall, int* mark) {
  g_fake->asked.push_back("warn " + std::to_string(seat) + " " + std::to_string(card));
  *best = 900;
  *shortfall = g_fake->shortfall;
  *mark = g_fake->mark;
  return g_fake->warn_answer;
}

class PlayDialogs : public EngineTest {
 protected:
  // g_fake is set before the calls are installed, because the fake functions use it without a
  // check. The goal check is switched on last, so every test starts with it on.
  void SetUp() override {
    EngineTest::SetUp();
    g_fake = &fake;
    const play_engine_calls calls{fake_msg, fake_claim, fake_warn};
    set_play_engine_calls(&calls);
    start_striped_play();
    switch_goal_check(true);
  }
  // The fake calls are taken out before g_fake becomes null; the other way round, an engine call
  // in between would go through a null pointer.
  void TearDown() override {
    set_play_engine_calls(nullptr);
    g_fake = nullptr;
    EngineTest::TearDown();
  }
  // East cashes its clubs, then South its diamonds.
  static void play_cards(int count) {
    // Each group of four is one trick: East wins the first four with clubs, then leads d4 to
    // South's ace, and South goes on with diamonds. Playing starts at the first card on every
    // call, so this works once on a fresh deal and for at most 28 cards.
    static const char* const cards[] = {"cA", "c8", "c7", "c4", "cK", "c9", "c6", "c3", "cQ", "cT", "c5", "c2",
                                        "cJ", "s5", "s2", "h8", "d4", "dA", "d8", "d5", "dK", "d9", "d6", "d3",
                                        "dQ", "dT", "d7", "d2"};
    for (int i = 0; i < count; ++i) ASSERT_TRUE(play(cards[i])) << cards[i];
  }
  // The switch returns the previous state, so the state is read by setting it and then put back.
  // The check is left as it was found.
  static bool goal_check_on() {
    const bool on = switch_goal_check(true);
    switch_goal_check(on);
    return on;
  }
  fake_engine fake;
};

// ---- the claim -----------------------------------------------------------------

// Only real claims, row for row the same in both lists: no blank row.
TEST_F(PlayDialogs, TheListsRunFromAllRemainingTricksDownToNone) {
  // With 7 tricks won and 1 left, the totals run from 8 down to 7 beside claims of 1 and 0. Totals
  // are padded with a zero, remaining tricks with a space. With 13 left there are 14 rows, since
  // claiming none is a row too.
  const claim_view v = claim_lists(7, 1);
  EXPECT_EQ(v.total, (std::vector<std::string>{"08", "07"}));
  EXPECT_EQ(v.remaining, (std::vector<std::string>{" 1", " 0"}));
  const claim_view w = claim_lists(0, 13);
  EXPECT_EQ(w.total.front(), "13");
  EXPECT_EQ(w.remaining.front(), "13");
  EXPECT_EQ(w.total.back(), "00");
  EXPECT_EQ(w.total.size(), 14u);
  EXPECT_EQ(w.remaining.size(), 14u);
}

// With allow at 0 the tested claim opens after six completed tricks; otherwise allow itself is the
// number needed. The tournament row stays closed even after twelve tricks.
TEST_F(PlayDialogs, TheTestedClaimWaitsForTheLessonsTrickOrSixTricks) {
  struct row {
    int completed, allow, gmode;
    bool enabled;
  } rows[] = {
      {5, 0, GM_PLAY, false}, {6, 0, GM_PLAY, true},        {2, 3, GM_PLAY, false},
      {3, 3, GM_PLAY, true},  {1, 1, GM_PLAY, true},        {0, 1, GM_PLAY, false},
      {12, 0, GM_TOURNAMENT, false}, {12, 0, GM_MINI, true},
  };
  for (const row& r : rows)
    EXPECT_EQ(claim_tested_enabled(r.completed, r.allow, r.gmode), r.enabled)
        << r.completed << " " << r.allow << " " << r.gmode;
}

TEST_F(PlayDialogs, ATrickCountsCompleteOnlyOnceItsFourthCardIsIn) {
  set_gmode(GM_PLAY);
  play_cards(23);  // five tricks and three cards of the sixth
  ASSERT_EQ(get_trick_nr(), 5);
  EXPECT_FALSE(claim_setup(claim_tricks_won()).tested_enabled);
  play_cards(0);
  // The 24th card completes the sixth trick and opens the tested claim. Seven tricks are left and
  // the declaring side has two, so the highest total offered is 2 + 7 = 9.
  ASSERT_TRUE(play("d3"));
  const claim_view v = claim_setup(claim_tricks_won());
  EXPECT_TRUE(v.tested_enabled);
  EXPECT_EQ(v.tricks_left, 7);
  // South won the last two tricks for the declaring side.
  EXPECT_EQ(claim_tricks_won(), 2);
  EXPECT_EQ(v.total.front(), "09");
}

// With 7 tricks won and 1 left, a total of 08 means a claim of 1 and overrules the other list. A
// blank total lets the remaining list speak. A total of 10 would claim 3 tricks and 05 would claim
// -2, so both are refused.
TEST_F(PlayDialogs, TheTotalListWinsAndOnlyANumberOfTheRemainingTricksCounts) {
  struct row {
    const char* total;
    const char* remaining;
    bool read;
    int number;
  } rows[] = {
      {"08", " 0", true, 1}, {"  ", " 0", true, 0}, {"", " 1", true, 1},  {"07", "  ", true, 0},
      {"", "", false, 77},   {"  ", "  ", false, 77}, {"10", " 0", false, 77}, {"05", "  ", false, 77},
      {"", " 2", false, 77}, {"", "1x", false, 77},  {"", " -1", false, 77},  {"", "   ", false, 77},
      {"", "  1", true, 1},
  };
  for (const row& r : rows) {
    // A refused reading must leave the number untouched; 77 can never be a valid claim here, so
    // any write would show.
    int n = 77;
    EXPECT_EQ(claim_read_number(r.total, r.remaining, 7, 1, &n), r.read) << r.total << "|" << r.remaining;
    EXPECT_EQ(n, r.number) << r.total << "|" << r.remaining;
  }
}

TEST_F(PlayDialogs, AClaimWithoutTestKeepsTheGoalCheckOnlyForEastWestTakingEverything) {
  struct row {
    int declarer, number;
    bool kept;
  } rows[] = {{WEST, 12, true}, {EAST, 12, true}, {WEST, 11, false}, {NORTH, 12, false}, {SOUTH, 0, false}};
  play_cards(4);
  ASSERT_EQ(get_tricks_left(), 12);
  for (const row& r : rows) {
    set_declarer(r.declarer);
    // A row that loses the goal check leaves it off, so it is switched on again before each claim.
    switch_goal_check(true);
    claim_untested(r.number);
    EXPECT_EQ(goal_check_on(), r.kept) << r.declarer << " " << r.number;
  }
}

// The seat has to be fetched first, as that call moves the turn on to the winner of the trick.
// Each claim then sends its message before asking the engine, and the engine's answer is returned
// unchanged.
TEST_F(PlayDialogs, TheTestedClaimMovesThePlayOnAndAsksTheSeatOnTurn) {
  play_cards(4);  // East won the first trick; the turn has not moved on
  const int seat = claim_test_seat();
  EXPECT_EQ(seat, EAST);
  EXPECT_EQ(get_current_player(), EAST);
  fake.claim_answer = true;
  EXPECT_TRUE(claim_tested(seat, 3));
  fake.claim_answer = false;
  EXPECT_FALSE(claim_tested(seat, 4));
  EXPECT_EQ(fake.asked,
            (std::vector<std::string>{"msg 1 42 C", "claim 1 3 255", "msg 1 42 C", "claim 1 4 255"}));
}

// ---- the play warning ------------------------------------------------------------

class PlayWarning : public PlayDialogs {
 protected:
  void SetUp() override {
    PlayDialogs::SetUp();
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_EXTERN);
    set_preference_flags2(PREF2_WARN_WEAK_CARD | PREF2_WARN_WRONG_DEFENSE);
    fake.warn_answer = true;
    texts("243,\"%s doubts %s.\"\n244,\"Costs %d.%d tricks.\"\n245,\"%s: %s shows\"\n");
  }
  // Writes the string file of the language now in use and loads it again, so a change of language
  // must come before this call. The old strings are dropped first, or the new texts might not be
  // seen.
  void texts(const std::string& content) {
    dir.write(std::string("LIB/STRINGS/ZV-S-") + language_letter(get_ui_language()) + ".INP", content);
    reset_strings_for_test();
    ASSERT_EQ(load_strings(), 0);
  }
  play_warning w;
  // Members are built in this order and destroyed in reverse, so dir must stand before here, which
  // takes its path from it.
  temp_dir dir;
  current_folder here{dir.path()};
};

// Neither the computer's seat nor the external one leads to a question, nor does a human seat with
// all warnings off. The single entry checked later depends on these earlier calls having asked
// nothing.
TEST_F(PlayWarning, OnlyAHumanSeatWithAWarningSwitchedOnAsksTheEngine) {
  for (int seat : {NORTH, WEST}) EXPECT_FALSE(play_warning_due(seat, card_of("hT"), w));
  EXPECT_TRUE(fake.asked.empty());

  set_preference_flags2(0);
  EXPECT_FALSE(play_warning_due(SOUTH, card_of("hT"), w));
  EXPECT_TRUE(fake.asked.empty());

  // The signal warning alone: the engine is asked, but no line is due.
  set_preference_flags2(PREF2_WARN_WRONG_SIGNAL);
  fake.shortfall = 150, fake.mark = -2;
  EXPECT_FALSE(play_warning_due(SOUTH, card_of("hT"), w));
  EXPECT_EQ(fake.asked, (std::vector<std::string>{"warn 2 " + std::to_string(card_of("hT"))}));
  EXPECT_STREQ(w.line1, "");

  set_preference_flags2(PREF2_WARN_WEAK_CARD);
  fake.warn_answer = false;
  EXPECT_FALSE(play_warning_due(SOUTH, card_of("hT"), w));
}

TEST_F(PlayWarning, AWeakCardShowsWholeTricksAndRoundedTenths) {
  fake.mark = 0;
  struct row {
    int d;
    const char* line2;
  } rows[] = {{60, "Costs 0.6 tricks."}, {123, "Costs 1.2 tricks."}, {95, "Costs 1.0 tricks."},
              {195, "Costs 2.0 tricks."}, {1, "Costs 0.0 tricks."}};
  for (const row& r : rows) {
    fake.shortfall = r.d;
    ASSERT_TRUE(play_warning_due(SOUTH, card_of("hT"), w)) << r.d;
    EXPECT_STREQ(w.line1, "Velmora doubts \\sHT.");
    EXPECT_STREQ(w.line2, r.line2) << r.d;
  }
  fake.shortfall = 0;
  EXPECT_FALSE(play_warning_due(SOUTH, card_of("hT"), w));
}

TEST_F(PlayWarning, AMeaningComesBeforeTheLostTricks) {
  fake.shortfall = 150, fake.mark = 5;
  ASSERT_TRUE(play_warning_due(SOUTH, card_of("cA"), w));
  EXPECT_STREQ(w.line1, "Velmora: \\sCA shows");
  EXPECT_STREQ(w.line2, "card is unclear.");

  // Without the defence bit the mark is left alone and the tricks speak.
  set_preference_flags2(PREF2_WARN_WEAK_CARD);
  ASSERT_TRUE(play_warning_due(SOUTH, card_of("cA"), w));
  EXPECT_STREQ(w.line2, "Costs 1.5 tricks.");

  // The language is changed before the texts are written, because the file name carries its
  // letter.
  set_ui_language(2);
  texts("245,\"%s: %s\"\n");
  set_preference_flags2(PREF2_WARN_WRONG_DEFENSE);
  ASSERT_TRUE(play_warning_due(SOUTH, card_of("cA"), w));
  EXPECT_STREQ(w.line2, (std::string(get_word(22)) + " n'est pas clair.").c_str());
}

// The name fills only a %s and the numbers only a %d; a placeholder of the wrong kind stays in the
// line as text. For 123 the second line still gets its 1.2.
TEST_F(PlayWarning, LanguageTextsAreFilledOnlyWhereTheyAskAndCutToTheLine) {
  fake.shortfall = 123, fake.mark = 0;
  texts("243,\"%d %s\"\n244,\"%s: %d.%d\"\n245,\"" + std::string(300, 'x') + "\"\n");
  ASSERT_TRUE(play_warning_due(SOUTH, card_of("hT"), w));
  EXPECT_STREQ(w.line1, "%d Velmora");
  EXPECT_STREQ(w.line2, "%s: 1.2");

  fake.mark = -2;
  ASSERT_TRUE(play_warning_due(SOUTH, card_of("hT"), w));
  EXPECT_EQ(std::string(w.line1), std::string(127, 'x'));
}

// Every result but 1 takes the card back, including 2, the result of an ordinary cancel. Of the
// ones that do, only 911 also wants the hint.
TEST_F(PlayWarning, OnlyOkPlaysTheCardAndOnly911AsksForTheHint) {
  struct row {
    int result;
    bool taken_back, hint;
  } rows[] = {{1, false, false}, {910, true, false}, {911, true, true}, {2, true, false}};
  for (const row& r : rows) {
    const play_warning_outcome o = play_warning_result(r.result);
    EXPECT_EQ(o.taken_back, r.taken_back) << r.result;
    EXPECT_EQ(o.hint, r.hint) << r.result;
  }
}

}  // namespace
