// The card-play engine against the clock and against double dummy: four
// Computer seats self-play the fixed corpus of prepared deals (the one the
// acceptance run and the whole-deal tests use) at the given strengths, with
// honest and with all-seeing seats, one deal after another on one core.
//
// For each strength and kind of seats it prints one row: the card choices
// that search (opening leads and forced cards apart); their median, 95th
// percentile and longest thread CPU time in ms (the figure that counts: a
// loaded machine stretches the wall clock), the 95th percentile and longest
// wall-clock time beside it; the search work per deal; and the tricks lost
// per deal against double dummy, each with its standard error: the
// declaring side's (the sum of the drops in its double-dummy tricks across
// its own cards), the defenders' (the gains their cards gave declarer), and
// of these the opening lead's share. The losses need the double-dummy
// library, else "-".
//
// --reference adds a row on the same deals played by the reference player
// at all four seats (bench/reference_player.h: 20 layouts of the unseen
// cards a card, each solved double dummy, the best mean played), which
// anchors the engine's figures; --reference-only plays that row alone. Its
// times are those of the reference player's own choices.
//
// The corpus's fixed auctions meet random hands (3NT with five tricks double
// dummy, 2S with eleven); --corpus par keeps its hands and bids instead the
// contract the cards make for the stronger side (bench_helpers.h:
// side_contract), so that declarer play is weighed on contracts a pair
// would reach.
//
//   bench_engine [--deals N] [--first K] [--strengths 15,36,100]
//                [--seats honest,all] [--memory M] [--log FILE] [--no-dd]
//                [--no-header] [--reference | --reference-only] [--corpus fixed|par]
//                [--losses FILE] [--deal-losses FILE] [--deal-times FILE]
//   bench_engine --combine TIMES [LOSSES] [--no-header]
//
// --log writes each deal's cards, one line a deal, for the repeat checks of
// the acceptance run and for comparing the engine's choices before and after
// a change. --deal-losses FILE writes each solved deal's tricks lost, one
// line a deal (deal strength seats declaring defending lead), so that two
// builds' rows can be compared deal by deal. --deal-times FILE writes each
// played deal's search work and the thread CPU and wall-clock times of its
// searching card choices (deal strength seats work cpu,... wall,...), so
// that a row split into runs over parts of the deals can be put together
// again: --combine reads such files (each the parts of a row written one
// after another) and prints the rows they hold, in the order they first
// appear, as if played in one run. A fatal exit of the engine ends the
// program with its code.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <time.h>

#include "bench/bench_helpers.h"
#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/tricks.h"
#include "core/types.h"
#include "playengine/engine.h"
#include "playengine/strength.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

#ifdef VELMORA_WITH_DDS
#include <dds/dll.h>

#include "bench/reference_player.h"
#endif

namespace {

using bench_clock = std::chrono::steady_clock;

// The CPU time this thread has used, in ms.
double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The search work of the card choice just made, the one place the bench
// reads it: the positions really built and searched, without the stored
// work of table hits, in 64 bits.
int64_t choice_work_units(const choice_work& w) { return w.real_work; }

struct options {
  int deals = 20;
  int first = 0;
  std::vector<int> strengths{15, 36, 100};
  std::vector<int> cheating{CHEAT_NONE, CHEAT_ALL};
  int memory = 4;  // the program's default model
  const char* log = nullptr;
  const char* losses = nullptr;  // where the declaring side's tricks go
  const char* deal_losses = nullptr;  // where each deal's tricks lost go
  const char* deal_times = nullptr;   // where each deal's choice times go
  bool dd = true;
  bool header = true;
  bool engine_rows = true;
  bool reference_row = false;
  bool par_corpus = false;  // the contract the cards make, not the corpus's auction
  const char* combine_times = nullptr;   // rows put together from these files
  const char* combine_losses = nullptr;  // instead of played
};

// The reference player's layouts a card.
constexpr int REFERENCE_SAMPLES = 20;

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: bench_engine [--deals N] [--first K] [--strengths 15,36,100] [--seats honest,all]\n"
               "                    [--memory 1-5] [--log FILE] [--losses FILE] [--deal-losses FILE]\n"
               "                    [--deal-times FILE] [--no-dd] [--no-header] [--reference | --reference-only]\n"
               "                    [--corpus fixed|par]\n"
               "       bench_engine --combine TIMES [LOSSES] [--no-header]\n");
  std::exit(2);
}

