/*
 * Computes bridge scores and keeps them either on a rubber sheet or in a table of match results.
 * score_deal is the entry point: contract_score splits the result into its parts, and the deal is
 * then previewed or, in the final game states, recorded once under the scored flag. Recording a
 * rubber deal appends a deal record, adds entries on both sides of the line, lets
 * record_rubber_game settle games and the bonus, then re-sums and shrinks the sheet. Entry texts
 * and deal titles live in a ring of buffers that is compacted on reuse, so the tables' pointers
 * into it may be rewritten whenever a text is stored.
 */
#include "core/scoring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"

namespace {

// The one state that everything here shares. It owns both tables: score_deal allocates the one the
// method needs, and set_scoring_method frees them when the method changes.
struct score_sheet {
  int method = SCORING_TEAMS;
  int configured_method = SCORING_TEAMS;
  bool score_for_ew = false;
  int text_pos = 0;  // buffer number * EXPL_BUFFER_SIZE + offset
  int running_totals[2] = {0, 0};
  // Set once the current deal has been entered; until clear_deal_scored, a further recording call
  // just gets last_deal_score back.
  bool scored = false;
  int last_deal_score = 0;
  rubber_table* rubber = nullptr;
  match_table* match = nullptr;
};

score_sheet g_sheet;
char* g_expl_bufs[EXPL_BUFFERS] = {};

// Count indexes of a deal record.
constexpr int above_index(int side) { return side; }
constexpr int below_index(int side) { return 2 + side; }

// ---- the deal's parts ---------------------------------------------------

struct contract_parts {
  // For redoubled or doubled contracts this is already multiplied, so a test for 100 points can
  // use it directly.
  int trick = 0;     // trick score of a made contract
  int over = 0;      // overtricks
  int insult = 0;    // for making a doubled or redoubled contract
  int slam = 0;      // slam bonus
  int penalty = 0;   // undertricks, as a positive number
  bool made = false;
};

int trick_value(int strain) { return strain <= DIAMONDS ? 20 : 30; }

// Expects n of at least 1 and doubling 1, 2 or 4. Three down doubled costs 500 not vulnerable (500
// + 300 * 0) and 800 vulnerable (200 + 300 * 2); redoubled gives twice that.
int undertrick_penalty(int n, int doubling, bool vulnerable) {
  if (doubling == 1) return n * (vulnerable ? 100 : 50);
  int doubled;
  if (vulnerable) doubled = 200 + 300 * (n - 1);
  else doubled = n == 1 ? 100 : n == 2 ? 300 : 500 + 300 * (n - 3);
  return doubling == 4 ? 2 * doubled : doubled;
}

// Splits the result into parts without any game, part-score or rubber bonus, which the callers add
// by their own rules. Four spades doubled, not vulnerable, with 11 tricks: d = 1, trick = 4 * 30 *
// 2 = 240, over = 100, insult = 50.
contract_parts contract_score(int strain, int level, int doubling, bool vulnerable, int tricks) {
  contract_parts p;
  const int d = tricks - level - 6;
  if (d < 0) {
    p.penalty = undertrick_penalty(-d, doubling, vulnerable);
    return p;
  }
  p.made = true;
  // The extra 10 is for the first notrump trick and is multiplied too: three notrump gives 3 * 30
  // + 10 = 100, one notrump doubled 80.
  p.trick = (level * trick_value(strain) + (strain == NOTRUMP ? 10 : 0)) * doubling;
  // Undoubled overtricks count at the plain trick value; otherwise they have a fixed price, and
  // doubling / 2 makes it 1 for doubled and 2 for redoubled.
  if (doubling == 1) p.over = d * trick_value(strain);
  else p.over = d * (vulnerable ? 200 : 100) * (doubling / 2);
  if (doubling == 2) p.insult = 50;
  if (doubling == 4) p.insult = 100;
  if (get_gmode() != GM_MINI) {
    if (level == 6) p.slam = vulnerable ? 750 : 500;
    if (level == 7) p.slam = vulnerable ? 1500 : 1000;
  }
  return p;
}

// ---- the rubber sheet ---------------------------------------------------

// The entry counts now: those of the last deal record.
const int16_t* current_counts(const rubber_table* t) {
  // Zero counts stand in before the first deal, so callers can index the result without testing
  // deal_count.
  static const int16_t none[4] = {0, 0, 0, 0};
  return t->deal_count > 0 ? t->deals[t->deal_count - 1].counts : none;
}

int games_won(const rubber_table* t) { return t->game_flags[0] + t->game_flags[1]; }

// The number of games won is also the index of the game in progress. Only entries from that game's
// start up to the latest count are summed, so part scores from earlier games drop out.
int game_points(const rubber_table* t, int side) {
  const int game = std::min(games_won(t), RUBBER_GAMES - 1);
  const int end = current_counts(t)[below_index(side)];
  int sum = 0;
  for (int i = t->game_start[side][game]; i < end; ++i) sum += t->below[side][i].points;
  return sum;
}

// Adds an entry above (below false) or below the line of the side; the
// counts of the deal record follow.
void add_entry(deal_record* record, bool below, int side, int points, const char* text) {
  rubber_table* t = g_sheet.rubber;
  const char* stored = store_expl_text(text);  // may move older texts: before the entry is written
  // A reference into the record, so the increment at the end is what makes the entry visible. When
  // the record is the sheet's last one, current_counts sees it at once.
  int16_t& n = record->counts[below ? below_index(side) : above_index(side)];
  const int room = below ? RUBBER_BELOW : RUBBER_ABOVE;
  // A full column leaves the count as it was: the entry is traced and its points do not reach the
  // totals.
  if (n >= room) {
    monitor_print(CH_SYSERR, "rubber sheet: no room for the entry %s (%d)\n", text, points);
    return;
  }
  score_entry& e = below ? t->below[side][n] : t->above[side][n];
  e.points = points;
  // The text pointer is never left null, because the compaction and the sheet's readers work on it
  // as a string. An empty literal lies outside the ring and is left alone there.
  e.text = stored ? stored : "";
  ++n;
}

void add_entry_fmt(deal_record* record, bool below, int side, int points, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void add_entry_fmt(deal_record* record, bool below, int side, int points, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  add_entry(record, below, side, points, text);
}

// Sums everything afresh from the entries rather than adding to the old totals, so it must run
// after all entries of a deal, the rubber bonus included.
void sum_totals(rubber_table* t) {
  const int16_t* counts = current_counts(t);
  for (int side = 0; side < 2; ++side) {
    int sum = 0;
    for (int i = 0; i < counts[above_index(side)]; ++i) sum += t->above[side][i].points;
    for (int i = 0; i < counts[below_index(side)]; ++i) sum += t->below[side][i].points;
    t->totals[side] = sum;
  }
}

// Honours: all four aces in notrump, four or five of the top five trumps
// in a suit, above the line of the holder's side.
void enter_honours(deal_record* record, const char* label, int strain) {
  // All four seats are checked, so defenders' honours are entered too, whether or not the contract
  // is made.
  for (int seat = 0; seat < 4; ++seat) {
    if (strain == NOTRUMP) {
      if (count_aces(seat) == 4)
        add_entry_fmt(record, false, side_of(seat), 150, "%s: %s", label, get_word(57));
      continue;
    }
    const int n = count_suit_honours(seat, strain);
    if (n >= 4) add_entry_fmt(record, false, side_of(seat), n == 5 ? 150 : 100, "%s: %d %s", label, n, get_word(58));
  }
}

// Enters a played contract in the rubber sheet; returns the trick score and
// overtricks, or the penalty as a negative number.
int record_rubber_deal(int declarer, int strain, int level, int doubling, int tricks) {
  rubber_table* t = g_sheet.rubber;
  // A finished rubber stays readable until the next played deal is recorded; that deal starts on
  // an empty sheet.
  if (t->rubber_over) std::memset(t, 0, sizeof *t);
  const int side = side_of(declarer);
  // Read before record_rubber_game runs, since a game won by this very deal must not make its own
  // score vulnerable.
  const bool vulnerable = t->game_flags[side] != 0;
  // A new deal record starts as a copy of the previous one.
  deal_record copy = t->deal_count > 0 ? t->deals[t->deal_count - 1] : deal_record{};
  if (t->deal_count >= RUBBER_DEALS) {
    // The sheet keeps at most 16 deal records, so this does not happen.
    monitor_print(CH_SYSERR, "rubber sheet: too many deals\n");
    std::memmove(&t->deals[0], &t->deals[1], sizeof t->deals[0] * (RUBBER_DEALS - 1));
    --t->deal_count;
  }
  // From here on current_counts refers to this record, which is why it has to start with the
  // previous counts: they are cumulative.
  deal_record* record = &t->deals[t->deal_count++];
  *record = copy;

  char label[64];
  std::snprintf(label, sizeof label, "%c %s%s", seat_letter(declarer), call_text(level * 16 + strain, 'f'),
                doubling == 4 ? " xx" : doubling == 2 ? " x" : "");
  enter_honours(record, label, strain);

  const contract_parts p = contract_score(strain, level, doubling, vulnerable, tricks);
  int result;
  if (!p.made) {
    const int down = level + 6 - tricks;
    if (down == 1) add_entry_fmt(record, false, 1 - side, p.penalty, "%s: %s %s", label, get_word(64), get_word(75));
    else add_entry_fmt(record, false, 1 - side, p.penalty, "%s: %d %s", label, down, get_word(77));
    // The side's points are still below 100 here, so this call only clears the game flags copied
    // from the previous record.
    record_rubber_game(record, side, game_points(t, side));
    result = -p.penalty;
  } else {
    // Taken before the entry is added, as game_points would otherwise count the contract twice.
    // With 60 below the line, two hearts made gives 60 + 60 = 120 and the entry gets the star of a
    // game.
    const int points = game_points(t, side) + p.trick;
    if (points >= 100)
      add_entry_fmt(record, true, side, p.trick, side == 0 ? "* %s" : "%s *", label);
    else
      add_entry(record, true, side, p.trick, label);
    const int over = tricks - level - 6;
    if (over == 1) add_entry_fmt(record, false, side, p.over, "%s: %s %s", label, get_word(64), get_word(70));
    else if (over > 1) add_entry_fmt(record, false, side, p.over, "%s: %d %s", label, over, get_word(71));
    if (p.slam) add_entry_fmt(record, false, side, p.slam, "%s: %s", label, get_word(79));
    if (p.insult) add_entry_fmt(record, false, side, p.insult, "%s: %s", label, get_word(doubling == 4 ? 82 : 81));
    // Comes after the trick score is entered: the next game starts at the counts of this moment,
    // so the winning entry stays in the finished game.
    record_rubber_game(record, side, points);
    result = p.trick + p.over;
  }
  sum_totals(t);
  fit_rubber_sheet();
  // Only the margin goes into the running totals, and only on the deal that ends the rubber. On
  // equal totals side 0 is picked, but the margin is 0.
  if (t->rubber_over) {
    const int winner = t->totals[0] >= t->totals[1] ? 0 : 1;
    g_sheet.running_totals[winner] += t->totals[winner] - t->totals[1 - winner];
  }
  return result;
}

// The preview of a contract in the rubber: what it would add now.
int preview_rubber_deal(int declarer, int strain, int level, int doubling, int tricks) {
  // Needs the sheet to exist, which score_deal sees to. Once a rubber is over the next deal opens
  // a new one, so nobody counts as vulnerable.
  const rubber_table* t = g_sheet.rubber;
  const int side = side_of(declarer);
  const bool vulnerable = !t->rubber_over && t->game_flags[side] != 0;
  const contract_parts p = contract_score(strain, level, doubling, vulnerable, tricks);
  int score = p.trick + p.over + p.insult + p.slam - p.penalty;
  // A contract that completes the current game is previewed with a flat 400; recording makes no
  // such entry.
  if (p.made && p.trick + rubber_game_points(side) >= 100) score += 400;
  return score;
}

// Drops the first deal record; the entries above the line up to the new
// first record become one entry per side. False when fewer than two
// records are kept.
bool drop_first_deal_record() {
  rubber_table* t = g_sheet.rubber;
  if (t->deal_count < 2) return false;
  const char* merged_text = nullptr;
  // The text is stored before any entry is touched, because storing may rewrite the entries'
  // pointers. One copy serves both sides.
  if (t->deals[1].counts[0] > 1 || t->deals[1].counts[1] > 1) merged_text = store_expl_text(get_word(83));
  const int16_t* counts_now = current_counts(t);
  for (int side = 0; side < 2; ++side) {
    // Entries 0 to n - 1 collapse into slot 0 and the later ones close up behind it. With n = 3
    // and count = 5, entries 3 and 4 move to 1 and 2, slots 3 and 4 are cleared, and the remaining
    // records' counts drop by 2.
    const int n = t->deals[1].counts[above_index(side)];
    if (n <= 1) continue;
    const int count = counts_now[above_index(side)];
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += t->above[side][i].points;
    t->above[side][0].points = sum;
    t->above[side][0].text = merged_text ? merged_text : "";
    for (int i = n; i < count; ++i) t->above[side][i - n + 1] = t->above[side][i];
    for (int i = count - n + 1; i < count; ++i) t->above[side][i] = score_entry{};
    for (int k = 1; k < t->deal_count; ++k) t->deals[k].counts[above_index(side)] -= n - 1;
  }
  std::memmove(&t->deals[0], &t->deals[1], sizeof t->deals[0] * (t->deal_count - 1));
  --t->deal_count;
  t->deals[t->deal_count] = deal_record{};
  return true;
}

// ---- the match table ----------------------------------------------------

void store_match_result(int declarer, int strain, int level, int doubling, int tricks, int score) {
  match_table* m = g_sheet.match;
  if (m->result_count >= MATCH_RESULTS) return;
  const char* title = get_deal_title();
  if (!title) title = "";
  match_deal* deal = nullptr;
  // Deals are recognised by title text alone, so a second play of the same title fills the second
  // slot. A third play is not stored, nor is a new title once the table is full.
  for (int i = 0; i < m->deal_count && !deal; ++i)
    if (std::strcmp(m->deals[i].title, title) == 0) deal = &m->deals[i];
  int slot;
  if (!deal) {
    if (m->deal_count >= MATCH_DEALS) return;
    const char* stored = store_expl_text(title);
    if (!stored) return;
    deal = &m->deals[m->deal_count++];
    deal->title = stored;
    slot = 0;
  } else if (deal->results[0].sequence == 0) {
    slot = 0;
  } else if (deal->results[1].sequence == 0) {
    slot = 1;
  } else {
    return;
  }
  match_result& r = deal->results[slot];
  const bool passed = !is_seat(declarer);
  if (passed) std::snprintf(r.summary, sizeof r.summary, "255 7 0 1 0");
  else std::snprintf(r.summary, sizeof r.summary, "%d %d %d %d %d", declarer, strain, level, doubling, tricks);
  // The score arrives from the declaring side's view; 420 made by East-West is stored as -420.
  r.score_ns = static_cast<int16_t>(passed || side_of(declarer) == 0 ? score : -score);
  r.sequence = static_cast<int16_t>(++m->result_count);
  r.lead = 0;
  if (!passed) {
    const trick_record* first = get_trick(0);
    // The leader's own card of the first trick; adding 1 keeps 0 free to mean no lead, since card
    // numbers can then start at 0.
    if (first && is_seat(first->leader) && is_card(first->card[first->leader]))
      r.lead = static_cast<uint8_t>(first->card[first->leader] + 1);
  }
}

// ---- the text ring ------------------------------------------------------

// Calls f with the address of every text pointer of the sheet and the match
// table that is in use.
template <class F>
void for_each_text_in_use(F f) {
  // Only entries within the latest counts are visited, so texts of entries beyond them may be
  // overwritten when a buffer is reused.
  if (rubber_table* t = g_sheet.rubber) {
    const int16_t* counts = current_counts(t);
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < counts[above_index(side)]; ++i) f(&t->above[side][i].text);
      for (int i = 0; i < counts[below_index(side)]; ++i) f(&t->below[side][i].text);
    }
  }
  if (match_table* m = g_sheet.match)
    for (int i = 0; i < m->deal_count; ++i) f(&m->deals[i].title);
}

