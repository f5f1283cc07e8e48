// The suit position: one suit of a deal told by relative order, so that
// A-K-Q against J-10 and Q-J-10 against 9-8 are one position once the
// higher cards are gone; its builder, its summary, its equality test and
// the changes of play (a card into the trick, a card out, a trick out).
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "playengine/engine.h"

namespace {

simtr* new_simtr() { return static_cast<simtr*>(alloc_play_elem(sizeof(simtr), "simtr")); }

[[noreturn]] void broken_position(const suit_position& p, const char* message) {
  monitor_print(CH_SYSERR, "%s", message);
  monitor_print(CH_SYSERR, "%s", suit_position_text(p).c_str());
  fatal_exit(17);
}

// The seat whose card is at trick position i (from the leader).
int seat_at(const simtr& t, int i) { return (t.leader + i) & 3; }

// Takes relative order o out of the seat's block; the block keeps its place
// and its freed last slot holds 15.
void remove_from_block(suit_position& p, int seat, int o) {
  // Example: a block 0, 3, 5, 15 that loses 3 becomes 0, 5, 15, 15 with count 2. As start is
  // unchanged, the other seats' blocks stay valid, but gaps can arise between blocks. The count
  // drops even if o is not found, so the caller must have checked the owner.
  hand_summary& h = p.hand[seat];
  int at = h.start;
  int end = h.start + h.count;  // the terminator
  while (at < end && p.card_lists[at] != o) ++at;
  for (; at < end; ++at) p.card_lists[at] = p.card_lists[at + 1];
  p.card_lists[end] = NO_ORDER;
  --h.count;
}

// Closes the order maps up after the orders in `removed` (a bit per order)
// left the suit.
void renumber(suit_position& p, unsigned removed) {
  // Orders in play run from 0 without gaps, and this restores that. With orders 0 to 4 and bits 1
  // and 3 set, 0 stays 0, 2 becomes 1 and 4 becomes 2. The removed orders must already be out of
  // card_lists; otherwise they would turn into terminators in the middle of a block.
  uint8_t new_order[16];
  uint8_t ranks[13], owners[14];
  int next = 0;
  for (int o = 0; o < 13 && p.rank_by_order[o] != NO_ORDER; ++o) {
    if (removed & (1u << o)) {
      new_order[o] = NO_ORDER;
      continue;
    }
    new_order[o] = static_cast<uint8_t>(next);
    ranks[next] = p.rank_by_order[o];
    owners[next] = p.owner_by_order[o];
    ++next;
  }
  for (int o = next; o < 13; ++o) ranks[o] = NO_ORDER;
  for (int o = next; o < 14; ++o) owners[o] = NO_SEAT;
  std::memcpy(p.rank_by_order, ranks, sizeof ranks);
  std::memcpy(p.owner_by_order, owners, sizeof owners);
  // A removed order maps to NO_ORDER, so its rank is marked as gone by the same step that
  // renumbers the others.
  for (int r = 12; r >= 0; --r) {
    uint8_t o = p.order_by_rank[r];
    if (o != NO_ORDER) p.order_by_rank[r] = new_order[o];
  }
  for (uint8_t& entry : p.card_lists)
    if (entry != NO_ORDER) entry = new_order[entry];
}

// Checks that the seat holds the card and takes it out of its block;
// returns its old relative order.
int take_card(suit_position& p, int seat, int card, bool whole_trick) {
  int rank = card_rank(card);
  int o = p.order_by_rank[rank];
  // NO_ORDER is tested first because it lies beyond the end of owner_by_order. whole_trick changes
  // only the wording of the message.
  if (o == NO_ORDER || p.owner_by_order[o] != seat) {
    char message[160];
    if (whole_trick)
      std::snprintf(message, sizeof message, "trick_del: trying to delete row %d (val %d) not owned by %c, fatal\n",
                    o, rank, seat_letter(seat));
    else
      std::snprintf(message, sizeof message, "card_del %s: trying to delete r %d (v %d) not owned by %c, fatal\n",
                    card_text(card), o, rank, seat_letter(seat));
    broken_position(p, message);
  }
  remove_from_block(p, seat, o);
  return o;
}

}  // namespace