int number_arg(const char* text, int low, int high) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < low || v > high) usage();
  return static_cast<int>(v);
}

std::vector<std::string> split(const char* text) {
  std::vector<std::string> parts;
  std::string part;
  for (const char* p = text;; ++p) {
    if (*p == ',' || *p == '\0') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
      if (!*p) break;
    } else {
      part += *p;
    }
  }
  return parts;
}

options parse(int argc, char** argv) {
  options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--no-dd") o.dd = false;
    else if (a == "--no-header") o.header = false;
    else if (a == "--reference") o.reference_row = true;
    else if (a == "--reference-only") o.reference_row = true, o.engine_rows = false;
    else if (!next) usage();
    else if (a == "--deals") o.deals = number_arg(argv[++i], 0, 100000);
    else if (a == "--first") o.first = number_arg(argv[++i], 0, 100000);
    else if (a == "--memory") o.memory = number_arg(argv[++i], 1, 5);
    else if (a == "--log") o.log = argv[++i];
    else if (a == "--losses") o.losses = argv[++i];
    else if (a == "--deal-losses") o.deal_losses = argv[++i];
    else if (a == "--deal-times") o.deal_times = argv[++i];
    else if (a == "--combine") {
      o.combine_times = argv[++i];
      if (i + 1 < argc && argv[i + 1][0] != '-') o.combine_losses = argv[++i];
    }
    else if (a == "--corpus") {
      const std::string corpus = argv[++i];
      if (corpus != "fixed" && corpus != "par") usage();
      o.par_corpus = corpus == "par";
    }
    else if (a == "--strengths") {
      o.strengths.clear();
      for (const std::string& s : split(argv[++i])) o.strengths.push_back(number_arg(s.c_str(), 1, 100));
      if (o.strengths.empty()) usage();
    } else if (a == "--seats") {
      o.cheating.clear();
      for (const std::string& s : split(argv[++i])) {
        if (s == "honest") o.cheating.push_back(CHEAT_NONE);
        else if (s == "all") o.cheating.push_back(CHEAT_ALL);
        else usage();
      }
      if (o.cheating.empty()) usage();
    } else {
      usage();
    }
  }
  return o;
}

// ---- one deal ----------------------------------------------------------------

struct deal_result {
  bool played = false;       // the auction gave a contract and the play ran
  bool stopped = false;      // a Computer seat played no card
  std::string cards;         // the cards, trick by trick from each leader
  std::vector<double> cpu_ms, wall_ms;  // the searching card choices
  int64_t work = 0;                     // their search work
  int owner[52] = {};        // the deal as dealt
  int declarer = -1, strain = NOTRUMP;
  int play[52] = {};         // the cards in the order played
  int played_count = 0;
};

void set_side_strength(int strength) {
  for (int side = 0; side < 2; ++side)
    set_strength(side, strength_rec{strength, STRENGTH_DEFAULT, STRENGTH_DEFAULT, STRENGTH_DEFAULT, 1, 0}, 'P');
}

// Cards the seat on turn may play.
int legal_cards(int seat) {
  int lead_suit = 0;
  const bool follow = holds_lead_suit(seat, &lead_suit);
  int n = 0;
  for (int c = 0; c < 52; ++c)
    if (get_card_status(c) == 'H' && card_owner(c) == seat && (!follow || card_suit(c) == lead_suit)) ++n;
  return n;
}

#ifdef VELMORA_WITH_DDS
std::string par_auction();
#endif

