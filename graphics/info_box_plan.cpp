// The information boxes' and seat name boxes' texts and places: see
// info_box_plan.h.
#include "graphics/info_box_plan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/types.h"

namespace {

// Seats run 0 to 3 with partners two apart, so 0 and 2 are one side, 1 and 3 the other, and dummy
// is (declarer + 2) % 4.
constexpr int NORTH_ = 0, SOUTH_ = 2;

bool is_ns(int seat) { return seat == NORTH_ || seat == SOUTH_; }
bool is_ew(int seat) { return seat == 1 || seat == 3; }

// The text after the first slash goes to *rest; the text keeps what is
// before it.
void split_at_slash(std::string* text, std::string* rest) {
  const size_t slash = text->find('/');
  // Without a slash *rest is left as it was, so build_game_lines hands in empty strings.
  if (slash == std::string::npos) return;
  *rest = text->substr(slash + 1);
  // The rest must be copied before this cut, which drops it from the text.
  text->resize(slash);
}

// A result of more than 63 characters would be cut by snprintf; the trick and score lines built
// here are far shorter.
template <typename... A>
std::string format(const char* fmt, A... args) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, fmt, args...);
  return buffer;
}

// An empty text adds nothing, so the plans pass optional labels and values without testing them
// first. dx and dy shift the text from its line's origin.
void add(std::vector<box_text>* out, box_point at, int dx, int dy, const std::string& text, bool rich = false) {
  if (!text.empty()) out->push_back(box_text{at.x + dx, at.y + dy, text, rich});
}

// Rounds to the nearest pixel: 65 tenths of a 7 pixel character give (455 + 5) / 10 = 46, and 60
// tenths give 42.
int x_of_tenths(int tenths, int cw) { return (tenths * cw + 5) / 10; }

// Goal 1 is achieved and 2 missed, as result_count_tricks sets them; null for any other value
// means no dot.
const char* goal_dot(int goal) {
  if (goal == 1) return " \\cg\\fwl\\fn\\cn";
  if (goal == 2) return " \\cr\\fwl\\fn\\cn";
  return nullptr;
}

}  // namespace

// ---- the box base -----------------------------------------------------------

void box_line_positions(int u, int g, int indent, box_point out[3]) {
  // With u = 6 and g = 16 the lines start at y = 3, 22 and 41, which is g + u / 2 = 19 pixels
  // apart.
  out[0] = box_point{indent, u / 2};
  out[1] = box_point{indent, u + g};
  out[2] = box_point{indent, (3 * u) / 2 + 2 * g};
}

box_rect box_rect_of_kind(const int32_t (&box_rects)[4][4], int kind) {
  if (kind < 0 || kind > 3) return box_rect{};
  const int32_t* r = box_rects[kind];
  return box_rect{r[0], r[1], r[2], r[3]};
}

// The tables are static, so the pointer handed out stays valid and is not to be freed. Kinds
// without a menu give null and a count of 0.
int box_popup_items(int kind, const box_menu_entry** items) {
  static constexpr box_menu_entry game[] = {
      {BOX_CM_CONTENTS, 172, 0}, {BOX_CM_PREFERENCES, 180, 0}, {BOX_CM_PREFERENCES, 182, 2}};
  static constexpr box_menu_entry result[] = {{BOX_CM_RECORDWINDOW, 310, 0}, {BOX_CM_STATISTICS, 173, 0}};
  *items = nullptr;
  if (kind == 0) *items = game;
  if (kind == 3) *items = result;
  return kind == 0 ? 3 : kind == 3 ? 2 : 0;
}

// A zone start of 0 means there is no click zone, as in a contract plan without an icon; the
// zone's first pixel already counts.
bool box_click_posts(int kind, int zone_start, int x) { return kind == 2 && zone_start > 0 && x >= zone_start; }

// ---- the game box -------------------------------------------------------------