// Size with the terminator, rounded up to a multiple of four: a text of 3 characters takes 4
// bytes, one of 4 characters takes 8.
size_t stored_size(const char* text) { return (std::strlen(text) + 1 + 3) & ~static_cast<size_t>(3); }

// Makes the buffer ready to take texts from its start: allocates it when
// missing, else moves the texts still in use to its start. Returns the
// offset of the first free byte.
int open_expl_buffer(int b) {
  // Allocation is lazy, so a short session uses few of the buffers.
  if (!g_expl_bufs[b]) {
    g_expl_bufs[b] = static_cast<char*>(alloc_mem(EXPL_BUFFER_SIZE, "expl_bufs"));
    return 0;
  }
  char* begin = g_expl_bufs[b];
  char* end = begin + EXPL_BUFFER_SIZE;
  // The texts are copied out first because moving them down can overwrite others not yet moved.
  // Keying by address also means a text shared by several entries is moved once.
  std::map<const char*, std::string> in_use;  // by address, so the order is kept
  std::vector<const char**> slots;
  for_each_text_in_use([&](const char** slot) {
    if (*slot >= begin && *slot < end) {
      in_use.emplace(*slot, *slot);
      slots.push_back(slot);
    }
  });
  std::map<const char*, const char*> moved;
  size_t offset = 0;
  for (const auto& [old_text, copy] : in_use) {
    std::memcpy(begin + offset, copy.c_str(), copy.size() + 1);
    moved[old_text] = begin + offset;
    offset += stored_size(copy.c_str());
  }
  // Every pointer is redirected only after all the moves. Pointers held elsewhere, such as in a
  // caller's local variable, are not updated.
  for (const char** slot : slots) *slot = moved[*slot];
  return static_cast<int>(offset);
}

}  // namespace

