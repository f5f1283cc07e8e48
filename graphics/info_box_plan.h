// What the information boxes beside the card table (game, dealer, contract,
// result) and the seat name boxes draw, and where: pure functions of the
// deal and step facts, the metrics and measured widths. The windows
// (graphics/info_boxes.h) gather the facts and only draw the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct box_point {
  int32_t x, y;
};
struct box_rect {
  int32_t left, top, right, bottom;
};
// One text at a point in box client coordinates; rich texts go through the
// markup renderer.
struct box_text {
  int32_t x, y;
  std::string text;
  bool rich = false;
};

// Colour-table entries the boxes use.
inline constexpr int BOX_BG_PLAYW = 1, BOX_BG = 3, FG_PLAYER_ADV = 6, FG_PLAYER_EXT = 7, FG_PLAYER_HUMAN = 8,
                     FG_DECLARER = 10, LEVEL_1 = 62, LEVEL_5 = 66;
inline constexpr int BOX_CM_CONTENTS = 1103, BOX_CM_PREFERENCES = 1211, BOX_CM_STATISTICS = 1111, BOX_CM_RECORDWINDOW = 1511;
// The symbol face's glyphs: the dot and the arrows to the right, down, left
// and up.
inline constexpr unsigned char GLYPH_DOT = 'l', GLYPH_RIGHT = 0xF0, GLYPH_DOWN = 0xF2, GLYPH_LEFT = 0xEF,
                               GLYPH_UP = 0xF1;

// ---- the box base -----------------------------------------------------------
// Text lines 1-3 with u the box line unit, g the character height and the
// text indent.
void box_line_positions(int u, int g, int indent, box_point out[3]);
// The box's rectangle in box_rects by kind; all zero outside 0-3.
box_rect box_rect_of_kind(const int32_t (&box_rects)[4][4], int kind);
struct box_menu_entry {
  int32_t command, text_nr, page;
};
// The popup items of a kind (none for the dealer and contract boxes).
int box_popup_items(int kind, const box_menu_entry** items);
// A left click at x posts the record window's command.
bool box_click_posts(int kind, int zone_start, int x);

// ---- the game box -------------------------------------------------------------
struct game_lines {
  std::string line[3];
};
// The three line texts of a title ("A/K/C") and a step subtitle (empty for
// none); kept whole, the drawing wraps a row wider than the box.
game_lines build_game_lines(const char* title, const char* subtitle, bool wo_chapter);
struct game_facts {
  int gstat = 1;
  int step_order = 0;  // 1 random
  bool play_explanations = false;
  bool wo_chapter = false;
};
// With a width function and a limit, a row wider than the limit is wrapped
// (wrap_game_rows).
std::vector<box_text> game_box_texts(const game_lines& lines, const game_facts& f, const box_point line[3],
                                     int limit = 0, const std::function<int(const std::string&)>& width = {});
// A row wider than the limit breaks at its last blank that leaves a head
// within the limit; the rest takes the next row and the rows below move
// down into the first empty one. Without an empty row below, or without
// such a blank, the row stays as it is.
void wrap_game_rows(std::string rows[3], int limit, const std::function<int(const std::string&)>& width);

// ---- the dealer box -----------------------------------------------------------
struct box_band {
  int colour = -1;  // -1 none
  box_rect rect{};
};
struct dealer_facts {
  int dealer = 255, vulnerability = 255, scoring = 9;
  int bid_level = 0, play_level = 0;
  std::string note;
  bool scoring_line = false;
  int gstat = 1, gmode = 0, language = 0;
  int cw = 7, g = 16, u = 6;
  int L0 = 0, R0 = 0;  // the game box's left and right
};
struct dealer_plan {
  std::vector<box_text> texts;
  box_band level_band, note_band;
};
// The scoring line is shown in French.
bool dealer_scoring_line(int language);
dealer_plan dealer_box_plan(const dealer_facts& f, const box_point line[3]);
// The level shown: the play level after the last card, the bidding level
// once the auction is over, else 0.
int shown_level(int gstat, int bid_level, int play_level);

