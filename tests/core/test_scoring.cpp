// Scoring: scores of a deal, the rubber sheet, the match table and the
// text ring of the sheet's entries.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/keywords.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "core/types.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks how a finished or previewed deal is scored and where the result is kept: in the rubber
// sheet, or in the match table under teams and pairs. The helpers set the contract and the game
// state, which score_deal reads along with its arguments. The state decides whether a call stores
// anything: during play it is a preview, and after the end of the deal the first call makes the
// entry. Later calls return that first score until the state moves on or the scoring method
// changes, which is why finish() passes through play each time.
class Scoring : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Match results are filed under the deal title, so a title from an earlier test must not carry
    // over.
    set_deal_title("", 0);
  }
  // Doubling is a factor: 1 undoubled, 2 doubled, 4 redoubled. The strain is a suit or NOTRUMP.
  static void contract(int declarer, int strain, int level, int doubling) {
    set_declarer(declarer);
    set_contract_strain(strain);
    set_contract_level(level);
    set_contract_doubled(doubling);
  }
  static void passed_out() {
    set_declarer(NO_SEAT);
    set_contract_strain(255);
    set_contract_level(0);
    set_contract_doubled(1);
  }
  // A finished deal entered in the sheet: the state moves on from play to
  // the end of the deal, as the deal flow does.
  static int finish(int declarer, int strain, int level, int doubling, int tricks) {
    // Going back to play first makes the coming end of the deal a new one. Two finish() calls in a
    // row would otherwise give the first score twice and enter one deal.
    set_gstat(GS_PLAY);
    contract(declarer, strain, level, doubling);
    set_gstat(GS_DEAL_OVER);
    // Vulnerability is passed as false throughout. In a rubber it comes from the sheet instead, so
    // the same call can cost 100 for one down once the side has a game.
    return score_deal(false, tricks, false);
  }
  // The row count must come from the caller, usually from counts(). Copying into strings lets
  // whole lists be compared at once.
  static std::vector<std::string> texts(const score_entry* entries, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(entries[i].text);
    return out;
  }
  static std::vector<int> points(const score_entry* entries, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(entries[i].points);
    return out;
  }
  // Row counts as they stood after the latest deal, running from the start of the rubber: 0 and 1
  // are the rows above the line for North-South and East-West, 2 and 3 those below. At least one
  // deal must have been entered, since the index is deal_count - 1.
  static const int16_t* counts() {
    const rubber_table* t = get_rubber_table();
    return t->deals[t->deal_count - 1].counts;
  }
};

TEST_F(Scoring, DuplicateScoresOfOneDeal) {
  // The tricks are all those declarer's side took. 4S with 11 gives 120 + 300 for game + 30 = 450;
  // 4H doubled and vulnerable with 11 gives 240 + 500 + 50 + 200 = 990; 3NT doubled four down
  // costs 100 + 200 + 200 + 300 = 800.
  struct row {
    const char* name;
    int strain, level, doubling;
    bool vulnerable;
    int tricks, score;
  } rows[] = {
      {"4S+1", SPADES, 4, 1, false, 11, 450},
      {"3NTx-4", NOTRUMP, 3, 2, false, 5, -800},
      {"6H=", HEARTS, 6, 1, true, 12, 1430},
      {"2Cx=", CLUBS, 2, 2, false, 8, 180},
      {"1NTxx=", NOTRUMP, 1, 4, false, 7, 560},
      {"4Hx+1", HEARTS, 4, 2, true, 11, 990},
      {"7NT=", NOTRUMP, 7, 1, true, 13, 2220},
      {"4Sx-4 vul", SPADES, 4, 2, true, 6, -1100},
      {"1NT-1 vul", NOTRUMP, 1, 1, true, 6, -100},
      {"1C=", CLUBS, 1, 1, false, 7, 70},
      {"3NT+2", NOTRUMP, 3, 1, false, 11, 460},
      {"5Dx-2", DIAMONDS, 5, 2, false, 9, -300},
      {"5Dx-3", DIAMONDS, 5, 2, false, 8, -500},
      {"2Sxx-2 vul", SPADES, 2, 4, true, 6, -1000},
      {"2Hxx+1 vul", HEARTS, 2, 4, true, 9, 1240},
      {"6NTx= vul", NOTRUMP, 6, 2, true, 12, 1680},
      {"7Cxx=", CLUBS, 7, 4, false, 13, 1960},
      {"3C-13", CLUBS, 3, 1, false, 0, -450},
  };
  // The state stays in play for the whole loop, so each row is a preview and the match table
  // remains empty.
  set_gstat(GS_PLAY);
  for (const row& r : rows) {
    contract(SOUTH, r.strain, r.level, r.doubling);
    for (int method : {SCORING_TEAMS, SCORING_PAIRS}) {
      set_scoring_method(method, 'U');
      EXPECT_EQ(score_deal(r.vulnerable, r.tricks, false), r.score) << r.name << " method " << method;
    }
  }
  passed_out();
  EXPECT_EQ(score_deal(true, 0, false), 0);
  // During play nothing is stored.
  EXPECT_EQ(get_match_table()->result_count, 0);
}