game_lines build_game_lines(const char* title, const char* subtitle, bool wo_chapter) {
  // The title "A/K/C" gives the lines A, K and C, the first behind a word from the table. A
  // subtitle replaces the first line, so A is then not shown. A subtitle "x/y" also replaces the
  // third: x goes first and y third, or the reverse with wo_chapter. Further slashes in the title
  // stay in its third part.
  game_lines l;
  std::string first = title ? title : "", second, third;
  split_at_slash(&first, &second);
  split_at_slash(&second, &third);
  l.line[1] = second;
  l.line[2] = third;
  const std::string s = subtitle ? subtitle : "";
  if (s.empty()) {
    l.line[0] = std::string(get_word_colon(0)) + " " + first;
    return l;
  }
  l.line[0] = s;
  const size_t slash = s.find('/');
  if (slash == std::string::npos) return l;
  const std::string before = s.substr(0, slash), after = s.substr(slash + 1);
  l.line[2] = wo_chapter ? before : after;
  l.line[0] = wo_chapter ? after : before;
  return l;
}

// With a limit of 10 and one unit per character, "Opening leads now", "x" and an empty row become
// "Opening", "leads now" and "x". The second pass may break the row just filled if it is still too
// wide and an empty row remains. The last row has nothing below it and is not looked at.
void wrap_game_rows(std::string rows[3], int limit, const std::function<int(const std::string&)>& width) {
  for (int i = 0; i < 2; ++i) {
    if (rows[i].empty() || width(rows[i]) <= limit) continue;
    int empty = -1;
    for (int j = i + 1; j < 3 && empty < 0; ++j)
      if (rows[j].empty()) empty = j;
    // No empty row below this one means none below the next either, so the work ends here.
    if (empty < 0) return;
    size_t cut = std::string::npos;
    // The search stops at the first blank whose head is too wide, which relies on a longer head
    // never measuring narrower. A blank at the very start is skipped, since it would leave an
    // empty head.
    for (size_t p = rows[i].find(' '); p != std::string::npos; p = rows[i].find(' ', p + 1)) {
      if (p > 0 && width(rows[i].substr(0, p)) <= limit) cut = p;
      else if (p > 0) break;
    }
    // This row has no usable blank, but the next one may still be breakable.
    if (cut == std::string::npos) continue;
    const size_t rest = rows[i].find_first_not_of(' ', cut);
    // Moving from the bottom up copies each row before it is overwritten.
    for (int k = empty; k > i + 1; --k) rows[k] = rows[k - 1];
    rows[i + 1] = rest == std::string::npos ? std::string() : rows[i].substr(rest);
    // The tail has already been copied to the next row; this drops it here together with the
    // blanks before the break.
    rows[i].erase(rows[i].find_last_not_of(' ', cut) + 1);
  }
}

std::vector<box_text> game_box_texts(const game_lines& lines, const game_facts& f, const box_point line[3], int limit,
                                     const std::function<int(const std::string&)>& width) {
  std::vector<box_text> out;
  // A random step order keeps the deal's name from giving the step away.
  if (f.step_order == 1 && (f.gstat < GS_AUCTION_OVER || (f.gstat <= GS_LAST_CARD && f.play_explanations))) {
    // This one text replaces all three lines. With play_explanations it stays up to and including
    // GS_LAST_CARD, otherwise the names return at GS_AUCTION_OVER.
    add(&out, line[0], 0, 0, std::string(get_word_colon(20)) + " !", true);
    return out;
  }
  const std::string& l1 = lines.line[0];
  const std::string& l2 = lines.line[1];
  const std::string& l3 = lines.line[2];
  std::string rows[3] = {l1, l2, l3};
  if (f.wo_chapter) {
    // A third line of fewer than two characters stays last: A, K, C become K, A, C, while A, K,
    // Cards become K, Cards, A.
    const bool long_third = l3.size() >= 2;
    rows[0] = l2, rows[1] = long_third ? l3 : l1, rows[2] = long_third ? l1 : l3;
  }
  // Wrapping follows the reordering because it depends on which rows end up empty below a wide
  // one. A limit of 0 or a missing width function turns it off.
  if (limit > 0 && width) wrap_game_rows(rows, limit, width);
  for (int i = 0; i < 3; ++i) add(&out, line[i], 0, 0, rows[i], true);
  return out;
}

// ---- the dealer box -----------------------------------------------------------

bool dealer_scoring_line(int language) { return language == LANG_FRENCH; }

// The bidding level needs exactly GS_AUCTION_OVER, so it goes away when play begins; the play
// level appears from GS_LAST_CARD on and stays. A level of 0 counts as not set.
int shown_level(int gstat, int bid_level, int play_level) {
  if (play_level > 0 && gstat >= GS_LAST_CARD) return play_level;
  if (bid_level > 0 && gstat == GS_AUCTION_OVER) return bid_level;
  return 0;
}