// ---- scoring ------------------------------------------------------------

int score_deal(bool vulnerable, int tricks, bool no_record) {
  monitor_print(CH_DEBUG, "--> score_deal v %d t %d n %d\n", vulnerable, tricks, no_record);
  const int method = g_sheet.method;
  // The table is created on the first call under the method, even when that call is just a
  // preview.
  if (method == SCORING_RUBBER && !g_sheet.rubber)
    g_sheet.rubber = static_cast<rubber_table*>(alloc_mem(sizeof(rubber_table), "rubber_table"));
  if (method != SCORING_RUBBER && !g_sheet.match)
    g_sheet.match = static_cast<match_table*>(alloc_mem(sizeof(match_table), "match_table"));
  const int gstat = get_gstat();
  const bool recording = (gstat == GS_LAST_CARD || gstat == GS_DEAL_OVER) && !no_record;
  // Windows may ask for the score repeatedly after the last card; without this the deal would be
  // entered again each time.
  if (recording && g_sheet.scored) {
    monitor_print(CH_DEBUG, "<-- score_deal %d (scored)\n", g_sheet.last_deal_score);
    return g_sheet.last_deal_score;
  }
  tricks = std::clamp(tricks, 0, 13);
  const int declarer = get_declarer();
  const int strain = get_contract_strain();
  const int level = get_contract_level();
  int doubling = get_contract_doubled();
  // Normalised because contract_score multiplies by this value, so anything but 2 or 4 must become
  // 1.
  if (doubling != 2 && doubling != 4) doubling = 1;
  const bool passed = !is_seat(declarer) || level < 1 || level > 7 || strain < CLUBS || strain > NOTRUMP;

  int score = 0;
  if (method == SCORING_RUBBER) {
    // A passed-out deal scores 0 and leaves no record on the rubber sheet, whereas the match table
    // below does store it.
    if (!passed) {
      score = recording ? record_rubber_deal(declarer, strain, level, doubling, tricks)
                        : preview_rubber_deal(declarer, strain, level, doubling, tricks);
    }
  } else {
    if (!passed) {
      const contract_parts p = contract_score(strain, level, doubling, vulnerable, tricks);
      score = p.trick + p.over + p.insult + p.slam - p.penalty;
      // The doubled trick score decides the game bonus. Two spades doubled gives 120 and so earns
      // 300 or 500, while two spades undoubled gives 60 and earns 50.
      if (p.made) score += p.trick >= 100 ? (vulnerable ? 500 : 300) : 50;
    }
    if (recording) store_match_result(passed ? NO_SEAT : declarer, strain, level, doubling, tricks, score);
  }
  if (recording) {
    g_sheet.last_deal_score = score;
    g_sheet.scored = true;
  }
  monitor_print(CH_DEBUG, "<-- score_deal %d\n", score);
  return score;
}