TEST_F(Scoring, TheMiniFormHasNoSlamBonus) {
  set_gstat(GS_PLAY);
  contract(NORTH, HEARTS, 6, 1);
  EXPECT_EQ(score_deal(true, 12, false), 1430);
  set_gmode(GM_MINI);
  // 180 for the tricks and 500 for the vulnerable game; the 750 for the slam is what separates
  // this from 1430.
  EXPECT_EQ(score_deal(true, 12, false), 680);
}

TEST_F(Scoring, TwoPartScoresMakeAGameAndTheSecondGameTheRubber) {
  ASSERT_TRUE(set_scoring_method(SCORING_RUBBER, 'U'));
  EXPECT_EQ(finish(SOUTH, SPADES, 2, 1, 8), 60);
  EXPECT_EQ(rubber_game_points(0), 60);
  // The result is a bit mask: 1 for North-South, 2 for East-West, 3 for both. 60 points are short
  // of the 100 a game needs.
  EXPECT_EQ(rubber_vulnerability(), 0);

  // A preview during the next play: game points added, 400 for the game.
  set_gstat(GS_PLAY);
  contract(NORTH, SPADES, 2, 1);
  // 60 on the sheet and 60 now reach 120, so the preview returns 60 + 400. The real entry below
  // returns 60 + 30 without the 400, because a game in a rubber is paid through the rubber bonus.
  EXPECT_EQ(score_deal(false, 8, false), 460);
  EXPECT_EQ(score_deal(false, 7, false), -50);
  EXPECT_EQ(get_rubber_table()->deal_count, 1);

  EXPECT_EQ(finish(NORTH, SPADES, 2, 1, 9), 90);
  const rubber_table* t = get_rubber_table();
  // The star marks the entry that completes a game. Trick points go below the line, the overtrick
  // above it.
  EXPECT_EQ(texts(t->below[0], counts()[2]), (std::vector<std::string>{"S 2 \\sS ", "* N 2 \\sS "}));
  EXPECT_EQ(texts(t->above[0], counts()[0]), (std::vector<std::string>{"N 2 \\sS : one overtrick"}));
  EXPECT_EQ(rubber_vulnerability(), 1);
  EXPECT_EQ(rubber_game_points(0), 0);  // a new game
  // The flag sits on the deal that completed the game, not on the part score before it.
  EXPECT_EQ(t->deals[1].game_flags[0], 1);
  EXPECT_EQ(t->deals[0].game_flags[0], 0);

  // Vulnerable now: one down costs 100.
  EXPECT_EQ(finish(SOUTH, SPADES, 4, 1, 9), -100);
  EXPECT_EQ(texts(t->above[1], counts()[1]), (std::vector<std::string>{"S 4 \\sS : one undertrick"}));

  // The second game: 700 above the line.
  EXPECT_EQ(finish(SOUTH, NOTRUMP, 3, 1, 9), 100);
  EXPECT_TRUE(t->rubber_over);
  EXPECT_EQ(t->above[0][counts()[0] - 1].points, 700);
  EXPECT_STREQ(t->above[0][counts()[0] - 1].text, "rubber bonus");
  EXPECT_EQ(rubber_total(0), 60 + 60 + 30 + 100 + 700);
  EXPECT_EQ(rubber_total(1), 100);
  // 950 against 100 leaves 850 for the side ahead, and the other side reads 0.
  EXPECT_EQ(rubber_running_total(0), 850);
  EXPECT_EQ(rubber_running_total(1), 0);
  // Vulnerability and game points are cleared as soon as the rubber ends, while its rows and
  // totals stay readable until the next deal is entered.
  EXPECT_EQ(rubber_vulnerability(), 0);
  EXPECT_EQ(rubber_game_points(0), 0);

  // The next deal starts a new rubber.
  EXPECT_EQ(finish(EAST, HEARTS, 1, 1, 7), 30);
  EXPECT_FALSE(t->rubber_over);
  // The same table is emptied and filled again, so the pointer taken earlier remains usable and
  // shows the new rubber.
  EXPECT_EQ(t->deal_count, 1);
  EXPECT_EQ(rubber_total(0), 0);
  EXPECT_EQ(rubber_game_points(1), 30);
}

