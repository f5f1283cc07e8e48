/*
 * Builds suit relations, keeps them in lists and writes them as short readable text. A relation
 * has up to three terms and a target, each with a quantity code, an operator and a value in
 * tenths. add_rel_item packs them into an item and has prob_term_text write it; the item joins the
 * list only if that text names its quantities, so the writer doubles as the validity check.
 * print_rel_list later writes stored items through the same function. Underneath, quantity_text
 * names the codes, while term_text and pb_term_text add operator and value.
 */
#include "knowledge/suit_relations.h"

#include <cstdarg>
#include <cstdio>

#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "knowledge/know_texts.h"

namespace {

constexpr int WORD_HP = 94, WORD_LP = 95, WORD_TP = 96, WORD_SUIT = 113;

// A number outside 0 to 3 gives '?' and is never passed on to strain_abbrev.
char suit_letter(int suit) { return suit >= 0 && suit <= 3 ? strain_abbrev(suit)[0] : '?'; }

// The letter of "S1" .. "S4": the first letter of the word for a suit.
char longest_letter() { return ascii_upper(get_word(WORD_SUIT)[0]); }

// The two suits of a difference code 0-11: (S-H), (S-D), (S-C), (H-S), ...
// the first from spades down, the second the other suits from spades down.
void difference_suits(int code, int* first, int* second) {
  *first = 3 - code / 3;
  // Code 7 gives first = 1 and k = 1, so 3 - k = 2 lies above the first suit and stays: (D-H).
  // Code 8 gives k = 2, so 3 - k = 1 is the first suit itself and moves down to 0: (D-C).
  const int k = code % 3;               // the k-th of the other three suits
  *second = 3 - k - (3 - k <= *first);  // skip the first suit
}

// The longer-suit and length operators have no sign here; prob_term_text writes those forms
// itself.
const char* operator_text(int op) {
  switch (op) {
    case REL_EQ: return "=";
    case REL_GT: return ">";
    case REL_LT: return "<";
    case REL_GE: return ">=";
    case REL_LE: return "<=";
    default: return "??";
  }
}

bool is_stopper(int quantity) { return quantity >= Q_STOPPER && quantity < Q_STOPPER + 4; }
bool is_present(const rel_item& item, int term) { return item.quantity[term] != REL_ABSENT; }

// The attribute lets the compiler check arguments against the format, so a std::string must be
// passed as c_str().
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  // One call yields at most 255 characters and cuts off the rest, so long relations are joined
  // from several calls with +=.
  char text[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  return text;
}

// The value of a term as written: a stopper code with '=' by its grade text.
std::string value_text(const rel_item& item, int term) {
  // Only '=' reads the value as a grade; with another operator a stopper's value is printed as a
  // number in tenths.
  if (is_stopper(item.quantity[term]) && item.op[term] == REL_EQ) return grade_text(item.value[term]);
  return tenths_text(item.value[term]);
}

// "-> S >a> H ", a longer-suit conclusion from the term to the target.
std::string longer_conclusion(const rel_item& item, int term) {
  std::string text = format("-> %c >a> %c ", suit_letter(item.quantity[term]),
                            suit_letter(item.quantity[REL_TARGET]));
  if (item.value[term] == REL_INVALID_VALUE) text += " invalid ";
  return text;
}

// ": PB = 0.5 * ( .. ) * ( .. )": the probability base of the term, the
// remaining terms and the target.
std::string pb_ending(const rel_item& item, int term) {
  std::string text = format(": PB = %s *", tenths_text(item.value[term]).c_str());
  // Starts after the probability-base term, because the caller has already written the conditions
  // before it.
  for (int t = term + 1; t < REL_TARGET; ++t)
    if (is_present(item, t)) text += format(" (%s) *", pb_term_text(item, t).c_str());
  return text + format(" (%s)", pb_term_text(item, REL_TARGET).c_str());
}

}  // namespace

// Both parts of a negative value are negated, since C++ division and remainder keep the sign: -15
// gives "-1.5" where the last line would give "-1.-5". The sign is written by hand so that -5
// keeps it and becomes "-0.5".
std::string tenths_text(int value) {
  if (value % 10 == 0) return format("%d", value / 10);
  if (value < 0) return format("-%d.%d", -value / 10, -value % 10);
  return format("%d.%d", value / 10, value % 10);
}

