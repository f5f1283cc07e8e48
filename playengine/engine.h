// The card-play engine: the one header that the rest of the program
// includes. It holds the records shared by the engine's modules (tallies,
// line results, the records of a card choice, the trick-move selection
// stack), the trace switches and formatters, the small helpers, the suit
// positions with their table and evaluations, and the entry points that
// the deal flow calls.
#pragma once

#include <cstdint>
#include <string>

#include "core/tricks.h"
#include "core/types.h"
#include "playengine/deal_checks.h"
#include "playengine/plausi.h"
#include "playengine/playparams.h"
#include "playengine/strength.h"

// ---- tallies and line results ------------------------------------------

// A trick_tally packs the result of a line: byte 0 the tricks of
// North-South, byte 1 those of East-West, the upper 16 bits cut-off marks.
using trick_tally = uint32_t;

inline constexpr trick_tally make_tally(int ns, int ew, int marks = 0) {
  return (static_cast<uint32_t>(ns) & 0xFF) | ((static_cast<uint32_t>(ew) & 0xFF) << 8) |
         (static_cast<uint32_t>(marks) << 16);
}
inline constexpr int tally_tricks(trick_tally t, int side) { return (t >> (side ? 8 : 0)) & 0xFF; }
inline constexpr int tally_marks(trick_tally t) { return static_cast<int>(t >> 16); }
// The two trick bytes added one by one (no carry from one into the other);
// the marks are those of b.
inline constexpr trick_tally add_tallies(trick_tally a, trick_tally b) {
  return make_tally(tally_tricks(a, 0) + tally_tricks(b, 0), tally_tricks(a, 1) + tally_tricks(b, 1),
                    tally_marks(b));
}

// One line of play from the current position.
struct line_result {
  int32_t sum[2];   // tricks of North-South and East-West in the rest of the deal
  int32_t loc[2];   // tricks of each side in the analysed card's suit
  int32_t winner;   // seat winning the current trick; 255 none
  int32_t score;    // score of the declaring side; 0 until the card choice enters it
  int32_t node;     // select-tree node of the line; 0 none
};
static_assert(sizeof(line_result) == 7 * sizeof(int32_t));

// The engine's one work counter: positions created, tricks estimated and
// searched. Cleared per card choice and per sampled deal. A hit of the
// possible-hands table adds the stored work of the subtree it saves.
extern uint32_t search_work;

// The work the search really did in the current card choice: the same
// units as search_work, without the stored work of table hits (which holds
// earlier hits' work and so compounds). It bounds the choice, so that its
// play is the same on every machine, and it cannot wrap.
extern uint64_t real_work;
inline void add_search_work(uint32_t n) {
  search_work += n;
  real_work += n;
}
// The ceiling of real_work for the current card choice; 0 none. Past it the
// search ends its choice on the samples and lines done so far: no further
// alternative, no simulation, the estimate for every rest of a deal.
void set_work_ceiling(uint64_t ceiling);
uint64_t get_work_ceiling();
bool work_exhausted();
// The ceiling of a card choice at a side's strength (1 to 100), in work
// units, never time: the same choice on every machine and every run.
uint64_t choice_work_ceiling(int strength, bool sees_all);

// ---- card-choice records -------------------------------------------------

inline constexpr int MAX_CANDIDATES = 13;
inline constexpr int NO_CANDIDATE = 13;  // select_best_candidate: none present

// The declarer's score for 0 to 13 tricks in the current contract.
extern int32_t score_by_tricks[14];
// Entry n; outside 0..13 extrapolated from the two nearest entries.
int score_for_tricks(int n);
// Fills the table from the scoring of the current contract.
void fill_score_by_tricks();

// The analysis that the check, hint and claim modes leave for the warnings
// and the claim check.
struct user_play_info {
  int32_t seat;                  // 255: invalid
  int32_t trick;                 // 13: nothing analysed yet
  trick_record current;          // the trick at analysis time
  trick_record previous;         // the trick before; zero at trick 0
  uint8_t cheating;
  uint8_t weak_done;             // weak-card analysis done
  uint8_t defence_done;          // defence marks done
  uint8_t signal_done;           // signal check done
  int32_t candidates[MAX_CANDIDATES];  // 255 unused
  int32_t shortfall[MAX_CANDIDATES];   // best minus this candidate, hundredths
  int16_t mark[MAX_CANDIDATES];        // card-meaning code
  int16_t ok[MAX_CANDIDATES];          // signal verdict: 0 none, 1 correct, 2 wrong
  int32_t best;                  // best candidate's tricks for the seat's side, hundredths
};

// The record; null until the play has begun once.
user_play_info* get_upi();
// Allocates the record on first use and marks it stale (trick 13).
void prepare_upi();
// Clears the record and fills it for the seat's present situation: seat,
// trick, cheating flag, the two trick copies and no candidates.
void fill_upi(int seat);
// Null when the record fits the seat's present situation, else the reason:
// "NULL", "P", "T", "CH", "TRT" or "TRL".
const char* check_upi(int seat);
// Marks the record invalid (seat 255) when it exists.
void invalidate_user_play_info();

// Whether the user should be warned before the seat plays the card, judged
// from the check that ran for the seat's present situation. best gets the
// record's best, shortfall and mark the card's (mark 0 for a weak card);
// all three 0 when the record does not fit or the card is not a candidate.
// Out pointers may be null.
bool is_user_card_warn(int seat, int card, int* best, int* shortfall, int* mark);
// Whether a claim giving the declaring side `tricks` of the remaining tricks
// agrees with the seat's claim analysis of the current trick; claimer is the
// claiming seat or 255 for none.
bool is_claim_ok(int seat, int tricks, int claimer);

// The work record of one card choice.
struct choice_work {
  hand_block known;   // the cards the seat sees
  hand_block sample;  // the current sample deal
  hand_block gone;    // known plus every card played, under its owner
  hand_block limits;  // filled by the deal generator, read by the deal checks
  int32_t good_work;
  int32_t total_work;   // search_work of the choice's deals, stored work of table hits included, clipped
  int64_t real_work;    // the work the choice really did (real_work), what its ceiling bounds
  int32_t analysed;
  int32_t unknown_count;
  int32_t unknown[26];  // card codes in card order
  int32_t now_nr_q;
  uint8_t single_deal;
  uint8_t deepen;
  uint8_t isolated_lead;     // the seat has an isolated suit to lead
  uint8_t all_equivalent;    // all candidates are equivalent
  uint8_t none_can_win;      // no card can win the trick
  uint8_t many_high;         // many high or equivalent cards
  uint8_t holds_top;         // the seat holds the highest outstanding card of the led suit
};

// The work record, allocated on first use and cleared.
choice_work* prepare_contr();
choice_work* get_contr();

