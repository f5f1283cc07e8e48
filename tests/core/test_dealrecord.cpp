// Deal records in the game log, in PBN and in plain form, from deals driven
// headless through the deal flow.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "core/dealflow.h"
#include "core/dealrecord.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "platform/platform.h"
#include "playengine/strength.h"
#include "tests/support/deal_driver.h"
#include "tests/support/installation.h"
#include "tests/support/log_folder.h"
#include "tests/support/pbn_reader.h"

namespace {

// North A6432.Q962.AT7.9, East KQT5.A5.J65.Q872, South 8.KT8.Q9842.KT65,
// West J97.J743.K3.AJ43: the random deal of the time 30000 with North the
// dealer.
constexpr int DEAL_30000 = 30000;

class DealRecord : public LogFolderTest {
 protected:
  void SetUp() override {
    LogFolderTest::SetUp();
    set_dealer(NORTH);
    for (int seat = 0; seat < 4; ++seat)
      set_seat_kind(seat, seat == SOUTH ? SK_HUMAN : SK_COMPUTER, 'I');
    set_scoring_method(SCORING_TEAMS, 'U');
  }
  // Opens the first log of the folder in the form asked for.
  void open_log(bool pbn) {
    set_pbn_logging(pbn);
    ASSERT_TRUE(open_game_log());
    ASSERT_EQ(get_game_log_state()->number, 1);
  }
  // The deal of the time 30000, "1NT P 3NT P P P" and a claim of 9 tricks.
  void play_claimed_3nt() {
    driver_deal(DEAL_30000);
    ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
    driver_claim(9);
  }
  // Closes the log and reads it.
  std::string log_text() {
    shut_log();
    return dir.read_text("log-001.bdl");
  }
  // After log_text: a fresh first log in the form asked for.
  void restart_log(bool pbn) {
    reset_gamelog_for_test();
    remove_file(dir.file("log-001.bdl").c_str());
    open_log(pbn);
  }
};

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The parts in this order in the text; names the first one that is missing.
::testing::AssertionResult in_order(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = text.find(part, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "missing after offset " << at << ": " << part
                                           << "\n--- log ---\n" << text;
    at = found + part.size();
  }
  return ::testing::AssertionSuccess();
}

// ---- whole records ---------------------------------------------------------

TEST_F(DealRecord, APbnRecordOfAClaimedDeal) {
  open_log(true);
  play_claimed_3nt();
  const std::string log = log_text();
  const std::tm* start = get_session_start_time();
  char date[32];
  std::snprintf(date, sizeof date, "%04d.%02d.%02d", start->tm_year + 1900, start->tm_mon + 1, start->tm_mday);
  EXPECT_EQ(log.rfind(std::string("% PBN 2.0\n%\n\n[Event \"local session\"]\n[Site \"?\"]\n[Date \"") +
                          date + "\"]\n",
                      0),
            0u)
      << log;
  // The fifteen tags of every game in their order, the players before the
  // dealer; no empty line inside the game.
  EXPECT_TRUE(in_order(log, {
      "%Strength    :  ",
      "\n[Board \"1\"]\n[West \"\"]\n[North \"\"]\n[East \"\"]\n[South \"Human\"]\n"
      "[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
      "[Deal \"N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43\"]\n"
      "[Scoring \"IMP\"]\n[DealId \"\"]\n",
      std::string("[Generator \"") + VELMORA_PRODUCT_NAME + " " + VELMORA_PRODUCT_VERSION + "\"]\n",
      "[Declarer \"N\"]\n[Contract \"3NT\"]\n[Auction \"N\"]\n1NT Pass 3NT Pass\nPass Pass\n"
      "[Result \"9\"]\n[Score \"400\"]\n[Play \"E\"]\n- - - -\n",
  }));
  // No subtitle, no Description; all 13 claimed tricks are listed, none
  // played, and the play ends early.
  EXPECT_EQ(log.find("[Description"), std::string::npos);
  EXPECT_EQ(count_of(log, "\n- - - -"), 13);
  EXPECT_EQ(log.substr(log.size() - 11), "\n- - - -\n*\n");
  EXPECT_EQ(log.find("\n\n", log.find("[Event")), std::string::npos);
  // The description of the log, as the old-logs list shows it.
  EXPECT_EQ(read_file_description(dir.file("log-001.bdl").c_str()), std::string("local session - ") + date);
}

TEST_F(DealRecord, APlainRecordOfAClaimedDeal) {
  set_deal_title("Deal one", 0);
  open_log(false);
  play_claimed_3nt();
  const std::string log = log_text();
  EXPECT_EQ(log.rfind(std::string("DOCTYPE: BDL ") + VELMORA_PRODUCT_VERSION +
                          "\n.description.eng = \"log file from ",
                      0),
            0u)
      << log;
  EXPECT_TRUE(in_order(log, {
      "SCORING      :  Team (IMP)\n",
      "\nDeal         :   Deal one"
      "\nDealer       :   North"
      "\nVuln         :   ---  ",
      "\nCards        :                  A 6 4 3 2 "
      "\n             :                  Q 9 6 2 "
      "\n             :                  A T 7 "
      "\n             :                  9 "
      "\n             :   J 9 7                         K Q T 5 "
      "\n             :   J 7 4 3                       A 5 "
      "\n             :   K 3                           J 6 5 "
      "\n             :   A J 4 3                       Q 8 7 2 "
      "\n             :                  8 "
      "\n             :                  K T 8 "
      "\n             :                  Q 9 8 4 2 "
      "\n             :                  K T 6 5 \n\n",
      "\nPlayers      :  S: Human\n",
      "\nBids         :   N    E    S    W    "
      "\n             :  ------------------"
      "\n             :  1nt   -   3nt   -   "
      "\n             :   -    -   "
      "\n             :  ==================",
      "\nContract     :  3nt   North    \n",
      "\nTricks       :  1  E     %   %   %   %     +",
      "\n             :  2  N     %   %   %   %     +",
      "\n             : 10  N     %   %   %   %         +",
      "\n             : 13  E     %   %   %   %         +\n",
      "\nResult       :  3nt   North     =      400      Deal one\n",
  }));
}

TEST_F(DealRecord, PlayedTricksShowLeaderMarksAndWinningSuit) {
  open_log(false);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_out(), 52);
  const std::string log = log_text();
  // East leads the club two, North's nine wins for the declaring side; in
  // trick 5 East's king wins for the defenders, indented by four blanks.
  EXPECT_TRUE(in_order(log, {
      "\nTricks       :  1  E    c2   c5   c3   c9+     C ",
      "\n             :  2  N    h2   h5   h8+  h3      H ",
      "\n             :  5  S    d4   dK-  dT   d6          D ",
      "\n             : 13  S    cK   cA-  sA   sK          C \n",
      "\nResult       :  3nt   North    -2     -100      \n",
  }));
  // The same deal in PBN: the cards in the seat order from East, each trick
  // on a line of its own.
  restart_log(true);
  reset_deal(true, false, true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_out(), 52);
  const std::string pbn = log_text();
  EXPECT_TRUE(in_order(pbn, {
      "[Result \"7\"]\n[Score \"-100\"]\n[Play \"E\"]\nC2 C5 C3 C9\nH5 H8 H3 H2\n",
      "\nSK CK CA SA\n",
  }));
  EXPECT_EQ(pbn.find("*\n"), std::string::npos);  // the play went to its end
}

