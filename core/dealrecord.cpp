#include "core/dealrecord.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_items.h"
#include "playengine/playparams.h"
#include "playengine/strength.h"

namespace {

// Plain labels are words padded to this width and followed by ':'; a
// continuation line begins with as many blanks and ':'.
constexpr int LABEL_WIDTH = 13;
constexpr const char* CONTINUATION = "             :";
// The blanks before North's and South's suits in the plain diagram.
constexpr const char* DIAGRAM_INDENT = "                  ";
// The width of West's column in the plain diagram: 15 spaced cards.
constexpr std::size_t WEST_COLUMN = 30;

game_log_state& log_state() { return *get_game_log_state(); }
// PBN records are written with the English texts: english_phase texts(pbn()).
bool pbn() { return log_state().pbn_logging; }
bool log_ready() { return is_logging_enabled() && log_state().file != nullptr; }
// The deal has a result: its play is over and every trick is accounted
// for, played or claimed. A lesson may end a deal in game state 8 with
// none of it played (a bidding quiz) or part of it shown; such a deal has
// no result and no score.
bool deal_has_result() {
  const bool ended = get_gstat() == GS_LAST_CARD || get_gstat() == GS_DEAL_OVER;
  return ended && get_trick_nr() == 12 && get_trick_pos() == 3;
}

void add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void add(std::string& out, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  va_list measure;
  va_copy(measure, ap);
  const int n = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (n > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(&out[at], static_cast<std::size_t>(n) + 1, format, ap);
    out.resize(at + static_cast<std::size_t>(n));
  }
  va_end(ap);
}

// A tag value between its double quotes: a '"' or '\' in it gets a '\'
// before it, so that the value cannot end the tag. A value never begins
// with '#', which a PBN reader takes for "the value of the game before",
// and no line end or other control character breaks the tag's line.
void add_tag_value(std::string& out, const char* text) {
  const char* p = text ? text : "";
  if (*p == '#') out += ' ';
  for (; *p; ++p) {
    const char c = static_cast<unsigned char>(*p) < ' ' ? ' ' : *p;
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
}

void add_tag(std::string& out, const char* tag, const char* value) {
  out += '[';
  out += tag;
  out += " \"";
  add_tag_value(out, value);
  out += "\"]\n";
}

// ---- the PBN form -----------------------------------------------------------
// The tags and tokens of PBN are the same in every language: suits S H D C,
// ranks A K Q J T 9 ... 2, calls Pass X XX 1C ... 7NT.

constexpr const char* PBN_SUITS = "CDHS";
constexpr const char* PBN_RANKS = "23456789TJQKA";
constexpr const char* PBN_STRAINS[] = {"C", "D", "H", "S", "NT"};
// PBN's tag seat order: West, North, East, South.
constexpr int PBN_PLAYER_ORDER[] = {WEST, NORTH, EAST, SOUTH};
constexpr const char* PBN_SEAT_NAMES[] = {"North", "East", "South", "West"};
constexpr const char* PBN_SEAT_LETTERS = "NESW";

void add_pbn_card(std::string& out, int card) {
  out += PBN_SUITS[card_suit(card)];
  out += PBN_RANKS[card_rank(card)];
}

// A call as its PBN token; a point announcement of the Mini form, which PBN
// has no call for, as a comment.
std::string pbn_call(int call) {
  if (call == CALL_PASS) return "Pass";
  if (call == CALL_DOUBLE) return "X";
  if (call == CALL_REDOUBLE) return "XX";
  const int level = call >> 4, strain = call & 15;
  char text[32];
  if (level >= 1 && level <= 7 && strain <= NOTRUMP)
    std::snprintf(text, sizeof text, "%d%s", level, PBN_STRAINS[strain]);
  else if (is_points_call_code(call))
    std::snprintf(text, sizeof text, "{%d points}", call_code_to_points(call));
  else
    std::snprintf(text, sizeof text, "{call %d}", call);
  return text;
}

// The contract of the finished auction: "Pass", or "4S", "4SX", "1SXX".
std::string pbn_contract(int doubling) {
  if (!is_seat(get_declarer())) return "Pass";
  const int level = get_contract_level(), strain = get_contract_strain();
  if (level < 1 || level > 7 || strain < CLUBS || strain > NOTRUMP) return "?";
  const char* suffix = doubling == 4 ? "XX" : doubling == 2 ? "X" : "";
  char text[16];
  std::snprintf(text, sizeof text, "%d%s%s", level, PBN_STRAINS[strain], suffix);
  return text;
}

// The session's date as PBN writes it: "YYYY.MM.DD".
std::string pbn_date() {
  const std::tm* t = get_session_start_time();
  char text[40];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday);
  return text;
}

// A word of the word table padded to the width (a copy: the word buffer is
// shared).
std::string label(int row, int width = LABEL_WIDTH) { return get_word_padded(row, width); }

void put(const std::string& text) {
  if (text.empty()) return;
  // A note that did not end its line must not take a PBN tag into it.
  if (pbn() && !log_state().at_line_start) write_game_log("\n");
  write_game_log(text.c_str());
}

int contract_doubling() {
  const int d = get_contract_doubled();
  return (d == 2 || d == 4) ? d : 1;
}

// The file header when due, the scoring line, the changed settings and the
// board header: the beginning of a deal record.
void begin_record() {
  if (!log_state().header_written) write_log_file_header();
  if (pbn()) {
    // A PBN game begins after an empty line and names its session.
    std::string out = "\n";
    add_tag(out, "Event", "local session");
    add_tag(out, "Site", "?");
    add_tag(out, "Date", pbn_date().c_str());
    put(out);
  }
  write_scoring_line();
  write_header_lines();
  write_board_header();
}

// The tags that follow the Deal tag at the beginning of a PBN game.
void add_pbn_game_tags(std::string& out) {
  add_tag(out, "Scoring", scoring_name(get_scoring_method(), true));
  add_tag(out, "DealId", get_deal_title());
  const char* subtitle = get_deal_subtitle();
  if (subtitle[0]) add_tag(out, "Description", subtitle);
  add(out, "[Generator \"%s %s\"]\n", VELMORA_PRODUCT_NAME, VELMORA_PRODUCT_VERSION);
}

// Declarer and Contract: "" and "Pass" for a passed-out deal, "?" for both
// while the auction is not over.
void add_pbn_contract_tags(std::string& out, bool auction_over) {
  const int declarer = get_declarer();
  const char letter[2] = {is_seat(declarer) ? PBN_SEAT_LETTERS[declarer] : '\0', '\0'};
  add_tag(out, "Declarer", auction_over ? letter : "?");
  add_tag(out, "Contract", auction_over ? pbn_contract(contract_doubling()).c_str() : "?");
  log_state().contract_written = true;
}

// In PBN, tags written while no game is open would join the game before.
bool pbn_game_open() { return !pbn() || log_state().deal_open; }

bool same_strength(const strength_rec& a, const strength_rec& b) {
  return a.strength == b.strength && a.c == b.c && a.q == b.q && a.r == b.r && a.t == b.t &&
         a.is_default == b.is_default;
}

// The seat that leads the trick: its leader; for a trick not yet led the
// winner of the trick before, for the first trick the opening leader.
int leader_of_trick(int t, int opening) {
  const trick_record* tr = get_trick(t);
  if (is_seat(tr->leader)) return tr->leader;
  if (t > 0 && is_seat(get_trick(t - 1)->winner)) return get_trick(t - 1)->winner;
  return opening;
}

// One trick of the Play section: the cards in the seat order from the
// opening leader, "-" for a card not played. True when all four are there.
bool add_pbn_trick(std::string& out, int t, int opening) {
  const trick_record* tr = get_trick(t);
  bool complete = true;
  for (int k = 0; k < 4; ++k) {
    if (k > 0) out += ' ';
    const int card = tr->card[(opening + k) & 3];
    if (is_card(card)) {
      add_pbn_card(out, card);
    } else {
      out += '-';
      complete = false;
    }
  }
  out += '\n';
  return complete;
}

void add_plain_trick(std::string& out, int t, int opening, int declarer) {
  const trick_record* tr = get_trick(t);
  const int leader = leader_of_trick(t, opening);
  int winning_card = NO_CARD;
  int winner = get_trick_winner(t, &winning_card);
  if (!is_seat(winner)) winner = tr->winner;  // a claimed trick has no leader
  const bool declaring = is_seat(winner) && side_of(winner) == side_of(declarer);
  const bool defending = is_seat(winner) && !declaring;
  if (t == 0) add(out, "\n%s: ", label(10).c_str());
  else add(out, "\n%s ", CONTINUATION);
  add(out, "%2d  %c    ", t + 1, seat_letter(leader));
  for (int k = 0; k < 4; ++k) {
    const int card = tr->card[(leader + k) & 3];
    if (!is_card(card)) {
      out += " %  ";
      continue;
    }
    char mark = ' ';
    if (card == winning_card) mark = declaring ? '+' : '-';
    add(out, "%s%c  ", card_text(card), mark);
  }
  if (defending) out += "    ";
  if (!is_seat(tr->leader) || !is_card(winning_card)) out += "   +";
  else add(out, "   %s", strain_abbrev(card_suit(winning_card)));
}

}  // namespace