// Builds the position in two passes: ranks are gathered seat by seat into card_lists, then turned
// into relative orders once all four hands are known. Cards of this suit already played to the
// trick are counted as still held by their seats. The summary fields are left to
// summarise_position.
void make_sequence(suit_position& out, int suit, const uint8_t* const holding[4], const trick_record* trick,
                   bool with_trick, bool showed_out) {
  out = suit_position{};
  out.suit = static_cast<uint8_t>(suit);
  int noted[4] = {NO_ORDER, NO_ORDER, NO_ORDER, NO_ORDER};  // the rank each seat played to the trick
  if (trick && is_seat(trick->leader)) {
    int led = trick->card[trick->leader];
    // With a trick record wanted, the trick counts only if this suit was led; without one, its
    // cards of this suit are put back whatever was led.
    if (!with_trick || (is_card(led) && card_suit(led) == suit)) {
      for (int i = 0; i < 4; ++i) {
        int seat = (trick->leader + i) & 3;
        int c = trick->card[seat];
        if (is_card(c) && card_suit(c) == suit) noted[seat] = card_rank(c);
      }
      if (with_trick && is_card(led)) {
        simtr* t = new_simtr();
        int count = 0;
        for (int seat = 0; seat < 4; ++seat) {
          // Discards in other suits are recorded as well, so the count covers all cards played to
          // the trick.
          int c = trick->card[seat];
          if (!is_card(c)) continue;
          t->card[seat] = static_cast<uint8_t>(c);
          ++count;
        }
        t->leader = static_cast<uint8_t>(trick->leader);
        t->winner = static_cast<uint8_t>(is_seat(trick->winner) ? trick->winner : trick->leader);
        t->count = static_cast<uint8_t>(count);
        out.trick = t;
      }
    }
  }
  out.showed_out = showed_out ? 1 : 0;
  // The owner of each rank in play; a rank met twice, or a count that does
  // not match the held cards, is a broken deal.
  uint8_t owner_of_rank[13];
  std::memset(owner_of_rank, NO_SEAT, sizeof owner_of_rank);
  int slot = 0;
  for (int seat = 0; seat < 4; ++seat) {
    hand_summary& h = out.hand[seat];
    h.start = static_cast<uint8_t>(slot);
    // Entries 0 to 12 flag the ranks held and entry 13 is their number.
    const uint8_t* held = holding[seat];
    int count = held[13];
    int appended = 0;
    for (int rank = 12; rank >= 0; --rank) {
      if (!held[rank] && rank != noted[seat]) continue;
      // Thirteen cards and four terminators fill the 17 slots, so a card can sit in slot 15 at the
      // latest; slot 16 can only take the last terminator.
      if (owner_of_rank[rank] != NO_SEAT || slot >= 16) broken_position(out, "make_sequence inconsistency, fatal\n");
      owner_of_rank[rank] = static_cast<uint8_t>(seat);
      out.card_lists[slot++] = static_cast<uint8_t>(rank);
      ++appended;
    }
    // The hand's own count must no longer include the played card. If its rank is still flagged as
    // held, it is appended once but counted twice, and the check below fails.
    if (noted[seat] != NO_ORDER) ++count;
    if (appended != count) broken_position(out, "make_sequence inconsistency, fatal\n");
    h.count = static_cast<int16_t>(count);
    out.card_lists[slot++] = NO_ORDER;
  }
  for (int i = slot; i < 17; ++i) out.card_lists[i] = NO_ORDER;

  // Ranks in play are numbered from the top: with 12, 9 and 4 left they become orders 0, 1 and 2.
  // A lower order therefore means a higher card.
  int n = 0;
  for (int rank = 12; rank >= 0; --rank) {
    if (owner_of_rank[rank] == NO_SEAT) {
      out.order_by_rank[rank] = NO_ORDER;
      continue;
    }
    out.order_by_rank[rank] = static_cast<uint8_t>(n);
    out.owner_by_order[n] = owner_of_rank[rank];
    out.rank_by_order[n++] = static_cast<uint8_t>(rank);
  }
  for (int i = n; i < 13; ++i) out.rank_by_order[i] = NO_ORDER;
  for (int i = n; i < 14; ++i) out.owner_by_order[i] = NO_SEAT;
  for (int i = 0; i < slot; ++i)
    if (out.card_lists[i] != NO_ORDER) out.card_lists[i] = out.order_by_rank[out.card_lists[i]];
}

