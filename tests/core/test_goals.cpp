// Goals of the human side and result texts.
#include <string>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the goal of the human side, whether the tricks reach it, and the sentences that describe
// a result. A test picks the Human seats with humans(), sets the contract and declarer's tricks
// through played(), sets a goal where it needs one, and then reads the outcome. The order matters,
// because init_goal_human derives the goal from the seat kinds and the contract in force at that
// moment. South is the only Human seat unless a test changes it.
class Goals : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    humans(SOUTH);
  }
  // The seats listed are Human, the others Computer.
  static void humans(std::initializer_list<int> seats) {
    for (int seat = 0; seat < 4; ++seat) set_seat_kind(seat, SK_COMPUTER, 'I');
    for (int seat : seats) set_seat_kind(seat, SK_HUMAN, 'I');
  }
  // The braces select the list overload; a plain humans(seat) would call this function again
  // without end.
  static void humans(int seat) { humans({seat}); }
  // The contract, played out with the tricks to declarer.
  static void played(int declarer, int strain, int level, int doubling, int tricks) {
    set_declarer(declarer);
    set_contract_strain(strain);
    set_contract_level(level);
    set_contract_doubled(doubling);
    // Several tests call this once per table row, so the tricks of the row before are cleared
    // before new ones are claimed. A passed-out deal is given as NO_SEAT, strain 255 and level 0.
    reset_tricks();
    claim_remaining_tricks(tricks);
  }
  static std::string result_text(size_t size = 512) {
    // The '#' fill makes a missing terminator visible. The size includes the terminator: 12 leaves
    // room for 11 characters.
    std::string buffer(size, '#');
    make_result_text(buffer.data(), size, false);
    return buffer.c_str();
  }
};

TEST_F(Goals, TheGoalFollowsTheContractAndTheHumanSide) {
  // The goal is relative to the contract, while goal_tricks are those the human side itself must
  // take. Two down in 4S leaves declarer 8 tricks and the defenders 13 - 8 = 5; one down gives
  // them 4. Doubling is 1, 2 or 4 for undoubled, doubled and redoubled.
  struct row {
    int south_kind, declarer, doubling, goal, goal_tricks;
  } rows[] = {
      {SK_HUMAN, EAST, 2, -2, 5},      // 4S doubled defended: two down
      {SK_HUMAN, WEST, 1, -1, 4},      // one down
      {SK_HUMAN, EAST, 4, -1, 4},      // redoubled: one down
      {SK_HUMAN, NORTH, 2, 0, 10},     // made
      {SK_COMPUTER, WEST, 1, 0, 10},   // East-West is the human side
      {SK_COMPUTER, SOUTH, 2, -2, 5},
  };
  for (const row& r : rows) {
    set_seat_kind(SOUTH, r.south_kind, 'I');
    played(r.declarer, SPADES, 4, r.doubling, 0);
    init_goal_human();
    EXPECT_EQ(get_goal_human(), r.goal) << r.declarer << " " << r.doubling;
    EXPECT_EQ(get_goal_tricks_human(), r.goal_tricks) << r.declarer << " " << r.doubling;
  }
  set_seat_kind(SOUTH, SK_HUMAN, 'I');
  set_goal_human(1);
  played(SOUTH, HEARTS, 3, 1, 0);
  // The goal was set before this contract, and the tricks follow the contract in force: 6 + 3 for
  // 3H, plus 1.
  EXPECT_EQ(get_goal_tricks_human(), 10);  // 3H with an overtrick
  played(NO_SEAT, 255, 0, 1, 0);
  EXPECT_EQ(get_goal_tricks_human(), 255);
}

TEST_F(Goals, EverySettingIsTraced) {
  set_monitor_entry(CH_BID_PLAY, 1, true, false, false);
  played(EAST, SPADES, 4, 2, 0);
  init_goal_human();
  set_goal_human(-1);
  // The first line comes from init_goal_human, which is traced like a direct setting; -2 is its
  // goal against 4S doubled.
  EXPECT_EQ(sink.monitor_text, " - set_goal_human -2\n - set_goal_human -1\n");
}

TEST_F(Goals, NoGoalIsReachedBeforeOneIsSet) {
  played(SOUTH, SPADES, 4, 1, 10);
  EXPECT_EQ(get_goal_tricks_human(), 255);
  // Declarer has made the contract, but without a goal neither the forced check nor the comparison
  // with all flags set succeeds.
  EXPECT_FALSE(goal_human_reached(false, false));
  EXPECT_FALSE(goal_human_reached(false, true));
  EXPECT_FALSE(match_contract_result(0, true, true, true));
}