std::string quantity_text(const rel_item& item, int term) {
  const int q = item.quantity[term];
  const char s = longest_letter();
  if (q >= 0 && q <= 3) return std::string(1, suit_letter(q));
  if (q == Q_HP) return get_word(WORD_HP);
  if (q == Q_LP) return get_word(WORD_LP);
  if (q >= Q_TP && q < Q_TP + 4) {
    const int suit = q - Q_TP;
    return format("%s(%c-[pa %s/%s])", get_word(WORD_TP), suit_letter(suit),
                  tenths_text(item.ref_min[suit]).c_str(), tenths_text(item.ref_expected[suit]).c_str());
  }
  if (q == Q_PB) return "PB";
  if (q >= Q_PARTNER_LENGTH && q < Q_PARTNER_LENGTH + 4) return format("m%c", suit_letter(q - Q_PARTNER_LENGTH));
  if (q >= Q_LONGEST && q < Q_LONGEST + 4) return format("%c%d", s, q - Q_LONGEST + 1);
  if (q >= Q_PARTNER_LONGEST && q < Q_PARTNER_LONGEST + 4) return format("m%c%d", s, q - Q_PARTNER_LONGEST + 1);
  if (q == Q_TP_LONGEST) return format("%s(%c1)", get_word(WORD_TP), s);
  if (q == Q_ACES) return format("#%c", rank_letter(12));
  // Relies on the order of the four codes: majors before minors, and longer before shorter within
  // each pair.
  if (q >= Q_LONGER_MAJOR && q <= Q_SHORTER_MINOR) {
    const bool majors = q < Q_LONGER_MINOR;
    return format("(%c%c%c)", (q - Q_LONGER_MAJOR) % 2 == 0 ? '>' : '<', suit_letter(majors ? 3 : 1),
                  suit_letter(majors ? 2 : 0));
  }
  if (q >= Q_HP_OUTSIDE && q < Q_HP_OUTSIDE + 4) return format("%s~%c", get_word(WORD_HP), suit_letter(q - Q_HP_OUTSIDE));
  if (is_stopper(q)) return format("stp-%c", suit_letter(q - Q_STOPPER));
  if (q >= Q_DIFFERENCE && q < Q_DIFFERENCE + 12) {
    int a, b;
    difference_suits(q - Q_DIFFERENCE, &a, &b);
    return format("(%c-%c)", suit_letter(a), suit_letter(b));
  }
  if (q >= Q_PARTNER_DIFFERENCE && q < Q_PARTNER_DIFFERENCE + 12) {
    int a, b;
    difference_suits(q - Q_PARTNER_DIFFERENCE, &a, &b);
    return format("(m%c-m%c)", suit_letter(a), suit_letter(b));
  }
  // Ranks count up from 0, so 12 is the ace, 8 the ten and 7 the nine.
  const char a = rank_letter(12), k = rank_letter(11), qu = rank_letter(10), j = rank_letter(9);
  if (q >= Q_ACE && q < Q_ACE + 4) return format("#%c%c", suit_letter(q - Q_ACE), a);
  if (q >= Q_AK && q < Q_AK + 4) return format("#%c%c%c", suit_letter(q - Q_AK), a, k);
  if (q >= Q_AKQ && q < Q_AKQ + 4) return format("#%c%c%c%c", suit_letter(q - Q_AKQ), a, k, qu);
  if (q >= Q_AKQJ && q < Q_AKQJ + 4) return format("#%c%c%c%c%c", suit_letter(q - Q_AKQJ), a, k, qu, j);
  if (q >= Q_ACE_TO_TEN && q < Q_ACE_TO_TEN + 4)
    return format("#%c%c-%c", suit_letter(q - Q_ACE_TO_TEN), a, rank_letter(8));
  if (q >= Q_ACE_TO_NINE && q < Q_ACE_TO_NINE + 4)
    return format("#%c%c-%c", suit_letter(q - Q_ACE_TO_NINE), a, rank_letter(7));
  return "??";
}

std::string term_text(const rel_item& item, int term) {
  const std::string quantity = quantity_text(item, term);
  if (is_stopper(item.quantity[term]) && item.op[term] == REL_EQ)
    return format(" %s = %s ", quantity.c_str(), value_text(item, term).c_str());
  return format(" %s %s %s ", quantity.c_str(), operator_text(item.op[term]),
                tenths_text(item.value[term]).c_str());
}

// Writes a term as a factor of the probability-base product. An inequality becomes the distance
// from its limit, ordered so that it is not negative when the condition holds: S >= 5 gives "S -
// 5", S <= 5 gives "5 - S".
std::string pb_term_text(const rel_item& item, int term) {
  const std::string quantity = quantity_text(item, term);
  const std::string value = value_text(item, term);
  switch (item.op[term]) {
    case REL_EQ: return format(" %s = %s ", quantity.c_str(), value.c_str());
    case REL_GT:
    case REL_GE: return format(" %s - %s ", quantity.c_str(), value.c_str());
    case REL_LT:
    case REL_LE: return format(" %s - %s ", value.c_str(), quantity.c_str());
    default: return "??";
  }
}