// Derives the totals from the hand counts and blocks. Run it again after card_del or trick_del,
// which change the counts but leave n and the other summary fields as they were.
void summarise_position(suit_position& p, bool count_only) {
  int n = 0;
  for (const hand_summary& h : p.hand) n += h.count;
  p.n = static_cast<uint8_t>(n);
  if (count_only) return;
  for (hand_summary& h : p.hand) {
    if (h.count <= 0) {
      h.top = h.bottom = NO_ORDER;
      h.solid = 1;
      continue;
    }
    h.top = p.card_lists[h.start];
    h.bottom = p.card_lists[h.start + h.count - 1];
    // True when the orders are consecutive: 2, 3, 4 gives 3 + 2 - 1 = 4, the bottom card, while 2,
    // 3, 5 gives 4 and fails. An empty hand counts as solid.
    h.solid = h.count + h.top - 1 == h.bottom ? 1 : 0;
  }
  for (int side = 0; side < 2; ++side) {
    int a = side, b = side + 2;  // North and South, or East and West
    const hand_summary &ha = p.hand[a], &hb = p.hand[b];
    p.equal_len[side] = ha.count == hb.count ? 1 : 0;
    int long_seat = a;
    // On equal length the hand with the higher top card is the long one; if both are empty, the
    // second seat is taken. The tops must be set by the loop above first.
    if (ha.count < hb.count || (ha.count == hb.count && ha.top >= hb.top)) long_seat = b;
    int short_seat = long_seat == a ? b : a;
    p.long_seat[side] = static_cast<uint8_t>(long_seat);
    p.short_seat[side] = static_cast<uint8_t>(short_seat);
    p.long_len[side] = static_cast<uint8_t>(p.hand[long_seat].count);
    p.short_len[side] = static_cast<uint8_t>(p.hand[short_seat].count);
  }
  int ns = p.long_seat[0], ew = p.long_seat[1];
  int longest;
  // Equal lengths between the sides are again settled by the higher top card, and by East-West if
  // both tops are NO_ORDER.
  if (p.long_len[0] != p.long_len[1]) longest = p.long_len[0] > p.long_len[1] ? ns : ew;
  else longest = p.hand[ns].top < p.hand[ew].top ? ns : ew;
  p.longest_seat = static_cast<uint8_t>(longest);
  p.long_side = static_cast<uint8_t>(side_of(longest));
  p.other_side = static_cast<uint8_t>(1 - p.long_side);
}

bool same_position(const suit_position& fresh, const suit_position& stored) {
  if (fresh.n != stored.n) return false;
  for (int seat = 0; seat < 4; ++seat) {
    const hand_summary &a = fresh.hand[seat], &b = stored.hand[seat];
    if (a.count != b.count) return false;
    // Each list is compared from its own start, since removals can leave the blocks of equal
    // positions at different places.
    if (std::memcmp(fresh.card_lists + a.start, stored.card_lists + b.start, static_cast<size_t>(a.count)) != 0)
      return false;
  }
  if (fresh.n > 2) {
    if (fresh.showed_out != stored.showed_out) return false;
    // Only the highest k ranks must agree, so positions that differ in the actual low cards can
    // still match: 4 of 5 cards, 5 of 6 to 9, 6 from 10 on. With one or two cards left, neither
    // ranks nor showed_out matter.
    int k = fresh.n <= 5 ? fresh.n - 1 : fresh.n <= 9 ? 5 : 6;
    if (std::memcmp(fresh.rank_by_order, stored.rank_by_order, static_cast<size_t>(k)) != 0) return false;
  }
  const simtr *ta = fresh.trick, *tb = stored.trick;
  if (!ta || !tb) return !ta && !tb;
  // The trick's cards are compared as actual cards, not as orders; winner and aux take no part.
  if (ta->count != tb->count || ta->leader != tb->leader) return false;
  for (int i = 0; i < ta->count; ++i)
    if (ta->card[seat_at(*ta, i)] != tb->card[seat_at(*tb, i)]) return false;
  return true;
}

