// Play-rule files, playing-strength texts and the lead and signal
// convention codes, in the language of the first byte. Each reads back
// equal after writing: the parameters written as a play-rule file, the
// strength's text form and the convention codes.
#include <cstring>
#include <string>

#include "knowledge/conventions.h"
#include "playengine/playparams.h"
#include "playengine/strength.h"
#include "tests/fuzz/support.h"
#include "tests/fuzz/support_language.h"

namespace {

// One value per parameter number for each side. Slot 0 stands for no parameter: params() leaves it
// at the zero of its initialiser, so comparing the whole arrays byte by byte is sound.
struct param_values {
  int ns[PLAY_PARAM_COUNT];
  int ew[PLAY_PARAM_COUNT];
  bool operator==(const param_values& other) const {
    return std::memcmp(ns, other.ns, sizeof ns) == 0 && std::memcmp(ew, other.ew, sizeof ew) == 0;
  }
};

param_values params() {
  param_values out{};
  for (int side = 0; side < 2; ++side) {
    select_param_side(side);
    for (int i = 1; i < PLAY_PARAM_COUNT; ++i) (side ? out.ew : out.ns)[i] = get_play_param(i);
  }
  // The side selection outlasts this call, so it is put back to side 0 rather than left at 1.
  select_param_side(0);
  return out;
}

// The parameters as a play-rule file.
std::string rule_file(const param_values& values) {
  std::string text = "# written back\n";
  for (int i = 1; i < PLAY_PARAM_COUNT; ++i)
    text += std::string("name \"") + play_param_name(i) + "\" valueNS " + std::to_string(values.ns[i]) +
            " valueEW " + std::to_string(values.ew[i]) + "\n";
  return text;
}

void check_play_rules(const std::string& file) {
  fuzz_write("playrule/RULES", file);
  // The result is ignored because arbitrary text may be refused; whatever parameters hold
  // afterwards become the baseline. Only the file written from them has to load and give the same
  // values.
  load_param_file("RULES");
  const param_values read = params();
  fuzz_write("playrule/BACK", rule_file(read));
  FUZZ_CHECK(load_param_file("BACK"));
  FUZZ_CHECK(params() == read);
}

void check_strength(const std::string& text) {
  for (int side = 0; side < 2; ++side) {
    parse_strength(side, text.c_str(), 9, side ? 'U' : 'I');
    // A copy, not a reference: the second parse sets the same side again, and the comparison needs
    // the values from before it.
    const strength_rec before = *get_strength(side, 'U');
    FUZZ_CHECK(before.strength >= STRENGTH_MIN && before.strength <= STRENGTH_MAX);
    char buffer[STRENGTH_TEXT_MAX];
    strength_text(buffer, sizeof buffer, before, 2, ',');
    parse_strength(side, buffer, 9, 'U');
    const strength_rec& after = *get_strength(side, 'U');
    FUZZ_CHECK(std::memcmp(&before, &after, sizeof before) == 0);
  }
}

void check_conventions(const std::string& code) {
  for (int kind : {CONTRACT_SUIT, CONTRACT_NOTRUMP}) {
    // A refused code skips only this contract kind. An accepted one goes from side 0 through its
    // written form to side 1, and the written forms are compared, not the input.
    if (!set_lead_conv_from_code(0, kind, code.c_str())) continue;
    const std::string written = lead_conv_code(*get_lead_conv(0, kind));
    FUZZ_CHECK(set_lead_conv_from_code(1, kind, written.c_str()));
    FUZZ_CHECK(lead_conv_code(*get_lead_conv(1, kind)) == written);
  }
  if (set_signal_conv_from_code(0, code.c_str())) {
    const std::string written = signal_conv_code(*get_signal_conv(0));
    FUZZ_CHECK(set_signal_conv_from_code(1, written.c_str()));
    FUZZ_CHECK(signal_conv_code(*get_signal_conv(1)) == written);
  }
  // Runs even when every code was refused; the results go unchecked, so this only exercises the
  // writers.
  char buffer[128];
  lead_conv_text(0, CONTRACT_SUIT, buffer, sizeof buffer);
  signal_conv_text(1, buffer, sizeof buffer);
  std::string lines;
  write_lead_conv_config("conv.lead", lines, true);
  write_signal_conv_config("conv.signals", lines, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the language; without it, size - 1 below would wrap round.
  if (size < 1) return 0;
  fuzz_reset_engine();
  fuzz_select_language(data[0]);
  const std::vector<std::string> parts = fuzz_split(fuzz_bytes(data + 1, size - 1), 3);
  // A fatal exit in one check skips the remaining ones and still counts as a normal end of the
  // input.
  try {
    check_play_rules(parts[0]);
    check_strength(fuzz_text(parts[1], 200));
    check_conventions(fuzz_text(parts[2], 200));
  } catch (const fuzz_fatal_exit&) {
  }
  return 0;
}
