// Fuzz target of the lesson sounds: the sound folders, the paths of the
// sounds and the copies in .\TEMP with its cache. The input, in parts split
// at lines "%%": a lesson script, the files of the sound folder SOUNDS and
// the files already in .\TEMP\CACHE (one relative path a line). Each step's
// sounds are looked up and made ready, then the cache is emptied. A sound's
// path stays below the sound folder or .\TEMP; nothing outside .\TEMP is
// written or removed; the emptied cache keeps no step folder.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_walk.h"
#include "tests/fuzz/support.h"

namespace fs = std::filesystem;

namespace {

constexpr int STEPS_MAX = 40;

// A relative path the fuzzer may create: plain components only.
std::string creatable(const std::string& line) {
  std::string out, part;
  for (char c : line.substr(0, 80) + "/") {
    if (c == '/' || c == '\\') {
      while (!part.empty() && (part.back() == ' ' || part.back() == '.')) part.pop_back();
      if (!part.empty()) out += (out.empty() ? "" : "/") + part;
      part.clear();
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '$') {
      part += c;
    }
  }
  return out;
}

void write_files(const std::string& folder, const std::string& lines) {
  std::string line;
  int n = 0;
  for (char c : lines + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    const std::string path = creatable(line);
    line.clear();
    if (path.empty() || n++ >= 12) continue;
    try {
      fuzz_write(folder + path, "RIFF");
    } catch (const fs::filesystem_error&) {
      // A file where a later line wants a folder: that line is left out.
    }
  }
}

// The files below the private folder outside TEMP, with their texts.
std::map<std::string, std::string> outside_temp() {
  std::map<std::string, std::string> out;
  const fs::path root(fuzz_folder());
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = fs::relative(it->path(), root).generic_string();
    if (name == "TEMP" || name.rfind("TEMP/", 0) == 0 || !it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    out[name] = text.str();
  }
  return out;
}

void check_path(const char* path) {
  const std::string p(path);
  if (p.empty()) return;
  FUZZ_CHECK(p.size() < PATH_BUFFER);
  std::string generic = p;
  std::replace(generic.begin(), generic.end(), '\\', '/');
  FUZZ_CHECK(generic.rfind("SOUNDS/", 0) == 0 || generic.rfind("./TEMP/", 0) == 0);
  FUZZ_CHECK(("/" + generic + "/").find("/../") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  std::error_code ec;
  for (const char* folder : {"SOUNDS", "TEMP", "TRAIN"}) fs::remove_all(fs::path(fuzz_folder()) / folder, ec);
  const std::vector<std::string> parts = fuzz_split(fuzz_bytes(data, size), 3);
  fuzz_write("TRAIN/L-SUM.LKE", parts[0]);
  write_files("SOUNDS/", parts[1]);
  write_files("TEMP/CACHE/", parts[2]);
  set_sound_dir("SOUNDS");
  set_explain_mode(3, 'U');
  const auto before = outside_temp();
  try {
    read_lection();
    int steps = 0;
    for (const lesson_node* n = get_first_section(false); n && steps < STEPS_MAX; n = next_lesson_node(n))
      for (const lesson_step* s = n->first_step; s && steps < STEPS_MAX; s = s->next, ++steps) {
        char path[PATH_BUFFER];
        for (const lesson_item* i = s->items; i; i = i->next) {
          if (i->kind != IK_WAV) continue;
          get_wav_file_path(path, static_cast<const lesson_sound*>(i->payload), s, true);
          check_path(path);
        }
        copy_wavs_for_step(s);
        for (const lesson_item* i = s->items; i; i = i->next) {
          if (i->kind != IK_WAV) continue;
          get_wav_file_path(path, static_cast<const lesson_sound*>(i->payload), s, false);
          check_path(path);
          const lesson_sound* sound = static_cast<const lesson_sound*>(i->payload);
          get_temp_wav_path(path, sound->name);
          check_path(path);
        }
      }
    clear_wav_cache(true);
  } catch (const fuzz_fatal_exit&) {
  }
  // Whatever stays in the cache lies in its top folder: every step folder
  // is gone.
  const fs::path cache = fs::path(fuzz_folder()) / "TEMP/CACHE";
  for (auto it = fs::recursive_directory_iterator(cache, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) FUZZ_CHECK(it->path().parent_path() == cache);
  FUZZ_CHECK(outside_temp() == before);
  return 0;
}