TEST_F(Scoring, TheRubberBonusIs500WhenTheOtherSideHasAGame) {
  set_scoring_method(SCORING_RUBBER, 'U');
  finish(SOUTH, SPADES, 4, 1, 10);
  finish(WEST, HEARTS, 4, 1, 10);
  EXPECT_EQ(rubber_vulnerability(), 3);
  // Vulnerable: doubled overtricks 200, insult 50.
  EXPECT_EQ(finish(NORTH, HEARTS, 4, 2, 11), 240 + 200);
  const rubber_table* t = get_rubber_table();
  EXPECT_EQ(points(t->above[0], counts()[0]), (std::vector<int>{200, 50, 500}));
  EXPECT_EQ(texts(t->above[0], counts()[0]),
            (std::vector<std::string>{"N 4 \\sH  x: one overtrick", "N 4 \\sH  x: made doubled", "rubber bonus"}));
  EXPECT_EQ(texts(t->below[0], counts()[2]), (std::vector<std::string>{"* S 4 \\sS ", "* N 4 \\sH  x"}));
  // East-West's star stands behind the contract, North-South's in front of it.
  EXPECT_EQ(texts(t->below[1], counts()[3]), (std::vector<std::string>{"W 4 \\sH  *"}));
  // The winners' 120 + 240 below and 750 above, less the losers' 120, give 990.
  EXPECT_EQ(rubber_running_total(0), 120 + 240 + 750 - 120);
}

TEST_F(Scoring, HonoursSlamsAndPenaltiesGoAboveTheLine) {
  set_scoring_method(SCORING_RUBBER, 'U');
  // South holds four of the top five spades, West all four aces.
  give_deal("N:432.432.5432.432 5.8765.876.98765 KQJT9.KQJ.KQJ.KQ A876.AT9.AT9.AJT");
  // Honours are read from the hands, so the deal has to be set before scoring. The result is the
  // 180 trick points; honours and slam bonus become rows above the line, in that order.
  EXPECT_EQ(finish(SOUTH, SPADES, 6, 1, 12), 180);
  const rubber_table* t = get_rubber_table();
  EXPECT_EQ(texts(t->above[0], counts()[0]),
            (std::vector<std::string>{"S 6 \\sS : 4 honours", "S 6 \\sS : slam bonus"}));
  EXPECT_EQ(points(t->above[0], counts()[0]), (std::vector<int>{100, 500}));

  // Notrump: the four aces count for their holder, even as a defender.
  EXPECT_EQ(finish(SOUTH, NOTRUMP, 3, 4, 7), -1000);  // vulnerable, redoubled, two down
  EXPECT_EQ(texts(t->above[1], counts()[1]),
            (std::vector<std::string>{"S 3NT xx: 4 aces", "S 3NT xx: 2 undertricks"}));
  EXPECT_EQ(points(t->above[1], counts()[1]), (std::vector<int>{150, 1000}));
}