struct card_candidate {
  int32_t card;        // 255: removed
  int16_t equivalence; // 1 may be replaced by the one before; 2 not a separate choice
  int16_t selection;
  int16_t wins[4];     // per seat: how often it won the current trick
  int16_t low;         // deals in which the card does not win the trick
  int16_t percent[5];  // wins and low as percentages of the deals
  int16_t deviation[2];  // of side 0's sum and of side 0's loc, hundredths
  line_result result;    // the averages; node unused
  int32_t terms[6];      // plausibility terms: sum 0, sum 1, loc 0, loc 1, spare, score
};
enum { TERM_SUM0, TERM_SUM1, TERM_LOC0, TERM_LOC1, TERM_SPARE, TERM_SCORE };

struct candidate_table {
  int32_t count;
  card_candidate c[MAX_CANDIDATES];
};
extern candidate_table cand_table;

// Per sampled deal: one slot per candidate and the deal's weight.
struct pdi_slot {
  line_result result;
  int32_t status;  // 0 computed; 10 + k a copy of candidate k
};
struct pdi {
  pdi_slot slots[MAX_CANDIDATES];
  int16_t weight;  // 100 by default
  uint16_t alg;
  uint32_t tc;     // search_work when the deal's search ended
};
// The per-deal array, grown to the larger deal maximum of the two sides and
// cleared. Its capacity is pdi_capacity().
pdi* prepare_pdi();
pdi* get_pdi();
int pdi_capacity();

// The situation of the card choice under way.
struct play_context {
  int32_t seat, partner, declarer, visible;  // visible: the other hand the seat sees
  int32_t side, other_side, declaring_side;
  uint8_t declares;
  int32_t strain;
  int32_t trick;
  trick_record current;
  int32_t lead_card, win_card;   // 255 before the lead
  int32_t lead_suit, win_suit;   // 255 before the lead
  int32_t lead_rank, win_rank;   // 15 before the lead
  uint8_t cheating;
  uint8_t must_follow;
  int32_t last_lead_card, last_lead_seat;
  int32_t select_depth;          // always -1
  int32_t deal;                  // the deal under analysis
  uint8_t skip_unlikely;
};
extern play_context cur_play;

// Averages the first `deals` slots of the pdi array per candidate (leaving
// out deal 0 from nine deals on) and returns the best candidate, NO_CANDIDATE
// when none is present or no deal has weight.
int select_best_candidate(int mode, int deals, bool fresh, bool trace);

// ---- the engine's entry points and the card choice ---------------------------

// The play begins: the seat's play knowledge, dummy's too for the
// declarer, the score table and the user-play record are prepared.
void start_play_for_player(int seat);
// The card choice of a seat: hint 0 plays the chosen card, hint 1 only
// proposes it; mode 0 choose, 1 check the user's card, 2 hint, 3 claim.
void find_card(int seat, int hint, int mode);
// A card was played: the seat's knowledge follows it.
void after_card_played(int seat);
// The seat becomes the active viewer of the play knowledge.
void activate_player(int seat);
// Whether the suit was settled in the seat's knowledge when the card choice
// under way began.
bool choice_suit_settled(int suit);
// The search size of one card choice for the side at the trick; adjust
// lowers it; deepen has no effect.
void set_search_limits(int side, int trick, int adjust, bool deepen);
// The planned number of sample deals for a strength at a trick, at most
// max_deals.
int planned_deals(int strength, int trick, int max_deals);
// The deals added at the budget end when the deals cost p work each
// against the good work g, with d planned.
int budget_end_extra(int d, int64_t good, int64_t p);
// The candidates of a hand (held flags by suit and rank): trumps first
// (strain 4 none), then by falling weight, ties clubs before spades; within
// a suit from the ace down; with a led suit (-1 none) held, only its cards.
// Returns the number of cards written.
int order_candidates(const uint8_t held[4][13], int strain, int led_suit, int out[MAX_CANDIDATES]);
// Fills cur_play for the seat on turn from the game state: the sides, the
// contract, the trick so far (its lead and winning card, whether the seat
// must follow) and the declarer's last lead.
void fill_play_context(int seat);

// ---- trick-move selection stack --------------------------------------------

inline constexpr int TM_LEVELS = 48;

void start_tm_select(int n);
void push_tm_select(int side);
void pop_tm_select();
// The current side's bound at the top := first + second, byte by byte.
void set_tm_min(trick_tally first, trick_tally second);
// The most tricks the side can still reach at the top level.
int tm_max_for_side(int side);
// The current side's estimate pair at the top level.
void set_tm_est(trick_tally pair);
void apply_local_modification(const line_result& line);
void undo_local_modification();
void get_tm_bounds(int* side, int* alpha, int* beta);
// Whether the line is cut off; on a cut the result holds the cut's tricks
// and marks.
bool check_mm(int c, trick_tally line, trick_tally* result);
bool check_mm_after_est(int c, trick_tally line, trick_tally* result);
// Test view: the top level, and a side's bound and estimate pair there.
int tm_top();
trick_tally tm_bound(int side);
trick_tally tm_est(int side);

// ---- trace switches and formatters -------------------------------------

struct engine_trace_flags {
  bool base[7];   // PlayBase levels 1..6 (index 0 unused)
  bool gener[9];  // PlayGener levels 1..8
  bool check[5];  // PlayCheck levels 1..4
};
extern engine_trace_flags trace_on;
// The nesting depth of the engine's traces.
extern int trace_depth;

// Sets the switches for a seat and a sample (-1 none); returns the PlayBase level.
int set_engine_trace_flags(int seat, int sample);
// As many blanks as the trace depth, 0 to 40.
const char* trace_indent();

std::string seat_pair_text(int pair);
const char* move_mark_name(int mark);
std::string tally_text(trick_tally tally);
std::string line_result_text(const line_result& r);
// The PlayGener lines of one analysed deal; with unlikely only the note
// that the deal was dropped.
void dump_sampled_deal(int deal, bool unlikely);
// In the early tricks a higher candidate of a suit that cannot do better
// than the next lower one takes that one's result in the deal.
void correct_equivalent_cards(int deal);
// The select tree of recorded lines; the card choice never opens a line,
// so these keep it empty.
void reset_select_tree();
bool select_line_open(int trick, int played, int first_seat);
void recalc_deal_results(int deal);
void recalc_tree_height(int target);

// One trick of a line: cards and marks by seat, who led and who wins, how
// many cards lie, the winner's side and two seat pairs of the choice.
struct trick_move {
  uint8_t card[4];  // 255 not played
  uint8_t mark[4];  // move_mark of each card
  uint8_t leader, winner, count, side;
  uint16_t pair_n, pair_p;
};
// " N: sA* s2 none ..." from the leader on; with_sides adds the side and
// the two seat pairs. " NEW\n" for an empty trick.
std::string trick_move_text(const trick_move& m, bool with_sides);
struct search_stats;
// Writes the statistics of the searched deals on a trace channel.
void print_search_stats(int channel, const search_stats& stats, bool with_trumps);