dealer_plan dealer_box_plan(const dealer_facts& f, const box_point line[3]) {
  dealer_plan p;
  const std::string dealer_word = get_word_colon(5);
  const int m = static_cast<int>(dealer_word.size());
  std::string d = seat_name_padded(f.dealer), v = vulnerability_name(f.vulnerability, false);
  // A name beginning with '?' is drawn as two blanks.
  if (!d.empty() && d[0] == '?') d = "  ";
  if (!v.empty() && v[0] == '?') v = "  ";
  const int x65 = x_of_tenths(65, f.cw);
  // Polish joins word and name into one text, so the name follows the word's real width and needs
  // no column.
  if (f.language == LANG_POLISH) {
    add(&p.texts, line[0], 0, 0, dealer_word + " " + d);
  } else {
    int x = x65;
    // A word of eight or more characters would run into the name's column, so the name shrinks to
    // its first letter and moves right. With 7 pixel characters a word of nine puts it at 46 + 3 *
    // 7 = 67, in Italian at 46 + 7 = 53.
    if (m >= 8) {
      d.resize(1);
      x = x65 + (f.language == LANG_ITALIAN ? 1 : m - 6) * f.cw;
    }
    add(&p.texts, line[0], 0, 0, dealer_word);
    add(&p.texts, line[0], x, 0, d);
  }
  if (f.gmode != 2) {
    add(&p.texts, line[1], 0, 0, get_word_colon(7));
    add(&p.texts, line[1], x65, 0, v);
  }
  const int y3 = line[2].y;
  if (const int level = shown_level(f.gstat, f.bid_level, f.play_level)) {
    // There are five level colours, entries 62 to 66: level 3 gives 64, and levels above 5 share
    // 66 while the text still shows the true number.
    p.level_band.colour = LEVEL_1 + std::min(level, 5) - 1;
    // The band starts at the same one pixel lift as its text, so the two must change together.
    // With g = 16 and u = 6 it is 19 pixels high.
    p.level_band.rect = box_rect{f.L0 - 4, y3 - 1, f.R0 - 2, y3 - 1 + f.g + f.u / 2};
    add(&p.texts, line[2], 0, -1, std::string(get_word_colon(212)) + "  " + std::to_string(level));
  } else if (f.scoring_line && f.scoring != 9) {
    add(&p.texts, line[2], 0, 0, scoring_long_name(f.scoring));
  }
  // The note stands on a band of its own behind its line.
  if (!f.note.empty() && f.gstat >= GS_LAST_CARD) {
    p.note_band.colour = LEVEL_1;
    p.note_band.rect = box_rect{f.L0 - 4, y3 - 2, f.R0 - 2, y3 - 2 + f.g + f.u / 2};
    add(&p.texts, line[2], 0, -2, f.note);
  }
  return p;
}

// ---- the contract box ---------------------------------------------------------

contract_plan contract_box_plan(const contract_facts& f, const box_point line[3],
                                const std::function<int(const std::string&)>& width) {
  // Each early return leaves the defaults, so there is no click zone, no icon and no call. With
  // trump_only even the heading waits for the contract to be shown; otherwise the heading is there
  // from the start.
  contract_plan p;
  if (f.trump_only) {
    if (!f.shown) return p;
    add(&p.texts, line[0], 0, 0, get_word_colon(27));
  } else {
    add(&p.texts, line[0], 0, 0, get_word_colon(8));
    if (!f.shown || f.no_contract_display) return p;
  }
  int call = f.call, doubling = f.doubling, declarer = f.declarer;
  // Until the auction is over, or when the deal has no declarer, the lesson step's contract stands
  // in. Later the deal's own contract takes precedence.
  if (f.gstat < GS_AUCTION_OVER || f.declarer == NO_SEAT) {
    if (!f.step_set || f.step_declarer == NO_SEAT) return p;
    call = f.step_call, doubling = f.step_doubling, declarer = f.step_declarer;
  }
  // The zone begins at the icon's left edge: a client width of 100 and an icon of 20 give x = 78
  // for both.
  p.zone = f.client_w - f.icon_w - 2;
  p.icon = true;
  p.icon_at = box_point{f.client_w - f.icon_w - 2, 1};
  p.blue_back = f.language == LANG_FRENCH;
  p.blue = box_rect{f.client_w - f.icon_w - 1, 1, f.client_w - 1, f.icon_h};
  p.call = call;
  if (f.trump_only) {
    add(&p.texts, line[1], 0, 0, std::string("     ") + seat_name(declarer));
    std::string m3 = get_word_colon(102);
    // Only a plain a to z is raised, by arithmetic and not by locale; any other first character
    // stays as it is.
    if (!m3.empty() && m3[0] >= 'a' && m3[0] <= 'z') m3[0] = static_cast<char>(m3[0] - 'a' + 'A');
    add(&p.texts, line[2], 0, 0, m3);
    p.call_at = box_point{line[2].x + width(m3), line[2].y};
    return p;
  }
  // Doubling 1 is undoubled and leaves the third line empty, so name and call move down 4 pixels.
  // Both use d to stay on one line.
  const int d = doubling == 1 ? 4 : 0;
  const std::string m = std::string(seat_name(declarer)) + "  ";
  add(&p.texts, line[1], 0, d, m);
  p.call_at = box_point{line[1].x + width(m), line[1].y + d};
  if (doubling != 1) {
    p.doubled = doubled_word(doubling);
    p.doubled_end = box_point{line[2].x + width(m), line[2].y};
  }
  return p;
}

