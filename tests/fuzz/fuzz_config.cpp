// The configuration files: V-INIT.CFB, then the user's V-AUTO.CFB and
// V-PREFER.CFB, through the reader and the keys; then the writers. What the
// writers save must read back to itself: the second and the third save of a
// run on the saved files are equal, and no saved value carries a line end.
// Last, one key of V-INIT.CFB is rewritten as the first-start choices are.
#include <cstdio>

#include "core/config.h"
#include "tests/fuzz/support.h"

namespace {

struct saved_files {
  std::string config;
  std::string preferences;
};

// The settings of a saved file, after its head (which ends at the first
// empty line after the version), are one a line: a value never carries a
// line end.
bool settings_have_no_empty_line(const std::string& text) {
  const size_t version = text.find("\n.version");
  const size_t head = text.find("\n\n", version == std::string::npos ? 0 : version);
  if (head == std::string::npos) return true;
  const std::string settings = text.substr(head + 2);
  return settings.find("\n\n") == std::string::npos && settings.find('\r') == std::string::npos &&
         (settings.empty() || settings[0] != '\n');
}

// One run of the program's configuration: both passes, then both writers.
saved_files run_once(const std::string& init) {
  fuzz_reset_engine();
  fuzz_write("CONFIG/V-INIT.CFB", init);
  saved_files out;
  try {
    if (!load_config_files(true)) return out;
    load_config_files(false);
    FILE* file = std::fopen("CONFIG/V-AUTO.CFB", "w");
    if (!file) return out;
    const bool written = write_config_file(file, "", CONFIG_WRITE_TO_FILE);
    std::fclose(file);
    FUZZ_CHECK(written);
    FUZZ_CHECK(write_preferences());
  } catch (const fuzz_fatal_exit&) {
    return out;
  }
  out.config = fuzz_read("CONFIG/V-AUTO.CFB");
  out.preferences = fuzz_read("CONFIG/V-PREFER.CFB");
  return out;
}

}  // namespace

// Lines as the reader takes them: none longer than its line buffer (the
// rest of such a line is read as a line of its own) and no NUL byte.
bool has_plain_lines(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end - start >= static_cast<size_t>(CONFIG_LINE_MAX)) return false;
    start = end + 1;
  }
  return text.find('\0') == std::string::npos;
}

// One key of V-INIT.CFB rewritten: the installation's file then gives the
// new value.
void check_init_key_rewrite(const std::string& init) {
  fuzz_reset_engine();
  fuzz_write("CONFIG/V-INIT.CFB", init);
  try {
    FUZZ_CHECK(rewrite_init_config_key("screen.cx", "1031"));
    FUZZ_CHECK(load_config_files(true));
  } catch (const fuzz_fatal_exit&) {
    return;
  }
  if (has_plain_lines(init)) FUZZ_CHECK(get_screen_cx() == 1031);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> files = fuzz_split(fuzz_bytes(data, size), 3);
  fuzz_write("CONFIG/V-AUTO.CFB", files[1]);
  fuzz_write("CONFIG/V-PREFER.CFB", files[2]);
  const saved_files first = run_once(files[0]);
  const saved_files second = run_once(files[0]);
  const saved_files third = run_once(files[0]);
  for (const saved_files* saved : {&first, &second, &third}) {
    FUZZ_CHECK(settings_have_no_empty_line(saved->config));
    FUZZ_CHECK(settings_have_no_empty_line(saved->preferences));
  }
  FUZZ_CHECK_EQUAL(second.config, third.config);
  FUZZ_CHECK_EQUAL(second.preferences, third.preferences);
  check_init_key_rewrite(files[0]);
  return 0;
}