// The source keeps its own trick record, because the card goes into a new copy. The card is not
// taken out of its hand here; that is left to card_del or trick_del.
void add_trick_card(suit_position& out, const suit_position& source, int seat, int card, int aux) {
  out = source;
  simtr* t = new_simtr();
  if (source.trick) *t = *source.trick;
  t->card[seat] = static_cast<uint8_t>(card);
  t->aux[seat] = static_cast<uint8_t>(aux);
  // Without a source trick this relies on the new record starting with count 0. The count is
  // raised only afterwards, so the first card makes its seat both leader and winner.
  if (t->count == 0) t->leader = t->winner = static_cast<uint8_t>(seat);
  else if (is_card_higher(t->card[t->winner], card)) t->winner = static_cast<uint8_t>(seat);
  ++t->count;
  out.trick = t;
}

void card_del(suit_position& p, int seat, int card) {
  if (p.trick) {
    // The stored entry keeps its own record.
    simtr* copy = new_simtr();
    *copy = *p.trick;
    p.trick = copy;
  }
  // The order is looked up before the renumbering, while it still fits the maps. The trick stays
  // attached, unlike in trick_del.
  int o = take_card(p, seat, card, false);
  renumber(p, 1u << o);
}

void trick_del(suit_position& p, const int cards[4]) {
  // Only detaches the record, which another position may still share.
  p.trick = nullptr;
  int dummy = partner_of(cur_play.declarer & 3);
  unsigned removed = 0;
  for (int seat = 0; seat < 4; ++seat) {
    int c = cards[seat];
    if (!is_card(c)) continue;
    // All cards are taken out under the old numbering and the maps are closed up once at the end.
    // Renumbering after each card would mix bits from different numberings in removed.
    if (card_suit(c) == p.suit) removed |= 1u << take_card(p, seat, c, true);
    else if (seat != dummy) p.showed_out = 1;
  }
  renumber(p, removed);
}

uint32_t position_key(const suit_position& p) {
  // n is at most 13, so head is at most 55 and fits the six bits above the 26 that hold two owner
  // bits per order. Owners 1, 0, 3 for orders 0 to 2 give (3 * 4 + 0) * 4 + 1 = 49. Ranks and
  // trick cards are not in the key, so equal keys still need same_position. n must be up to date.
  uint32_t head = static_cast<uint32_t>(p.n) * 4 + (p.showed_out ? 2u : 0u) + (p.trick ? 1u : 0u);
  uint32_t owners = 0;
  for (int i = p.n - 1; i >= 0; --i) owners = owners * 4 + (p.owner_by_order[i] & 3u);
  return (head << 26) + owners;
}

std::string suit_position_text(const suit_position& p) {
  std::string text;
  char part[64];
  if (p.trick && p.trick->count > 0) {
    trick_move m{};
    // Seats that have not played yet must read as no card, since only the first count seats from
    // the leader are copied.
    for (int seat = 0; seat < 4; ++seat) m.card[seat] = NO_CARD;
    for (int i = 0; i < p.trick->count; ++i) m.card[seat_at(*p.trick, i)] = p.trick->card[seat_at(*p.trick, i)];
    m.leader = p.trick->leader;
    m.winner = p.trick->winner;
    m.count = p.trick->count;
    text += trick_move_text(m, false);
  }
  for (int seat = 0; seat < 4; ++seat) {
    const hand_summary& h = p.hand[seat];
    std::snprintf(part, sizeof part, " %c l%d: ", seat_letter(seat), h.count);
    text += part;
    // broken_position prints inconsistent records through here, so the slot bound and the test for
    // o < 13 keep the array reads in range.
    for (int i = 0; i < h.count && h.start + i < 17; ++i) {
      int o = p.card_lists[h.start + i];
      std::snprintf(part, sizeof part, "%c ", o < 13 ? rank_letter(p.rank_by_order[o]) : '?');
      text += part;
    }
  }
  std::snprintf(part, sizeof part, "f%d\n", p.showed_out);
  return text + part;
}