// ---- results and small helpers --------------------------------------------

// Half away from zero.
int32_t div_round(int64_t num, int64_t den);

struct suit_position;
// The seat's cards that win the rounds it leads from the top, as long as
// no card of another hand that still follows lies above them.
int own_winners(const suit_position& p, int seat);
// Top tricks of the seat's side in one suit from the seat's own hand.
int get_tt_from_my_hand(int strain, int seat, const suit_position& p, int partner_limit,
                        int own_limit, int partner_cap, bool trace);
// Groups of a position and seats, each ended by 4..254, the list by 255.
bool holder_in(const uint8_t holders[], const uint8_t* groups);
bool is_better_for(int seat, trick_tally a, trick_tally b);
// Whether result a (card a) is better than b (card b) for the seat's side;
// count: the seat's position in the trick.
bool compare_results(int mode, int seat, int count, int card_a, const line_result& a, int card_b,
                     const line_result& b);

// ---- suit positions -----------------------------------------------------------

// The trick in progress in a suit: card and auxiliary byte by seat (0 for a
// seat that has not played), leader, winner so far and cards played.
struct simtr {
  uint8_t card[4];
  uint8_t aux[4];
  uint8_t leader, winner, count;
};

// One seat's cards in a suit: its count (the card it has played to the
// current trick included), where its block of the card lists starts, the
// relative order of its highest and lowest card (15 when void) and whether
// its cards are consecutive (equivalent).
struct hand_summary {
  int16_t count;
  uint8_t start, top, bottom, solid;
};

inline constexpr uint8_t NO_ORDER = 15;  // no card, or a rank not in play

// One suit as relative orders: 0 is the highest card still in play.
struct suit_position {
  simtr* trick;                  // the trick in this suit, or null
  hand_summary hand[4];
  uint8_t rank_by_order[13];     // 15 after the last card
  uint8_t order_by_rank[13];     // 15: the rank is not in play
  uint8_t owner_by_order[14];    // 255 after the last card
  uint8_t card_lists[17];        // the seats' blocks, each ended by 15
  uint8_t showed_out;            // a hand other than dummy has shown out
  uint8_t suit;
  uint8_t n;                     // the sum of the four counts
  uint8_t longest_seat;
  uint8_t long_side, other_side;
  uint8_t equal_len[2];
  uint8_t long_len[2], short_len[2];
  uint8_t long_seat[2], short_seat[2];
};

// Builds a position from the four holdings (13 held flags by rank, then the
// count). With with_trick a trick led in this suit gets a trick record;
// without it only the trick's cards of this suit are counted in.
void make_sequence(suit_position& out, int suit, const uint8_t* const holding[4], const trick_record* trick,
                   bool with_trick, bool showed_out);
// With count_only just n; else the hand summaries and the partnership fields.
void summarise_position(suit_position& p, bool count_only);
bool same_position(const suit_position& fresh, const suit_position& stored);
void add_trick_card(suit_position& out, const suit_position& source, int seat, int card, int aux);
void card_del(suit_position& p, int seat, int card);
// cards: the four cards of a completed trick by seat (255 none).
void trick_del(suit_position& p, const int cards[4]);
// The position key: which seat holds each card, with n and the two flags.
uint32_t position_key(const suit_position& p);
// The position as text for traces and dumps.
std::string suit_position_text(const suit_position& p);

// ---- the quick trick estimate of a suit ------------------------------------

inline constexpr int LOHI_SLOTS = 7;
struct lohi_half {
  uint8_t card[LOHI_SLOTS];    // relative order of each listed trick's winning card; 15 after the last
  uint8_t winner[LOHI_SLOTS];  // 255 after the last
  uint8_t second[LOHI_SLOTS];  // the hand to lead from, or the one that follows the winner; 255 none
  int8_t tricks[4];            // listed tricks by seat
};
struct lohi_result {
  lohi_half half[2];
  uint8_t boundary;        // lowest relative order counted among the top winners
  int8_t partner_excess;
  int8_t long_excess;
  uint8_t spare;
};
void eval_lohi(const suit_position& p, lohi_result& out);

// ---- trump roles and the finesse estimate ----------------------------------

// The roles of a side's trumps by relative order, and each seat's spare trumps.
enum { TR_NONE = 0, TR_WINNER = 1, TR_LENGTH = 3, TR_FOLLOW = 4, TR_LONG_PAIR = 5, TR_SPARE = 6 };
struct trump_record {
  uint8_t role[14];
  uint8_t spare[4];
};
void eval_trump_roles(const suit_position& p, const lohi_result& l, trump_record out[2]);

// Whether the suit offers the side of p1 and p2 a finesse: the seat that
// should lead (255 none), a card for each partner (relative order, 15
// none) and the kind (3 a plain finesse, 5 one worth repeating). The
// caller sets the outputs before the call.
int estimate_finesse(int p1, int p2, const suit_position& p, const lohi_result& l, int* lead, int* card1, int* card2,
                     int* kind);

// ---- the suit-position table ---------------------------------------------

// A request for the evaluation of a suit position; its first ten bytes,
// the kind byte first, identify it.
inline constexpr int REQUEST_KEY = 10;
struct scen;
struct scen_request {
  // The key: kind, the seat it is made for (the leader of the next trick
  // where the trick rounds ask), lead mode and flag byte per side, and a
  // not-flag per seat; compared as raw bytes.
  uint8_t key[REQUEST_KEY];
  uint16_t lines;      // scenario lines made
  uint16_t age;
  uint16_t trump_pos;  // the trump suit's entry; 0 none
  scen* list;
};

// One line of a suit scenario: one complete trick.
struct scen {
  uint8_t card[4];        // 255 none
  uint8_t mark[4];        // move_mark of each card
  uint8_t leader, winner, count, win_side;
  uint8_t filler;         // 255
  uint8_t lead_mark_seat; // the leader when its mark is 1 or 3; else 255
  uint8_t second, third;  // leader and winner when another seat won; else 255
  uint16_t suit_after, trump_after;  // the positions after the trick
  scen* next;
};
// One answer of a side in a suit position: kind 0 empty, 9 static (its
// results in bytes 1 to 11), else dynamic (the request's key, its
// scenarios). The head of each side's list lives in the table entry.
inline constexpr uint8_t EVAL_EMPTY = 0, EVAL_STATIC = 9;
struct suit_eval {
  uint8_t head[12];  // [0] the kind; the request key, or the static answer
  uint16_t scen_count;
  uint16_t stamp;        // the evaluation clock at its last use
  uint16_t trump_pos;    // the trump suit's entry it was made under; 0 none
  scen* scenarios;
  suit_eval* next;
};