// ---- the result box -----------------------------------------------------------

bool result_team_flag(bool preference, int language) { return preference || language == LANG_FRENCH; }

namespace {

bool team_form(const result_state& s, const result_facts& f) { return s.team_flag && f.scoring != 0; }

// North-South first, East-West second.
void side_counts(int declarer, int decl, int def, int* ns, int* ew) {
  *ns = is_ns(declarer) ? decl : def;
  *ew = is_ns(declarer) ? def : decl;
}

}  // namespace

// Without a declarer the state is untouched and no repaint is asked for.
bool result_count_tricks(result_state* s, const result_facts& f, int decl_tricks, int def_tricks) {
  if (f.declarer == NO_SEAT) return false;
  s->decl_tricks = decl_tricks;
  s->def_tricks = def_tricks;
  s->goal = 0;
  // The goal mark lives only during play, and achieved wins if both flags are set.
  if (f.gstat == GS_PLAY) s->goal = f.goal_achieved ? 1 : f.goal_missed ? 2 : 0;
  if (team_form(*s, f)) {
    int ns = 0, ew = 0;
    side_counts(f.declarer, decl_tricks, def_tricks, &ns, &ew);
    s->tricks = format("%c%c : %d  %c%c : %d", seat_letter(0), seat_letter(2), ns, seat_letter(1), seat_letter(3), ew);
  } else {
    s->tricks = format(" %2d : %2d", decl_tricks, def_tricks);
  }
  // A score from an earlier state must not stand beside the new count. The labels stay.
  s->l2_value.clear();
  s->l3_value.clear();
  return true;
}

// A positive c replaces the declarer's count a, and the defenders get 13 - c. Numbers that differ
// from a and e get the language's mark letter. With a = 8, e = 3, c = 10 in English, the plain
// form reads " 10c :  3": the declarer's number changed, the defenders' did not.
bool result_show_trick_count(result_state* s, const result_facts& f, int a, int e, int c, const score_source& src) {
  s->goal = 0;
  if (f.declarer == NO_SEAT) return false;
  const char k = f.language == LANG_FRENCH ? 't' : f.language == LANG_GERMAN ? 'b' : 'c';
  int decl = a, def = e;
  bool decl_marked = false, def_marked = false;
  if (c > 0) {
    decl = c, def = 13 - c;
    decl_marked = a != c;
    def_marked = e != 13 - c;
  }
  if (team_form(*s, f)) {
    int ns = 0, ew = 0;
    side_counts(f.declarer, decl, def, &ns, &ew);
    // The marks must follow the same swap as side_counts, or a mark would land on the wrong side's
    // number.
    const bool ns_marked = is_ns(f.declarer) ? decl_marked : def_marked;
    const bool ew_marked = is_ns(f.declarer) ? def_marked : decl_marked;
    if (!ns_marked && !ew_marked)
      s->tricks = format("%c%c : %d %c%c : %d", seat_letter(0), seat_letter(2), ns, seat_letter(1), seat_letter(3), ew);
    else
      s->tricks = format("%c%c: %d%c %c%c: %d%c", seat_letter(0), seat_letter(2), ns, ns_marked ? k : ' ',
                         seat_letter(1), seat_letter(3), ew, ew_marked ? k : ' ');
  } else {
    const char decl_mark[3] = {decl_marked ? k : ' ', decl_marked ? ' ' : '\0', '\0'};
    const char def_mark[2] = {def_marked ? k : '\0', '\0'};
    s->tricks = format(" %2d%s: %2d%s", decl, decl_mark, def, def_mark);
  }
  s->l2_value.clear();
  s->l3_value.clear();
  // A score appears only once the counts cover all 13 tricks or c is given. The last argument is
  // true here so that showing a count does not record the deal, unlike in result_update_score.
  if (a + e == 13 || c > 0) {
    int score = src.score_deal(f.declarer_vulnerable, c > 0 ? c : a, true);
    // With ns_flag, scores are given from North-South's view: 420 for an East-West declarer reads
    // -420.
    if (s->ns_flag && is_ew(f.declarer)) score = -score;
    s->l3_label = get_word_colon(12);
    s->l3_value = format("%+d", score);
  }
  return true;
}

