// The records of a card choice (score by tricks, the user-play analysis,
// the work record, candidates, per-deal results, the situation of the
// choice) and the weighted averaging that picks the best candidate.
#include <cstdlib>
#include <cstring>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "playengine/engine.h"

// Keeps the working records of one card choice in file-level storage and turns the per-deal
// results into one averaged result per candidate. The prepare functions allocate their record on
// first use and clear it on later calls; prepare_pdi must run before deals are stored and
// averaged. select_best_candidate weights the deal slots and returns an index into cand_table. The
// user-play record is a snapshot that check_upi compares with the live tricks before it is reused.
int32_t score_by_tricks[14];
candidate_table cand_table;
play_context cur_play;
// Cleared at the start of a deal's analysis and copied into the deal's tc field at its end.
uint32_t search_work;
uint64_t real_work;
namespace {
uint64_t g_work_ceiling = 0;
}  // namespace
void set_work_ceiling(uint64_t ceiling) { g_work_ceiling = ceiling; }
uint64_t get_work_ceiling() { return g_work_ceiling; }
// A ceiling of 0 means no limit. With a ceiling of 1000 the work is exhausted at 1000, not at 999.
bool work_exhausted() { return g_work_ceiling > 0 && real_work >= g_work_ceiling; }

namespace {

user_play_info* g_upi = nullptr;
choice_work* g_contr = nullptr;
pdi* g_pdi = nullptr;
int g_pdi_capacity = 0;

const trick_record* trick_or_null(int trick) { return trick >= 0 && trick <= 12 ? get_trick(trick) : nullptr; }

}  // namespace

// Outside 0 to 13 the score continues in a straight line with the last step of the table: 15 gives
// entry 13 plus twice the difference between entries 13 and 12.
int score_for_tricks(int n) {
  if (n < 0) return score_by_tricks[0] + (score_by_tricks[1] - score_by_tricks[0]) * n;
  if (n > 13) return score_by_tricks[13] + (score_by_tricks[13] - score_by_tricks[12]) * (n - 13);
  return score_by_tricks[n];
}

void fill_score_by_tricks() {
  bool vulnerable = is_vulnerable(get_declarer());
  for (int i = 0; i <= 13; ++i) score_by_tricks[i] = score_deal(vulnerable, i, true);
}

// ---- the user-play analysis ----------------------------------------------

user_play_info* get_upi() { return g_upi; }

void prepare_upi() {
  if (!g_upi) g_upi = static_cast<user_play_info*>(alloc_mem(sizeof(user_play_info), "upi"));
  // 13 lies outside the tricks 0 to 12, so a prepared but unfilled record cannot match a trick in
  // play.
  g_upi->trick = 13;
}

void fill_upi(int seat) {
  prepare_upi();
  *g_upi = user_play_info{};
  int trick = get_trick_nr();
  g_upi->seat = seat;
  g_upi->trick = trick;
  g_upi->cheating = static_cast<uint8_t>(seat_engine_cheats(seat));
  if (const trick_record* t = trick_or_null(trick)) g_upi->current = *t;
  if (const trick_record* t = trick_or_null(trick - 1)) g_upi->previous = *t;
  for (int32_t& c : g_upi->candidates) c = NO_CARD;
}

// Returns null when the snapshot still fits, else a short code for the first difference found.
const char* check_upi(int seat) {
  if (!g_upi) return "NULL";
  if (g_upi->seat != seat) return "P";
  int trick = get_trick_nr();
  if (g_upi->trick != trick) return "T";
  if (g_upi->cheating != static_cast<uint8_t>(seat_engine_cheats(seat))) return "CH";
  trick_record none{};
  const trick_record* now = trick_or_null(trick);
  if (std::memcmp(&g_upi->current, now ? now : &none, sizeof(trick_record)) != 0) return "TRT";
  if (trick > 0 && std::memcmp(&g_upi->previous, get_trick(trick - 1), sizeof(trick_record)) != 0)
    return "TRL";
  return nullptr;
}

void invalidate_user_play_info() {
  // No real seat equals NO_SEAT, so check_upi then answers "P" while the memory stays allocated.
  if (g_upi) g_upi->seat = NO_SEAT;
}

// ---- the work record and the per-deal results ------------------------

choice_work* prepare_contr() {
  if (!g_contr) g_contr = static_cast<choice_work*>(alloc_mem(sizeof(choice_work), "contr"));
  *g_contr = choice_work{};
  return g_contr;
}

choice_work* get_contr() { return g_contr; }