// The question which card of a suit a hand that cannot follow would throw,
// and the answer (the card as a relative order, and a cost: lower is better).
struct discard_request {
  uint8_t unused0[2];
  uint8_t seat;      // the hand that discards
  uint8_t w;         // a seat the caller names for the trick; 255 none
  uint8_t o;         // losing a trick costs much more
  uint8_t dd[2];     // dead flags: the discarding side, the opponents
  uint8_t m, a;      // two counts
  uint8_t unused9;
  uint8_t tf[2];     // per side: bit 8 for seats 0 and 1, bit 16 for seats 2 and 3
  uint8_t no[4];     // per seat
  uint8_t trumps[4]; // trump holding by seat; 0 at notrump
  uint8_t spare[4];  // spare trumps by seat
  uint8_t card;      // results
  uint8_t second;
  uint16_t cost;
};
static_assert(sizeof(discard_request) == 28);

// The answers of the simulated discards of one suit position, newest first.
inline constexpr int MEMO_ENTRIES = 4;
inline constexpr int MEMO_KEY = 22;  // request bytes 2 to 23
struct discard_memo {
  uint16_t count;
  uint16_t newest;  // entry number 1 to 4; 0 none
  struct entry {
    uint16_t link;  // the next older entry number; 0 end
    uint8_t key[MEMO_KEY];
    uint8_t card, second;
    uint16_t cost;
  } entries[MEMO_ENTRIES];
};

// Fills the request's results from the position, its quick estimate and
// its memo.
void eval_discards(const suit_position& p, const lohi_result& l, discard_memo& memo, discard_request& req);
// The reason words of the last answer, for traces and tests.
const char* last_discard_reason();

// Entry flags: 0 free, 1 created, 2 quick estimate present; bits added by
// the evaluations.
inline constexpr uint16_t PS_FREE = 0, PS_NEW = 1, PS_LOHI = 2, PS_EVAL = 4, PS_TRUMP = 8;

struct psuit {
  uint16_t flags;
  uint16_t bucket;
  uint32_t key;
  int32_t refs;
  uint16_t next;   // bucket chain, or the free list while free
  suit_position pos;
  lohi_result lohi;
  // The trump records are asked only of the trump suit's positions; both
  // count as flags bit 8 but keep their own presence marks.
  suit_eval eval[2];  // the head answer of each side
  uint8_t has_trump;
  trump_record trump[2];
  uint8_t has_memo;
  discard_memo memo;
};

void init_psuit_tab();
void purge_psuits_when_due();
// Thrown by create_psuit while a restart point is set, when the purge
// freed nothing: the search under way holds every entry.
struct psuit_table_full {};
// Set by a deal's analysis around its search, which catches psuit_table_full;
// without it a full table ends the program (exit 99).
void set_psuit_restart_point(bool on);
// After psuit_table_full has unwound the search: the entries' memory given
// back, the cached trick counts and the level stacks cleared, and the table
// empty again, still in use for the card choice.
void restart_psuit_tab();
// The entry of an equal position with one more reference, or a new entry
// with one reference. The position's trick record passes to the table.
uint16_t create_psuit(suit_position& p, bool refresh);
psuit& get_psuit(uint16_t index);
const suit_position& get_suit_position(uint16_t index);
void addref_psuit(uint16_t index);
void release_psuit(uint16_t index);
uint32_t tick_psuit_clock();
void purge_old_psuits(bool all);
void push_psuit(uint16_t index);
uint16_t pop_psuit(int suit);
uint16_t peek_psuit(int suit);
// Writes an entry on a trace channel: detail > 0 the position, other than 1
// the quick estimate, bit 4 the evaluations, bit 8 the trump records.
void dump_psuit(int channel, uint16_t index, int detail);
// Texts of the dump.
const char* eval_kind_name(int kind);
std::string eval_key_text(const uint8_t key[REQUEST_KEY]);
std::string static_eval_text(const suit_eval& e);
std::string lohi_text(const suit_position& p, const lohi_result& l);
std::string trump_roles_text(int side, const trump_record& r, const suit_position& p);

// The builders: each ends in create_psuit.
uint16_t psuit_from_hands(int suit, const uint8_t* const holding[4], const trick_record* trick, bool showed_out);
uint16_t psuit_with_trick_card(uint16_t index, int seat, int card, int aux);
uint16_t psuit_without_card(uint16_t index, int seat, int card);
uint16_t psuit_without_trick(uint16_t index, const int cards[4]);
uint16_t psuit_close_trick(uint16_t index);

// The quick estimate of an entry, computed on first use.
const lohi_result& get_lohi(uint16_t index);
int get_lohi_tricks(uint16_t index);
const lohi_half& get_lohi_side(uint16_t index, int side);
// The side's answer to a request under a trump position, kept in the entry:
// found again, or built. Valid until the next call on the same entry.
suit_eval* eval_tm(uint16_t index, uint16_t trump_index, int side, const scen_request& request);
// The discard answer of an entry for a request (results in the request).
void discard(uint16_t index, discard_request& req);
// The side's trump record of an entry, computed on first use.
const trump_record& trump(uint16_t index, int side);

// ---- suit scenarios --------------------------------------------------------

// What the first scenario of a deal reads beyond its request: the trick in
// progress that led to the position, per suit the three discard-request
// bytes, and the list of the lines' positions in other suits.
struct fscen;
struct first_scen_request {
  const trick_move* move;  // null: none
  uint8_t discard_bytes[4][3];
  fscen* list;
  uint16_t lines;
};

// Up to twelve positions a line superseded in one suit or another.
inline constexpr int MAX_SUPERSEDED = 12;
struct fscen_extra {
  uint16_t index[MAX_SUPERSEDED];
};
// A first-scenario line: how the trick changed the other suits.
struct fscen {
  uint8_t branch_mask;     // bit c: the line branched with c cards played
  uint8_t branch_pos;      // where this copy branched off
  uint16_t suit_pos[4];    // per suit its new position
  uint8_t took[4];         // per suit: the line holds suit_pos (a reference)
  uint16_t superseded_count;
  uint16_t superseded[2];  // the first two; all of them in extra from the third on
  fscen_extra* extra;
  fscen* next;
};

// One seat's cards in the scenario suit.
struct seat_suit_info {
  uint8_t count, start;
  uint8_t hi, lo;  // relative orders, 15 when void
  uint8_t solid;   // 1 when void or consecutive
};

// The shared state of one scenario: filled by start_scen, read by the
// choice functions.
struct choice_context {
  uint8_t leading_side;
  uint8_t suit;
  uint8_t trump_suit;      // 4: none
  uint8_t suit_is_trumps;
  uint16_t pos_index;
  suit_position pos;       // a copy of the entry's body
  int32_t line_counter;    // lines made so far, minus one
  uint8_t kind, me;
  uint8_t lead_mode[2], flags[2], not_flag[4];
  scen* line;              // the line being extended
  fscen* fline;            // its first-scenario line (kind 5)
  seat_suit_info seat[4];
  uint8_t top_owner[2];
  uint8_t leader;          // written by the lead choices
  uint8_t discard_bytes[4][3];
};
extern choice_context scen_ctx;

