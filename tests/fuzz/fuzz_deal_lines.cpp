// The deal lines of lesson files: suit lines in each form and hand lines,
// read from the tokenizer's line as the lesson reader leaves it. Every card
// reported is a card, the unknown card (rank 13) or a letter that is no rank
// (rank 15), with a mark 0-3 or a seat.
#include "core/dealing.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/types.h"
#include "tests/fuzz/support.h"

namespace {

bool card_or_no_rank(int card) { return is_card(card) || (card >= 52 && card <= 55) || (card >= 60 && card <= 63); }

void check_suit_card(int mark, int card) {
  FUZZ_CHECK(mark >= 0 && mark <= 3);
  FUZZ_CHECK(card_or_no_rank(card));
}

void check_hand_card(int seat, int card) {
  FUZZ_CHECK(is_seat(seat));
  FUZZ_CHECK(card_or_no_rank(card));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz_reset_engine();
  set_ui_language(data[0] % LANGUAGE_COUNT);
  const int form = data[1] % 12;
  const std::string text = fuzz_text(fuzz_bytes(data + 2, size - 2));
  // Line by line, as a lesson file is read; the hand line's seat and suit
  // go on from one line to the next.
  size_t begin = 0;
  bool first = true;
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin + 1);
    int mode = TM_NEW_LINE;
    get_next_token(line.c_str(), nullptr, &mode);
    mode = TM_NEXT;
    get_next_token(nullptr, nullptr, &mode);  // the keyword
    if (form < 11) {
      scan_suit_cards(form, check_suit_card);
    } else {
      scan_hand_cards(!first, check_hand_card);
    }
    first = false;
    begin = end + 1;
  }
  return 0;
}