// ---- the contract box ---------------------------------------------------------
struct contract_facts {
  bool shown = false;
  bool trump_only = false, no_contract_display = false;
  int gstat = 1;
  int declarer = 255, call = 0, doubling = 1;  // the deal's contract
  bool step_set = false;                        // the step's contract
  int step_call = 0, step_doubling = 1, step_declarer = 255;
  int language = 0;
  int client_w = 0, icon_w = 20, icon_h = 20;
};
struct contract_plan {
  std::vector<box_text> texts;
  int zone = 0;
  bool icon = false, blue_back = false;
  box_point icon_at{};
  box_rect blue{};
  int call = -1;  // -1 no call drawn
  box_point call_at{};
  std::string doubled;  // ends at the call's right end on line 3
  box_point doubled_end{};  // x before the call's width is added
};
// width measures a text in the box's font; the call's own width is added
// by the drawing when the doubled word is placed.
contract_plan contract_box_plan(const contract_facts& f, const box_point line[3],
                                const std::function<int(const std::string&)>& width);

// ---- the result box -----------------------------------------------------------
struct result_state {
  int decl_tricks = 0, def_tricks = 0;
  bool team_flag = false, ns_flag = false;
  int goal = 0;
  std::string tricks, l2_label, l2_value, l3_label, l3_value;
};
struct result_facts {
  int declarer = 255, scoring = 0, gstat = 1, language = 0, trick_nr = -1;
  bool goal_achieved = false, goal_missed = false;
  bool declarer_vulnerable = false;
  int declarer_tricks = 0, contract_tricks = 0;
};
struct score_source {
  std::function<int(bool vulnerable, int tricks, bool no_record)> score_deal;
  std::function<int(int side)> rubber_total, rubber_game_points;
};
// The team flag: the preference or French.
bool result_team_flag(bool preference, int language);
// Each gives whether the box repaints.
bool result_count_tricks(result_state* s, const result_facts& f, int decl_tricks, int def_tricks);
bool result_show_trick_count(result_state* s, const result_facts& f, int a, int e, int c, const score_source& src);
bool result_update_score(result_state* s, const result_facts& f, const score_source& src);
bool result_clear(result_state* s);
struct result_draw_facts {
  int gstat = 1, trick_nr = -1, top_tricks = -1, hand_count = 0, scoring = 0, language = 0, cw = 7;
};
std::vector<box_text> result_box_texts(const result_state& s, const result_draw_facts& f, const box_point line[3]);

// ---- the seat name boxes --------------------------------------------------------
enum name_form { NAME_ARC_LABEL = 0, NAME_FRAMED = 1, NAME_ARROWS = 2 };
struct name_facts {
  int seat = 0, seat_kind = 0, gstat = 1;
  bool arc = false, large = false;
  int declarer = 255, dummy = 255;
  bool default_names = false, custom_name = false;
  std::string player_name;
};
// The name text and the role icon (255 none).
int build_name_text(const name_facts& f, std::string* text);
// The text colour's entry by seat kind; -1 leaves the colour.
int name_colour(int seat_kind, bool declarer);
name_form name_box_form(bool arc, bool large, int seat, int position, bool inner);
struct inner_box_metrics {
  int name_rect_width, parent_w, parent_h, R, line_step, lower_margin, cw;
  bool large;
};
box_rect inner_name_box_rect(const inner_box_metrics& m, int position, bool flip);
// The longest beginning of the text no wider than limit.
std::string cut_to_width(const std::string& text, int limit, const std::function<int(const std::string&)>& width);

struct name_metrics {
  int W = 0, cw = 7, fh = 16, indent = 4, u = 6, line_step = 19, R = 28;
  bool large = false;
};
struct name_box_plan {
  int row_order = 1;
  unsigned char glyph = ' ';
  box_point glyph_at{};
  box_point text_at{};
  bool icon = false;
  box_point icon_at{};
  bool frame = false;
  box_rect frame_rect{};
  int gap = 0;
};
name_box_plan arrow_name_plan(const name_metrics& m, int position, int tw);
name_box_plan framed_name_plan(const name_metrics& m, int position, int tw, int iw);
// seats[k]: the seat at position k; d the declarer. Nothing when the plan's
// text is empty.
struct arc_label_plan {
  std::string label;
  int row_order = 1;
  unsigned char glyph = ' ';
  box_point label_at{}, glyph_at{};
};
arc_label_plan arc_label(const name_metrics& m, int position, int declarer, const int seats[4],
                         const std::function<int(const std::string&)>& width);