pdi* prepare_pdi() {
  int wanted = get_max_deals_combined();
  if (wanted < 1) wanted = 1;
  // The table grows but does not shrink, and growing drops the old contents, so pointers taken
  // earlier from get_pdi become invalid.
  if (wanted > g_pdi_capacity) {
    free_mem(g_pdi);
    g_pdi = static_cast<pdi*>(alloc_mem(sizeof(pdi) * static_cast<size_t>(wanted), "pdi-p"));
    g_pdi_capacity = wanted;
  }
  // Clears the full capacity, not just the wanted part, so stale weights cannot enter an average.
  std::memset(static_cast<void*>(g_pdi), 0, sizeof(pdi) * static_cast<size_t>(g_pdi_capacity));
  return g_pdi;
}

pdi* get_pdi() { return g_pdi; }
int pdi_capacity() { return g_pdi_capacity; }

// ---- averaging -----------------------------------------------------------

int select_best_candidate(int mode, int deals, bool fresh, bool trace) {
  // From nine deals on, deal 0 is left out of the averages: nine deals average deals 1 to 8.
  int first = deals >= 9 ? 1 : 0;
  int64_t w = 0;
  for (int d = first; d < deals && d < g_pdi_capacity; ++d) w += g_pdi[d].weight;
  int last = deals < g_pdi_capacity ? deals : g_pdi_capacity;
  // No accepted deal (or none with weight): there is nothing to average, and
  // the caller falls back on its own choice.
  if (w == 0) return NO_CANDIDATE;

  int best = NO_CANDIDATE;
  for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
    card_candidate& c = cand_table.c[i];
    if (c.card == NO_CARD) continue;
    line_result& r = c.result;
    r.winner = NO_SEAT;
    int64_t score = fresh ? 0 : c.terms[TERM_SCORE];
    int64_t sums[4];
    for (int k = 0; k < 4; ++k) sums[k] = fresh ? 0 : c.terms[k];
    for (int d = first; d < last; ++d) {
      const line_result& x = g_pdi[d].slots[i].result;
      int64_t weight = g_pdi[d].weight;
      score += weight * x.score;
      sums[0] += weight * x.sum[0];
      sums[1] += weight * x.sum[1];
      sums[2] += weight * x.loc[0];
      sums[3] += weight * x.loc[1];
    }
    r.score = div_round(score, w);
    // Tricks are kept in hundredths: 8 tricks at weight 1 and 9 at weight 3 give 3500 / 4 = 875.
    r.sum[0] = div_round(100 * sums[0], w);
    r.sum[1] = div_round(100 * sums[1], w);
    r.loc[0] = div_round(100 * sums[2], w);
    r.loc[1] = div_round(100 * sums[3], w);

    if (fresh) {
      const int16_t counters[5] = {c.wins[0], c.wins[1], c.wins[2], c.wins[3], c.low};
      for (int k = 0; k < 5; ++k)
        c.percent[k] = static_cast<int16_t>(deals > 0 ? div_round(100 * counters[k], deals) : 0);
      // Weighted mean distance from the average, also in hundredths: 8 and 10 tricks at equal
      // weight average 900 and deviate by 100.
      int64_t dev[2] = {0, 0};
      for (int d = first; d < last; ++d) {
        const line_result& x = g_pdi[d].slots[i].result;
        dev[0] += g_pdi[d].weight * std::llabs(static_cast<int64_t>(r.sum[0]) - 100 * x.sum[0]);
        dev[1] += g_pdi[d].weight * std::llabs(static_cast<int64_t>(r.loc[0]) - 100 * x.loc[0]);
      }
      c.deviation[0] = static_cast<int16_t>(div_round(dev[0], w));
      c.deviation[1] = static_cast<int16_t>(div_round(dev[1], w));
    }
    if (trace) monitor_print(CH_PLAY_GENER, " %s %s\n", card_text(c.card), line_result_text(r).c_str());

    if (best == NO_CANDIDATE ||
        compare_results(mode, cur_play.seat, cur_play.current.position, c.card, r,
                        cand_table.c[best].card, cand_table.c[best].result))
      best = i;
  }
  return best;
}

void reset_choice_records_for_test() {
  free_mem(g_upi);
  free_mem(g_contr);
  free_mem(g_pdi);
  g_upi = nullptr;
  g_contr = nullptr;
  g_pdi = nullptr;
  // Must go to 0 with the pointer, or prepare_pdi would skip the allocation and clear through
  // null.
  g_pdi_capacity = 0;
  std::memset(score_by_tricks, 0, sizeof score_by_tricks);
  cand_table = candidate_table{};
  cur_play = play_context{};
  search_work = 0;
  real_work = 0;
  g_work_ceiling = 0;
}
