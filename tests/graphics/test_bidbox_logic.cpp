// The bidding box's decisions and the typed call and card fields' readings.
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"
#include "graphics/bidbox_logic.h"
#include "tests/support/engine_fixture.h"

namespace {

using BidBoxLogic = EngineTest;

// The grid runs in columns of seven, one strain each, from level 7 down to level 1. A bid is level
// * 16 + strain, so button 107 is 1 * 16 + 0 = 16. Points count along the rows from the bottom and
// are offset by 192: button 101 is level 7 in the first column, (7 - 1) * 5 + 1 = 31, hence 223.
TEST_F(BidBoxLogic, ButtonsHoldBidsOrPointsByTheirPlaceInTheGrid) {
  struct row {
    int id, bid, points;
  } rows[] = {{101, 112, 223}, {107, 16, 193}, {128, 19, 196}, {129, 116, 227}, {135, 20, 197}};
  for (const row& r : rows) {
    EXPECT_EQ(bid_button_call(r.id - BIDBOX_FIRST_BUTTON, false), r.bid) << r.id;
    EXPECT_EQ(bid_button_call(r.id - BIDBOX_FIRST_BUTTON, true), r.points) << r.id;
  }
  // Every button a different bid, every point count 1-35 once.
  std::vector<int> seen(256);
  // One tally serves both readings because their ranges don't meet: bids end at 7 * 16 + 4 = 116
  // and points start at 193.
  for (int i = 0; i < BIDBOX_BUTTONS; ++i) {
    ++seen[bid_button_call(i, false)];
    ++seen[bid_button_call(i, true)];
  }
  for (int n = 1; n <= 35; ++n) EXPECT_EQ(seen[192 + n], 1) << n;
  for (int level = 1; level <= 7; ++level)
    for (int strain = 0; strain <= NOTRUMP; ++strain) EXPECT_EQ(seen[level * 16 + strain], 1);
}

// Each strain offers two buttons, level 1 and its game: 5 in the minors (103, 110), 4 in the
// majors (118, 125) and 3 in notrump (133).
TEST_F(BidBoxLogic, MiniContractPhaseShowsTheTenContractsOfTheForm) {
  std::vector<int> shown;
  for (int i = 0; i < BIDBOX_BUTTONS; ++i)
    if (is_mini_contract_button(i)) shown.push_back(BIDBOX_FIRST_BUTTON + i);
  EXPECT_EQ(shown, (std::vector<int>{103, 107, 110, 114, 118, 121, 125, 128, 133, 135}));
}

// The letters L and S win over the screen mode, as 'S' in mode 5 shows. D leaves the choice to the
// mode, and the size changes between modes 2 and 3. An unknown letter still yields a usable size.
TEST_F(BidBoxLogic, TemplateBySizeLetterAndScreenMode) {
  EXPECT_EQ(bidbox_template('L', 0), 3);
  EXPECT_EQ(bidbox_template('S', 5), 2);
  EXPECT_EQ(bidbox_template('D', 3), 3);
  EXPECT_EQ(bidbox_template('D', 2), 2);
  EXPECT_EQ(effective_bidbox_size('D', 3), 'L');
  EXPECT_EQ(effective_bidbox_size('x', 1), 'S');
}

// The box is centred in the gap beside the table, then moved by the window's origin and the frame.
// On the left that is (331 - 220) / 2 = 55, plus 10 + 4, giving 69; on the right 635 + (966 - 635
// - 220) / 2 = 690, plus 14, giving 704. A Human West pushes the box to the right even with the
// letter W, and the letter E is followed here with expl 3 but not with expl 1.
TEST_F(BidBoxLogic, PlaceBesideTheTableByTheHumanSeats) {
  constexpr int H = SK_HUMAN, C = SK_COMPUTER;
  struct row {
    int kinds[4];  // N E S W
    char letter;
    int expl, box_w;
    bool right;
    // y has three sources, each plus 20 + 19 for window and caption: the table's bottom less the
    // box, 454 - 310 + 39 = 183; the table's top, 177 + 39 = 216, when North alone is Human; the
    // middle of the client area, (662 - 310) / 2 + 39 = 215, when four are.
    int x, y;
  } rows[] = {
      {{C, C, H, C}, 'W', 3, 220, false, 69, 183},
      {{C, C, H, C}, 'E', 3, 220, true, 704, 183},
      {{C, C, H, C}, 'E', 1, 220, false, 69, 183},
      {{C, C, H, H}, 'W', 3, 220, true, 704, 183},
      {{H, C, C, C}, 'W', 3, 220, true, 704, 216},
      {{H, H, H, H}, 'W', 3, 220, false, 69, 215},
      {{C, C, H, C}, 'W', 3, 400, false, 0, 183},  // negative offsets stop at 0
  };
  for (const row& r : rows) {
    // Value-initialised, so a field that a row doesn't set is zero and can't carry over from the
    // row before.
    bidbox_place_input in{};
    for (int s = 0; s < 4; ++s) in.seat_kind[s] = r.kinds[s];
    in.screen_south = SOUTH;
    in.position_letter = r.letter;
    in.expl_position = r.expl;
    const int table[4] = {331, 177, 635, 454}, client[4] = {0, 0, 966, 662}, window[4] = {10, 20, 976, 682};
    for (int k = 0; k < 4; ++k) {
      in.table_rect[k] = table[k];
      in.client_rect[k] = client[k];
      in.window_rect[k] = window[k];
    }
    in.frame_x = 4;
    in.caption_y = 19;
    in.box_w = r.box_w;
    in.box_h = 310;
    const bidbox_place p = place_bidding_box(in);
    const std::string label = std::string(1, r.letter) + " " + std::to_string(r.kinds[0]) +
                              std::to_string(r.kinds[3]);
    EXPECT_EQ(p.right, r.right) << label;
    EXPECT_EQ(p.x, r.x) << label;
    EXPECT_EQ(p.y, r.y) << label;
  }
}

// Sides are judged as seen on the screen, not by compass name. With North at the bottom East sits
// on the left, so a Human East sends the box right although West is a Computer.
TEST_F(BidBoxLogic, PlaceWithNorthAtTheBottomTurnsTheSeats) {
  bidbox_place_input in{};
  // North at the bottom and Human; East (its left) Human, West Computer.
  const int kinds[4] = {SK_HUMAN, SK_HUMAN, SK_COMPUTER, SK_COMPUTER};
  for (int s = 0; s < 4; ++s) in.seat_kind[s] = kinds[s];
  in.screen_south = NORTH;
  in.position_letter = 'W';
  in.expl_position = 1;
  in.table_rect[0] = 300, in.table_rect[2] = 600, in.table_rect[3] = 500;
  in.client_rect[2] = 900, in.client_rect[3] = 700;
  in.box_w = 100, in.box_h = 200;
  const bidbox_place p = place_bidding_box(in);
  EXPECT_TRUE(p.right);
  EXPECT_EQ(p.x, 600 + (900 - 700) / 2);
  // The table's bottom less the box height, 500 - 200; window and frame are zero here and add
  // nothing.
  EXPECT_EQ(p.y, 300);
}

// The first flag leaves the plain bid wording, and the second then chooses between points and
// contract. The seat's name and the word order both come from the language in force, so the
// language must be set before the call.
TEST_F(BidBoxLogic, PromptNamesTheSeatInTheLanguage) {
  char text[BIDBOX_PROMPT_SIZE];
  bidbox_prompt(text, sizeof text, SOUTH, false, false);
  EXPECT_STREQ(text, "South's bid :");
  bidbox_prompt(text, sizeof text, SOUTH, true, true);
  EXPECT_STREQ(text, "South's points :");
  bidbox_prompt(text, sizeof text, SOUTH, true, false);
  EXPECT_STREQ(text, "South's Contract :");
  set_ui_language(LANG_GERMAN);
  bidbox_prompt(text, sizeof text, SOUTH, false, false);
  // The literal is split because the d after \xFC is a hex digit and would be read as part of the
  // escape. The text holds one byte per accented letter.
  EXPECT_STREQ(text, "S\xFC" "ds Gebot :");
  set_ui_language(LANG_FRENCH);
  bidbox_prompt(text, sizeof text, SOUTH, false, false);
  EXPECT_STREQ(text, "Ench\xE8re de Sud :");
  char small[8];
  bidbox_prompt(small, sizeof small, SOUTH, false, false);
  // The French prompt is longer than the buffer, so it is cut to 7 characters and the eighth byte
  // holds the terminating NUL.
  EXPECT_EQ(std::string(small).size(), 7u);
}

// A call reads as level * 16 + strain, so "7S" is 7 * 16 + 3 = 115; 5, 6 and 7 are double,
// redouble and pass, and 255 means nothing readable. Words may be shortened and case is ignored,
// but "xx" is not a redouble, and a level without a strain is no bid.
TEST_F(BidBoxLogic, TypedCallsReadAsCalls) {
  struct row {
    const char* text;
    int call;
  } english[] = {{"p", 7},       {"-", 7},       {"pass", 7},        {"PASS", 7},    {"x", 5},
                 {"double", 5},  {"xx", 255},    {"redouble", 6},    {"1 heart", 18}, {"7S", 115},
                 {"8H", 255},    {"0S", 255},    {"1Z", 255},        {"1N", 20},     {"1 NO", 20},
                 {"1 Notrump", 20}, {"1NT", 20}, {"2 Hearts", 34},   {"1 ", 255},    {"1", 255},
                 {"", 255},      {"3c", 48},     {"4 Spades", 67},   {"1 Diamond", 17}};
  for (const row& r : english) EXPECT_EQ(bid_text_call(r.text, false), r.call) << '"' << r.text << '"';
  set_ui_language(LANG_GERMAN);
  EXPECT_EQ(bid_text_call("1H", false), 18);
  EXPECT_EQ(bid_text_call("1C", false), 18);
  EXPECT_EQ(bid_text_call("1 Herz", false), 18);
  EXPECT_EQ(bid_text_call("1 Coeur", false), 18);
  EXPECT_EQ(bid_text_call("2SA", false), 36);
  // German letters shift the meaning: S alone is notrump (2 * 16 + 4 = 36), P is spades and C is
  // hearts. The same typed text can thus be another call after a language change.
  EXPECT_EQ(bid_text_call("2S", false), 36);
  EXPECT_EQ(bid_text_call("2P", false), 35);
  EXPECT_EQ(bid_text_call("Kontra", false), 5);
  EXPECT_EQ(bid_text_call("passe", false), 7);
}

// Guards the pair of writer and reader: a new word for a call in some language must also be
// readable there. The preference that swaps the German heart word is tried in each language, since
// it must not upset the others.
TEST_F(BidBoxLogic, WrittenCallWordsReadBackAsTheSameCall) {
  for (int language : {LANG_ENGLISH, LANG_GERMAN, LANG_FRENCH, LANG_ITALIAN, LANG_DANISH, LANG_POLISH}) {
    set_ui_language(language);
    for (uint32_t flags2 : {0u, PREF2_HERZ_STATT_COEUR}) {
      set_preference_flags2(flags2);
      for (int call = 16; call < 128; ++call) {
        // The low four bits hold the strain and only 0 to 4 are strains, which leaves the 35 bids
        // from 16 to 116.
        if ((call & 15) > NOTRUMP) continue;
        EXPECT_EQ(bid_text_call(call_words(call), false), call) << language << " " << call_words(call);
      }
      for (int call : {CALL_DOUBLE, CALL_REDOUBLE, CALL_PASS}) {
        EXPECT_EQ(bid_text_call(call_words(call), false), call) << language;
        EXPECT_TRUE(bid_text_lookup(call_words(call), false)) << language;
      }
    }
  }
}

TEST_F(BidBoxLogic, PointAnnouncementsReadAsPoints) {
  EXPECT_EQ(bid_text_call(" 5 ", true), 197);
  EXPECT_EQ(bid_text_call("39", true), 231);
  EXPECT_EQ(bid_text_call("0", true), 192);
  // An empty field names no announcement, not the 40 points above a hand.
  EXPECT_EQ(bid_text_call("", true), 255);
  // Twenty digits exceed even a 64-bit integer, so the count must saturate instead of wrapping:
  // the result stops at 192 + 40.
  EXPECT_EQ(bid_text_call("99999999999999999999", true), 232);
  // 37 is the most high-card points thirteen cards can hold, so the loop covers each count a real
  // hand can have.
  for (int n = 0; n <= 37; ++n) EXPECT_EQ(bid_text_call(call_words(192 + n), true), 192 + n) << n;
}

// The validator and the reader answer different questions. Empty text is an acceptable field,
// although the reader gives 255 for it. Point fields pass up to 39, which keeps out the reader's
// ceiling of 40, and one leading blank is allowed but not two.
TEST_F(BidBoxLogic, TheCallValidatorAcceptsOnlyReadableShapes) {
  for (const char* ok : {"", "1NT", "1 heart", "pass", "-", "x", "redouble", "7S", "1N", "3 c"})
    EXPECT_TRUE(bid_text_lookup(ok, false)) << '"' << ok << '"';
  for (const char* bad : {"xx", "8H", "1Z", "1 ", "1  H", "1", "H1", "passe"})
    EXPECT_FALSE(bid_text_lookup(bad, false)) << '"' << bad << '"';
  for (const char* ok : {"", "39", " 5 ", "5", "05", " 0"})
    EXPECT_TRUE(bid_text_lookup(ok, true)) << '"' << ok << '"';
  for (const char* bad : {"40", "5x", "  5", "123", "1H", "pass"})
    EXPECT_FALSE(bid_text_lookup(bad, true)) << '"' << bad << '"';
  set_ui_language(LANG_GERMAN);
  EXPECT_TRUE(bid_text_lookup("1h", false));
  EXPECT_TRUE(bid_text_lookup("rekontra", false));
}

// A card is rank * 4 + suit with the two as rank 0, so the king of hearts is 11 * 4 + 2 = 46. Text
// after a complete card is ignored, as in "hKxyz". An empty field is accepted although it names no
// card.
TEST_F(BidBoxLogic, TypedCardsReadInEitherOrder) {
  struct row {
    const char* text;
    int card;
    bool accepted;
  } english[] = {{"sA", 51, true},  {"SA", 51, true},  {"AS", 51, true},  {"s10", 35, true},
                 {"10s", 35, true}, {"sT", 35, true},  {"Ts", 35, true},  {"c2", 0, true},
                 {"2c", 0, true},   {"1s", 255, false}, {"s1", 255, false}, {"s", 255, false},
                 {"", 255, true},   {"sY", 255, false}, {"Ys", 255, false}, {"nA", 255, false},
                 {"10", 255, false}, {"hKxyz", 46, true}};
  for (const row& r : english) {
    EXPECT_EQ(card_text_card(r.text), r.card) << '"' << r.text << '"';
    EXPECT_EQ(card_text_lookup(r.text), r.accepted) << '"' << r.text << '"';
  }
  set_ui_language(LANG_GERMAN);
  EXPECT_EQ(card_text_card("KA"), 49);
  // In German K is both the king and the diamond suit. Beside an A it can only be the suit, so
  // both orders give 12 * 4 + 1 = 49.
  EXPECT_EQ(card_text_card("AK"), 49);
  for (int card = 0; card < 52; ++card) EXPECT_EQ(card_text_card(card_text(card)), card) << card;
}

// The second argument submits without any preference. Otherwise the pass preference covers a pass
// alone, while the bids preference covers bids and doubles.
TEST_F(BidBoxLogic, OneClickSubmitsOnlyByThePreferences) {
  EXPECT_FALSE(click_submits(CLICK_CALL, false, 0));
  EXPECT_TRUE(click_submits(CLICK_CALL, true, 0));
  EXPECT_FALSE(click_submits(CLICK_CALL, false, PREF_SC_PASS));
  EXPECT_TRUE(click_submits(CLICK_PASS, false, PREF_SC_PASS));
  EXPECT_FALSE(click_submits(CLICK_DOUBLE, false, PREF_SC_PASS));
  EXPECT_TRUE(click_submits(CLICK_DOUBLE, false, PREF_SC_BIDS));
  EXPECT_TRUE(click_submits(CLICK_CALL, false, PREF_SC_BIDS));
}

// The box's window and the lesson as a recording fake.
struct fake_box : bidbox_actions {
  // One list for the different actions, so a test compares their order too, such as an error text
  // before the focus.
  std::vector<std::string> done;
  bool lesson = false, rejects = false;
  int quiz_score = 0;
  void show_error(int text) override { done.push_back("text " + std::to_string(text)); }
  void focus_field() override { done.push_back("focus"); }
  void post_call(int call) override { done.push_back("253 " + std::to_string(call)); }
  void offer_quiz_calls_only() override { done.push_back("quiz calls"); }
  bool in_lesson_step() override { return lesson; }
  // The score is written whether or not the call is rejected, so the caller has a defined value in
  // both cases.
  bool train_bid_rejected(int, int* score) override {
    *score = quiz_score;
    return rejects;
  }
};

class BidBoxSubmit : public EngineTest {
 protected:
  // The base set-up comes first because the seats, dealer and trace channel are set on top of it.
  // South is the one Human, and East makes the first call in the tests below.
  void SetUp() override {
    EngineTest::SetUp();
    set_monitor_entry(CH_DEBUG, 1, true, false, false);
    for (int s = 0; s < 4; ++s) set_seat_kind(s, s == SOUTH ? SK_HUMAN : SK_COMPUTER, 'U');
    set_dealer(EAST);
    reset_auction();
  }
  fake_box box;
};

// After East and South the turn is West's, so a call from South's box must reach neither the
// auction nor the player; the trace names both the seat to call and the box's seat.
TEST_F(BidBoxSubmit, ACallOutOfTurnIsOnlyTraced) {
  ASSERT_TRUE(make_call(1, HEARTS, 0));
  ASSERT_TRUE(make_call(0, CALL_PASS, 0));  // South
  submit_typed_call(19, SOUTH, box);
  EXPECT_TRUE(box.done.empty());
  EXPECT_TRUE(sink.monitor_has("- BidBox: CmOk p W (b S)"));
}

TEST_F(BidBoxSubmit, NoCallAndIllegalCallsAreReportedAndKeepTheBoxOpen) {
  ASSERT_TRUE(make_call(1, HEARTS, 0));  // East
  submit_typed_call(NO_CALL, SOUTH, box);
  submit_typed_call(bid_text_call("1C", false), SOUTH, box);
  submit_typed_call(CALL_REDOUBLE, SOUTH, box);
  // Text 66 answers a missing call and 67 an illegal one: 1C is below East's 1H, and a redouble
  // needs a double first. Each error returns the focus for another try and posts nothing.
  EXPECT_EQ(box.done, (std::vector<std::string>{"text 66", "focus", "text 67", "focus", "text 67", "focus"}));
  box.done.clear();
  submit_typed_call(bid_text_call("1S", false), SOUTH, box);
  EXPECT_EQ(box.done, (std::vector<std::string>{"253 19"}));
}

TEST_F(BidBoxSubmit, TheBidQuizIsAskedOnlyInALessonStep) {
  ASSERT_TRUE(make_call(0, CALL_PASS, 0));  // East
  set_preference_flags2(PREF2_DISABLE_UNHANDLED_BIDS);
  // Outside a lesson step the quiz's verdict has no say, so the pass is posted although the fake
  // would reject it.
  box.rejects = true;  // the quiz takes no call
  submit_typed_call(CALL_PASS, SOUTH, box);
  EXPECT_EQ(box.done, (std::vector<std::string>{"253 7"}));

  // A rejected call is not posted in any row. The flags decide only whether the quiz calls are
  // offered: the first flag does so at score 3, the zero flag at score 0 but not at 2.
  struct row {
    uint32_t flags2;
    int score;
    bool restricted;
  } rows[] = {{PREF2_DISABLE_UNHANDLED_BIDS, 3, true},
              {PREF2_DISABLE_UNHANDLED_ZERO_BIDS, 0, true},
              {PREF2_DISABLE_UNHANDLED_ZERO_BIDS, 2, false},
              {0, 0, false}};
  box.lesson = true;
  for (const row& r : rows) {
    box.done.clear();
    set_preference_flags2(r.flags2);
    box.quiz_score = r.score;
    submit_typed_call(CALL_PASS, SOUTH, box);
    EXPECT_EQ(box.done, r.restricted ? std::vector<std::string>{"quiz calls"} : std::vector<std::string>{})
        << r.flags2 << " " << r.score;
  }
  box.done.clear();
  box.rejects = false;
  submit_typed_call(CALL_PASS, SOUTH, box);
  EXPECT_EQ(box.done, (std::vector<std::string>{"253 7"}));
}

TEST_F(BidBoxSubmit, OfferedCallsFollowTheAuction) {
  ASSERT_TRUE(make_call(1, HEARTS, 0));  // East
  std::vector<int> disabled;
  for (int i = 0; i < BIDBOX_BUTTONS; ++i)
    if (!bidbox_call_enabled(SOUTH, bid_button_call(i, false), true)) disabled.push_back(BIDBOX_FIRST_BUTTON + i);
  // These are 1C, 1D and 1H, the bids not above East's 1H; 1S (128) and 1NT (135) stay enabled.
  EXPECT_EQ(disabled, (std::vector<int>{107, 114, 121}));
  EXPECT_TRUE(bidbox_call_enabled(SOUTH, CALL_PASS, true));
  EXPECT_TRUE(bidbox_call_enabled(SOUTH, CALL_DOUBLE, true));
  EXPECT_FALSE(bidbox_call_enabled(SOUTH, CALL_REDOUBLE, true));
}

}  // namespace