// ---- the pieces of a record ----------------------------------------------

void write_log_file_header() {
  english_phase texts(pbn());
  std::string out;
  if (pbn()) {
    // The session's tags (Event, Site, Date, Generator) open each game.
    out += "% PBN 2.0\n%\n";
  } else {
    add(out, "DOCTYPE: BDL %s\n", VELMORA_PRODUCT_VERSION);
    add(out, ".description.%s = \"", language_code_lower());
    add(out, "%s %s\"\n\n", get_word(132), date_text(nullptr, 'L'));
  }
  log_state().header_written = true;
  put(out);
}

void write_scoring_line() {
  // Every PBN game carries its own Scoring tag.
  if (pbn()) return;
  const int method = get_scoring_method();
  if (method == log_state().last_scoring) return;
  std::string out;
  std::string padded = get_word_upper(13);
  if (padded.size() < LABEL_WIDTH) padded.resize(LABEL_WIDTH, ' ');
  add(out, "%s:  %s\n", padded.c_str(), scoring_name(method, false));
  log_state().last_scoring = method;
  put(out);
}

void write_header_lines() {
  english_phase texts(pbn());
  const bool strength = set_strength_changed(false);
  const bool memory = set_memory_changed(false);
  const bool cheating = set_cheating_changed(false);
  const bool lead = set_lead_conv_changed(false);
  const bool signal = set_signal_conv_changed(false);
  write_scoring_line();

  const char mark = log_state().comment_char;
  std::string out;
  char text[CONV_TEXT_MAX];
  if (lead) {
    add(out, "%c%s:  %s\n", mark, label(40, 12).c_str(),
        lead_conv_text(0, CONTRACT_SUIT, text, sizeof text));
    add(out, "%c            :  %s\n", mark, lead_conv_text(0, CONTRACT_NOTRUMP, text, sizeof text));
    add(out, "%c            :  %s\n", mark, lead_conv_text(1, CONTRACT_SUIT, text, sizeof text));
    add(out, "%c            :  %s\n", mark, lead_conv_text(1, CONTRACT_NOTRUMP, text, sizeof text));
  }
  if (signal) {
    add(out, "%c%s:  %s\n", mark, label(41, 12).c_str(), signal_conv_text(0, text, sizeof text));
    add(out, "%c            :  %s\n", mark, signal_conv_text(1, text, sizeof text));
  }
  if (strength || memory) {
    add(out, "%c%s:  ", mark, label(42, 12).c_str());
    const strength_rec& ns = *get_strength(0, 'U');
    const strength_rec& ew = *get_strength(1, 'U');
    char ns_text[STRENGTH_TEXT_MAX], ew_text[STRENGTH_TEXT_MAX];
    strength_text(ns_text, sizeof ns_text, ns, 2, ',');
    strength_text(ew_text, sizeof ew_text, ew, 2, ',');
    const int ns_engine = get_playing_engine(0), ew_engine = get_playing_engine(1);
    if (same_strength(ns, ew) && ns_engine == ew_engine) {
      add(out, "%s  E %s  Mm %d\n", ns_text, engine_name(ns_engine), get_memory_model());
    } else {
      const std::string ns_name = side_name(0);
      add(out, "%s: %s  E %s", ns_name.c_str(), ns_text, engine_name(ns_engine));
      add(out, " %s: %s  E %s  Mm %d\n", side_name(1), ew_text, engine_name(ew_engine),
          get_memory_model());
    }
    print_params(out, mark);
  }
  if (cheating) add(out, "%c%s:  %s\n", mark, label(43, 12).c_str(), cheating_name(get_cheating()));
  put(out);
}