// The scenarios of an evaluation element for the request in its first ten
// bytes, with the leading side given; the element holds the lines, their
// count and a reference on its trump position until free_scen.
void start_scen(suit_eval& element, uint16_t index, int side);
void free_scen(suit_eval& element);
// The same for a request record.
void start_scen(scen_request& request, uint16_t index, int side);
void free_scen(scen_request& request);
// The first scenario of a deal (kind 5): the positions on top of the suit
// and trump stacks, continuing the trick of the first-scenario request.
void start_first_scen(scen_request& request, first_scen_request& first, int suit, int trump_suit, int side);
void free_first_scen(scen_request& request, first_scen_request& first);
// The same, giving the lines' memory back but no reference: for a table
// that starts again empty (restart_psuit_tab).
void drop_scen(suit_eval& element);
void drop_first_scen(scen_request& request, first_scen_request& first);
// The static answer of a position (kind 9) from its quick estimate.
void fill_trump_request(uint16_t index, const suit_position& p, uint16_t trump_index, suit_eval& element);

// The choice functions of a scenario: cards as card codes (255 no card),
// marks as move marks; each returns the number of choices, at most 13.
int find_lead_choice(uint8_t cards[], uint8_t marks[]);
void one_hand_lead(uint8_t* card, uint8_t* mark, int seat);
// May move the chosen relative order of a seat's lead; true when it did.
bool check_for_lead(int seat, int* index, const scen* line);
int find_follow_choice(int seat, uint8_t cards[], uint8_t marks[]);
int find_other_choice(int seat, uint16_t trump_index, uint8_t cards[], uint8_t marks[]);
// A seat of the trick simulation that cannot follow: the seat, the trick
// so far, the suits, the most choices wanted and per suit the three
// discard-request bytes.
struct best_discard_request {
  uint8_t seat;
  uint8_t allowed;
  uint8_t led_suit;
  uint8_t trump_suit;  // 4: none
  uint8_t suit_bytes[4][3];
  const scen* trick;
};
// The discard candidates with their costs, cheapest first: at most
// `allowed`, at least one.
int find_best_discard(const best_discard_request& req, uint8_t cards[], uint8_t marks[], uint16_t costs[]);
// Sorts the choices of a void seat by cost and keeps those worth trying,
// at most `others`; returns how many.
int keep_other_choices(uint8_t cards[], uint8_t marks[], uint16_t costs[], int n, bool with_ruff, int others);
// Whether a seat void in the led suit ruffs the trick of the line, with
// which trump, its mark and its cost.
bool decide_ruff(int seat, uint16_t led_index, uint16_t trump_index, const scen& line, bool must, bool transfer,
                 uint8_t* card, uint8_t* mark, uint16_t* cost);
// The scenario choice settings: most follow choices in a first scenario
// (13 lists all), most choices of a void seat, and the one flag.
void set_scen_choice_counts(int follow, int other, int one);
void clear_scen_flag();
int scen_follow_choices();
int scen_other_choices();
int scen_one_choice();

// What the suit-play schemes are asked for a card in a suit.
struct scheme_choice_req {
  const suit_position* suit;
  const suit_position* trump;  // null without trumps
  const scen* line;
  uint8_t kind, flags;      // the mode byte; the flag byte of the seat's side
  uint8_t seat_flags[4];
  int32_t trick;
  int32_t seat;
  uint8_t lead_mode;        // the value of the seat's side: 2 passes flag q
  uint8_t collect_all;      // list every play of the line (at most 13)
};
// The cards a scheme prescribes in a suit: the number of choices (0 none),
// their cards and marks, and the seat that leads the scheme's play.
int find_scheme_choices(const scheme_choice_req& req, uint8_t cards[], uint8_t marks[], int* leader);

// ---- trick rounds with trumps ------------------------------------------------

// Per number of tricks the opponents have taken in the suit (0, 1, 2, 3 or
// more): per seat the counters t (tricks), n, l, p (how it took part), r
// (ruffs with spare trumps), s (ruffs with needed trumps); then the row's
// net tricks, shortfall, extra and score, and a seat b.
enum { RC_T, RC_N, RC_L, RC_P, RC_R, RC_S, RC_COUNTERS };
struct round_row {
  int8_t c[4][RC_COUNTERS];
  int8_t plus, minus, extra, score;
  uint16_t b;
};
struct round_table {
  round_row rows[4];
  uint16_t held;        // a trump position is held
  uint16_t held_trump;  // its entry, with a reference
};
// The table of a side in a suit from the quick estimate and the trump
// records, cached per suit, side and trump; trump 4 for notrump.
void count_rounds_static(round_table& t, int limit, int side, int half, int suit, int trump_suit);
// The table of side a in a suit from the scenarios of side b's evaluations
// of the suit, trick after trick; the request's leader byte is restored.
void count_rounds_scenarios(round_table& t, int limit, int a, int b, int suit, int trump_suit,
                            scen_request& request);
// Gives back the trump position a table holds.
void release_round_table(round_table& t);
void dump_round_table(int channel, int suit, const round_table& t, char label);

// The trick-count cache: 16 slots of a table and its key, holding a
// reference on each entry of the key.
struct round_key {
  uint16_t suit_entry, trump_entry;
  int32_t limit, half;
};
round_table& round_cache_table(int slot);
round_key& round_cache_key(int slot);

// Table figures for tests and the benchmark.
int psuit_used_count();
int psuit_entry_count();
uint32_t psuit_bucket_of(const suit_position& p);
uint32_t psuit_clock();
void set_psuit_clock_for_test(uint32_t clock);
uint32_t psuit_age_mark(int k);
int psuit_stack_depth(int suit);
void reset_psuit_stacks_for_test();
void reset_psuit_tab_for_test();
// From the next init_psuit_tab on, the table uses at most this many entries
// (0: the memory model's number).
void set_psuit_capacity_for_test(int entries);

// ---- trick estimates summed over the sampled deals ------------------------

enum { TT_I, TT_R, TT_AN, TT_AL, TT_AP, TT_SIXTH, TT_FIGURES };
struct trick_estimate {
  int32_t holding[4][4][TT_FIGURES];  // per seat and suit
  struct side_figures {
    int32_t view, tricks, can_draw, all, ruffs_after;
    int32_t before_opp[4];
  } side[2];
  int32_t ruff_plus[4];  // 1: the seat can ruff in some side suit
  int32_t max_ruff[4][4];
  int32_t delta_tricks, ruffs, avoid, should, now, weak;
  int32_t tops_i[4], tops_a[4];
};
// The statistics of the searched deals of one card choice.
struct search_stats {
  trick_estimate sum;
};
void add_tt_record(trick_estimate& sum, const trick_estimate& record);
// Sums over n deals into hundredths; n 0 leaves them as they are.
void scale_tt_record(int n, trick_estimate& sum);