TEST_F(Goals, TheGoalIsReachedByDeclarerAtLeastAndByTheDefenceAtMost) {
  // The tricks are declarer's. For South the goal is 10 or more; against East's 4S it is one down,
  // so 9 or fewer. South's 11 and East's 8 reach the goal but are not exact.
  struct row {
    int declarer, tricks;
    bool reached, exact;
  } rows[] = {
      {SOUTH, 10, true, true},  {SOUTH, 11, true, false}, {SOUTH, 9, false, false},
      {EAST, 9, true, true},    {EAST, 8, true, false},   {EAST, 10, false, false},
  };
  for (const row& r : rows) {
    played(r.declarer, SPADES, 4, 1, r.tricks);
    init_goal_human();
    EXPECT_EQ(goal_human_reached(false, false), r.reached) << r.declarer << " " << r.tricks;
    EXPECT_EQ(goal_human_reached(true, false), r.exact) << r.declarer << " " << r.tricks;
  }
}

TEST_F(Goals, AfterAnUndoTheGoalCountsOnlyWhenTheCheckIsOnAgain) {
  played(SOUTH, NOTRUMP, 3, 1, 9);
  init_goal_human();
  ASSERT_TRUE(goal_human_reached(false, false));
  // The return value is the previous state of the check, so true means that it was on until now.
  EXPECT_TRUE(switch_goal_check(false));  // a card taken back
  EXPECT_FALSE(goal_human_reached(false, false));
  EXPECT_FALSE(goal_human_reached(true, false));
  // The result does equal the contract, so it is the switched-off check that makes this false.
  EXPECT_FALSE(match_contract_result(0, true, false, false));
  EXPECT_TRUE(goal_human_reached(false, true));  // forced
  EXPECT_FALSE(switch_goal_check(true));
  EXPECT_TRUE(goal_human_reached(false, false));

  // With ignore-undo the check stays as it is.
  set_ignore_undo(true);
  EXPECT_TRUE(switch_goal_check(false));
  EXPECT_TRUE(goal_human_reached(false, false));
}

TEST_F(Goals, TheContractResultIsComparedAsTheFlagsAllow) {
  played(SOUTH, SPADES, 4, 1, 11);  // one over
  // Needed because no comparison succeeds while no goal is set.
  set_goal_human(0);
  // The result, +1, is compared with n, and each flag admits one relation. Against 2 it is less,
  // so equal and more together fail; against 0 it is more, so equal and less together fail.
  struct row {
    int n;
    bool equal, less, more, result;
  } rows[] = {
      {1, true, false, false, true},  {1, false, true, true, false}, {2, false, true, false, true},
      {2, true, false, true, false},  {0, false, false, true, true}, {0, true, true, false, false},
  };
  for (const row& r : rows)
    EXPECT_EQ(match_contract_result(r.n, r.equal, r.less, r.more), r.result)
        << r.n << r.equal << r.less << r.more;
}