void write_board_header() {
  english_phase texts(pbn());
  game_log_state& log = log_state();
  ++log.board;
  const char* title = get_deal_title();
  const char* subtitle = get_deal_subtitle();
  const int dealer = get_dealer();
  std::string out;
  if (pbn()) {
    // The players come before the dealer in a PBN game. A Computer seat
    // without a name of its own has none; other seats without one are
    // named by their kind.
    add(out, "[Board \"%d\"]\n", log.board);
    for (int seat : PBN_PLAYER_ORDER) {
      const int kind = get_seat_kind(seat);
      const bool own_name = has_custom_player_name(seat);
      const std::string name = own_name ? get_player_name(seat, false)
                               : kind == SK_COMPUTER ? ""
                                                     : player_kind_name(kind);
      add_tag(out, PBN_SEAT_NAMES[seat], name.c_str());
    }
    add(out, "[Dealer \"%c\"]\n", PBN_SEAT_LETTERS[dealer & 3]);
    add_tag(out, "Vulnerable", vulnerability_name(get_vulnerability(), true));
    log.contract_written = false;
  } else {
    add(out, "\n%s:   %s", label(0).c_str(), title);
    if (subtitle[0]) add(out, "\n%s:   %s", label(4).c_str(), subtitle);
    add(out, "\n%s:   %s", label(5).c_str(), seat_name(dealer));
    add(out, "\n%s:   %s", label(6).c_str(), vulnerability_name(get_vulnerability(), false));
  }
  log.deal_open = true;
  log.result_written = false;
  put(out);
}

