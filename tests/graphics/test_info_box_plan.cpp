// What the information boxes and the seat name boxes draw where, in
// English with cw 7, fh 16, u 6 and indent 4 unless a case says otherwise.
#include "graphics/info_box_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language.h"
#include "core/types.h"

namespace {

// Checks the plans of the information boxes and the seat name boxes without opening a window. Plan
// functions take a record of facts and the three line positions from box_line_positions() and
// return texts, rectangles and places, which shown(), rect() and plan() flatten into strings for
// comparison. The result box also carries a result_state from call to call, so there the order of
// the updates matters. Texts are measured with CW units a character, and the fixture sets the
// shared interface language back around its tests.
constexpr int CW = 7;

int width7(const std::string& s) { return CW * static_cast<int>(s.size()); }

// "x,y:text" per drawn text.
std::string shown(const std::vector<box_text>& texts) {
  // Blanks inside a text are kept, so the padding of names and numbers is part of what is
  // compared.
  std::string out;
  for (const box_text& t : texts)
    out += (out.empty() ? "" : " | ") + std::to_string(t.x) + "," + std::to_string(t.y) + ":" + t.text;
  return out;
}

std::string rect(const box_rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class InfoBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // Words come from the shared interface language, which several tests change, so it is set
    // before the plans are made and restored afterwards.
    set_ui_language(LANG_ENGLISH);
    box_line_positions(6, 16, 4, line);
  }
  void TearDown() override { set_ui_language(LANG_ENGLISH); }
  box_point line[3];
};

// ---- base ---------------------------------------------------------------------