TEST_F(Scoring, ADealIsEnteredOnceAfterItsEnd) {
  set_scoring_method(SCORING_RUBBER, 'U');
  EXPECT_EQ(finish(SOUTH, SPADES, 4, 1, 10), 120);
  // Copied by value, because counts() points into the table itself and would otherwise be compared
  // with itself.
  const int16_t before[4] = {counts()[0], counts()[1], counts()[2], counts()[3]};
  // Another call, with other tricks, in the same state: the first score.
  EXPECT_EQ(score_deal(false, 3, false), 120);
  // The last-card state belongs to the end of the deal too, so moving to it does not open a new
  // entry.
  set_gstat(GS_LAST_CARD);
  EXPECT_EQ(score_deal(true, 13, false), 120);
  EXPECT_EQ(get_rubber_table()->deal_count, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(counts()[i], before[i]);
  // With no-record set the call is a preview.
  EXPECT_EQ(score_deal(false, 11, true), 120 + 30 + 400);
  EXPECT_EQ(get_rubber_table()->deal_count, 1);
  // Any other state lets the next deal be scored.
  set_gstat(GS_DEALT);
  set_gstat(GS_DEAL_OVER);
  EXPECT_EQ(score_deal(false, 10, false), 120);
  // The identical contract counts as a second deal and a second game, which ends the rubber.
  EXPECT_EQ(get_rubber_table()->deal_count, 2);
  EXPECT_TRUE(get_rubber_table()->rubber_over);
}

TEST_F(Scoring, PassedOutDealsScoreNothing) {
  set_scoring_method(SCORING_RUBBER, 'U');
  set_gstat(GS_DEAL_OVER);
  passed_out();
  EXPECT_EQ(score_deal(true, 0, false), 0);
  EXPECT_EQ(get_rubber_table()->deal_count, 0);
  EXPECT_EQ(rubber_total(0), 0);

  set_scoring_method(SCORING_TEAMS, 'U');
  set_gstat(GS_DEALT);
  set_gstat(GS_DEAL_OVER);
  EXPECT_EQ(score_deal(true, 0, false), 0);
  const match_table* m = get_match_table();
  ASSERT_EQ(m->result_count, 1);
  // The fields are declarer, strain, level, doubling and tricks. A pass still takes a place in the
  // match table, unlike in the rubber sheet, and its strain of 255 reads back as 7.
  EXPECT_STREQ(m->deals[0].results[0].summary, "255 7 0 1 0");
  // Leads are stored as card + 1, which leaves 0 for no lead.
  EXPECT_EQ(m->deals[0].results[0].lead, 0);
}

TEST_F(Scoring, OldEntriesAboveTheLineAreSummedToKeepTheSheetSmall) {
  set_scoring_method(SCORING_RUBBER, 'U');
  for (int deal = 0; deal < 25; ++deal) EXPECT_EQ(finish(NORTH, NOTRUMP, 1, 1, 6), -50);
  const rubber_table* t = get_rubber_table();
  // 25 entries would pass both limits, so the oldest are folded into one summary row at the front.
  // Its points keep the total at 1250, and the newest deals keep rows of their own.
  EXPECT_LE(t->deal_count, 16);
  EXPECT_LE(counts()[1], 9);
  EXPECT_EQ(rubber_total(1), 25 * 50);
  EXPECT_STREQ(t->above[1][0].text, "bonusses of first hands");
  int sum = 0;
  for (int i = 0; i < counts()[1]; ++i) sum += t->above[1][i].points;
  EXPECT_EQ(sum, 25 * 50);
  EXPECT_STREQ(t->above[1][counts()[1] - 1].text, "N 1NT: one undertrick");
}

TEST_F(Scoring, AFinishedGameWithManyRowsIsMerged) {
  set_scoring_method(SCORING_RUBBER, 'U');
  // Four times 20 is 80, short of a game, so the first game stays open until East-West win it.
  for (int i = 0; i < 4; ++i) finish(NORTH, CLUBS, 1, 1, 8);  // 20 below and 20 above each
  finish(EAST, SPADES, 4, 1, 10);                               // East-West's game
  int rows[RUBBER_GAMES], first[RUBBER_GAMES];
  EXPECT_EQ(rubber_sheet_rows(rows, first), 4);
  EXPECT_EQ(rows[0], 4);
  finish(NORTH, CLUBS, 1, 1, 8);
  finish(NORTH, CLUBS, 1, 1, 8);
  EXPECT_EQ(get_rubber_table()->merged[0], 0);
  // The four rows of the first game plus two in the second. The result is the total over all
  // games; rows gets the count per game and first the row where each begins.
  EXPECT_EQ(rubber_sheet_rows(rows, first), 6);
  finish(NORTH, CLUBS, 1, 1, 8);  // seven rows above and seven below
  // The seventh row triggers the merge: the finished game shrinks to one row and the game in
  // progress keeps its three. That makes 1 + 3 = 4, with starts at 0, 1 and 4.
  EXPECT_EQ(get_rubber_table()->merged[0], 1);
  EXPECT_EQ(rubber_sheet_rows(rows, first), 4);
  EXPECT_EQ((std::vector<int>(rows, rows + 3)), (std::vector<int>{1, 3, 0}));
  EXPECT_EQ((std::vector<int>(first, first + 3)), (std::vector<int>{0, 1, 4}));
  // Three times 20: the 80 from the first game were wiped out when East-West won it.
  EXPECT_EQ(rubber_game_points(0), 60);
}

TEST_F(Scoring, TeamsResultsAreKeptByDealTitleTwoAtMost) {
  set_deal_title("Deal 7", 0);
  // East declares 4S after South has led the heart eight.
  give_deal("N:AK2.AKQ2.32.5432 QJT98.J53.KQ.AKQ 76.T98.AJT98.JT9 543.764.7654.876");
  set_gstat(GS_PLAY);
  contract(EAST, SPADES, 4, 1);
  // South sits after East and so has the opening lead; the contract and leader are set before the
  // card is played.
  set_trick_leader(SOUTH);
  ASSERT_TRUE(play("h8"));
  EXPECT_EQ(finish(EAST, SPADES, 4, 1, 11), 450);
  EXPECT_EQ(finish(SOUTH, SPADES, 4, 2, 9), -100);
  // The third result is still scored and returned, though the table keeps two per title.
  EXPECT_EQ(finish(SOUTH, SPADES, 4, 1, 10), 420);  // a third play: not stored

  const match_table* m = get_match_table();
  EXPECT_EQ(m->deal_count, 1);
  EXPECT_EQ(m->result_count, 2);
  EXPECT_STREQ(m->deals[0].title, "Deal 7");
  const match_result& first = m->deals[0].results[0];
  EXPECT_STREQ(first.summary, "1 3 4 1 11");
  // Scores are kept from North-South's view, so East's 450 is stored as -450.
  EXPECT_EQ(first.score_ns, -450);
  EXPECT_EQ(first.sequence, 1);
  EXPECT_EQ(first.lead, card_of("h8") + 1);
  const match_result& second = m->deals[0].results[1];
  EXPECT_STREQ(second.summary, "2 3 4 2 9");
  EXPECT_EQ(second.score_ns, -100);
  EXPECT_EQ(second.sequence, 2);

  set_deal_title("Deal 8", 0);
  finish(WEST, NOTRUMP, 3, 1, 9);
  EXPECT_EQ(m->deal_count, 2);
  // The sequence runs through the whole match. The third play of Deal 7 was not stored and used up
  // no number, so this result is 3.
  EXPECT_EQ(m->deals[1].results[0].sequence, 3);
  EXPECT_EQ(m->deals[1].results[0].score_ns, -400);
}

TEST_F(Scoring, AFullMatchTableStoresNothingMoreButStillScores) {
  for (int i = 0; i < MATCH_DEALS; ++i) {
    set_deal_title(("Deal " + std::to_string(i)).c_str(), 0);
    finish(SOUTH, CLUBS, 1, 1, 7);
  }
  set_deal_title("One more", 0);
  // A new title finds no room, but the caller still gets the score: 70 for the contract and 20 for
  // the overtrick.
  EXPECT_EQ(finish(SOUTH, CLUBS, 1, 1, 8), 90);
  const match_table* m = get_match_table();
  EXPECT_EQ(m->deal_count, MATCH_DEALS);
  EXPECT_EQ(m->result_count, MATCH_DEALS);
  // Known titles still take their second result, up to 128 in all.
  for (int i = 0; i < MATCH_DEALS; ++i) {
    set_deal_title(("Deal " + std::to_string(i)).c_str(), 0);
    finish(SOUTH, CLUBS, 1, 1, 7);
  }
  // Two results for each of the titles fill the table exactly, and the last one carries the
  // highest sequence number.
  EXPECT_EQ(m->result_count, MATCH_RESULTS);
  EXPECT_EQ(m->deals[MATCH_DEALS - 1].results[1].sequence, MATCH_RESULTS);
}

TEST_F(Scoring, TheMethodChangesOnlyToAnotherValidMethod) {
  EXPECT_EQ(get_scoring_method(), SCORING_TEAMS);
  EXPECT_EQ(get_configured_scoring_method(), SCORING_TEAMS);
  finish(SOUTH, CLUBS, 1, 1, 7);
  ASSERT_NE(get_match_table(), nullptr);

  // Asking for no change, or for the method already in force, succeeds without touching the table.
  EXPECT_TRUE(set_scoring_method(SCORING_UNCHANGED, 'U'));
  EXPECT_TRUE(set_scoring_method(SCORING_TEAMS, 'P'));
  EXPECT_NE(get_match_table(), nullptr);  // the same method keeps the table
  EXPECT_FALSE(set_scoring_method(5, 'U'));

  set_gmode(GM_MINI);
  // The mini form refuses rubber scoring and leaves the current method in force.
  EXPECT_FALSE(set_scoring_method(SCORING_RUBBER, 'U'));
  EXPECT_EQ(get_scoring_method(), SCORING_TEAMS);
  set_gmode(GM_PLAY);

  EXPECT_TRUE(set_scoring_method(SCORING_RUBBER, 'I'));
  // The match table exists under teams and pairs, so it is gone once rubber scoring takes over.
  EXPECT_EQ(get_match_table(), nullptr);
  EXPECT_EQ(get_configured_scoring_method(), SCORING_RUBBER);
  EXPECT_TRUE(set_scoring_method(SCORING_PAIRS, 'P'));
  // A change with 'P' takes effect but leaves the configured method alone, whereas 'I' above
  // updated both.
  EXPECT_EQ(get_configured_scoring_method(), SCORING_RUBBER);

  // A new method also forgets that the deal was scored.
  set_gstat(GS_DEAL_OVER);
  contract(SOUTH, CLUBS, 1, 1);
  EXPECT_EQ(score_deal(false, 7, false), 70);
  set_scoring_method(SCORING_TEAMS, 'U');
  // Without the change of method this call would repeat the stored 70; 90 shows that the deal was
  // scored anew.
  EXPECT_EQ(score_deal(false, 8, false), 90);
}

TEST_F(Scoring, TextsInUseSurviveTheRingComingRound) {
  set_scoring_method(SCORING_RUBBER, 'U');
  finish(SOUTH, SPADES, 2, 1, 8);
  finish(EAST, HEARTS, 2, 1, 7);
  const rubber_table* t = get_rubber_table();
  // Each long text takes a buffer of its own: the ring comes round more
  // than once.
  const std::string filler(20000, 'z');
  // More than two full rounds, so each buffer comes up for reuse at least twice. The sheet's texts
  // must be kept through that because the rows point to them.
  for (int i = 0; i < 2 * EXPL_BUFFERS + 3; ++i) ASSERT_NE(store_expl_text(filler.c_str()), nullptr);
  EXPECT_STREQ(t->below[0][0].text, "S 2 \\sS ");
  EXPECT_STREQ(t->above[0][0].text, "E 2 \\sH : one undertrick");
  // And the texts stored later are still in place as well.
  finish(SOUTH, SPADES, 2, 1, 8);
  // One list mixes a text from before the rounds with one stored after them. 60 + 60 completes the
  // game, hence the star.
  EXPECT_EQ(texts(t->below[0], counts()[2]), (std::vector<std::string>{"S 2 \\sS ", "* S 2 \\sS "}));

  set_scoring_method(SCORING_PAIRS, 'U');
  set_deal_title("A title to keep", 0);
  finish(NORTH, CLUBS, 1, 1, 7);
  // One store more than there are buffers brings the ring round once; titles in the match table
  // need the same protection as the rubber rows.
  for (int i = 0; i < EXPL_BUFFERS + 1; ++i) store_expl_text(filler.c_str());
  EXPECT_STREQ(get_match_table()->deals[0].title, "A title to keep");
}

TEST_F(Scoring, ATextLargerThanABufferIsRefused) {
  // The closing zero takes the last byte, so this is the longest text that fits; one character
  // more is refused with a null pointer and a message.
  const std::string fits(EXPL_BUFFER_SIZE - 1, 'a');
  const char* copy = store_expl_text(fits.c_str());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::string(copy), fits);
  EXPECT_EQ(store_expl_text(std::string(EXPL_BUFFER_SIZE, 'b').c_str()), nullptr);
  EXPECT_NE(sink.monitor_text.find("does not fit"), std::string::npos);
  EXPECT_STREQ(store_expl_text("short"), "short");
  // Neither the refused text nor the short one after it disturbed the full buffer.
  EXPECT_EQ(std::string(copy), fits);
}

}  // namespace