// reference: the reference player plays every card (the engine's seats
// still follow the play); par: the auction bids the contract the cards
// make.
deal_result play_deal(int k, int strength, int cheating, int memory, bool reference, bool par) {
  deal_result r;
  reset_engine_for_test();
  if (pool_fix2_used() == 0) alloc_pool_fix();
  memory_model(memory, 'U');
  set_side_strength(strength);
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
  const corpus_deal c = driver_corpus(k);
  driver_deal(c.seconds);
  std::string calls = c.calls;
#ifdef VELMORA_WITH_DDS
  if (par) calls = par_auction();
#endif
  if (!driver_bid(calls) || get_gstat() != GS_OPENING_LEAD) {
    r.cards = " no play";
    return r;
  }
  r.played = true;
  set_cheating(cheating, 'T');
  for (int card = 0; card < 52; ++card) r.owner[card] = card_owner(card);
  r.declarer = get_declarer();
  r.strain = get_contract_strain();
#ifdef VELMORA_WITH_DDS
  std::mt19937 rng(static_cast<unsigned>(k));
#endif
  std::vector<int> played;
  while (get_gstat() == GS_OPENING_LEAD || get_gstat() == GS_PLAY) {
    const int seat = get_current_player();
    const bool searches = !(get_trick_nr() == 0 && get_trick_pos() == 0) && legal_cards(seat) > 1;
    const double cpu_start = thread_cpu_ms();
    const auto start = bench_clock::now();
    bool ok = false;
    if (!reference) {
      ok = driver_computer_turn();
    } else {
#ifdef VELMORA_WITH_DDS
      const int card = reference_card(r.owner, played, seat, r.declarer, r.strain, REFERENCE_SAMPLES, rng);
      ok = is_card(card);
      if (ok) played.push_back(card);
#endif
    }
    const double wall = std::chrono::duration<double, std::milli>(bench_clock::now() - start).count();
    const double cpu = thread_cpu_ms() - cpu_start;
    if (reference && ok) ok = driver_play(played.back());
    if (!ok) {
      r.stopped = true;
      break;
    }
    if (searches) {
      r.cpu_ms.push_back(cpu);
      r.wall_ms.push_back(wall);
      if (const choice_work* w = get_contr(); w && !reference) r.work += choice_work_units(*w);
    }
  }
  for (int t = 0; t < 13 && !r.stopped; ++t) {
    const trick_record* rec = get_trick(t);
    if (!rec) {
      r.stopped = true;
      break;
    }
    for (int s = 0; s < 4; ++s) {
      const int card = rec->card[(rec->leader + s) & 3];
      r.cards += std::string(" ") + card_text(card);
      if (r.played_count < 52) r.play[r.played_count++] = card;
    }
  }
  if (r.stopped) r.cards += " stopped";
  return r;
}

// ---- double dummy -------------------------------------------------------------

#ifdef VELMORA_WITH_DDS
int dds_suit(int suit) { return suit == NOTRUMP ? 4 : 3 - suit; }

// Tricks the declaring side takes double dummy from the position before the
// played card `at` (52: the end), counting the tricks it has already won.
// -1 when the solver refuses the position.
int dd_declaring_tricks(const deal_result& r, int at, int won_before, int leader) {
  const int trick = at / 4, pos = at % 4;
  if (trick >= 13) return won_before;
  ::deal dl{};
  dl.trump = dds_suit(r.strain);
  dl.first = leader;
  for (int card = 0; card < 52; ++card) {
    bool gone = false;
    for (int i = 0; i < trick * 4 + pos && !gone; ++i) gone = r.play[i] == card;
    if (!gone) dl.remainCards[r.owner[card]][dds_suit(card_suit(card))] |= 1u << (card_rank(card) + 2);
  }
  for (int i = 0; i < pos; ++i) {
    const int card = r.play[trick * 4 + i];
    dl.currentTrickSuit[i] = dds_suit(card_suit(card));
    dl.currentTrickRank[i] = card_rank(card) + 2;
  }
  futureTricks fut{};
  if (SolveBoard(dl, -1, 1, 1, &fut, 0) != RETURN_NO_FAULT) return -1;
  const int mover = (leader + pos) & 3;
  const int declaring = r.declarer & 1;
  const int left = 13 - trick;
  return won_before + ((mover & 1) == declaring ? fut.score[0] : left - fut.score[0]);
}

// The auction of the contract the cards make for the stronger side: the
// side with more high-card points, the dealer's on a tie. Empty (no
// contract) when the solver fails.
std::string par_auction() {
  ddTableDeal table{};
  int points[2] = {};
  for (int card = 0; card < 52; ++card) {
    const int seat = card_owner(card);
    if (!is_seat(seat)) return "";
    table.cards[seat][dds_suit(card_suit(card))] |= 1u << (card_rank(card) + 2);
    points[side_of(seat)] += std::max(card_rank(card) - RANK_TEN, 0);
  }
  ddTableResults result{};
  if (CalcDDtable(table, &result) != RETURN_NO_FAULT) return "";
  int tricks[5][4];
  for (int strain = 0; strain < 5; ++strain)
    for (int seat = 0; seat < 4; ++seat) tricks[strain][seat] = result.resTable[dds_suit(strain)][seat];
  const int dealer = get_dealer();
  const int side = points[0] == points[1] ? side_of(dealer) : points[0] > points[1] ? 0 : 1;
  return contract_auction(side_contract(tricks, side, dealer), dealer);
}