// Rubber scoring fills both lines with the two sides' points. Other scorings show the tricks over
// or under the contract and then the score, and leave the lines alone until the deal is over.
bool result_update_score(result_state* s, const result_facts& f, const score_source& src) {
  const bool over = f.gstat == GS_LAST_CARD || f.gstat == GS_DEAL_OVER;
  if (f.scoring == 0) {
    s->l2_label = std::string(side_name(0)) + ":";
    s->l3_label = std::string(side_name(1)) + ":";
    // A deal a lesson ends before its first trick (a bidding quiz) was
    // never played: it has no score and stays off the rubber sheet.
    if (over && f.trick_nr != -1) {
      // Enters the deal in the rubber sheet; the totals below include it.
      src.score_deal(false, f.declarer_tricks, false);
      s->l2_value = std::to_string(src.rubber_total(0));
      s->l3_value = std::to_string(src.rubber_total(1));
    } else {
      s->l2_value = std::to_string(src.rubber_game_points(0));
      s->l3_value = std::to_string(src.rubber_game_points(1));
    }
    return true;
  }
  if (!over || f.trick_nr == -1) return true;
  const int e = f.declarer_tricks - f.contract_tricks;
  s->l2_label = get_word_colon(11);
  // Ten tricks in a nine-trick contract give "+1", seven give "-2". The blank before "=" makes two
  // characters, which also keeps result_box_texts from drawing a goal dot there.
  s->l2_value = e == 0 ? " =" : format("%+d", e);
  int score = src.score_deal(f.declarer_vulnerable, f.declarer_tricks, false);
  if (s->ns_flag && is_ew(f.declarer)) score = -score;
  if (score != 99) {
    s->l3_label = get_word_colon(12);
    s->l3_value = format("%+d", score);
  }
  return true;
}

bool result_clear(result_state* s) {
  // An empty tricks text counts as a box already cleared, which spares a repaint. The trick counts
  // and the two flags are not reset below.
  if (s->tricks.empty()) return false;
  s->tricks.clear();
  s->l2_label.clear();
  s->l2_value.clear();
  s->l3_label.clear();
  s->l3_value.clear();
  s->goal = 0;
  return true;
}

std::vector<box_text> result_box_texts(const result_state& s, const result_draw_facts& f, const box_point line[3]) {
  std::vector<box_text> out;
  const int x6 = x_of_tenths(60, f.cw);
  const bool team = s.team_flag && f.scoring != 0;
  // The top tricks heading takes the first line only until a trick has been counted; a negative
  // top_tricks means there is none to show.
  if (f.gstat <= GS_LAST_CARD && f.trick_nr == 0 && s.decl_tricks == 0 && s.def_tricks == 0 && f.top_tricks >= 0) {
    // Fixed texts: they are not in the word table.
    const char* heading = f.language == LANG_GERMAN ? "Sofortstiche : " : "Top tricks : ";
    add(&out, line[0], 0, 0, heading + std::to_string(f.top_tricks));
  } else {
    if (f.hand_count == 1) add(&out, line[0], 0, 0, get_word(182));
    if (f.hand_count >= 2) add(&out, line[0], 0, 0, get_word(10));
    if (s.team_flag)
      if (const char* dot = goal_dot(s.goal)) add(&out, line[0], x6, 0, dot, true);
    if (!team) add(&out, line[0], x6, 0, s.tricks);
  }
  if (team) {
    add(&out, line[1], 0, 0, s.tricks);
  } else {
    add(&out, line[1], 0, 0, s.l2_label);
    const int length = static_cast<int>(s.l2_label.size());
    // Values line up at x6 after labels of up to seven characters, and each further character
    // pushes the value one width right: nine characters at 7 pixels give 14 + 42 = 56.
    const int x2 = length >= 7 ? (length - 7) * f.cw + x6 : x6;
    add(&out, line[1], x2, 0, s.l2_value);
    if (s.l2_value.size() <= 1)
      if (const char* dot = goal_dot(s.goal)) add(&out, line[1], x2, 0, dot, true);
  }
  add(&out, line[2], 0, 0, s.l3_label);
  add(&out, line[2], x6, 0, s.l3_value);
  return out;
}

