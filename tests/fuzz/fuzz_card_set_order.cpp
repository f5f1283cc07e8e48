// Fuzz target of the suit order that a card-set library's string 1 gives:
// the first byte picks the interface language, the rest is the string (as
// read into its 60-character buffer). Whatever it holds, the 52 cards take
// 52 different pictures 1-52.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/language.h"
#include "graphics/card_set_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  set_ui_language(data[0] % 6);
  char text[60];
  const size_t n = size - 1 < sizeof(text) - 1 ? size - 1 : sizeof(text) - 1;
  std::memcpy(text, data + 1, n);
  text[n] = '\0';
  int blocks[4];
  card_suit_blocks(text, blocks);
  bool taken[53] = {};
  for (int card = 0; card < 52; ++card) {
    const int id = card_picture_id(card, blocks);
    if (id < 1 || id > 52 || taken[id]) std::abort();
    taken[id] = true;
  }
  return 0;
}