TEST_F(Goals, ContractTextForms) {
  // The result is the tricks minus (6 + level): 2H with 5 tricks is 5 - 8 = -3, and 3NT with 10 is
  // +1. A deal has 13 tricks, so 30 gives a question mark. The \f marks the place of the contract
  // in a sentence.
  struct row {
    int form, declarer, strain, level, doubling, tricks;
    const char* text;
  } rows[] = {
      {0, SOUTH, NOTRUMP, 3, 1, 10, ""},
      {1, SOUTH, NOTRUMP, 3, 1, 10, "3nt   South    "},
      {2, SOUTH, NOTRUMP, 3, 1, 10, "3nt   South    +1"},
      {2, EAST, SPADES, 4, 2, 10, "4s  x  East      ="},
      {2, WEST, HEARTS, 2, 4, 5, "2h  xx West     -3"},
      {2, WEST, HEARTS, 2, 1, 30, "2h    West      ?"},
      {5, EAST, SPADES, 4, 2, 8, "E 4 \\sS  x -2"},
      {5, SOUTH, NOTRUMP, 3, 1, 9, "S 3NT   ="},
      {4, SOUTH, SPADES, 4, 1, 11, "South made \f\nwith one overtrick."},
      {6, SOUTH, SPADES, 4, 1, 12, "South\nmade \f\nwith 2 overtricks."},
      {4, SOUTH, SPADES, 4, 1, 10, "South made \f\nexactly."},
      {4, NORTH, CLUBS, 5, 2, 11, "North made \fdoubled\n exactly."},
      {3, EAST, HEARTS, 4, 1, 9, "East was set one trick \nin \f."},
      {6, EAST, HEARTS, 4, 2, 7, "East was set\n3 tricks \nin \fdoubled."},
      {0, NO_SEAT, 255, 0, 1, 0, "passed out"},
      {2, NO_SEAT, 255, 0, 1, 0, "passed out"},
      {5, NO_SEAT, 255, 0, 1, 0, "passed"},
      {4, NO_SEAT, 255, 0, 1, 0, "All players passed."},
  };
  for (const row& r : rows) {
    const deal_result_record record{r.declarer, r.strain, r.level, r.doubling, r.tricks};
    EXPECT_STREQ(get_contract_text(r.form, &record), r.text) << r.form << " " << r.text;
  }
  // Null: the current deal.
  played(SOUTH, NOTRUMP, 3, 1, 10);
  const std::string form2 = get_contract_text(2, nullptr);
  EXPECT_EQ(form2.substr(form2.size() - 2), "+1");
}

TEST_F(Goals, ContractSentencesInOtherLanguages) {
  const deal_result_record made{SOUTH, NOTRUMP, 3, 1, 10}, set{SOUTH, SPADES, 4, 2, 8};
  set_ui_language(LANG_FRENCH);
  EXPECT_STREQ(get_contract_text(4, &made), "\f+1");
  const deal_result_record exact{SOUTH, NOTRUMP, 3, 1, 9};
  EXPECT_STREQ(get_contract_text(4, &exact), "\fjuste fait.");
  set_ui_language(LANG_ITALIAN);
  EXPECT_STREQ(get_contract_text(4, &made), "Sud mantenuto \f\ncon una presa in pi\xF9.");
  played(SOUTH, SPADES, 4, 2, 8);  // the Italian doubled word follows the current contract
  EXPECT_STREQ(get_contract_text(4, &set), "Sud \xE8 andato sotto\n2 prese \nin \fcontrate.");
  set_ui_language(LANG_GERMAN);
  // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
  // and the d of the word is one. The tables below split before b, c and e for the same reason.
  EXPECT_STREQ(get_contract_text(4, &set), "S\xFC" "d fiel 2 Stiche \nin \fkontriert.");
}

TEST_F(Goals, ResultSentencesForADeclaringHumanSide) {
  // Overtricks and undertricks count from 6 + level: 9 tricks in 6 spades are 3 short of 12. In
  // these rows one is a word and larger numbers are digits. The Danish row is the English sentence
  // with only its last word in Danish.
  struct row {
    int language, strain, level, doubling, tricks;
    const char* text;
  } rows[] = {
      {LANG_ENGLISH, SPADES, 4, 1, 10, "You played the dummy well\nand made 4 \\sS exactly."},
      {LANG_ENGLISH, NOTRUMP, 3, 1, 10, "You played the dummy well\nand made 3NT \nwith one overtrick."},
      {LANG_ENGLISH, HEARTS, 2, 2, 10, "You played the dummy well\nand made 2 \\sH doubled \nwith 2 overtricks."},
      {LANG_ENGLISH, SPADES, 4, 1, 9,
       "You played the dummy well -\none undertrick in 4 \\sS  \nis a good result for your side."},
      {LANG_ENGLISH, SPADES, 6, 2, 9,
       "You played the dummy well -\n3 undertricks in 6 \\sS doubled \nis a good result for your side."},
      {LANG_GERMAN, SPADES, 4, 1, 10, "Sie haben gut abgespielt\nund 4 \\sP genau erf\xFCllt."},
      {LANG_GERMAN, NOTRUMP, 3, 1, 11, "Sie haben gut abgespielt\nund 3SA mit 2 \xDC" "berstichen\nerf\xFCllt."},
      {LANG_GERMAN, SPADES, 4, 1, 9,
       "Sie haben gut abgespielt -\nein Faller in 4 \\sP  \nergibt eine gute Anschrift."},
      {LANG_FRENCH, SPADES, 4, 1, 10, "Bien jou\xE9 ! Vous avez gagn\xE9 4 \\sP ."},
      {LANG_FRENCH, SPADES, 4, 1, 11, "Bien jou\xE9 ! Vous avez gagn\xE9\n4 \\sP avec une surlev\xE9" "e."},
      {LANG_FRENCH, SPADES, 4, 1, 8,
       "Bien jou\xE9 !\n2 lev\xE9" "es de chute en 4 \\sP  \nest un bon r\xE9sultat."},
      {LANG_DANISH, SPADES, 4, 1, 10, "You played the dummy well\nand made 4 \\sS pr\xE6" "cis."},
  };
  for (const row& r : rows) {
    set_ui_language(r.language);
    played(SOUTH, r.strain, r.level, r.doubling, r.tricks);
    EXPECT_EQ(result_text(), r.text) << r.text;
  }
}