bool set_scoring_method(int method, char letter) {
  if (method == SCORING_UNCHANGED) return true;
  if (method < SCORING_RUBBER || method > SCORING_PAIRS) {
    monitor_print(CH_SYSERR, "unknown scoring method %d\n", method);
    return false;
  }
  if (method == g_sheet.method) return true;
  if (method == SCORING_RUBBER && get_gmode() == GM_MINI) return false;
  // Both tables go, and with them every pointer into the text ring. The buffers stay allocated,
  // and position 0 makes the next stored text reopen the first one from its start.
  free_mem(g_sheet.rubber);
  free_mem(g_sheet.match);
  g_sheet.rubber = nullptr;
  g_sheet.match = nullptr;
  g_sheet.method = method;
  if (letter == 'I') g_sheet.configured_method = method;
  g_sheet.running_totals[0] = g_sheet.running_totals[1] = 0;
  g_sheet.scored = false;
  g_sheet.text_pos = 0;
  return true;
}

int get_scoring_method() { return g_sheet.method; }
int get_configured_scoring_method() { return g_sheet.configured_method; }

int rubber_game_points(int side) {
  const rubber_table* t = g_sheet.rubber;
  if (!t || t->rubber_over || t->deal_count == 0 || (side != 0 && side != 1)) return 0;
  return game_points(t, side);
}

