// Prepared auctions as text, entered call by call on a dealt board in the
// language of the first byte. The auction written back as text enters the
// same calls again.
#include <cstring>
#include <vector>

#include "core/auction.h"
#include "core/dealflow.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "tests/fuzz/support.h"
#include "tests/support/deal_helpers.h"

namespace {

std::vector<int> calls() {
  std::vector<int> out;
  for (int i = 0; i <= get_last_call_index(); ++i) out.push_back(get_call(i));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_reset_engine();
  try {
    give_deal("N:AKQ2.AKQ.AKQ.AK2 JT98.JT9.JT9.JT9 7654.876.876.876 3.5432.5432.Q543");
    set_gstat(GS_BIDDING);
    set_ui_language(data[0] % LANGUAGE_COUNT);
    enter_calls_text(fuzz_text(fuzz_bytes(data + 1, size - 1)).c_str());
    const std::vector<int> entered = calls();
    for (int call : entered) FUZZ_CHECK(call >= 0 && call < 0x80);

    char text[2048];
    auction_to_text(text, sizeof text, get_last_call_index());
    FUZZ_CHECK(std::strlen(text) < sizeof text);
    if (std::strlen(text) == 5 * entered.size()) {  // nothing cut
      reset_auction();
      set_gstat(GS_BIDDING);
      enter_calls_text(text);
      FUZZ_CHECK(calls() == entered);
    }
  } catch (const fuzz_fatal_exit&) {
  }
  return 0;
}