// ---- the seat name boxes --------------------------------------------------------

int build_name_text(const name_facts& f, std::string* text) {
  const std::string prefix = std::string(1, seat_letter(f.seat)) + ": ";
  int icon = 255;
  if (f.seat_kind == SK_HUMAN) icon = 0;
  if (f.seat_kind == SK_EXTERN) icon = 4;
  if (f.seat_kind == SK_COMPUTER) icon = f.gstat < GS_OPENING_LEAD ? 10 : 2;
  const bool playing = f.gstat >= GS_OPENING_LEAD;
  // Outside the arc layout dummy's name gives way to the word for dummy, so the large form's dummy
  // suffix further down is reached only in the arc layout.
  if (playing && !f.arc && f.seat == f.dummy) {
    *text = prefix + get_word(28);
    return icon;
  }
  // A player's own name needs a seat that is not the computer's, a custom name and default_names
  // off.
  if (f.seat_kind == SK_COMPUTER || f.default_names || !f.custom_name)
    *text = seat_name(f.seat);
  else
    *text = prefix + f.player_name;
  if (f.large && playing) {
    if (f.seat == f.dummy) *text += std::string(" / ") + get_word(28);
    if (f.seat == f.declarer) *text += std::string(" / ") + get_word(27);
  }
  return icon;
}

int name_colour(int seat_kind, bool declarer) {
  // The declarer's colour goes before any seat kind's.
  if (declarer) return FG_DECLARER;
  if (seat_kind == SK_HUMAN) return FG_PLAYER_HUMAN;
  if (seat_kind == SK_EXTERN) return FG_PLAYER_EXT;
  if (seat_kind == SK_COMPUTER) return FG_PLAYER_ADV;
  return -1;
}

name_form name_box_form(bool arc, bool large, int seat, int position, bool inner) {
  // The label form goes by the seat, the framed form by the screen position. An inner box skips
  // the label, since it shows the name itself.
  if (arc && seat % 2 == 0 && !inner) return NAME_ARC_LABEL;
  if (arc && (large || position % 2 == 0)) return NAME_FRAMED;
  return NAME_ARROWS;
}

box_rect inner_name_box_rect(const inner_box_metrics& m, int position, bool flip) {
  // A flipped table moves the box to the opposite side, 0 to 2 and back. Every position other than
  // 0 then goes to the bottom edge.
  const int p = flip ? (position + 2) % 4 : position;
  const int h = std::max(m.R, m.line_step + m.lower_margin);
  int w = m.name_rect_width + 8 * m.cw;
  // With a name width of 100 and 7 pixel characters the box is 156 wide, but 210 when large;
  // centred in a parent of 640 the latter runs from 215 to 425.
  if (m.large) w = std::max(w, 30 * m.cw);
  const int x = m.parent_w / 2 - w / 2;
  const int y = p == 0 ? 0 : m.parent_h - h;
  return box_rect{x, y, x + w, y + h};
}

std::string cut_to_width(const std::string& text, int limit, const std::function<int(const std::string&)>& width) {
  std::string t = text;
  while (!t.empty() && width(t) > limit) t.pop_back();
  return t;
}