// Unlike the game points, the total stays available after the rubber has ended, until a new deal
// is recorded.
int rubber_total(int side) {
  const rubber_table* t = g_sheet.rubber;
  if (!t || t->deal_count == 0 || (side != 0 && side != 1)) return 0;
  return t->totals[side];
}

int rubber_running_total(int side) { return (side == 0 || side == 1) ? g_sheet.running_totals[side] : 0; }

int rubber_vulnerability() {
  const rubber_table* t = g_sheet.rubber;
  if (!t || t->deal_count == 0 || t->rubber_over) return 0;
  return (t->game_flags[0] ? 1 : 0) + (t->game_flags[1] ? 2 : 0);
}

// Has to be called before another deal is recorded, or score_deal would return the previous deal's
// score and enter nothing.
void clear_deal_scored() { g_sheet.scored = false; }
bool get_score_for_ew() { return g_sheet.score_for_ew; }
void set_score_for_ew(bool flag) { g_sheet.score_for_ew = flag; }

void record_rubber_game(deal_record* record, int side, int points) {
  rubber_table* t = g_sheet.rubber;
  if (!t || !record || (side != 0 && side != 1)) return;
  // Below 100 no game was won with this deal, so the flags inherited from the previous record are
  // cleared.
  if (points < 100) {
    record->game_flags[0] = record->game_flags[1] = 0;
    return;
  }
  record->game_flags[side] = 1;
  record->game_flags[1 - side] = 0;
  // The sheet's flag still shows the state before this deal, so a set flag means this is the
  // side's second game. The bonus is 700 if the other side has no game, otherwise 500.
  if (t->game_flags[side]) {
    add_entry(record, false, side, t->game_flags[1 - side] ? 500 : 700, get_word(80));
    t->rubber_over = 1;
    return;
  }
  t->game_flags[side] = 1;
  const int next_game = games_won(t);
  // The new game begins for both sides after their present entries, so the losing side's part
  // scores no longer count towards a game.
  if (next_game < RUBBER_GAMES)
    for (int s = 0; s < 2; ++s) t->game_start[s][next_game] = record->counts[below_index(s)];
}