// The call text of a suit contract ends with a blank, which stays before
// the words that follow it.
TEST_F(Goals, ResultSentencesForADefendingHumanSide) {
  // The tricks are East's, so 10 - tricks is the number down: in English 7 gives the word three, 6
  // the digit 4. From 10 tricks on the contract is made, and the sentence says instead that East
  // could not be stopped.
  struct row {
    int language, doubling, tricks;
    const char* text;
  } rows[] = {
      {LANG_ENGLISH, 1, 7, "Your defence was fine\nand you have taken 4 \\sS \n by East down three."},
      {LANG_ENGLISH, 2, 6, "Your defence was fine\nand you have taken 4 \\sS doubled\n by East down 4."},
      {LANG_ENGLISH, 1, 10, "Your defence was fine\nbut East cannot be stopped to make\n4 \\sS  exactly."},
      {LANG_ENGLISH, 1, 11, "Your defence was fine\nbut East cannot be stopped to make\n4 \\sS  with one overtrick."},
      {LANG_GERMAN, 1, 8, "Sie haben gut gegengespielt\nund 4 \\sP  von Ost\nzweimal zu Fall gebracht."},
      {LANG_GERMAN, 1, 5, "Sie haben gut gegengespielt\nund 4 \\sP  von Ost\n5-mal zu Fall gebracht."},
      {LANG_GERMAN, 1, 12,
       "Sie haben gut gegengespielt\ndoch kann Ost nicht daran\ngehindert werden,\n4 \\sP  mit 2 \xDC" "berstichen\n zu erf\xFCllen."},
      {LANG_FRENCH, 1, 9, "Bonne d\xE9" "fense, vous avez\nfait chuter 4 \\sP  d'une lev\xE9" "e."},
      {LANG_FRENCH, 2, 7, "Excellente d\xE9" "fense, vous avez\nfait chuter 4 \\sP contr\xE9 de trois lev\xE9" "es."},
      {LANG_FRENCH, 1, 10,
       "Votre flanc a \xE9t\xE9 excellent, mais il n'\xE9tait\npas possible d'emp\xEA" "cher Est\nde gagner 4 \\sP  ."},
  };
  for (const row& r : rows) {
    set_ui_language(r.language);
    played(EAST, SPADES, 4, r.doubling, r.tricks);
    EXPECT_EQ(result_text(), r.text) << r.text;
  }
}

TEST_F(Goals, ResultSentenceEdges) {
  // Both sides with a Human seat: both sentences.
  humans({SOUTH, WEST});
  played(NORTH, SPADES, 4, 1, 10);
  // North and South declare and West defends, so each side has a Human seat. The two sentences
  // follow each other without a separator, the declaring side's first.
  EXPECT_EQ(result_text(),
            "You played the dummy well\nand made 4 \\sS exactly."
            "Your defence was fine\nbut North cannot be stopped to make\n4 \\sS  exactly.");
  // No Human seat, or no contract: nothing.
  humans({});
  EXPECT_EQ(result_text(), "");
  humans(SOUTH);
  played(NO_SEAT, 255, 0, 1, 0);
  EXPECT_EQ(result_text(), "");
  // The marker in place of the contract.
  played(SOUTH, NOTRUMP, 3, 1, 9);
  char buffer[128];
  EXPECT_STREQ(make_result_text(buffer, sizeof buffer, true), "You played the dummy well\nand made \f exactly.");
  // A small buffer: the text is cut to fit.
  EXPECT_EQ(result_text(12), "You played ");
  // One byte has room for the terminator alone.
  EXPECT_EQ(result_text(1), "");
}

}  // namespace