// ---- bidding -----------------------------------------------------------------

// The computer's bidding entry: it makes no call of its own.
void find_bid(int seat, int receiver, int mode, int call);
// The same for the Mini game form.
void find_bid_mini(int seat, int receiver, int mode, int call);

void reset_choice_records_for_test();
void reset_tm_select_for_test();
void reset_engine_trace_for_test();

// ---- suit-play schemes ---------------------------------------------------------

// Schemes name cards by relative rank: A 0, K 1, Q 2, J 3, T 4, 9 5 ... 2 12;
// 15 no card. A card range (high, low) holds high <= rank <= low.
struct card_range {
  uint8_t high, low;
};
// One factor of a hand condition.
struct hand_condit {
  uint8_t kind;          // 1 seat factor, 2 length factor
  uint8_t seat, seat2;   // seat2: 255 when one seat
  uint8_t ranges;        // seat factor: card ranges 1..7
  card_range range[7];
  uint8_t lo, hi;        // count range (seat factor) or length range
  hand_condit* next;
};
// One test of a probability term.
struct prob_factor {
  uint8_t type;          // 3 card probability, 4 length estimate, 5 comparison, 0 broken
  uint8_t rank, seat;    // type 3: rank and seat; types 4 and 5: seat (A)
  uint8_t op, seat_b;    // type 5: 6 ">", 7 "<", 8 ">=", 9 "<="; seat B
  int16_t lo, hi;        // types 3 and 4
  int16_t add_a, add_b;  // type 5
  prob_factor* next;
};
struct prob_term {
  prob_factor* first;
  prob_term* next;
};
// One play of a play line.
enum { SCHEME_Q = 1, SCHEME_N = 2, SCHEME_P = 4 };
enum { SCHEME_HIGH = 20, SCHEME_LOW = 30, SCHEME_NTH = 19 };
struct trick_expr {
  uint8_t before;        // cards already in the trick, 0..3
  uint8_t seat;          // 255 when the play failed to compile
  uint8_t flags;
  uint8_t card;          // relative rank, SCHEME_HIGH, SCHEME_LOW, SCHEME_NTH + n; 15 broken
  uint8_t mark;          // 0, 2 lead, 3 t+, 4 t-, 5 r+, 6 r-
  card_range range[3];   // the cards already in the trick, in playing order
  trick_expr* next;
};
// One seat's trick figures: kinds 0 none, 1 length plus value, 2 difference, 3 number.
struct tricks_calc {
  uint8_t seat;          // 255 when it failed to compile
  uint8_t t_kind, p_kind;
  int8_t t_value, p_value;
  tricks_calc* next;
};
struct scheme_entry {
  uint32_t flags;        // low 16 bits E, high 16 bits F
  hand_condit hand;      // the first record of each chain held here
  prob_term prob;
  trick_expr play;
  tricks_calc tricks;
  uint8_t has_hand, has_prob, has_play, has_tricks;
};
struct scheme_text_row {
  uint32_t flags;
  const char* hand;
  const char* prob;
  const char* play;
  const char* tricks;
};
inline constexpr int SCHEME_ROWS = 113;
inline constexpr uint32_t scheme_flag_e(uint32_t flags) { return flags & 0xFFFF; }
inline constexpr uint32_t scheme_flag_f(uint32_t flags) { return flags >> 16; }
const scheme_text_row& scheme_text(int row);
// The compiled rows, compiled on first use.
const scheme_entry& scheme_row(int row);
// Compiles one row into an entry; returns the number of syntax errors and
// leaves the code of the last one (0 none) in *last_code.
int compile_scheme_row(const scheme_text_row& text, scheme_entry& out, int* last_code);
// Frees the records an entry chains (those compiled by the caller).
void free_scheme_row(scheme_entry& e);
// Syntax errors met compiling the built-in rows.
int scheme_compile_errors();

// The probabilities of one seat's cards in one suit as a view sees them.
struct scheme_prob {
  uint16_t length;       // tenths of a card
  uint8_t p[13];         // percent by printed rank, two first
};
struct scheme_decision {
  uint16_t from;         // trick from which it holds; 13 none
  uint16_t rank, alt;    // relative ranks; 15 none
};
// The scheme table of one trick.
struct scheme_tab {
  scheme_prob prob[4][4][4];     // view, seat, suit
  uint16_t in_force[4][4];       // view, suit
  uint16_t found[4][4];
  uint16_t no_entry[4];          // the seat's partner has no entry
  uint16_t discards[4][4];       // seat, suit
  scheme_decision decision[4][4][4];  // seat, suit, cards before
};
// The table of the current trick (allocated on first use).
scheme_tab& current_scheme_tab();
// The first row that fits the position as the view seat sees it, -1 none;
// the rotation (scheme seat s is real seat s + r) written on a match. The
// trick's cards in the suit count as known while it runs.
int search_scheme_line(int* rotation, int view, const suit_position& p, const scen* trick);
// The rotations (bit r) under which one entry fits the position as the view
// seat sees it in the current table.
int scheme_rotations(const scheme_entry& e, int view, const suit_position& p);
// The rotation named for a match: the view's own when alive, else the
// highest live one; -1 none.
int scheme_rotation_for(int alive, int view);
void reset_scheme_tab_for_test();

// The cards a sample deal shows the analysing engine: held flags by seat,
// suit and printed rank (two first), and the known lengths.
struct scheme_deal {
  uint8_t held[4][4][13];
  uint8_t length[4][4];
};
// What else the table of a sample needs.
struct scheme_sample {
  uint8_t deep;                      // the deep-search flag
  const suit_position* suits[4];     // the positions of the four suits
  int32_t engine_seat;               // the seat the engine plays for
  int32_t trick;                     // the trick number, 0..12
  const trick_record* current;       // the trick in progress, or null
};
// Builds the scheme table of the current trick for a sample (number 0 the
// first of a card choice).
void comp_scheme(const scheme_deal& known, const scheme_sample& sample, int number);
void select_scheme_tab(int trick);
// After a trick of a line: table t moves on to t + 1 and follows the cards
// from position m on.
void update_scheme_tab(int t, const trick_move& trick, int m);
// The tricks a scheme promises per seat: kind 1 tricks, 2 a difference.
struct scheme_tricks_req {
  const suit_position* suit;
  int32_t seat;
  int32_t trick;
  int8_t t_kind[4], t_value[4], p_kind[4], p_value[4];
};
int find_scheme_tricks(scheme_tricks_req& req);

