// The typed fields of the monitor configuration (the deal and the amounts)
// and the hand evaluation's caption, whose format is language data: any
// text reads as a number in range and makes a caption that fits its buffer.
#include <climits>
#include <string>

#include "dialogs/eval_dialogs_logic.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz_text(fuzz_bytes(data, size), 200);
  const int deal = read_monitor_deal(text.c_str());
  FUZZ_CHECK(deal >= -1);
  FUZZ_CHECK((deal == -1) == !(text[0] >= '0' && text[0] <= '9'));
  const int amount = read_monitor_amount(text.c_str());
  FUZZ_CHECK(amount >= -32768 && amount <= 32767);
  const int seat = size ? data[0] % 4 : 0;
  FUZZ_CHECK(hand_eval_caption(text.c_str(), 12, seat, 3 - seat).size() < HAND_EVAL_CAPTION_SIZE);
  return 0;
}
