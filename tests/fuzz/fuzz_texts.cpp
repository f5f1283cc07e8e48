// The short texts of the core in each of the six languages: cards, calls,
// contracts and vulnerabilities, the lesson keywords and the deal title and
// subtitle. The first byte picks the language; the rest is the text.
#include <cstring>

#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/types.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_reset_engine();
  alloc_pool_fix();  // the keyword table keeps its words there
  set_ui_language(data[0] % LANGUAGE_COUNT);
  const std::string text = fuzz_text(fuzz_bytes(data + 1, size - 1));
  const char* t = text.c_str();

  const int card = parse_card_text(t);
  FUZZ_CHECK(card == 255 || is_card(card));
  if (is_card(card)) FUZZ_CHECK(parse_card_text(card_text(card)) == card);

  for (bool points : {false, true}) {
    int level = -1, strain = -1, flags = -1;
    const int call = parse_call_text(t, points, &level, &strain, &flags);
    FUZZ_CHECK(call == level * 16 + strain);
    // A point announcement is a code of its own: 192 and above.
    if (call < 192) FUZZ_CHECK(level >= 0 && level <= 9 && ((strain >= 0 && strain <= CALL_PASS) || strain == 255));
    else FUZZ_CHECK(is_points_call_code(call) || strain == 255);
  }
  int contract = -1, doubling = -1;
  const int parsed = parse_contract_text(t, &contract, &doubling);
  FUZZ_CHECK(parsed >= 0 && parsed <= 255);
  for (bool strict : {false, true}) {
    const int vul = parse_vulnerability(t, strict);
    FUZZ_CHECK(vul >= 0 && vul <= 3);
  }

  const int code = lookup_keyword(t);
  FUZZ_CHECK(code >= 0 && code <= KW_UNKNOWN);
  FUZZ_CHECK(lookup_keyword(t) == code);

  set_deal_title(t, 1);
  set_deal_subtitle(t);
  for (const char* title : {get_deal_title(), get_deal_subtitle()}) {
    const size_t n = std::strlen(title);
    FUZZ_CHECK(n <= DEAL_SUBTITLE_MAX);
    FUZZ_CHECK(n == 0 || (title[0] != ' ' && title[n - 1] != ' '));
  }
  FUZZ_CHECK(std::strlen(get_deal_title()) <= DEAL_TITLE_MAX);
  return 0;
}