// ---- the trick simulation's budget, actions and rules ---------------------

// The work budget of one card choice's simulation, in work units.
struct sim_budget_record {
  uint32_t budget;
  uint32_t second;       // when the work passes it the analysis lowers trick_rm_alpha
  int32_t d, curr;       // the next free level record; the current one (-1 none)
  int32_t level;
  int32_t add_lead;
  int32_t m_top;         // alternatives allowed at the top
  int32_t poss[4];       // alternatives searched by rank in the action list
  int32_t wtop;          // alternatives taken as second choices so far
  int32_t mbot;          // alternatives allowed at the bottom
};
const sim_budget_record& get_sim_budget();
// Fills the record for a search level at trick t.
void set_sim_budget(int level, int t, bool sees_hidden);
// The budget of the current level at trick t, not stored.
uint32_t sim_budget_for(int t, bool sees_hidden);
int get_sim_level();
// "m-top/2+mbot # budget (a trick_rm_alpha)".
std::string sim_budget_text();

// The actions of one simulated trick: four per suit (suit × 4 + k), in
// pairs k 0 and 1, k 2 and 3.
enum { ACT_NON, ACT_DIR, ACT_SDI, ACT_IND, ACT_SID, ACT_FIL };
inline constexpr int SIM_ACTIONS = 16;
struct sim_action {
  trick_move move;
  uint8_t flags[2];
  uint16_t pos[2];       // suit positions after the move (references)
  uint8_t kind;
  int32_t value;         // the sum of its rules: lower is better
  int32_t pair_value;    // the larger value of its pair
};
extern sim_action sim_actions[SIM_ACTIONS];
extern param_mod_list sim_rules[SIM_ACTIONS];
const char* sim_action_kind_name(int kind);
void clear_sim_actions();
// Appends a rule to an action's list; a thirteenth is refused.
void add_sim_rule(int action, int param, int value);
// Lists the first action of every pair with a kind (IND left out with
// only_four), values set, sorted by pair value; unused entries are -1.
// Returns the number of entries, 4 with only_four, else 8.
int rank_actions(int list[8], bool only_four);
// The budget record as the simulation changes it.
sim_budget_record& edit_sim_budget();
// The level stack's records.
inline constexpr int SIM_LEVELS = 63;
// The four candidates from rank_actions' list: an action whose pair
// partner has a kind takes two places, the higher value first (ties keep
// the listed action first); in the last place such an action is dropped.
// Returns the number of candidates; unused places are -1.
int expand_candidates(const int list[4], int out[4]);
// Simulates the trick that seat leads with tricks left (this one
// included), won: the tricks taken so far; the best result for the side on
// lead (tricks of each side from this trick on) goes to out. The positions
// on top of the suit stacks are the hands. Returns the level count b.
int simul(int leader, int tricks, trick_tally won, trick_tally* out);
// The candidates the last simul played (for tests and traces).
int last_simul_played();

// ---- the continuation of the trick search ----------------------------------

// The work of the exact searches of the current deal.
extern uint32_t alpha_work;
// The exact search takes over at this many tricks left (at most 5); the
// deep-search flag comes with it.
int get_trick_rm_alpha();
bool get_deep_search();
void set_trick_rm_alpha(int limit, bool deep);
// Lowers the limit by one, once per deal, when the exact searches of the
// deal cost more than work and the limit is 4 or more.
void decrease_trick_rm_alpha(uint32_t work);
// At the end of a deal: the limit back up when it was lowered.
void restore_trick_rm_alpha();
void set_first_choices(int n);
int get_first_choices();
// The scenario choice counts for a tricks left; the one flag is set only
// for a new trick and only when asked for (every other call clears it).
void set_nr_choices(int a, bool one);
// Words 2 and 3 of a line: each side's tricks in the card's suit by the
// quick estimate of its position.
void suit_trick_estimate(int seat, int card, line_result& result);
// The tricks of each side in the c tricks after a completed trick that
// leader won; line: the line's tally before that trick; result arrives
// with tricks each side is sure of. Node: the select tree's, always null.
void calc_scen_tricks(int leader, int c, trick_tally line, trick_tally* result, void* node);
// A result outside 0..c is reported; repaired when it still adds up to c,
// else the program ends (code 13).
bool check_scen_result(int c, trick_tally* result);

// The analysis of one sampled deal (held cards by seat, suit and rank, with
// the count in place 13; the current trick's cards not among them) for the
// candidates of cur_play's seat: the deal's pdi record gets a result per
// candidate. 1 when the deal does not fit the play so far (nothing analysed);
// DEAL_TABLE_RESTARTED when the suit-position table filled up with the
// deal's positions: the deal is given up, the table is empty again, and
// the candidates' counters and the search statistics are as before it.
inline constexpr uint8_t DEAL_TABLE_RESTARTED = 2;
uint8_t analyse_deal(const hand_block& sample, int deal);
// The trick estimates of the deals analysed for the card choice, summed
// (each analysed deal adds its estimate); the card choice clears and scales them.
struct search_stats;
search_stats& get_search_stats();

// ---- the exact end-play search --------------------------------------------

inline constexpr int ALPHA_MAX = 5;  // tricks and cards per hand
// One card of a seat: its code, the code of the seat's next lower card of
// the suit when no other seat's card lay between them (255 else), whether
// the line being searched has played it, and whether it lies in the lower
// half of its suit's cards in play.
struct alpha_entry {
  uint16_t card, equivalent, used, low;
};
// Per seat its cards by suit from spades down, lowest first in a suit.
struct alpha_hands {
  alpha_entry entry[4][ALPHA_MAX];
  int32_t count;  // cards per hand
};
const alpha_hands& get_alpha_hands();
// Whether the exact search runs (the hands are filled) and the mark itself.
bool alpha_hands_filled();
void set_alpha_hands_filled(bool on);
// Fills the alpha hands from the positions on top of the suit stacks.
void do_init_alpha(int cards);
// Opens a trick with k tricks left (the last one settled at once); line:
// the line's tally before it. The result counts from this trick on.
trick_tally alpha_trick(int leader, int k, trick_tally line, void* node);
// One place of the trick: the best tally for the seat's side.
trick_tally alpha_choice(int n, int position, void* node);

// ---- trick estimation without search --------------------------------------

