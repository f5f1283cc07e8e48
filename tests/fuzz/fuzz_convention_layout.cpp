// Fuzz target of the conventions layout reader: the input is a layout file
// (BID-CNV.HLZ), optionally followed by a NUL byte and a system file; its
// first byte picks the screen. Whatever is read, every item is on a page
// 0-20 with a radio group 0-30000 (or -1 for a check box) and one of the
// five states; the system file written from it reads back to the same
// header and the same states (an 'N' of a hidden kind may hide it again),
// and from that second text on a write and a read are idempotent.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/convention_layout.h"
#include "tests/fuzz/support.h"

namespace {
bool is_state(char c) { return c == ' ' || c == 'N' || c == 'Y' || c == '0' || c == '1'; }
char shown(char c) { return c == 'N' ? ' ' : c; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  reset_convention_layout_for_test();
  std::string_view input = fuzz_bytes(data, size);
  layout_screen screen{3, 7};
  if (!input.empty()) {
    screen = {static_cast<unsigned char>(input[0]) % 6, static_cast<unsigned char>(input[0]) / 6 % 16};
    input.remove_prefix(1);
  }
  const size_t nul = input.find('\0');
  const std::string_view layout = input.substr(0, nul);
  const std::string_view system = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  read_convention_layout(layout, nul == std::string_view::npos ? nullptr : &system, 'E', screen);

  const convention_layout& l = conv_layout();
  for (const conv_layout_item& i : l.items) {
    if (i.page < 0 || i.page > CONV_NO_PAGE || !is_state(i.state) || i.name.size() > CONV_TEXT_MAX ||
        i.caption.size() > CONV_TEXT_MAX)
      std::abort();
    if (i.check_box ? i.radio_group != -1 : (i.radio_group < 0 || i.radio_group > CONV_RADIO_GROUP_MAX)) std::abort();
  }
  for (const conv_group& g : l.groups)
    if (g.title.size() > CONV_TITLE_MAX || g.key.size() > CONV_KEY_MAX) std::abort();
  for (int page = 0; page < CONV_PAGES; ++page) plan_page_controls(page);

  const std::string header = l.header;
  std::vector<char> states;
  for (const conv_layout_item& i : l.items) states.push_back(i.state);
  const std::string written = system_file_text();
  const std::string_view again(written);
  read_convention_layout(layout, &again, 'E', screen);
  if (conv_layout().header != header || conv_layout().items.size() != states.size()) std::abort();
  for (size_t k = 0; k < states.size(); ++k)
    if (shown(conv_layout().items[k].state) != shown(states[k])) std::abort();
  // From then on writing and reading change nothing.
  const std::string second = system_file_text();
  const std::string_view second_view(second);
  read_convention_layout(layout, &second_view, 'E', screen);
  FUZZ_CHECK_EQUAL(system_file_text(), second);
  free_convention_layout();
  return 0;
}