int rubber_sheet_rows(int rows_per_game[RUBBER_GAMES], int first_row[RUBBER_GAMES]) {
  const rubber_table* t = g_sheet.rubber;
  const int games = t ? std::min(games_won(t) + 1, RUBBER_GAMES) : 0;
  int rows = 0;
  for (int g = 0; g < RUBBER_GAMES; ++g) {
    int n = 0;
    if (g < games) {
      for (int side = 0; side < 2; ++side) {
        // A game ends where the next one starts; the last one runs to the current count. With 3
        // entries on one side and 1 on the other it needs 3 rows.
        const int end = g + 1 < games ? t->game_start[side][g + 1] : current_counts(t)[below_index(side)];
        n = std::max(n, end - t->game_start[side][g]);
      }
      if (t->merged[g] && n > 1) n = 1;
    }
    if (first_row) first_row[g] = rows;
    if (rows_per_game) rows_per_game[g] = n;
    rows += n;
  }
  return std::max(rows, 4);
}

void fit_rubber_sheet() {
  rubber_table* t = g_sheet.rubber;
  if (!t) return;
  // Each round that goes on drops one deal record, so the number of records bounds the loop.
  for (int round = 0; round < RUBBER_DEALS; ++round) {
    const int16_t* counts = current_counts(t);
    const int above = std::max(counts[0], counts[1]);
    int rows_per_game[RUBBER_GAMES];
    int below = rubber_sheet_rows(rows_per_game, nullptr);
    if (below > 6 && above + below > 13) {
      // The flags count a side's second game only once, so a rubber that is over adds one: won
      // 2-0, the flags give 1 but 2 games are finished.
      const int finished = std::min(games_won(t) + (t->rubber_over ? 1 : 0), RUBBER_GAMES);
      // Oldest games are merged first, and only as many as needed. Merging affects the row count
      // alone; the entries remain.
      for (int g = 0; g < finished && above + below > 13; ++g) {
        if (t->merged[g] || rows_per_game[g] <= 1) continue;
        t->merged[g] = 1;
        below = rubber_sheet_rows(rows_per_game, nullptr);
      }
    }
    // Holding the records to 16 keeps the array of 18 from filling up. Dropping a record can only
    // shorten the part above the line.
    if (above + below <= 13 && t->deal_count <= 16) return;
    if (!drop_first_deal_record()) return;
  }
}