void write_suit_cards(std::string& out, int seat, int suit, bool spaced) {
  bool any = false;
  for (int rank = RANK_ACE; rank >= RANK_TWO; --rank) {
    if (card_owner(make_card(rank, suit)) != seat) continue;
    out += rank_letter(rank);
    if (spaced) out += ' ';
    any = true;
  }
  if (!any && !pbn()) out += spaced ? "- " : "-";
}

// ---- the records ----------------------------------------------------------

void log_full_deal() {
  monitor_print(CH_DEBUG, "--> log_full_deal\n");
  // In the Tournament form the record was begun with one hand; the whole
  // deal closes it, in the same PBN game.
  const bool closing = get_gmode() == GM_TOURNAMENT && get_cards_item_hand_count() != 1;
  // After a failed write a new record begins a new log; the rest of a
  // record begun in the failed one has no place.
  if (!closing) resume_game_log();
  if (!log_ready()) return;
  game_log_state& log = log_state();
  if (log.board > 0 && log.board % 10 == 0) std::fflush(log.file);
  if (get_cards_item_hand_count() == 1) {
    log_one_hand(SOUTH);
    return;
  }
  english_phase texts(pbn());
  if (!closing) begin_record();
  else if (!pbn()) write_game_log("\n");
  else if (!pbn_game_open()) return;

  std::string out;
  if (pbn()) {
    out += "[Deal \"N:";
    for (int seat = NORTH; seat <= WEST; ++seat) {
      if (seat != NORTH) out += ' ';
      for (int suit = SPADES; suit >= CLUBS; --suit) {
        if (suit != SPADES) out += '.';
        write_suit_cards(out, seat, suit, false);
      }
    }
    out += "\"]\n";
    if (!closing) add_pbn_game_tags(out);
    put(out);
    return;
  } else {
    add(out, "\n%s:%s", label(21).c_str(), DIAGRAM_INDENT);
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      if (suit != SPADES) add(out, "\n%s%s", CONTINUATION, DIAGRAM_INDENT);
      write_suit_cards(out, NORTH, suit, true);
    }
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      add(out, "\n%s   ", CONTINUATION);
      std::string west;
      write_suit_cards(west, WEST, suit, true);
      if (west.size() < WEST_COLUMN) west.resize(WEST_COLUMN, ' ');
      out += west;
      write_suit_cards(out, EAST, suit, true);
    }
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      add(out, "\n%s%s", CONTINUATION, DIAGRAM_INDENT);
      write_suit_cards(out, SOUTH, suit, true);
    }
  }
  out += "\n\n";
  put(out);
}

void log_one_hand(int seat) {
  monitor_print(CH_DEBUG, "--> log_one_hand %d\n", seat);
  resume_game_log();
  if (!log_ready()) return;
  english_phase texts(pbn());
  begin_record();
  std::string out;
  if (pbn()) {
    // The hands not shown are unknown ("-"); with every seat an Extern
    // seat all four are.
    if (is_seat(seat)) {
      add(out, "[Deal \"%c:", PBN_SEAT_LETTERS[seat]);
      for (int suit = SPADES; suit >= CLUBS; --suit) {
        if (suit != SPADES) out += '.';
        write_suit_cards(out, seat, suit, false);
      }
      out += " - - -\"]\n";
    } else {
      out += "[Deal \"N:- - - -\"]\n";
    }
    add_pbn_game_tags(out);
  } else if (!is_seat(seat)) {
    // With every seat an Extern seat there is no hand to show.
    out += "\n\n";
  } else {
    add(out, "\n%s %s :   ", label(20, 6).c_str(), seat_name_padded(seat));
    for (int suit = SPADES; suit >= CLUBS; --suit) {
      if (suit != SPADES) add(out, "\n%s   ", CONTINUATION);
      write_suit_cards(out, seat, suit, true);
    }
    out += "\n\n";
  }
  put(out);
}