name_box_plan arrow_name_plan(const name_metrics& m, int position, int tw) {
  name_box_plan p;
  int gx = m.indent, tx = m.indent + 2 * m.cw + 1;
  // Positions 0 and 3 have the arrow at the right edge with the text ending one character before
  // it. With W = 140, indent 4 and a text of 60 the arrow is at 124 and the text at 57; on the
  // other side they are at 4 and 19.
  if (position == 0 || position == 3) {
    gx = m.W - 5 - m.indent - m.cw;
    tx = gx - tw - m.cw;
  }
  const int dy = position == 1 ? 1 : position == 3 ? -1 : 0;
  // The conditional covers the whole "or". Order 2 puts the name in the lower row and the icon
  // above it, order 1 the reverse.
  p.row_order = position == 2 || (position == 1 && !m.large) ? 2 : 1;
  const int row_y = p.row_order == 2 ? m.line_step : 0;
  static constexpr unsigned char glyphs[4] = {GLYPH_RIGHT, GLYPH_DOWN, GLYPH_LEFT, GLYPH_UP};
  p.glyph = position >= 0 && position < 4 ? glyphs[position] : ' ';
  p.glyph_at = box_point{gx, m.u + dy + row_y};
  p.text_at = box_point{tx, m.u + row_y};
  p.icon = true;
  p.icon_at = p.row_order == 1 ? box_point{tx, m.u + m.line_step + dy} : box_point{tx, 0};
  return p;
}

name_box_plan framed_name_plan(const name_metrics& m, int position, int tw, int iw) {
  name_box_plan p;
  const int f = m.W - tw;
  int c = f / 2;
  // At the side positions the text starts further left when there is much free width, leaving just
  // the icon's width and two characters.
  if (position % 2 == 1) c = std::min(f / 2, iw + 2 * m.cw);
  const int r = f - m.cw - iw;
  // The margin around the name shrinks with the room r left beside the icon. At 7 pixels per
  // character it is 6, then 4 once r is 28 or less, and 2 once r is 14 or less.
  int g = m.cw & ~1;
  if (r <= 2 * m.cw)
    g = 2;
  else if (r <= 4 * m.cw)
    g = m.cw / 2 + 1;
  const int tx = c + 2 * m.cw;
  p.gap = g;
  p.frame = true;
  p.frame_rect = box_rect{tx - g, 0, tx + tw + g, m.R};
  p.text_at = box_point{tx, (m.R - m.fh) / 2};
  p.icon = true;
  p.icon_at = box_point{tx - iw - m.cw - g, 0};
  return p;
}

arc_label_plan arc_label(const name_metrics& m, int position, int declarer, const int seats[4],
                         const std::function<int(const std::string&)>& width) {
  arc_label_plan p;
  // Callers recognise the empty label as nothing to draw.
  if (m.large || declarer == NO_SEAT) return p;
  const int dummy = (declarer + 2) % 4;
  bool declarer_word = false;
  // Each label speaks for two neighbouring positions, 0 with 3 or 2 with 1. Declarer and dummy sit
  // opposite each other, so exactly one of them is in each pair, and if it is not the declarer it
  // must be dummy.
  if (position == 0) declarer_word = seats[0] == declarer || seats[3] == declarer;
  if (position == 2) declarer_word = seats[1] == declarer || seats[2] == declarer;
  const int subject = declarer_word ? declarer : dummy;
  p.label = get_word(declarer_word ? 27 : 28);
  // The turn is a half turn or none: the seat at a position is also the
  // position of that seat.
  const int j = subject >= 0 && subject < 4 ? seats[subject] : -1;
  if (position == 0 && j == 0)
    p.glyph = GLYPH_RIGHT;
  else if (j == 1)
    p.glyph = GLYPH_UP;
  else if (j == 2)
    p.glyph = GLYPH_LEFT;
  else if (j == 3)
    p.glyph = GLYPH_DOWN;
  // Declarer and dummy share an axis, so testing the declarer is enough whichever of them the
  // label names.
  p.row_order = (position == 0 && is_ew(declarer)) || (position != 0 && is_ns(declarer)) ? 2 : 1;
  const int y = m.u + (p.row_order == 2 ? m.line_step : 0);
  // The top label has its arrow after the word, so the word must be measured; the bottom one has
  // the arrow first and the word at a fixed offset.
  if (position == 0) {
    p.label_at = box_point{0, y};
    p.glyph_at = box_point{width(p.label) + m.cw, y};
  } else {
    p.glyph_at = box_point{0, y};
    p.label_at = box_point{2 * m.cw + 1, y};
  }
  return p;
}