std::string prob_term_text(const rel_item& item, bool* valid) {
  if (valid) {
    *valid = true;
    // The first term and the target must be there, so they are checked even when absent; the terms
    // between may be left out. The text is still built for an invalid item, which lets
    // add_rel_item log it.
    for (int t = 0; t <= REL_TARGET; ++t)
      if ((t == 0 || t == REL_TARGET || is_present(item, t)) && quantity_text(item, t)[0] == '?')
        *valid = false;
  }
  const char first = suit_letter(item.quantity[0]), target = suit_letter(item.quantity[REL_TARGET]);
  // These operators on the first term settle the whole form, and the middle terms are not written.
  // With a value of 10 the partner form reads "S m>= 1 + H".
  switch (item.op[0]) {
    case REL_LONGER: {
      std::string text = format(" %c >a> %c ", first, target);
      if (item.value[0] == REL_INVALID_VALUE) text += " invalid ";
      return text;
    }
    case REL_PARTNER_LENGTH:
      return format(" %c m>= %s + %c ", first, tenths_text(item.value[0]).c_str(), target);
    case REL_OWN_LENGTH:
      return format(" %c >= %s + %c ", first, tenths_text(item.value[0]).c_str(), target);
    default: break;
  }
  if (item.quantity[0] == Q_PB) {
    std::string text = format(" PB = %s *", tenths_text(item.value[0]).c_str());
    for (int t = 1; t < REL_TARGET; ++t)
      if (is_present(item, t)) text += format(" (%s) *", pb_term_text(item, t).c_str());
    return text + format(" (%s)", pb_term_text(item, REL_TARGET).c_str());
  }
  // A condition: term 1 [& term 2] [& term 3] -> target; a longer-suit or a
  // probability-base term ends it.
  std::string text = term_text(item, 0);
  // Values 50, 40 and 30 on spades, hearts and a diamond target give "S >= 5 & H >= 4 -> D <= 3".
  // The two early returns come before the '&' is added, because those terms bring their own ending
  // with the target.
  for (int t = 1; t < REL_TARGET; ++t) {
    if (!is_present(item, t)) continue;
    if (item.op[t] == REL_LONGER) return text + longer_conclusion(item, t);
    if (item.quantity[t] == Q_PB) return text + pb_ending(item, t);
    text += '&';
    text += term_text(item, t);
  }
  return text + "->" + term_text(item, REL_TARGET);
}

bool add_rel_item(rel_list& list, const rel_term& term1, const rel_term& term2,
                  const rel_term& term3, const rel_term& target, const uint8_t* ref_min,
                  const uint8_t* ref_expected) {
  // Starts zeroed, so reference lengths stay 0 when the caller passes null arrays.
  rel_item item{};
  const rel_term* terms[4] = {&term1, &term2, &term3, &target};
  for (int t = 0; t < 4; ++t) {
    item.quantity[t] = static_cast<uint16_t>(terms[t]->quantity);
    item.op[t] = static_cast<uint8_t>(terms[t]->op);
    item.value[t] = static_cast<int16_t>(terms[t]->value);
  }
  for (int s = 0; s < 4; ++s) {
    // Larger reference lengths are capped at REL_REF_LENGTH_MAX, not rejected.
    if (ref_min) item.ref_min[s] = ref_min[s] > REL_REF_LENGTH_MAX ? REL_REF_LENGTH_MAX : ref_min[s];
    if (ref_expected)
      item.ref_expected[s] = ref_expected[s] > REL_REF_LENGTH_MAX ? REL_REF_LENGTH_MAX : ref_expected[s];
  }
  bool valid = false;
  const std::string text = prob_term_text(item, &valid);
  if (!valid) {
    monitor_print(CH_SYSERR, "- invalid rel_item %s (ignored)\n", text.c_str());
    return false;
  }
  list.items.push_back(item);
  return true;
}

// Replaces the target's items instead of appending to them; the unnamed flag has no effect.
void copy_rel_list(const rel_list& source, rel_list& target, bool) {
  if (&source != &target) target.items = source.items;
}

void free_rel_list(rel_list& list) {
  list.items.clear();
  // clear() alone would keep the allocated capacity; this asks for it to be given back.
  list.items.shrink_to_fit();
}

// Marks the longer-suit terms that start from this suit instead of erasing their items, so the
// count and order of the list stay as they were. The suit is compared with the term's own
// quantity, not with the target, and the mark shows up as "invalid" in the text.
void invalidate_rel_items(rel_list& list, int suit) {
  for (rel_item& item : list.items)
    for (int t = 0; t < 2; ++t)
      if (item.op[t] == REL_LONGER && item.quantity[t] == suit) item.value[t] = REL_INVALID_VALUE;
}

void print_rel_list(int channel, const rel_list& list) {
  if (list.empty() || !is_monitor_on(channel)) return;
  monitor_print(channel, "  suit rel: (%u)", list.count());
  // Two relations go on a line: an even index starts a new line, an odd one follows a comma.
  for (uint32_t i = 0; i < list.count(); ++i)
    monitor_print(channel, "%s%s", i % 2 == 0 ? "\n        " : ",", prob_term_text(list.items[i]).c_str());
  monitor_print(channel, "\n");
}