// One card of the declaring side that lost tricks against double dummy.
struct dd_drop {
  int trick, pos, seat, card, tricks;
};

// Tricks lost against double dummy by each side, and the opening lead's
// share of the defenders'.
struct dd_losses {
  int declaring = 0, defending = 0, lead = 0;
};

// The tricks lost against double dummy: the drops in the declaring side's
// double-dummy tricks across its own cards (each one added to drops) and
// the gains across the defenders' cards. False when the solver failed.
bool dd_tricks_lost(const deal_result& r, std::vector<dd_drop>& drops, dd_losses& lost) {
  int won = 0;
  const int declaring = r.declarer & 1;
  int leader = (r.declarer + 1) & 3;
  int before = dd_declaring_tricks(r, 0, 0, leader);
  for (int at = 0; at < 52; ++at) {
    const int trick = at / 4, pos = at % 4;
    const int seat = (leader + pos) & 3;
    int next_leader = leader, next_won = won;
    if (pos == 3) {
      const trick_record* rec = get_trick(trick);
      next_leader = rec->winner;
      next_won += (rec->winner & 1) == declaring;
    }
    const int after = dd_declaring_tricks(r, at + 1, next_won, pos == 3 ? next_leader : leader);
    if (before < 0 || after < 0) return false;
    // Double dummy, a card of the declaring side never gains it a trick and
    // a defender's card never costs it one: else the position was misread.
    if ((seat & 1) == declaring ? after > before : after < before) return false;
    if ((seat & 1) == declaring && after < before) {
      lost.declaring += before - after;
      drops.push_back({trick, pos, seat, r.play[at], before - after});
    } else if ((seat & 1) != declaring) {
      lost.defending += after - before;
      if (at == 0) lost.lead += after - before;
    }
    before = after;
    leader = next_leader;
    won = next_won;
  }
  return true;
}
#endif

// ---- the table -----------------------------------------------------------------

double percentile(std::vector<double> v, int pct) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t at = (v.size() - 1) * static_cast<size_t>(pct) / 100;
  return v[at];
}

// One row's figures as they come in.
struct row {
  std::vector<double> cpu_ms, wall_ms;
  int64_t work = 0;
  int deals = 0;
  std::vector<double> declaring, defending, lead;  // per solved deal
};

void print_header() {
  std::printf("%-9s %-10s %5s %7s %8s %8s %8s %8s %8s %11s %5s %5s %5s %5s %5s %5s\n", "strength", "seats", "deals",
              "choices", "cpu med", "cpu p95", "cpu max", "wall p95", "wall max", "work/deal", "decl", "se", "def",
              "se", "lead", "se");
}

void print_row(const char* strength, const char* seats, const row& x, bool dd, bool with_work) {
  char work[24] = "-";
  if (with_work && x.deals > 0)
    std::snprintf(work, sizeof work, "%.0f", static_cast<double>(x.work) / x.deals);
  char losses[3][2][16];
  const std::vector<double>* figures[3] = {&x.declaring, &x.defending, &x.lead};
  for (int i = 0; i < 3; ++i) {
    const mean_se m = mean_and_se(*figures[i]);
    if (!dd || figures[i]->empty()) {
      std::strcpy(losses[i][0], "-");
      std::strcpy(losses[i][1], "-");
      continue;
    }
    std::snprintf(losses[i][0], sizeof losses[i][0], "%.2f", m.mean);
    std::snprintf(losses[i][1], sizeof losses[i][1], "%.2f", m.se);
  }
  std::printf("%-9s %-10s %5d %7zu %8.1f %8.1f %8.1f %8.1f %8.1f %11s %5s %5s %5s %5s %5s %5s\n", strength, seats,
              x.deals, x.cpu_ms.size(), percentile(x.cpu_ms, 50), percentile(x.cpu_ms, 95), percentile(x.cpu_ms, 100),
              percentile(x.wall_ms, 95), percentile(x.wall_ms, 100), work, losses[0][0], losses[0][1], losses[1][0],
              losses[1][1], losses[2][0], losses[2][1]);
  std::fflush(stdout);
}