// What the estimate keeps between its steps; cleared at the start of
// every trump_tricks and via_tt (trump1 fills its own fields).
struct estimate_state {
  int32_t trump_suit;       // 4 none
  uint8_t trumps_held;      // trumps are still in play
  int32_t view[2];          // per side: the side whose trump record sets its ruff limits
  int32_t ruff_potential[4];
  int32_t ruff_limit[4];    // per seat: the ruffs it can make
  int32_t tricks;           // the remaining tricks of the last estimate
  int32_t seat;             // the seat on lead in via_tt; 255 none
  int32_t lead_estimate[4]; // per seat: its side's tricks with that seat on lead, at most tricks
  int32_t need_a[4];        // per seat: tricks of its estimate that need an entry to partner or a ruff
  int32_t sure[4];          // per seat: winners it cashes from its own hand that cannot be ruffed; -1 none known
  int32_t can_draw[2];      // per side: it holds the longest trumps (or as long as the opponents')
  int32_t ruffs_after[2];   // per side: ruffs left to it once trumps are drawn
  int32_t suit_order[4];    // suits by the estimating side's longer holding, longest first
  uint8_t blocked[4][2];    // per suit and side: the short hand's cards all lie above the long hand's
  int32_t trump_len[4];     // per seat: its trumps (0 without a trump suit)
  // The figures the simulation's rules read (the per-deal record):
  // holding[seat][suit]: TT_I own winners, TT_R ruffs it can make there,
  // TT_AN tricks that need partner, TT_AL the side's tricks in the suit with
  // the seat on lead, TT_AP partner's own winners, TT_SIXTH the seat's trump
  // tricks (trump suit only). side[]: view, trump tricks, can_draw, all
  // (tricks with its better hand on lead), ruffs_after, before_opp (ruffs the
  // opponents can make in the suit). max_ruff[seat][suit]. delta_tricks: the
  // estimating seat's estimate less its own winners; ruffs: its side's ruffs;
  // avoid: its side must not lead trumps (cannot draw); should: ruff before
  // drawing (drawing costs ruffs); now: draw trumps now; weak: the opponents
  // can ruff. tops_i / tops_a: per seat its own winners and its estimate.
  trick_estimate record;
};
estimate_state& get_estimate_state();
// The trump views and, unless views_only, the ruff limits of the four
// seats, from the positions on top of the suit stacks.
void trump1(bool views_only);
// Marks in the side's flag byte (flags[side]) which hand of the side that
// holds the top card should win suit a: bit 1 North or East, bit 2 South or
// West. Reads the estimates of the last via_tt.
void mark_winning_seat(uint8_t flags[2], int suit);
// Each side's trump tricks into the tally (nothing without trumps).
void trump_tricks(int seat, int tricks, trick_tally* tally);
// The estimate with seat on lead, tricks remaining and the declaring side's
// tricks so far; the tally holds the trump tricks of trump_tricks on entry.
// Returns rc in the low byte: 1 when the tally is a sure result.
int via_tt(int seat, int tricks, int declarer_tricks, trick_tally* tally);
// The estimate as a whole result: via_tt's tally when it is sure, else the
// mean of the leader's estimate and what the opponents' estimate leaves
// him, within the tricks each side is sure of on entry.
trick_tally estimate_whole(int seat, int tricks, int declarer_tricks, trick_tally sure);

// What the deal analysis gives old_dcl_tops and what it gets back.
struct dcl_tops_request {
  scen_request* requests;   // four, by suit (clubs first)
  scen_request* first;      // four copies for the first scenarios; null none
  int32_t seat;             // the analysing seat, on lead
  int32_t tricks;           // remaining tricks
  int32_t declarer_tricks;  // the declaring side's tricks so far
  uint8_t skip_estimate;    // the last estimate stands
  uint8_t check_tops;       // count the old tops of tops_seat's side against limit
  int32_t tops_seat = -1;   // whose side's tops are counted; -1 the seat on lead
  uint8_t played[4];        // per suit: played since the tops were the side's (not counted)
  int32_t base;             // tricks the analysis adds to the old tops
  int32_t limit;            // the tricks value the sum must not pass
  uint8_t estimating;       // set during the estimate calls
  trick_tally tally;        // out: the estimate
  int32_t rc;               // out: via_tt's rc
};
// Runs the estimate and fills the four requests; bit 0 of the result is set
// when the old tops of the counted side with base exceed limit.
int old_dcl_tops(dcl_tops_request& req);

// ---- sample deals --------------------------------------------------------------

// The length targets of a suit with k unseen cards (1 to 5) between the two
// hidden hands: shares in per cent of an even split, and per hand and length
// 0 to k the per cent of deals wanted, each length with its weight.
struct distr_target {
  int32_t k;  // 0: the suit is not length-forced
  int32_t share[2];
  int32_t target[2][6];
  int32_t weight[6];
};
// The targets from the expected lengths f0, f1 in hundredths; false when the
// two hands' shares lie more than twice apart (the suit is then not forced).
bool length_targets(int k, int f0, int f1, distr_target& out);
// The targets of the card choice under way, set by its first attempt.
const distr_target& get_distr_target(int suit);

// The order in which an attempt deals the positions 0 to 25 of the hidden-card
// list. Attempt 0 keeps list order and leaves the state alone; every later
// attempt draws 25 numbers, and attempts 1, 101, 201, ... first reseed.
void deal_order(int attempt, uint32_t& state, int order[26]);

// Deals the hidden cards (ascending card codes) to hidden hands 0 and 1 for
// attempt n of a card choice, into copies of the known block (sample) and of
// the gone block (limits). Every card dealt is entered into the current play
// knowledge, which the caller restores after each call. refused: the previous
// attempt's deal was refused or dropped. text: the attempt's trace, empty
// below PlayGener level 2, valid until the next call.
void generate_deal(int attempt, const int* hidden, int count, int hidden0, int hidden1, bool refused,
                   const hand_block& known, hand_block& sample, const hand_block& gone, hand_block& limits,
                   const char** text);

// The statistics of the accepted deals of a card choice, per hidden-hand
// slot and suit. Counts until get_deal_stats turns the first 20 counters into
// per cent (the length sum into tenths of a card).
enum deal_stats_index {
  DS_RANK = 0,          // 0-12: the hand held the card of that rank
  DS_LEN_SUM = 13,      // the sum of the hand's lengths
  DS_LEN = 14,          // 14-19: the hand held exactly 0 to 5 cards
  DS_LEN_RANK = 20,     // 20-97: exactly that length (0-5) and that card, length-major
  DS_SINGLE_KING = 98,
  DS_SINGLE_QUEEN = 99,
  DS_COUNTERS = 100
};
struct deal_stats {
  uint32_t n;  // deals counted
  uint16_t c[2][4][DS_COUNTERS];
  uint8_t normalised;
};
void clear_deal_stats();
// Adds an accepted deal (the remaining cards of all four hands); refused
// once the statistics are in per cent.
void count_deal_stats(const hand_block& sample, int player);
// None below 20 deals; the first call after that normalises in place.
const deal_stats* get_deal_stats();
// The per cent of the accepted deals in which the hand of a slot held the
// king (or the queen) of a suit as a singleton; -1 before 10 deals, or for
// another rank.
int single_honour_share(int slot, int suit, int rank);
