// The table centre worked out before any device context is touched: the
// places of the played cards, the auction grid, the turn arrows, the cells
// of the auction and their pacing, and the centre text box. The window
// (table_window.cpp) draws what these say.
#pragma once

#include <array>
#include <string>
#include <vector>

struct tc_point {
  int x = 0, y = 0;
  bool operator==(const tc_point&) const = default;
};
struct tc_rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const tc_rect&) const = default;
};

// What the table's geometry reads: its client size, the hand card set's
// nominal and drawn sizes, the table margins and the text metrics.
struct table_input {
  int width = 0, height = 0;           // W, H
  int max_width = 0, max_height = 0;   // nominal card
  int card_width = 0, card_height = 0; // drawn card
  int margin_x = 0, margin_y = 0;
  int screen_mode = 0;
  int char_width = 0, char_height = 0;
  bool tall = false;                   // text rows 2 pixels higher
  int extra_line = 0;                  // xl
  int box_indent = 0;                  // px, box_text_indent
  int box_line_unit = 0;               // py
};

struct table_geometry_values {
  std::array<tc_point, 4> card_places{};  // by screen position: top, right, bottom, left
  int row_height = 0, header_top = 0, separator_y = 0, first_row_top = 0;
  std::array<int, 4> column_left{};
  int rows = 4;
  int corner = 0;  // the background's corner ellipse
  int column_step() const { return column_left[1] - column_left[0]; }
};
table_geometry_values compute_table_geometry(const table_input& in);

// ---- the turn marker ----------------------------------------------------

// The two arrow corners for a screen position 0-3 in a client rectangle.
std::array<tc_point, 2> turn_arrow_corners(const tc_rect& client, int max_width, int max_height, int position);
// The arrow's closed polygon, offsets from its corner, by position.
const std::array<tc_point, 9>& turn_arrow_shape(int position);

// Whether a seat's arrows show: a Computer seat's only once the play is over.
bool marker_visible(int seat_kind, int gstat);
// What a move of the turn marker does, in order: erase the old arrows,
// draw (again) the arrows of draw_seat (255 none); then marker is the seat
// shown.
struct marker_move {
  bool erase_old = false;
  int draw_seat = 255;
  int marker = 255;
};
marker_move plan_turn_marker(int current, int seat, bool erase, bool seat_shown);

// ---- played cards -------------------------------------------------------

struct played_cards {
  std::array<int, 4> card{255, 255, 255, 255};
  std::array<int, 4> mark{};
};
// Stores the seat's card and mark; answers the seats whose card places are
// repainted, the seat itself first. A winning mark takes the mark off every
// other card. A seat above 3 changes nothing.
std::vector<int> set_played_card(played_cards* cards, int seat, int card, int mark);

// ---- the auction grid ---------------------------------------------------

// The column offset of the first call: 1 bidding_start_west, 2
// bidding_start_south, 0 columns from the dealer.
int column_offset(int dealer, int start_preference);
// The seat heading the first column.
int first_column_seat(int dealer, int start_preference);
// Full rows scrolled away so that the last call's row shows.
int grid_scroll(int last, int offset, int rows);
// The text of a call's mark from its annotation (' ' for an empty cell).
char cell_mark(bool empty, bool alert, bool alert_n, bool stop, bool stop_n);
// The indent of a call inside its cell.
int cell_indent(int column_step, int char_width);

enum cell_mode { CELL_CALL = 0, CELL_STOP = 1, CELL_STOP_ERASE = 2 };

struct cell_input {
  int index = 0, mode = CELL_CALL;
  int last = -1, offset = 0;
  bool gridless = false;  // Mini or the lesson's gridless auction
  int call_seat = 0;      // placement without a grid: the seat the cell stands at
  int screen_position = 0;  // the screen position of call_seat
};
struct cell_place {
  bool drawn = false;
  tc_rect rect;
  tc_point text;  // where the call, or "stop", is drawn
};
cell_place place_cell(const table_geometry_values& g, const table_input& in, const cell_input& c);
// The seat a Mini cell stands at: the dealer's rotation for the first four
// calls, the declarer's for the rest.
int mini_cell_seat(int dealer, int index, int declarer);

// The x of the word that stands for a contract given without an auction.
int given_contract_x(const table_geometry_values& g, int text_width);

// ---- adding a call ------------------------------------------------------

struct auction_input {
  int index = -1;          // the call shown, -1 before the first
  int last = -1;           // the auction's last call index
  int offset = 0, rows = 4;
  int gstat = 0;
  bool show_stop = false, jump_bid = false;
  int bid_delay = 100, play_delay = 0;
  int solved_mode = 0;
  bool notification = false;
  bool pending_erase = false;
  bool mini = false, auction_over = false;
  bool bidder_computer = false, next_computer = false;  // the seat to call and the one after it
};
enum auction_action_kind { AA_ERASE_STOP, AA_HEADER, AA_REPAINT, AA_STOP, AA_CALL, AA_WAIT_MS, AA_WAIT_DELAY, AA_EMPTY };
struct auction_action {
  auction_action_kind kind;
  int value;  // the cell's call index, or the wait
  bool operator==(const auction_action&) const = default;
};
struct auction_plan {
  std::vector<auction_action> actions;
  bool pending_erase = false;  // the stop box left for the next call to erase
};
auction_plan plan_show_auction(const auction_input& in);

// ---- the centre texts ---------------------------------------------------

inline constexpr int CENTRE_TEXT_SIZE = 1024;
inline constexpr int CENTRE_MAX_LINES = 6;
inline constexpr int CENTRE_MAX_LINE = 39;

// What the composition reads of the game.
struct centre_input {
  int gstat = 0, trick_nr = -1, declarer = 255;
  bool word37 = false;
  std::string lead_word;        // word 34
  std::string play_word;        // word 36 or 37 with its colon, as the flag says
  std::string contract_text;    // form 4
  bool repeat_query = false, goal_reached = false, goal_exact = false;
  const char* playtext = nullptr;  // the lesson step's play text
  std::string result_text;
};
struct centre_composition {
  bool composed = false;
  std::string text;
  bool word37_used = false;
};
centre_composition compose_centre_text(const centre_input& in);

// The one-line box's top and line height.
struct one_line_box {
  int top = 0, line_height = 0;
};
one_line_box place_one_line_box(const table_geometry_values& g, int screen_mode, int offset, int last);
// Its width: room for the call and card symbols in front of the text, and
// never narrower than what is drawn (content) and the indents.
int one_line_box_width(int text_width, int backslashes, int content_width, int box_indent, int char_width);

// The multi-line box: lines cut at line feeds (at most 6, each at most 39
// characters), the form feed's line and column (the last one counts).
struct centre_lines {
  std::vector<std::string> lines;  // the form feed shown as a blank
  int symbol_line = -1, symbol_column = 0;
};
centre_lines cut_centre_lines(const std::string& text);
struct multi_line_box {
  tc_rect rect;
  int top = 0;
  std::vector<tc_point> line_at;
  int symbol_x = 0;  // the contract call's x on the symbol line
};
// widths: each line's text extent; prefix_width: the extent of the symbol
// line before the form feed.
multi_line_box place_multi_line_box(const table_geometry_values& g, const table_input& in, const centre_lines& cut,
                                    const std::vector<int>& widths, int prefix_width);