void log_auction() {
  monitor_print(CH_DEBUG, "--> log_auction\n");
  if (!log_ready() || !pbn_game_open()) return;
  english_phase texts(pbn());
  if (!log_state().header_written) write_log_file_header();
  write_scoring_line();

  const bool over = get_gstat() > GS_BIDDING;
  const int dealer = get_dealer();
  const int last = get_last_call_index();
  std::string out;
  if (pbn()) {
    // The players were named at the beginning of the game.
    add_pbn_contract_tags(out, over);
    add(out, "[Auction \"%c\"]\n", PBN_SEAT_LETTERS[dealer & 3]);
    std::vector<std::string> tokens;
    for (int i = 0; i <= last; ++i) tokens.push_back(pbn_call(get_call(i)));
    // An auction that stopped before its end.
    if (!is_auction_over()) tokens.push_back("*");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      out += tokens[i];
      out += (i % 4 == 3 || i + 1 == tokens.size()) ? '\n' : ' ';
    }
    put(out);
    return;
  }
  bool first = true;
  for (int seat = NORTH; seat <= WEST; ++seat) {
    const int kind = get_seat_kind(seat);
    const bool own_name = has_custom_player_name(seat);
    if (kind == SK_COMPUTER && !own_name) continue;
    const std::string name = own_name ? get_player_name(seat, false) : player_kind_name(kind);
    if (first) add(out, "\n%s: ", label(30).c_str());
    else add(out, "%s ", CONTINUATION);
    add(out, " %c: %s\n", seat_letter(seat), name.c_str());
    first = false;
  }
  add(out, "\n%s:   ", label(23).c_str());
  for (int k = 0; k < 4; ++k) add(out, "%c    ", seat_letter((dealer + k) & 3));
  add(out, "\n%s  ------------------", CONTINUATION);
  for (int i = 0; i <= last; ++i) {
    if (i % 4 == 0) add(out, "\n%s  ", CONTINUATION);
    add(out, "%s ", call_text_marked(get_call(i), 'p', call_has_alert(i)));
  }
  add(out, "\n%s  ==================", CONTINUATION);
  if (over) add(out, "\n%s:  %s", label(8).c_str(), get_contract_text(1, nullptr));
  out += "\n";
  put(out);
}

void write_play_and_result() {
  monitor_print(CH_DEBUG, "--> write_play_and_result\n");
  game_log_state& log = log_state();
  if (log.result_written || !log_ready() || !pbn_game_open()) return;
  log.result_written = true;
  english_phase texts(pbn());

  const int declarer = get_declarer();
  const bool auction_over = get_gstat() > GS_BIDDING;
  if (!is_seat(declarer)) {
    std::string out;
    if (pbn()) {
      // Passed out: no declarer and no result; a deal given up before the
      // end of its auction has an unknown one.
      if (!log.contract_written) add_pbn_contract_tags(out, auction_over);
      add_tag(out, "Result", auction_over ? "" : "?");
    } else {
      add(out, "\n%s:  %s %s\n", label(14).c_str(), get_word(119), get_word(8));
    }
    put(out);
    return;
  }
  write_header_lines();

  const bool over = deal_has_result();
  const int score = over ? score_deal(is_vulnerable(declarer), get_declarer_tricks(), false) : 0;
  const int opening = next_seat(declarer);
  const int last = get_trick_nr() < 12 ? get_trick_nr() : 12;
  std::string out;
  if (pbn()) {
    // A contract put in place without an auction still needs its tags.
    if (!log.contract_written) add_pbn_contract_tags(out, true);
    if (over) {
      add(out, "[Result \"%d\"]\n", get_declarer_tricks());
      add(out, "[Score \"%d\"]\n", score);
    } else {
      add_tag(out, "Result", "?");
    }
    if (last >= 0) {
      add(out, "[Play \"%c\"]\n", PBN_SEAT_LETTERS[opening]);
      bool complete = last == 12;
      for (int t = 0; t <= last; ++t) complete = add_pbn_trick(out, t, opening) && complete;
      // A play that stopped before its last card.
      if (!complete) out += "*\n";
    }
    put(out);
    return;
  }
  for (int t = 0; t <= last; ++t) add_plain_trick(out, t, opening, declarer);
  out += "\n";
  if (over) {
    add(out, "\n%s", label(14).c_str());
    add(out, ":  %s    %5d", get_contract_text(2, nullptr), score);
    add(out, "      %s\n", get_deal_title());
  }
  put(out);
}