TEST_F(DealRecord, APassedOutDealHasNoDeclarerPlayResultOrScore) {
  open_log(true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  std::string log = log_text();
  EXPECT_TRUE(in_order(log, {"[Declarer \"\"]\n[Contract \"Pass\"]\n[Auction \"N\"]\nPass Pass Pass Pass\n"
                             "[Result \"\"]\n"}));
  for (const char* tag : {"[Play", "[Score"}) EXPECT_EQ(log.find(tag), std::string::npos) << tag;

  restart_log(false);
  reset_deal(true, false, true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  log = log_text();
  EXPECT_TRUE(in_order(log, {"\nResult       :  No Contract\n"}));
  EXPECT_EQ(log.find("Tricks"), std::string::npos);
}

// ---- read back as PBN ------------------------------------------------------

// North 5432.5432.432.A2 takes one trick in 1C doubled: six down.
constexpr const char* SIX_DOWN = "N:5432.5432.432.A2 AKQJ.AKQJ.AKQ.K3 9876.9876.765.54 T.T.JT98.QJT9876";
constexpr const char* HANDS_30000 = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";

// A PBN reader finds the fifteen tags of the game in their order, no value
// that begins with '#', and an auction and a play that replay to the
// game's Contract, Declarer and Result.
::testing::AssertionResult reads_back(const pbn_game& game) {
  auto failure = [&]() {
    return ::testing::AssertionFailure() << "board " << game.value("Board") << ": ";
  };
  size_t at = 0;
  for (const char* name : PBN_MANDATORY_TAGS) {
    size_t i = 0;
    while (i < game.tags.size() && game.tags[i].name != name) ++i;
    if (i == game.tags.size()) return failure() << "no " << name << " tag";
    if (i < at) return failure() << name << " out of order";
    at = i;
  }
  for (const pbn_tag& tag : game.tags)
    if (!tag.value.empty() && tag.value[0] == '#') return failure() << tag.name << " begins with '#'";
  const pbn_replay r = replay_pbn_game(game);
  if (!r.error.empty()) return failure() << r.error;
  if (r.auction_complete && (r.contract != game.value("Contract") || r.declarer != game.value("Declarer")))
    return failure() << "the auction gives " << r.contract << " by '" << r.declarer << "', the tags "
                     << game.value("Contract") << " by '" << game.value("Declarer") << "'";
  if (game.find("Play") && game.value("Result") != "?") {
    const int result = std::stoi(game.value("Result"));
    const int open = 13 - r.complete_tricks;
    if (r.play_ended ? (result < r.declarer_tricks || result > r.declarer_tricks + open)
                     : (r.complete_tricks != 13 || result != r.declarer_tricks))
      return failure() << "the play gives " << r.declarer_tricks << " of " << r.complete_tricks
                       << " tricks, Result " << result;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DealRecord, AGameLogReadsBackAsPbn) {
  set_player_name(WEST, "C:\\Bob \"B\"", 'U');
  open_log(true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  driver_deal_hands(SIX_DOWN);
  ASSERT_TRUE(driver_bid("1C X P P P"));
  ASSERT_EQ(driver_play_out(), 52);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  // Traces into the log in the middle of a game, one with an empty line,
  // one that does not end its line.
  set_monitor_entry(CH_USER, 1, false, true, false);
  monitor_print(CH_USER, "a note\n\nafter an empty line\n");
  ASSERT_EQ(driver_play_cards("c2 c5 c3 c9 h2 h5"), 6);
  monitor_print(CH_USER, "[Board \"99\"] no end of line");
  driver_claim(7);  // in the middle of trick 2
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1C X XX P P P"));
  ASSERT_EQ(driver_play_out(), 52);
  set_scoring_method(SCORING_RUBBER, 'U');
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_out(), 52);
  driver_deal(DEAL_30000);
  ASSERT_FALSE(driver_bid("1C P"));
  set_gmode(GM_TOURNAMENT);
  driver_deal_hands(HANDS_30000);  // the auction above is given up here
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  driver_claim(9);

  const std::string log = log_text();
  std::string error;
  const std::vector<pbn_game> games = read_pbn(log, &error);
  ASSERT_EQ(error, "") << log;
  ASSERT_EQ(games.size(), 7u) << log;
  struct expected {
    const char *contract, *declarer, *result, *scoring, *score;
  } boards[] = {
      {"Pass", "", "", "IMP", "(missing)"},  {"1CX", "N", "1", "IMP", "-1400"},
      {"3NT", "N", "8", "IMP", "-50"},       {"1CXX", "N", nullptr, "IMP", nullptr},
      {"3NT", "N", nullptr, "Rubber", nullptr}, {"?", "?", "?", "Rubber", "(missing)"},
      {"3NT", "N", "9", "Rubber", nullptr},
  };
  for (size_t i = 0; i < games.size(); ++i) {
    const pbn_game& g = games[i];
    EXPECT_TRUE(reads_back(g)) << log;
    EXPECT_EQ(g.value("Board"), std::to_string(i + 1));
    EXPECT_EQ(g.value("Event"), games[0].value("Event"));
    EXPECT_EQ(g.value("Site"), games[0].value("Site"));
    EXPECT_EQ(g.value("Date"), games[0].value("Date"));
    EXPECT_EQ(g.value("West"), "C:\\Bob \"B\"");
    EXPECT_EQ(g.value("South"), "Human");
    EXPECT_EQ(g.value("Contract"), boards[i].contract) << i;
    EXPECT_EQ(g.value("Declarer"), boards[i].declarer) << i;
    if (boards[i].result) {
      EXPECT_EQ(g.value("Result"), boards[i].result) << i;
    }
    EXPECT_EQ(g.value("Scoring"), boards[i].scoring) << i;
    if (boards[i].score) {
      EXPECT_EQ(g.value("Score"), boards[i].score) << i;
    }
  }
  EXPECT_EQ(games[0].value("Date").size(), 10u);
  EXPECT_TRUE(in_order(log, {"\n%a note\n%\n%after an empty line\n",
                             "%[Board \"99\"] no end of line\n[Result \"8\"]"}));
  // What the replay saw: the whole play of the six-down deal, one trick
  // before the claim, the auction given up after "1C P".
  EXPECT_EQ(replay_pbn_game(games[1]).complete_tricks, 13);
  EXPECT_EQ(replay_pbn_game(games[2]).complete_tricks, 1);
  EXPECT_TRUE(replay_pbn_game(games[2]).play_ended);
  EXPECT_EQ(games[5].find("Auction")->section, (std::vector<std::string>{"1C", "Pass", "*"}));
  EXPECT_FALSE(replay_pbn_game(games[5]).auction_complete);
  // The Tournament game: one hand first, the whole deal after the play.
  int deals = 0;
  for (const pbn_tag& tag : games[6].tags) deals += tag.name == "Deal";
  EXPECT_EQ(deals, 2);
  EXPECT_EQ(games[6].value("Deal"), HANDS_30000);
}

// ---- tag values --------------------------------------------------------------

TEST_F(DealRecord, QuotesAndBackslashesInTagValuesAreEscaped) {
  set_player_name(NORTH, "Ann \"Ace\"", 'U');
  set_player_name(WEST, "C:\\Bob", 'U');
  set_seat_kind(EAST, SK_EXTERN, 'I');
  open_log(true);
  set_deal_title("Say \"hi\" \\ bye", 0);
  set_deal_subtitle("#2 \"sub\"\ntitle");
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  const std::string log = log_text();
  EXPECT_TRUE(in_order(log, {
      // A Computer seat with a name of its own is named, an Extern seat
      // without one by its kind.
      "[West \"C:\\\\Bob\"]\n",
      "[North \"Ann \\\"Ace\\\"\"]\n",
      "[East \"Extern\"]\n",
      "[South \"Human\"]\n",
      "[DealId \"Say \\\"hi\\\" \\\\ bye\"]\n",
      // No value begins with '#' ("the value of the game before") or
      // breaks its line.
      "[Description \" #2 \\\"sub\\\" title\"]\n",
  }));
}

TEST_F(DealRecord, PlainRecordsKeepTheTitleAsItIsAndNameThePlayers) {
  set_player_name(WEST, "Bob", 'U');
  open_log(false);
  set_deal_title("Say \"hi\"", 0);
  set_deal_subtitle("second line");
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  EXPECT_TRUE(in_order(log_text(), {
      "\nDeal         :   Say \"hi\"\nDeal-text    :   second line\nDealer       :   North",
      "\nPlayers      :  S: Human\n             :  W: Bob\n",
  }));
}

// ---- the head of a record ----------------------------------------------------

TEST_F(DealRecord, ChangedSettingsAreWrittenOnceAndAgainInANewLog) {
  open_log(true);
  play_claimed_3nt();
  reset_deal(true, true, true);
  play_claimed_3nt();
  set_scoring_method(SCORING_PAIRS, 'P');
  reset_deal(true, true, true);
  play_claimed_3nt();
  const std::string log = log_text();
  EXPECT_EQ(count_of(log, "% PBN 2.0"), 1);
  EXPECT_EQ(count_of(log, "\n%Lead cnv.   :  "), 1);
  EXPECT_EQ(count_of(log, "\n%Signal cnv. :  "), 1);
  EXPECT_EQ(count_of(log, "\n%Strength    :  "), 1);
  // The changed settings come as comment lines before the board; every
  // game names its scoring.
  EXPECT_TRUE(in_order(log, {
      "[Date \"", "\n%Lead cnv.   :  N/S.Suit   : -", "\n%            :  N/S.Notrump: -",
      "\n%            :  E/W.Suit   : -", "\n%            :  E/W.Notrump: -",
      "\n%Signal cnv. :  N/S: -", "\n%            :  E/W: -",
      "[Board \"1\"]", "[Scoring \"IMP\"]", "[Board \"2\"]", "[Scoring \"IMP\"]", "[Board \"3\"]",
      "[Scoring \"MP\"]\n"}));
  EXPECT_EQ(count_of(log, "[Scoring"), 3);
  EXPECT_EQ(count_of(log, "[Event \"local session\"]"), 3);

  // A changed convention is written with the next record.
  restart_log(true);
  set_signal_conv_changed(false);
  set_strength_changed(false);
  set_memory_changed(false);
  set_lead_conv_changed(false);
  ASSERT_TRUE(set_lead_conv_from_code(1, CONTRACT_SUIT, "-hiK-"));
  reset_deal(true, true, true);
  play_claimed_3nt();
  const std::string second = log_text();
  EXPECT_EQ(count_of(second, "%Lead cnv."), 1);
  EXPECT_EQ(count_of(second, "%Signal cnv."), 0);
  EXPECT_EQ(count_of(second, "%Strength"), 0);
  EXPECT_TRUE(in_order(second, {"E/W.Suit   : -hiK-"}));
}

TEST_F(DealRecord, ANewLogWritesTheHeaderAndEverySettingAgain) {
  open_log(false);
  play_claimed_3nt();
  reset_deal(true, true, true);
  start_new_game_log();
  ASSERT_EQ(get_game_log_state()->number, 2);
  play_claimed_3nt();
  close_game_log();
  const std::string second = dir.read_text("log-002.bdl");
  EXPECT_TRUE(in_order(second, {"DOCTYPE: BDL ", "SCORING      :  Team (IMP)\n", ".Lead cnv.   :  ",
                                ".Signal cnv. :  ", ".Strength    :  ", "\nDeal         :   "}));
}

// ---- voids, abandoned deals, the Tournament form ---------------------------

TEST_F(DealRecord, VoidsInTheDealTagAndInTheDiagram) {
  const char* hands = "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";
  open_log(true);
  driver_deal_hands(hands);
  EXPECT_TRUE(in_order(log_text(), {std::string("[Deal \"") + hands + "\"]\n"}));

  restart_log(false);
  driver_deal_hands(hands);
  EXPECT_TRUE(in_order(log_text(), {
      "\nCards        :                  A K Q J T 9 8 7 6 5 4 3 2 "
      "\n             :                  - "
      "\n             :                  - "
      "\n             :                  - "
      "\n             :   -                             - "
      "\n             :   -                             A K Q J T 9 8 7 6 5 4 3 2 "
      "\n             :   -                             - "
      "\n             :   A K Q J T 9 8 7 6 5 4 3 2     - "
      "\n             :                  - "
      "\n             :                  - "
      "\n             :                  A K Q J T 9 8 7 6 5 4 3 2 "
      "\n             :                  - \n\n"}));
}

TEST_F(DealRecord, AnAbandonedTrickListsTheMissingCards) {
  open_log(true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_cards("c2 c5 c3 c9 h2 h5"), 6);
  reset_deal(true, true, true);  // the deal is given up in the second trick
  const std::string pbn = log_text();
  // The result is unknown; the columns go on from East, and the play ends
  // early.
  EXPECT_TRUE(in_order(pbn, {"[Result \"?\"]\n[Play \"E\"]\nC2 C5 C3 C9\nH5 - - H2\n*\n"}));
  EXPECT_EQ(pbn.find("[Score"), std::string::npos);

  restart_log(false);
  set_dealer(NORTH);
  set_vulnerability(0);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_cards("c2 c5 c3 c9 h2 h5"), 6);
  reset_deal(true, true, true);
  const std::string plain = log_text();
  EXPECT_TRUE(in_order(plain, {"\n             :  2  N    h2   h5-   %   %         H \n"}));
  EXPECT_EQ(plain.find("\nResult"), std::string::npos);
}

// A lesson may end a deal in game state 8 with none of its play done (a
// bidding quiz) or only part of it (a show-play). Such a deal has no
// result: it is not scored as if declarer had taken no tricks.
TEST_F(DealRecord, ADealALessonEndsUnplayedHasNoResultOrScore) {
  const struct {
    const char* cards;
    const char* pbn_play;  // the end of the PBN game
  } rows[] = {
      {"", "[Auction \"N\"]\n1NT Pass 3NT Pass\nPass Pass\n[Result \"?\"]\n[Play \"E\"]\n- - - -\n*\n"},
      {"c2 c5 c3 c9 h2 h5", "[Result \"?\"]\n[Play \"E\"]\nC2 C5 C3 C9\nH5 - - H2\n*\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cards);
    for (const bool pbn_form : {true, false}) {
      restart_log(pbn_form);
      reset_deal(true, false, true);
      reset_scoring_for_test();
      set_dealer(NORTH);
      set_vulnerability(0);
      driver_deal(DEAL_30000);
      ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
      ASSERT_EQ(driver_play_cards(r.cards), count_of(r.cards, " ") + (r.cards[0] ? 1 : 0));
      set_gstat(GS_DEAL_OVER);  // the lesson's end of the deal
      reset_deal(true, true, true);
      const std::string log = log_text();
      const match_table* scored = get_match_table();
      EXPECT_TRUE(!scored || scored->result_count == 0) << "the deal was entered as scored";
      if (!pbn_form) {
        EXPECT_EQ(log.find("\nResult"), std::string::npos) << log;
        continue;
      }
      EXPECT_EQ(log.substr(log.size() - std::string(r.pbn_play).size()), r.pbn_play) << log;
      EXPECT_EQ(log.find("[Score"), std::string::npos) << log;
      std::string error;
      const std::vector<pbn_game> games = read_pbn(log, &error);
      ASSERT_EQ(games.size(), 1u) << error << log;
      EXPECT_TRUE(reads_back(games[0]));
    }
  }
}

TEST_F(DealRecord, AnAuctionCutShortIsLoggedAtTheReset) {
  open_log(true);
  driver_deal(DEAL_30000);
  EXPECT_FALSE(driver_bid("1S P"));
  reset_deal(true, true, true);
  const std::string log = log_text();
  EXPECT_TRUE(in_order(log, {"[Deal \"N:", "[Declarer \"?\"]\n[Contract \"?\"]\n[Auction \"N\"]\n1S Pass *\n"
                                           "[Result \"?\"]\n"}));
  EXPECT_FALSE(get_game_log_state()->deal_open);
}

TEST_F(DealRecord, TheTournamentFormBeginsWithOneHandAndEndsWithTheDeal) {
  set_gmode(GM_TOURNAMENT);
  open_log(true);
  driver_deal_hands("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  driver_claim(9);
  const std::string log = log_text();
  // One game: the whole deal follows the play with no empty line.
  EXPECT_TRUE(in_order(log, {
      "[Board \"1\"]\n",
      "[Deal \"N:A6432.Q962.AT7.9 - - -\"]\n",
      "[Result \"9\"]\n",
      "[Play \"E\"]",
      "*\n[Deal \"N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43\"]\n",
  }));
  EXPECT_EQ(count_of(log, "[Board"), 1);
  EXPECT_EQ(count_of(log, "[Scoring"), 1);
  EXPECT_EQ(log.find("\n\n", log.find("[Event")), std::string::npos);
}

TEST_F(DealRecord, OneHandInThePlainForm) {
  open_log(false);
  driver_deal_hands("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
  log_one_hand(SOUTH);
  log_one_hand(4);  // every seat Extern: the record has no hand
  EXPECT_TRUE(in_order(log_text(), {
      "\nHand   South    :   8 "
      "\n             :   K T 8 "
      "\n             :   Q 9 8 4 2 "
      "\n             :   K T 6 5 \n\n",
      "\nDeal         :   ",
  }));
}

// ---- language, switches and buffering ---------------------------------------

TEST_F(DealRecord, PbnIsWrittenInEnglishAndPlainInTheUserLanguage) {
  set_ui_language(LANG_GERMAN);
  open_log(true);
  play_claimed_3nt();
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);
  EXPECT_FALSE(is_english_phase());
  EXPECT_TRUE(in_order(log_text(), {"[South \"Human\"]", "[Dealer \"N\"]", "[Scoring \"IMP\"]",
                                    "[Contract \"3NT\"]", "[Auction \"N\"]\n1NT Pass 3NT Pass"}));

  restart_log(false);
  reset_deal(true, false, true);
  set_dealer(NORTH);
  play_claimed_3nt();
  const std::string plain = log_text();
  EXPECT_TRUE(in_order(plain, {".description.deu = \"", std::string("\n") + get_word_padded(5, 13) + ":   Nord"}))
      << plain;
}

TEST_F(DealRecord, NothingIsWrittenWhileLoggingIsOffOrNoLogIsOpen) {
  // No log open: the deal runs and nothing is written anywhere.
  play_claimed_3nt();
  EXPECT_EQ(get_game_log_state()->board, 0);
  EXPECT_FALSE(dir.exists("log-001.bdl"));

  disable_game_log();
  open_log(true);
  reset_deal(true, true, true);
  play_claimed_3nt();
  EXPECT_EQ(get_game_log_state()->board, 0);
  close_game_log();
  EXPECT_FALSE(dir.exists("log-001.bdl"));  // an empty log is removed
}

#ifndef _WIN32
// A full disk under the open log (its stream turned to /dev/full): the
// failed write is told once, the log keeps what reached the disk before,
// header first, and the next record begins a new log with its own header.
// No trace line lands in a log meanwhile.
TEST_F(DealRecord, AFailedWriteClosesTheLogAndTheNextRecordBeginsANewOne) {
  {
    fixture_installation inst;  // the shipped numbered texts, for the box's words
    ASSERT_EQ(load_strings(), 0);
  }
  set_startup_log_path(dir.file("start.txt").c_str());
  plat_setenv("KVLOGDIR", dir.path().c_str());
  plat_setenv("KVLOGBUF", "512");
  const auto fill_disk = [] {
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ASSERT_GE(dup2(full, fileno(get_game_log_state()->file)), 0);
    close(full);
  };
  const auto play_one = [this](int n) {
    reset_deal(true, true, true);
    driver_deal(DEAL_30000 + n);
    ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
    driver_claim(9);
  };
  open_log(true);
  play_one(0);
  std::fflush(get_game_log_state()->file);
  fill_disk();
  play_one(1);
  play_one(2);
  ASSERT_EQ(sink.count("message_box 4 "), 1);
  const std::string box = sink.with_prefix("message_box 4 ")[0];
  EXPECT_NE(box.find("Error|The game log "), std::string::npos) << box;
  EXPECT_NE(box.find("log-001.bdl"), std::string::npos) << box;
  EXPECT_NE(box.find(std::strerror(ENOSPC)), std::string::npos) << box;
  monitor_print(CH_SYSERR, "stray trace\n");
  play_one(3);
  ASSERT_NE(get_game_log_state()->file, nullptr);
  EXPECT_EQ(get_game_log_state()->number, 2);
  std::fflush(get_game_log_state()->file);
  fill_disk();  // full again: the next log is begun, nothing more is told
  play_one(4);
  play_one(5);
  play_one(6);
  shut_log();
  EXPECT_EQ(sink.count("message_box 4 "), 1);
  int logs = 0;
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "log-00" + std::to_string(n) + ".bdl";
    if (!dir.exists(name)) continue;
    ++logs;
    const std::string log = dir.read_text(name);
    EXPECT_EQ(log.rfind("% PBN 2.0\n", 0), 0u) << name << "\n" << log;
    EXPECT_EQ(log.find("stray trace"), std::string::npos) << name;
    std::string error;
    EXPECT_FALSE(read_pbn(log, &error).empty()) << name << "\n" << log;
  }
  EXPECT_EQ(logs, 3);
  // The first log holds the deal played before the disk filled.
  EXPECT_NE(dir.read_text("log-001.bdl").find("[Board \"1\"]"), std::string::npos);
  EXPECT_NE(dir.read_text("start.txt").find("stray trace"), std::string::npos);
}
#endif

TEST_F(DealRecord, EveryTenthRecordFlushesTheLog) {
  plat_setenv("KVLOGBUF", "65536");
  open_log(true);
  for (int i = 0; i < 10; ++i) {
    reset_deal(true, true, true);
    driver_deal(DEAL_30000 + i);
  }
  EXPECT_EQ(get_game_log_state()->board, 10);
  EXPECT_EQ(get_file_size(dir.file("log-001.bdl").c_str()), 0);
  reset_deal(true, true, true);
  driver_deal(DEAL_30000 + 10);
  // The ten records before the eleventh are on disk (CR LF may make them
  // longer there).
  const long size = get_file_size(dir.file("log-001.bdl").c_str());
  const std::string log = log_text();
  const size_t eleventh = log.rfind("\n[Event", log.find("\n[Board \"11\"]"));
  ASSERT_NE(eleventh, std::string::npos);
  EXPECT_GE(size, static_cast<long>(eleventh));
}

}  // namespace