TEST_F(InfoBox, LinesRectanglesMenusAndTheIconClick) {
  EXPECT_EQ(line[0].x, 4);
  EXPECT_EQ(line[0].y, 3);
  EXPECT_EQ(line[1].y, 22);
  EXPECT_EQ(line[2].y, 41);
  // The places fit u / 2, fh + u and 2 * fh + 3 * u / 2 in whole numbers. With u 5 this gives 2,
  // 21 and 39, so the two steps are 19 and 18 and not equal as with u 6.
  box_point u5[3];
  box_line_positions(5, 16, 4, u5);
  EXPECT_EQ(u5[0].y, 2);
  EXPECT_EQ(u5[1].y, 21);
  EXPECT_EQ(u5[2].y, 39);

  const int32_t rects[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  EXPECT_EQ(rect(box_rect_of_kind(rects, 2)), "9,10,11,12");
  // A kind outside 0 to 3 gives an empty rectangle and does not read past the table.
  EXPECT_EQ(rect(box_rect_of_kind(rects, 4)), "0,0,0,0");
  EXPECT_EQ(rect(box_rect_of_kind(rects, -1)), "0,0,0,0");

  const box_menu_entry* items = nullptr;
  ASSERT_EQ(box_popup_items(0, &items), 3);
  EXPECT_EQ(items[0].command, BOX_CM_CONTENTS);
  EXPECT_EQ(items[0].text_nr, 172);
  EXPECT_EQ(items[1].command, BOX_CM_PREFERENCES);
  EXPECT_EQ(items[1].page, 0);
  EXPECT_EQ(items[2].command, BOX_CM_PREFERENCES);
  EXPECT_EQ(items[2].text_nr, 182);
  EXPECT_EQ(items[2].page, 2);
  ASSERT_EQ(box_popup_items(3, &items), 2);
  EXPECT_EQ(items[0].command, BOX_CM_RECORDWINDOW);
  EXPECT_EQ(items[0].text_nr, 310);
  EXPECT_EQ(items[1].command, BOX_CM_STATISTICS);
  // Only kinds 0 and 3 have a menu. For the others a count of 0 is the whole answer.
  for (int kind : {1, 2, 4, -1}) EXPECT_EQ(box_popup_items(kind, &items), 0) << kind;

  // A 93-wide contract box with a 28-wide icon: the zone starts at 63.
  EXPECT_TRUE(box_click_posts(2, 63, 63));
  EXPECT_TRUE(box_click_posts(2, 63, 92));
  EXPECT_FALSE(box_click_posts(2, 63, 62));
  // A zone of 0 means that no icon is shown, so even a click far to the right posts nothing.
  // Otherwise the zone's first column, 63, already counts.
  EXPECT_FALSE(box_click_posts(2, 0, 80));
  for (int kind : {0, 1, 3}) EXPECT_FALSE(box_click_posts(kind, 63, 80)) << kind;
}

// ---- game box -------------------------------------------------------------------

TEST_F(InfoBox, GameBoxSplitsTitleAndSubtitle) {
  // The title is split at its slashes: the first part gets the word Deal, a fourth part stays in
  // the third line as C/D, and empty lines are not drawn. A subtitle puts its own parts on the
  // outer lines. Without a chapter the title's K moves to the top; of the subtitle parts in these
  // rows the longer one then takes the middle, YZ before X and Chapter before Step.
  struct row {
    const char *title, *subtitle;
    bool wo_chapter;
    const char* lines;  // the three line texts
    const char* drawn;
  } rows[] = {
      {"A/K/C", "", false, "Deal: A/K/C", "4,3:Deal: A | 4,22:K | 4,41:C"},
      {"A", "", false, "Deal: A//", "4,3:Deal: A"},
      {"A/K/C/D", "", false, "Deal: A/K/C/D", "4,3:Deal: A | 4,22:K | 4,41:C/D"},
      {"A/K", "X/Y", false, "X/K/Y", "4,3:X | 4,22:K | 4,41:Y"},
      {"A/K", "X/Y", true, "Y/K/X", "4,3:K | 4,22:Y | 4,41:X"},
      {"A/K", "X/YZ", true, "YZ/K/X", "4,3:K | 4,22:YZ | 4,41:X"},
      {"A/K", "Chapter/Step", true, "Step/K/Chapter", "4,3:K | 4,22:Chapter | 4,41:Step"},
      {"A/K/C", "S", false, "S/K/C", "4,3:S | 4,22:K | 4,41:C"},
  };
  for (const row& r : rows) {
    const game_lines l = build_game_lines(r.title, r.subtitle, r.wo_chapter);
    EXPECT_EQ(l.line[0] + "/" + l.line[1] + "/" + l.line[2], r.lines) << r.title << " " << r.subtitle;
    game_facts f;
    f.gstat = GS_BIDDING;
    f.wo_chapter = r.wo_chapter;
    EXPECT_EQ(shown(game_box_texts(l, f, line)), r.drawn) << r.title << " " << r.subtitle;
  }
  // Long texts are kept whole: the drawing wraps them.
  const std::string title(63, 'T'), subtitle(79, 'S');
  EXPECT_EQ(build_game_lines(title.c_str(), "", false).line[0], "Deal: " + title);
  EXPECT_EQ(build_game_lines(title.c_str(), subtitle.c_str(), false).line[0], subtitle);
}

// A row wider than the box goes on in an empty row below it; one
// character is one unit wide.
TEST_F(InfoBox, StepTitleWrapsIntoAnEmptyRow) {
  // With one unit a character the limit can be compared with the length directly. The limit itself
  // still fits: "Bid and make a" has 14 characters at limit 14.
  const auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
  struct row {
    const char* rows[3];
    int limit;
    const char* wrapped;
  } rows[] = {
      {{"Lead against 4S", "Basics", ""}, 13, "Lead against|4S|Basics"},
      {{"Bid and make a game", "Play", ""}, 14, "Bid and make a|game|Play"},
      {{"Lead against 4S", "", "Basics"}, 13, "Lead against|4S|Basics"},
      {{"Lead against 4S", "Basics", ""}, 15, "Lead against 4S|Basics|"},
      // No empty row below, or no blank to break at: the row stays.
      {{"Lead against 4S", "Basics", "C"}, 13, "Lead against 4S|Basics|C"},
      {{"Unbreakablewordtitle", "Basics", ""}, 13, "Unbreakablewordtitle|Basics|"},
      // Two breaks down the box; blanks at the break are dropped.
      {{"aaaa bbbb cccc", "", ""}, 5, "aaaa|bbbb|cccc"},
      {{"aaaa   bbbb", "", ""}, 6, "aaaa|bbbb|"},
      {{"A", "Lead against 4S", ""}, 13, "A|Lead against|4S"},
  };
  for (const row& r : rows) {
    // The function changes the rows in place, so it gets a copy. When the empty row is not the
    // next one, the rows between move down: Basics goes from the second to the third row to make
    // room for 4S.
    std::string rows3[3] = {r.rows[0], r.rows[1], r.rows[2]};
    wrap_game_rows(rows3, r.limit, width);
    EXPECT_EQ(rows3[0] + "|" + rows3[1] + "|" + rows3[2], r.wrapped) << r.rows[0] << " " << r.limit;
  }
  // The drawn rows of a step subtitle, wrapped in place.
  const game_lines l = build_game_lines("A/Basics", "Lead against 4S", false);
  game_facts f;
  f.gstat = GS_BIDDING;
  // Wrapping happens only when a limit and a measure are passed. The call below without them draws
  // the long row whole.
  EXPECT_EQ(shown(game_box_texts(l, f, line, 13, width)), "4,3:Lead against | 4,22:4S | 4,41:Basics");
  EXPECT_EQ(shown(game_box_texts(l, f, line)), "4,3:Lead against 4S | 4,22:Basics");
}

TEST_F(InfoBox, RandomStepOrderHidesTheDealName) {
  const game_lines l = build_game_lines("A/K", "", false);
  struct row {
    int gstat;
    bool explanations;
    bool hidden;
  } rows[] = {{GS_BIDDING, false, true},  {GS_AUCTION_OVER, false, false}, {GS_PLAY, true, true},
              {GS_LAST_CARD, true, true}, {GS_DEAL_OVER, true, false},     {GS_PLAY, false, false}};
  for (const row& r : rows) {
    game_facts f;
    f.step_order = 1, f.gstat = r.gstat, f.play_explanations = r.explanations;
    EXPECT_EQ(shown(game_box_texts(l, f, line)), r.hidden ? "4,3:Hand: !" : "4,3:Deal: A | 4,22:K") << r.gstat;
  }
}

// ---- dealer box -------------------------------------------------------------------

TEST_F(InfoBox, DealerLinePlacesTheNameByLanguage) {
  struct row {
    int language, cw;
    const char* drawn;
  } rows[] = {
      {LANG_ENGLISH, 7, "4,3:Dealer: | 50,3:North    | 4,22:Vul. : | 50,22:E/W  "},
      {LANG_ENGLISH, 8, "4,3:Dealer: | 56,3:North    | 4,22:Vul. : | 56,22:E/W  "},
      {LANG_GERMAN, 7, "4,3:Teiler: | 50,3:Nord     | 4,22:Gef. : | 50,22:O/W  "},
      {LANG_FRENCH, 7, "4,3:Donneur : | 71,3:N | 4,22:Vuln.  : | 50,22:E/O  "},
      {LANG_ITALIAN, 7, "4,3:Mazziere: | 57,3:N | 4,22:Vuln. : | 50,22:E/O  "},
  };
  for (const row& r : rows) {
    set_ui_language(r.language);
    dealer_facts f;
    f.dealer = 0, f.vulnerability = 2, f.scoring = 1, f.gstat = GS_BIDDING, f.language = r.language, f.cw = r.cw;
    EXPECT_EQ(shown(dealer_box_plan(f, line).texts), r.drawn) << r.language;
  }
  set_ui_language(LANG_POLISH);
  dealer_facts f;
  f.dealer = 0, f.vulnerability = 2, f.language = LANG_POLISH, f.gstat = GS_BIDDING;
  const auto texts = dealer_box_plan(f, line).texts;
  ASSERT_GE(texts.size(), 1u);
  EXPECT_EQ(texts[0].text.rfind(get_word_colon(5), 0), 0u) << "one text: the word, a blank and the name";
  EXPECT_EQ(texts[0].y, 3);
  EXPECT_NE(texts[1].y, 3);
}

TEST_F(InfoBox, DealerBoxWithoutDealerAndInTheMiniForm) {
  dealer_facts f;
  // Without a dealer or a vulnerability the value texts are still planned, filled with blanks.
  EXPECT_EQ(shown(dealer_box_plan(f, line).texts), "4,3:Dealer: | 50,3:   | 4,22:Vul. : | 50,22:  ");
  // In game mode 2 only the dealer line remains, although a vulnerability is given.
  f.dealer = 2, f.vulnerability = 0, f.gmode = 2;
  EXPECT_EQ(shown(dealer_box_plan(f, line).texts), "4,3:Dealer: | 50,3:South   ");
}

TEST_F(InfoBox, DifficultyBandByStateAndLevel) {
  struct row {
    int gstat, bid, play;
    int colour;  // -1 none
    const char* text;
  } rows[] = {
      {GS_BIDDING, 3, 0, -1, ""},
      {GS_AUCTION_OVER, 3, 0, LEVEL_1 + 2, "Level:  3"},
      {GS_PLAY, 3, 0, -1, ""},
      {GS_LAST_CARD, 3, 2, LEVEL_1 + 1, "Level:  2"},
      {GS_LAST_CARD, 3, 0, -1, ""},
      {GS_AUCTION_OVER, 7, 0, LEVEL_5, "Level:  7"},
  };
  for (const row& r : rows) {
    dealer_facts f;
    f.dealer = 0, f.vulnerability = 0, f.gstat = r.gstat, f.bid_level = r.bid, f.play_level = r.play;
    f.L0 = 10, f.R0 = 110;
    const dealer_plan p = dealer_box_plan(f, line);
    EXPECT_EQ(p.level_band.colour, r.colour) << r.gstat << " " << r.bid << " " << r.play;
    std::string third;
    for (const box_text& t : p.texts)
      if (t.y == 40) third = t.text;
    EXPECT_EQ(third, r.text);
    if (r.colour >= 0) {
      // The band reaches from L0 - 4 = 6 to R0 - 2 = 108 and is 19 high, fh 16 and 3 more.
      EXPECT_EQ(rect(p.level_band.rect), "6,40,108,59");
    }
  }
}

TEST_F(InfoBox, ScoringLineAndNote) {
  set_ui_language(LANG_FRENCH);
  dealer_facts f;
  f.dealer = 0, f.vulnerability = 0, f.scoring = 1, f.language = LANG_FRENCH, f.gstat = GS_BIDDING;
  // The language decides whether the box has a scoring line: French has one, English has not. The
  // caller passes that answer on in the facts.
  f.scoring_line = dealer_scoring_line(LANG_FRENCH);
  EXPECT_EQ(dealer_box_plan(f, line).texts.back().text, scoring_long_name(1));
  EXPECT_EQ(dealer_box_plan(f, line).texts.back().y, 41);
  // A scoring number without a name adds no text on the third line.
  f.scoring = 9;
  EXPECT_NE(dealer_box_plan(f, line).texts.back().y, 41);
  EXPECT_FALSE(dealer_scoring_line(LANG_ENGLISH));

  set_ui_language(LANG_ENGLISH);
  dealer_facts n;
  n.note = "Well played", n.gstat = GS_PLAY, n.L0 = 10, n.R0 = 110;
  // The note waits for the last card. During play neither its band nor its colour is planned.
  EXPECT_EQ(dealer_box_plan(n, line).note_band.colour, -1);
  n.gstat = GS_LAST_CARD;
  const dealer_plan p = dealer_box_plan(n, line);
  EXPECT_EQ(p.note_band.colour, LEVEL_1);
  EXPECT_EQ(rect(p.note_band.rect), "6,39,108,58");
  EXPECT_EQ(shown({p.texts.back()}), "4,39:Well played");
}

// ---- contract box ------------------------------------------------------------------

contract_facts four_spades(int declarer, int doubling) {
  contract_facts f;
  // A call is the level times 16 plus the suit. For the doubling 1 means undoubled, 2 doubled and
  // 4 redoubled.
  f.shown = true, f.gstat = GS_PLAY, f.declarer = declarer, f.call = 4 * 16 + SPADES, f.doubling = doubling;
  f.client_w = 93, f.icon_w = 28, f.icon_h = 28;
  return f;
}

TEST_F(InfoBox, ContractWithDeclarerDoublingAndIcon) {
  // The call stands right behind the declarer: "North  " has 7 characters, so 4 + 7 * 7 = 53. The
  // word doubled ends at that same column on the third line.
  contract_plan p = contract_box_plan(four_spades(NORTH, 2), line, width7);
  EXPECT_EQ(shown(p.texts), "4,3:Contract: | 4,22:North  ");
  EXPECT_EQ(p.call, 4 * 16 + SPADES);
  EXPECT_EQ(p.call_at.x, 4 + 49);
  EXPECT_EQ(p.call_at.y, 22);
  EXPECT_EQ(p.doubled, "doubled");
  EXPECT_EQ(p.doubled_end.x, 4 + 49);
  EXPECT_EQ(p.doubled_end.y, 41);
  // The zone is the box width less the icon and 2 units: 93 - 28 - 2 = 63. The click test above
  // takes this number.
  EXPECT_EQ(p.zone, 63);
  EXPECT_EQ(p.icon_at.x, 63);
  EXPECT_FALSE(p.blue_back);

  p = contract_box_plan(four_spades(NORTH, 1), line, width7);
  // Without a doubling the third line is empty and the declarer's line sits 4 units lower, at 26
  // instead of 22. The call has to move with it.
  EXPECT_EQ(shown(p.texts), "4,3:Contract: | 4,26:North  ");
  EXPECT_EQ(p.call_at.y, 26);
  EXPECT_EQ(p.doubled, "");

  set_ui_language(LANG_FRENCH);
  contract_facts fr = four_spades(NORTH, 1);
  fr.language = LANG_FRENCH;
  p = contract_box_plan(fr, line, width7);
  EXPECT_TRUE(p.blue_back);
  // French puts a blue area behind the icon. It starts one unit right of the zone and ends one
  // before the box's edge of 93.
  EXPECT_EQ(rect(p.blue), "64,1,92,28");
}

TEST_F(InfoBox, ContractFromTheStepTrumpOnlyAndNone) {
  contract_facts f = four_spades(NORTH, 2);
  f.trump_only = true;
  contract_plan p = contract_box_plan(f, line, width7);
  // With only the trump known the declarer takes the first two lines and the suit follows the word
  // Trump: on the third, at 4 + 6 * 7 = 46.
  EXPECT_EQ(shown(p.texts), "4,3:Declarer: | 4,22:     North | 4,41:Trump:");
  EXPECT_EQ(p.call_at.x, 4 + 42);
  EXPECT_EQ(p.call_at.y, 41);
  f.shown = false;
  // In this form a contract that is not shown leaves the box empty, while the ordinary form below
  // keeps its heading.
  EXPECT_EQ(shown(contract_box_plan(f, line, width7).texts), "");

  // Before the auction ends the step's contract counts.
  contract_facts s = four_spades(NORTH, 1);
  s.gstat = GS_BIDDING;
  p = contract_box_plan(s, line, width7);
  // The played contract is filled in but ignored before the auction ends. Without a step contract
  // only the heading remains, with call -1 and zone 0, so the icon takes no clicks.
  EXPECT_EQ(shown(p.texts), "4,3:Contract:");
  EXPECT_EQ(p.zone, 0);
  EXPECT_EQ(p.call, -1);
  s.step_set = true, s.step_call = 3 * 16 + NOTRUMP, s.step_doubling = 4, s.step_declarer = EAST;
  p = contract_box_plan(s, line, width7);
  EXPECT_EQ(shown(p.texts), "4,3:Contract: | 4,22:East  ");
  EXPECT_EQ(p.call, 3 * 16 + NOTRUMP);
  EXPECT_EQ(p.doubled, "redoubled");
  // 255 means no declarer, which is enough to close the zone even with a step contract set.
  s.step_declarer = 255;
  EXPECT_EQ(contract_box_plan(s, line, width7).zone, 0);

  contract_facts hidden = four_spades(NORTH, 1);
  hidden.no_contract_display = true;
  EXPECT_EQ(contract_box_plan(hidden, line, width7).zone, 0);
  hidden.no_contract_display = false, hidden.shown = false;
  EXPECT_EQ(shown(contract_box_plan(hidden, line, width7).texts), "4,3:Contract:");
}

// ---- result box ---------------------------------------------------------------------

struct score_recorder {
  std::vector<std::string> calls;
  int value = 420;
  // The lambda keeps a pointer to the recorder, so the recorder has to outlive the source it hands
  // out. Rubber totals and game points return different numbers, 620 against 60, so a test can
  // tell which of them was asked for.
  score_source source() {
    score_source s;
    s.score_deal = [this](bool vul, int tricks, bool no_record) {
      calls.push_back(std::to_string(vul) + " " + std::to_string(tricks) + " " + std::to_string(no_record));
      return value;
    };
    s.rubber_total = [](int side) { return side == 0 ? 620 : 50; };
    s.rubber_game_points = [](int side) { return side == 0 ? 60 : 0; };
    return s;
  }
};

TEST_F(InfoBox, CountedTricksPlainAndTeamForms) {
  struct row {
    bool team;
    int scoring, declarer, decl, def;
    const char* line;
  } rows[] = {
      {false, 1, SOUTH, 7, 4, "  7 :  4"},
      {true, 1, EAST, 5, 3, "NS : 3  EW : 5"},
      {true, 1, NORTH, 5, 3, "NS : 5  EW : 3"},
      {true, 0, EAST, 5, 3, "  5 :  3"},  // rubber: the plain form
  };
  for (const row& r : rows) {
    result_state s;
    s.team_flag = r.team;
    s.l2_value = "x", s.l2_label = "Target:";
    result_facts f;
    f.declarer = r.declarer, f.scoring = r.scoring;
    EXPECT_TRUE(result_count_tricks(&s, f, r.decl, r.def));
    EXPECT_EQ(s.tricks, r.line);
    // A new count empties the old target value but leaves its label in place.
    EXPECT_EQ(s.l2_value, "");
    EXPECT_EQ(s.l2_label, "Target:");
  }
  result_state s;
  s.tricks = "old";
  result_facts none;
  // Without a declarer the call reports false and leaves the earlier line alone.
  EXPECT_FALSE(result_count_tricks(&s, none, 3, 4));
  EXPECT_EQ(s.tricks, "old");

  result_facts f;
  f.declarer = SOUTH, f.gstat = GS_PLAY, f.goal_missed = true;
  result_count_tricks(&s, f, 1, 1);
  EXPECT_EQ(s.goal, 2);
  // Both flags are set now, and the goal that was achieved wins over the missed one.
  f.goal_achieved = true;
  result_count_tricks(&s, f, 1, 1);
  EXPECT_EQ(s.goal, 1);
  // The goal mark belongs to the play only and goes out at the last card.
  f.gstat = GS_LAST_CARD;
  result_count_tricks(&s, f, 1, 1);
  EXPECT_EQ(s.goal, 0);
}

TEST_F(InfoBox, ShownTrickCountsMarksAndScore) {
  struct row {
    int language;
    bool team;
    int declarer, a, e, c;
    const char* line;
    const char* score;
  } rows[] = {
      {LANG_ENGLISH, false, SOUTH, 8, 2, 10, " 10c :  3c", "+420"},
      {LANG_GERMAN, false, SOUTH, 8, 2, 10, " 10b :  3b", "+420"},
      {LANG_ENGLISH, false, SOUTH, 10, 1, 10, " 10 :  3c", "+420"},
      {LANG_FRENCH, true, NORTH, 8, 2, 10, "NS: 10t EO: 3t", "+420"},
      {LANG_ENGLISH, true, SOUTH, 7, 6, 0, "NS : 7 EW : 6", "+420"},
      {LANG_ENGLISH, false, SOUTH, 7, 5, 0, "  7 :  5", ""},  // 12 tricks, no claim: no score
  };
  for (const row& r : rows) {
    set_ui_language(r.language);
    result_state s;
    s.team_flag = r.team;
    result_facts f;
    f.declarer = r.declarer, f.scoring = 1, f.language = r.language;
    score_recorder rec;
    EXPECT_TRUE(result_show_trick_count(&s, f, r.a, r.e, r.c, rec.source()));
    EXPECT_EQ(s.tricks, r.line) << r.language << " " << r.a << " " << r.e << " " << r.c;
    EXPECT_EQ(s.l3_value, r.score);
  }
  set_ui_language(LANG_ENGLISH);
  // The score is computed with the given count when nothing is claimed.
  result_state s;
  result_facts f;
  f.declarer = SOUTH, f.scoring = 1;
  score_recorder rec;
  rec.value = -50;
  result_show_trick_count(&s, f, 9, 4, 0, rec.source());
  // The recorded call reads not vulnerable, 9 tricks, no record: showing a count asks for the
  // score without entering it.
  EXPECT_EQ(rec.calls, std::vector<std::string>{"0 9 1"});
  EXPECT_EQ(s.l3_label, "Score:");
  EXPECT_EQ(s.l3_value, "-50");
  f.declarer = 255;
  s.goal = 1;
  // No declarer means no line, yet an earlier goal mark is cleared all the same.
  EXPECT_FALSE(result_show_trick_count(&s, f, 9, 4, 0, rec.source()));
  EXPECT_EQ(s.goal, 0);
}

TEST_F(InfoBox, FinalScoreTargetAndRubberStandings) {
  struct row {
    int declarer, tricks, score;
    bool ns_flag;
    const char *target, *shown;
  } rows[] = {
      {NORTH, 11, 450, false, "+1", "+450"}, {NORTH, 10, 420, false, " =", "+420"},
      {NORTH, 8, -100, false, "-2", "-100"}, {EAST, 10, 420, true, " =", "-420"},
      {EAST, 10, 420, false, " =", "+420"},
  };
  for (const row& r : rows) {
    result_state s;
    s.ns_flag = r.ns_flag;
    result_facts f;
    f.declarer = r.declarer, f.scoring = 1, f.gstat = GS_LAST_CARD, f.trick_nr = 12;
    f.declarer_tricks = r.tricks, f.contract_tricks = 10;
    score_recorder rec;
    rec.value = r.score;
    EXPECT_TRUE(result_update_score(&s, f, rec.source()));
    EXPECT_EQ(s.l2_label, "Target:");
    EXPECT_EQ(s.l2_value, r.target);
    EXPECT_EQ(s.l3_label, "Score:");
    EXPECT_EQ(s.l3_value, r.shown);
  }
  result_state s;
  s.l3_label = "Score:", s.l3_value = "+420";
  result_facts f;
  f.declarer = NORTH, f.scoring = 1, f.gstat = GS_LAST_CARD, f.trick_nr = 12, f.declarer_tricks = 10,
  f.contract_tricks = 10;
  score_recorder rec;
  rec.value = 99;
  result_update_score(&s, f, rec.source());
  EXPECT_EQ(s.l3_value, "+420") << "99 leaves the score";
  // A trick number of -1 means that no trick has been played, so there is no result to compare
  // with the contract.
  f.trick_nr = -1;
  s.l2_value = "";
  result_update_score(&s, f, rec.source());
  EXPECT_EQ(s.l2_value, "") << "no tricks played: unchanged";

  result_state r;
  result_facts rf;
  rf.scoring = 0, rf.gstat = GS_PLAY, rf.declarer_tricks = 10;
  score_recorder rr;
  result_update_score(&r, rf, rr.source());
  EXPECT_EQ(r.l2_label + r.l2_value + " " + r.l3_label + r.l3_value, "N/S:60 E/W:0");
  EXPECT_TRUE(rr.calls.empty());
  rf.gstat = GS_DEAL_OVER;
  result_update_score(&r, rf, rr.source());
  EXPECT_TRUE(rr.calls.empty()) << "a deal ended before its first trick is not entered";
  EXPECT_EQ(r.l2_value + " " + r.l3_value, "60 0");
  // Once a trick has been played, the finished deal is scored with no_record off and the lines
  // change to the rubber totals. Every such update enters the deal, so it should be called once
  // for a deal.
  rf.trick_nr = 12;
  result_update_score(&r, rf, rr.source());
  EXPECT_EQ(r.l2_value + " " + r.l3_value, "620 50");
  EXPECT_EQ(rr.calls, std::vector<std::string>{"0 10 0"});
}

TEST_F(InfoBox, ResultBoxDrawing) {
  result_state s;
  result_draw_facts f;
  f.gstat = GS_PLAY, f.trick_nr = 0, f.top_tricks = 3;
  // At trick 0 the box shows the top tricks as long as there is no tricks line. Before that, at
  // -1, it stays empty.
  EXPECT_EQ(shown(result_box_texts(s, f, line)), "4,3:Top tricks : 3");
  f.language = LANG_GERMAN;
  EXPECT_EQ(shown(result_box_texts(s, f, line)), "4,3:Sofortstiche : 3");
  f.language = LANG_ENGLISH, f.trick_nr = -1;
  EXPECT_EQ(shown(result_box_texts(s, f, line)), "");

  s.tricks = "  7 :  4", s.l2_label = "Target:", s.l2_value = "+1", s.l3_label = "Score:", s.l3_value = "+450";
  f.trick_nr = 11, f.hand_count = 2;
  EXPECT_EQ(shown(result_box_texts(s, f, line)),
            "4,3:Tricks | 46,3:  7 :  4 | 4,22:Target: | 46,22:+1 | 4,41:Score: | 46,41:+450");
  set_ui_language(LANG_FRENCH);
  s.l2_label = "Objectif :";
  // The second line's value now starts at 67 and not at 46, which leaves room for the longer
  // label.
  EXPECT_EQ(result_box_texts(s, f, line)[3].x, 4 + 63);

  // The team form: the dot on line 1 and the tricks on line 2; a one-letter
  // target value gets the dot beside it in the plain form.
  set_ui_language(LANG_ENGLISH);
  s.team_flag = true, s.goal = 1, s.tricks = "NS : 3  EW : 5";
  f.scoring = 1, f.hand_count = 1;
  // In the team form the tricks need the whole second line, so the target is not drawn although
  // its value is still set.
  EXPECT_EQ(shown(result_box_texts(s, f, line)),
            "4,3:Quiz | 46,3: \\cg\\fwl\\fn\\cn | 4,22:NS : 3  EW : 5 | 4,41:Score: | 46,41:+450");
  s.team_flag = false, s.goal = 2, s.l2_label = "Target:", s.l2_value = "", s.tricks = "  1 :  1";
  f.hand_count = 0;
  EXPECT_EQ(shown(result_box_texts(s, f, line)),
            "46,3:  1 :  1 | 4,22:Target: | 46,22: \\cr\\fwl\\fn\\cn | 4,41:Score: | 46,41:+450");

  // Clear empties everything unless the tricks line is empty already.
  result_state rubber;
  rubber.l2_label = "N/S:", rubber.l2_value = "60";
  // Rubber standings have no tricks line and so survive a clear. The false tells the caller that
  // nothing changed.
  EXPECT_FALSE(result_clear(&rubber));
  EXPECT_EQ(rubber.l2_value, "60");
  s.goal = 1;
  EXPECT_TRUE(result_clear(&s));
  EXPECT_EQ(s.tricks + s.l2_label + s.l2_value + s.l3_label + s.l3_value, "");
  EXPECT_EQ(s.goal, 0);
}

// ---- seat name boxes ---------------------------------------------------------------------

TEST_F(InfoBox, NameTextAndRoleIcon) {
  struct row {
    int seat, kind, gstat;
    bool arc, large, default_names, custom;
    int declarer;
    const char* text;
    int icon;
  } rows[] = {
      {SOUTH, SK_HUMAN, GS_BIDDING, false, false, false, true, 255, "S: Kim", 0},
      {SOUTH, SK_HUMAN, GS_BIDDING, false, false, false, false, 255, "South", 0},
      {SOUTH, SK_HUMAN, GS_BIDDING, false, false, true, true, 255, "South", 0},
      {WEST, SK_COMPUTER, GS_BIDDING, false, false, false, true, 255, "West", 10},
      {WEST, SK_COMPUTER, GS_OPENING_LEAD, false, false, false, true, EAST, "W: Dummy", 2},
      {WEST, SK_COMPUTER, GS_OPENING_LEAD, true, false, false, true, EAST, "West", 2},
      {WEST, SK_EXTERN, GS_BIDDING, false, false, false, false, 255, "West", 4},
      {SOUTH, SK_HUMAN, GS_OPENING_LEAD, false, true, false, true, SOUTH, "S: Kim / Declarer", 0},
      {SOUTH, SK_HUMAN, GS_AUCTION_OVER, false, true, false, true, SOUTH, "S: Kim", 0},
      {NORTH, SK_HUMAN, GS_OPENING_LEAD, true, true, false, false, SOUTH, "North / Dummy", 0},
      {SOUTH, 3, GS_BIDDING, false, false, false, false, 255, "South", 255},
  };
  for (const row& r : rows) {
    name_facts f;
    f.seat = r.seat, f.seat_kind = r.kind, f.gstat = r.gstat, f.arc = r.arc, f.large = r.large;
    f.default_names = r.default_names, f.custom_name = r.custom, f.player_name = "Kim";
    // Partners sit two seats apart, so the dummy is the declarer plus 2 modulo 4; 255 stays 255
    // when nobody declares.
    f.declarer = r.declarer, f.dummy = r.declarer == 255 ? 255 : (r.declarer + 2) % 4;
    std::string text;
    EXPECT_EQ(build_name_text(f, &text), r.icon) << r.text;
    EXPECT_EQ(text, r.text);
  }
  EXPECT_EQ(name_colour(SK_HUMAN, false), FG_PLAYER_HUMAN);
  EXPECT_EQ(name_colour(SK_EXTERN, false), FG_PLAYER_EXT);
  EXPECT_EQ(name_colour(SK_COMPUTER, false), FG_PLAYER_ADV);
  // The second argument changes the colour of a computer seat to the declarer's.
  EXPECT_EQ(name_colour(SK_COMPUTER, true), FG_DECLARER);
  EXPECT_EQ(name_colour(3, false), -1);
}

TEST_F(InfoBox, NameFormAndInnerPlace) {
  // Without the first flag the result is the arrow form. With it the top and bottom places get arc
  // labels and the side place keeps arrows, unless one of the other two flags asks for a frame.
  EXPECT_EQ(name_box_form(false, false, NORTH, 0, false), NAME_ARROWS);
  EXPECT_EQ(name_box_form(true, false, NORTH, 0, false), NAME_ARC_LABEL);
  EXPECT_EQ(name_box_form(true, false, SOUTH, 2, false), NAME_ARC_LABEL);
  EXPECT_EQ(name_box_form(true, false, NORTH, 0, true), NAME_FRAMED);
  EXPECT_EQ(name_box_form(true, true, EAST, 1, false), NAME_FRAMED);
  EXPECT_EQ(name_box_form(true, false, EAST, 1, false), NAME_ARROWS);

  inner_box_metrics m{90, 772, 115, 28, 19, 3, 7, true};
  // Both widths are centred on 386, half of 772: 281 to 491 in the large form and 313 to 459 in
  // the small one. Place 2, or the last flag, puts the box at the bottom, where 115 - 28 = 87 is
  // its top.
  EXPECT_EQ(rect(inner_name_box_rect(m, 0, false)), "281,0,491,28");
  m.large = false;
  EXPECT_EQ(rect(inner_name_box_rect(m, 0, false)), "313,0,459,28");
  EXPECT_EQ(rect(inner_name_box_rect(m, 2, false)), "313,87,459,115");
  EXPECT_EQ(rect(inner_name_box_rect(m, 0, true)), "313,87,459,115");
  m.R = 10;
  // The height does not follow R below one line and its margin: 19 + 3 = 22 although R is 10.
  EXPECT_EQ(rect(inner_name_box_rect(m, 0, false)), "313,0,459,22") << "at least a line and the margin";

  // Cutting goes by whole characters: 9 take 63 of the 69 units and a tenth would need 70. With
  // less room than one character nothing is left.
  EXPECT_EQ(cut_to_width("Kimberly-Ann", 69, width7), "Kimberly-");
  EXPECT_EQ(cut_to_width("Kim", 69, width7), "Kim");
  EXPECT_EQ(cut_to_width("Kim", 6, width7), "");
}

std::string plan(const name_box_plan& p) {
  return "g" + std::to_string(p.glyph_at.x) + "," + std::to_string(p.glyph_at.y) + " t" + std::to_string(p.text_at.x) +
         "," + std::to_string(p.text_at.y) + " i" + std::to_string(p.icon_at.x) + "," + std::to_string(p.icon_at.y) +
         " r" + std::to_string(p.row_order);
}

TEST_F(InfoBox, ArrowFormPlaces) {
  name_metrics m;
  m.W = 90;
  // Places 0 and 3 have the arrow on the right and the text ends 7 units before it: 27 + 40 = 67
  // and 74 - 7 = 67. Places 1 and 2 start with the arrow at 4 and the text at 19. Row order 2 puts
  // the icon above the text.
  EXPECT_EQ(plan(arrow_name_plan(m, 0, 40)), "g74,6 t27,6 i27,25 r1");
  EXPECT_EQ(plan(arrow_name_plan(m, 1, 40)), "g4,26 t19,25 i19,0 r2");
  EXPECT_EQ(plan(arrow_name_plan(m, 2, 40)), "g4,25 t19,25 i19,0 r2");
  EXPECT_EQ(plan(arrow_name_plan(m, 3, 40)), "g74,5 t27,6 i27,24 r1");
  m.large = true;
  // The large form puts the text of place 1 above the icon, so its row order changes from 2 to 1.
  EXPECT_EQ(plan(arrow_name_plan(m, 1, 40)), "g4,7 t19,6 i19,26 r1");
  const unsigned char glyphs[4] = {0xF0, 0xF2, 0xEF, 0xF1};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(arrow_name_plan(m, p, 40).glyph, glyphs[p]) << p;
}

TEST_F(InfoBox, FramedFormFrameAndGap) {
  name_metrics m;
  m.W = 210;
  name_box_plan p = framed_name_plan(m, 0, 56, 28);
  // The frame is the text with 6 units on either side: 56 + 12 = 68, from 85 to 153, and the text
  // begins at 91.
  EXPECT_EQ(rect(p.frame_rect), "85,0,153,28");
  EXPECT_EQ(plan(p), "g0,0 t91,6 i50,0 r1");
  m.W = 90;
  p = framed_name_plan(m, 1, 40, 28);
  EXPECT_EQ(p.gap, 4);
  EXPECT_EQ(rect(p.frame_rect), "35,0,83,28");
  // One more unit of text narrows the gap from 4 to 2, so the frame gets smaller although the text
  // grew: 40 + 8 = 48 against 41 + 4 = 45.
  p = framed_name_plan(m, 1, 41, 28);
  EXPECT_EQ(p.gap, 2);
  EXPECT_EQ(rect(p.frame_rect), "36,0,81,28");
}

TEST_F(InfoBox, ArcLabelsForDeclarerAndDummy) {
  name_metrics m;
  m.W = 90;
  // The array gives the seat at each place, clockwise from the top, so the labels can follow the
  // seats when the table is turned.
  const int unturned[4] = {NORTH, EAST, SOUTH, WEST};
  arc_label_plan top = arc_label(m, 0, SOUTH, unturned, width7);
  EXPECT_EQ(top.label, "Dummy");
  EXPECT_EQ(top.glyph, 0xF0);
  EXPECT_EQ(top.label_at.x, 0);
  EXPECT_EQ(top.label_at.y, 6);
  // At the top the arrow follows the label: 5 characters take 35 units and a space of 7 comes
  // after them. At the bottom the arrow comes first and the label starts at 15.
  EXPECT_EQ(top.glyph_at.x, 35 + 7);
  arc_label_plan bottom = arc_label(m, 2, SOUTH, unturned, width7);
  EXPECT_EQ(bottom.label, "Declarer");
  EXPECT_EQ(bottom.glyph, 0xEF);
  EXPECT_EQ(bottom.glyph_at.x, 0);
  EXPECT_EQ(bottom.glyph_at.y, 25);
  EXPECT_EQ(bottom.label_at.x, 15);
  EXPECT_EQ(bottom.label_at.y, 25);

  // With a declarer at the side the top and bottom labels are still used. The bottom one keeps the
  // word Declarer, and the arrows change from 0xF0 and 0xEF to 0xF2 and 0xF1.
  top = arc_label(m, 0, EAST, unturned, width7);
  EXPECT_EQ(top.row_order, 2);
  EXPECT_EQ(top.glyph, 0xF2);
  bottom = arc_label(m, 2, EAST, unturned, width7);
  EXPECT_EQ(bottom.label, "Declarer");
  EXPECT_EQ(bottom.row_order, 1);
  EXPECT_EQ(bottom.glyph, 0xF1);

  // Turned by half: North at the bottom declares; the top shows the dummy.
  const int turned[4] = {SOUTH, WEST, NORTH, EAST};
  top = arc_label(m, 0, NORTH, turned, width7);
  EXPECT_EQ(top.label, "Dummy");
  EXPECT_EQ(top.glyph, 0xF0);
  EXPECT_EQ(arc_label(m, 2, NORTH, turned, width7).label, "Declarer");

  // Nothing is labelled without a declarer, nor in the large form.
  EXPECT_EQ(arc_label(m, 0, 255, unturned, width7).label, "");
  m.large = true;
  EXPECT_EQ(arc_label(m, 0, SOUTH, unturned, width7).label, "");
}

}  // namespace