// A row's label as printed from the seats word of the per-deal files.
const char* seats_label(const std::string& seats) {
  return seats == "dd" ? "dd sampled" : seats == "all" ? "all-seeing" : "honest";
}

// The rows held by per-deal files (--deal-times, --deal-losses) of runs over
// parts of the deals. A line of another shape, or a deal that comes twice in
// one row, is reported and left out.
int combine(const options& o) {
  struct keyed_row {
    std::string strength, seats;
    row x;
    std::vector<int> seen, seen_losses;
  };
  std::vector<keyed_row> rows;
  auto row_of = [&rows](const std::string& strength, const std::string& seats) -> keyed_row& {
    for (keyed_row& r : rows)
      if (r.strength == strength && r.seats == seats) return r;
    rows.push_back({strength, seats, {}, {}, {}});
    return rows.back();
  };
  auto first_time = [](std::vector<int>& seen, int deal) {
    if (std::find(seen.begin(), seen.end(), deal) != seen.end()) return false;
    seen.push_back(deal);
    return true;
  };
  int bad = 0;
  for (const char* path : {o.combine_times, o.combine_losses}) {
    if (!path) continue;
    std::FILE* f = std::fopen(path, "r");
    if (!f) {
      std::fprintf(stderr, "bench_engine: cannot read %s\n", path);
      return 2;
    }
    std::string line;
    int number = 0;
    for (int c = 0; c != EOF;) {
      c = std::fgetc(f);
      if (c != '\n' && c != EOF) {
        line += static_cast<char>(c);
        continue;
      }
      ++number;
      if (line.empty()) continue;
      bool ok = false;
      if (path == o.combine_times) {
        deal_times_line t;
        if ((ok = parse_deal_times(line, t))) {
          keyed_row& r = row_of(t.strength, t.seats);
          if ((ok = first_time(r.seen, t.deal))) {
            ++r.x.deals;
            r.x.work += t.work;
            r.x.cpu_ms.insert(r.x.cpu_ms.end(), t.cpu_ms.begin(), t.cpu_ms.end());
            r.x.wall_ms.insert(r.x.wall_ms.end(), t.wall_ms.begin(), t.wall_ms.end());
          }
        }
      } else {
        deal_losses_line l;
        if ((ok = parse_deal_losses(line, l))) {
          keyed_row& r = row_of(l.strength, l.seats);
          if ((ok = first_time(r.seen_losses, l.deal))) {
            r.x.declaring.push_back(l.declaring);
            r.x.defending.push_back(l.defending);
            r.x.lead.push_back(l.lead);
          }
        }
      }
      if (!ok) {
        std::fprintf(stderr, "bench_engine: %s line %d left out: %s\n", path, number, line.c_str());
        ++bad;
      }
      line.clear();
    }
    std::fclose(f);
  }
  if (o.header) print_header();
  for (const keyed_row& r : rows)
    print_row(r.strength.c_str(), seats_label(r.seats), r.x, o.combine_losses != nullptr, r.seats != "dd");
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const options o = parse(argc, argv);
  if (o.combine_times) return combine(o);
  std::FILE* log = nullptr;
  if (o.log) {
    log = std::fopen(o.log, "w");
    if (!log) {
      std::fprintf(stderr, "bench_engine: cannot write %s\n", o.log);
      return 2;
    }
  }
#ifdef VELMORA_WITH_DDS
  const bool dd = o.dd;
  std::FILE* losses = nullptr;
  if (dd && o.losses && !(losses = std::fopen(o.losses, "w"))) {
    std::fprintf(stderr, "bench_engine: cannot write %s\n", o.losses);
    return 2;
  }
  std::FILE* deal_losses = nullptr;
  if (dd && o.deal_losses && !(deal_losses = std::fopen(o.deal_losses, "w"))) {
    std::fprintf(stderr, "bench_engine: cannot write %s\n", o.deal_losses);
    return 2;
  }
  if (dd) SetMaxThreads(1);
#else
  const bool dd = false;
#endif
  std::FILE* deal_times = nullptr;
  if (o.deal_times && !(deal_times = std::fopen(o.deal_times, "w"))) {
    std::fprintf(stderr, "bench_engine: cannot write %s\n", o.deal_times);
    return 2;
  }
  if (o.header) print_header();
  // The rows: the engine's at each strength and kind of seats, then the
  // reference player's.
  struct row_spec {
    int strength, cheating;
    bool reference;
  };
  std::vector<row_spec> specs;
  if (o.engine_rows)
    for (int strength : o.strengths)
      for (int cheating : o.cheating) specs.push_back({strength, cheating, false});
  if ((o.reference_row || o.par_corpus) && !dd) {
    std::fprintf(stderr, "bench_engine: the reference row and the par corpus need the double-dummy library\n");
    return 2;
  }
  if (o.reference_row) {
    specs.push_back({36, CHEAT_NONE, true});
  }
  int stopped = 0;
  for (const row_spec& spec : specs) {
    const int cheating = spec.cheating;
    const std::string strength = spec.reference ? "reference" : std::to_string(spec.strength);
    const char* seats = spec.reference ? "dd" : cheating == CHEAT_NONE ? "honest" : "all";
    row x;
    for (int k = o.first; k < o.first + o.deals; ++k) {
      const deal_result r = play_deal(k, spec.strength, cheating, o.memory, spec.reference, o.par_corpus);
      if (log) {
        std::fprintf(log, "%d %s %s:%s\n", k, strength.c_str(), seats, r.cards.c_str());
        std::fflush(log);
      }
      if (!r.played) continue;
      if (r.stopped) {
        ++stopped;
        continue;
      }
      ++x.deals;
      x.cpu_ms.insert(x.cpu_ms.end(), r.cpu_ms.begin(), r.cpu_ms.end());
      x.wall_ms.insert(x.wall_ms.end(), r.wall_ms.begin(), r.wall_ms.end());
      x.work += r.work;
      if (deal_times) {
        std::fprintf(deal_times, "%d %s %s %lld ", k, strength.c_str(), seats, static_cast<long long>(r.work));
        for (const std::vector<double>* times : {&r.cpu_ms, &r.wall_ms}) {
          if (times->empty()) std::fputc('-', deal_times);
          for (size_t i = 0; i < times->size(); ++i) std::fprintf(deal_times, "%s%.3f", i ? "," : "", (*times)[i]);
          std::fputc(times == &r.cpu_ms ? ' ' : '\n', deal_times);
        }
        std::fflush(deal_times);
      }
#ifdef VELMORA_WITH_DDS
      if (dd) {
        std::vector<dd_drop> drops;
        dd_losses l;
        if (dd_tricks_lost(r, drops, l)) {
          x.declaring.push_back(l.declaring);
          x.defending.push_back(l.defending);
          x.lead.push_back(l.lead);
          if (deal_losses) {
            std::fprintf(deal_losses, "%d %s %s %d %d %d\n", k, strength.c_str(), seats, l.declaring, l.defending,
                         l.lead);
            std::fflush(deal_losses);
          }
          // deal strength seats trick position role card tricks lost
          if (losses)
            for (const dd_drop& d : drops)
              std::fprintf(losses, "%d %s %s %d %d %s %s %d\n", k, strength.c_str(), seats, d.trick + 1, d.pos + 1,
                           d.seat == r.declarer ? "declarer" : "dummy", card_text(d.card), d.tricks);
        } else {
          std::fprintf(stderr, "bench_engine: deal %d not solved double dummy\n", k);
        }
      }
#endif
    }
    print_row(strength.c_str(), spec.reference ? "dd sampled" : cheating == CHEAT_NONE ? "honest" : "all-seeing", x, dd,
              !spec.reference);
  }
  if (log) std::fclose(log);
  if (deal_times) std::fclose(deal_times);
#ifdef VELMORA_WITH_DDS
  if (losses) std::fclose(losses);
  if (deal_losses) std::fclose(deal_losses);
#endif
  if (stopped) std::fprintf(stderr, "bench_engine: %d deal(s) stopped: a seat played no card\n", stopped);
  return stopped ? 1 : 0;
}
