// The font kinds' descriptions; creating and caching the fonts is the
// window side's.
#include "graphics/font_table.h"

namespace {

constexpr int NORMAL = 400, BOLD = 700;
constexpr int DEFAULT_CHARSET_ID = 1, SYMBOL_CHARSET_ID = 2, EASTEUROPE_CHARSET_ID = 238;

// The suit-symbol height beside the ordinary text on the NT family.
int symbol_height(const font_inputs& in) {
  // A larger size is a more negative number: tall adds 2 pixels, narrow takes 2 off.
  if (in.narrow) return in.tall ? -17 : -15;
  return in.tall ? -19 : -17;
}

// Width 0 leaves the width to the font mapper; the result is always upright and not marked fixed
// pitch.
font_description text(const char* face, int height, int weight, int charset) {
  return {face, height, 0, weight, false, false, charset};
}
// Callers pass positive heights here, which are cell heights, unlike the negative character
// heights most text() calls use.
font_description fixed(int height, int width, int weight, bool italic, int charset) {
  return {"", height, width, weight, italic, true, charset};
}

}  // namespace

// Both ends fall back to kind 0, so -1 and 28 give 0 while 27 stays.
int reduce_font_kind(int kind) { return (kind < 0 || kind >= FONT_KINDS) ? 0 : kind; }

font_description describe_font(int kind, const font_inputs& in) {
  const bool polish = in.ui_language == POLISH_LANGUAGE;
  // Only the kinds that pass cs follow the language; the Symbol and Wingdings kinds name their own
  // character set.
  const int cs = polish ? EASTEUROPE_CHARSET_ID : DEFAULT_CHARSET_ID;
  const int small_text = in.narrow ? -11 : -13;
  // After the reduction only 27 can reach the default label, so a new kind needs its own case as
  // well as a larger FONT_KINDS.
  switch (reduce_font_kind(kind)) {
    case 0:
      return polish ? text("Arial", in.narrow ? -15 : -17, BOLD, cs) : text("System", 0, NORMAL, cs);
    case 1: return polish ? text("Courier New", -13, NORMAL, cs) : text("Fixedsys", 0, NORMAL, cs);
    // Family 3 takes the default height 0 here, while kind 4 uses symbol_height on every family.
    case 2: return text("Symbol", in.windows_family == 3 ? 0 : symbol_height(in), NORMAL, SYMBOL_CHARSET_ID);
    // Subtracting xl enlarges the font: not narrow with xl 4 gives -17 - 4 = -21.
    case 3: return text("Arial", (in.narrow ? -15 : -17) - in.xl, BOLD, cs);
    case 4: return text("Symbol", symbol_height(in) - in.xl, NORMAL, SYMBOL_CHARSET_ID);
    // Built directly because text() can't set italic.
    case 5: return {"System", 0, 0, NORMAL, true, false, cs};
    case 6: return text("System", 0, BOLD, cs);
    // The screen mode counts only in size class 0: -9 in mode 0, -11 in the others.
    case 7: return text("Arial", in.font_size_class > 0 ? -13 : (in.screen_mode == 0 ? -9 : -11), BOLD, cs);
    case 8: return text("Arial", small_text, BOLD, cs);
    case 9: return text("Arial", in.screen_mode == 0 ? -11 : -13, BOLD, cs);
    case 10: return text("Arial", -15, BOLD, cs);
    case 11: return text("Arial", -18, NORMAL, cs);
    case 12: return text("Arial", small_text, NORMAL, cs);
    // Kinds 13 to 20 negate heights from the inputs, so 20 becomes -20. These fields must be
    // filled beforehand: one left at 0 asks for the default height.
    case 13: return text("Arial", -in.hand_strip_rank, BOLD, cs);
    case 14: return text("Arial", -in.hand_rank, BOLD, cs);
    case 15: return text("Arial", -in.small_strip_rank, BOLD, cs);
    case 16: return text("Arial", -in.small_rank, BOLD, cs);
    case 17: return text("Symbol", -in.hand_strip_suit, NORMAL, SYMBOL_CHARSET_ID);
    case 18: return text("Symbol", -in.hand_suit, NORMAL, SYMBOL_CHARSET_ID);
    case 19: return text("Symbol", -in.small_strip_suit, NORMAL, SYMBOL_CHARSET_ID);
    case 20: return text("Symbol", -in.small_suit, NORMAL, SYMBOL_CHARSET_ID);
    case 21: return fixed(16, 8, NORMAL, false, cs);
    case 22:
    case 23: return fixed(15, 7, NORMAL, false, cs);
    case 24: return fixed(16, 8, NORMAL, true, cs);
    case 25: return fixed(16, 8, BOLD, false, cs);
    // Built directly because it needs both a named face and a width of 8, which neither helper
    // offers together.
    case 26: return {"Symbol", 16, 8, NORMAL, false, false, DEFAULT_CHARSET_ID};
    default:  // 27
      return text("Wingdings", in.windows_family == 3 ? 0 : symbol_height(in), NORMAL, DEFAULT_CHARSET_ID);
  }
}
