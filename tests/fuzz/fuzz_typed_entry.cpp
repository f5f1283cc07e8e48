// The typed-call and typed-card fields' readings in the language of the
// first byte: a text the call check accepts reads as a call code or no call,
// a card text the check accepts reads as a card of the deck (or is empty),
// and every reading stays within its field.
#include <cstring>

#include "core/gamestate.h"
#include "core/language.h"
#include "core/types.h"
#include "graphics/bidbox_logic.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_reset_engine();
  set_ui_language(data[0] % LANGUAGE_COUNT);
  const std::string text = fuzz_text(fuzz_bytes(data + 1, size - 1));
  const char* t = text.c_str();
  for (bool points : {false, true}) {
    const bool accepted = bid_text_lookup(t, points);
    const int call = bid_text_call(t, points);
    FUZZ_CHECK(call == NO_CALL || (call >= 0 && call < 256));
    if (points && call != NO_CALL) FUZZ_CHECK(is_points_call_code(call));
    if (!points && accepted && call != NO_CALL) {
      const bool bid = (call & 15) <= NOTRUMP && (call >> 4) >= 1 && (call >> 4) <= 7;
      FUZZ_CHECK(bid || call == CALL_PASS || call == CALL_DOUBLE || call == CALL_REDOUBLE);
    }
  }
  const int card = card_text_card(t);
  FUZZ_CHECK(card == NO_CARD || (card >= 0 && card < 52));
  FUZZ_CHECK(card_text_lookup(t) == (t[0] == '\0' || card != NO_CARD));
  if (card != NO_CARD) FUZZ_CHECK(card_text_card(card_text(card)) == card);
  return 0;
}