const char* store_expl_text(const char* text) {
  if (!text) text = "";
  const size_t need = stored_size(text);
  if (need > static_cast<size_t>(EXPL_BUFFER_SIZE)) {
    monitor_print(CH_SYSERR, "store_expl_text: a text of %d characters does not fit\n",
                  static_cast<int>(std::strlen(text)));
    return nullptr;
  }
  int b = (g_sheet.text_pos / EXPL_BUFFER_SIZE) % EXPL_BUFFERS;
  int offset = g_sheet.text_pos % EXPL_BUFFER_SIZE;
  // Offset 0 also arises when the last text exactly filled the previous buffer. The buffer may
  // then hold old texts, so those still in use must be compacted before writing.
  if (offset == 0 || !g_expl_bufs[b]) offset = open_expl_buffer(b);  // a buffer taken anew
  // Moves on to the next buffer when the text does not fit: at offset 31990 a need of 40 passes
  // 32000. After every buffer has been tried once the call gives up with null.
  for (int tries = 0; offset + need > static_cast<size_t>(EXPL_BUFFER_SIZE); ++tries) {
    if (tries == EXPL_BUFFERS) {
      monitor_print(CH_SYSERR, "store_expl_text: no room for a text of %d characters\n",
                    static_cast<int>(std::strlen(text)));
      return nullptr;
    }
    b = (b + 1) % EXPL_BUFFERS;
    offset = open_expl_buffer(b);
  }
  char* copy = g_expl_bufs[b] + offset;
  std::memcpy(copy, text, std::strlen(text) + 1);
  g_sheet.text_pos = b * EXPL_BUFFER_SIZE + offset + static_cast<int>(need);
  // Until an entry or title points to it, this copy is not protected: a later call may move other
  // texts over it.
  return copy;
}

// The pointer is valid only until the scoring method changes, which frees the table.
const rubber_table* get_rubber_table() { return g_sheet.rubber; }
const match_table* get_match_table() { return g_sheet.match; }

void reset_scoring_for_test() {
  free_mem(g_sheet.rubber);
  free_mem(g_sheet.match);
  g_sheet = score_sheet{};
  // Here the ring's buffers are released as well; the tables are freed first, so nothing still
  // points into them.
  for (char*& b : g_expl_bufs) {
    free_mem(b);
    b = nullptr;
  }
}
