// Fuzz target of the progress-file reader: the first byte chooses a lesson
// (each style of section numbers, each with a second division, and two
// lessons with a bad line: in the last section and in the second division),
// the rest is the user's .USR file, read against it in the private folder.
// Every input must read without a crash, a leak or a write past a buffer; a
// damaged file is set aside, so both names are removed after each run. What
// is saved then loads to the same progress without being set aside, and
// saves to the same text. Of a lesson that was not read whole (a bad line,
// or the file cut short) the save loses nothing: read with the whole lesson
// it gives every step the progress, and the division and step-kind choices,
// that the input gives read with the whole lesson at once.
#include <cstdint>
#include <cstring>
#include <string>

#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "tests/fuzz/support.h"

namespace {

// Sections with one-letter and longer keys, a sub-section and a sub-step;
// the second division names two steps of the first by their identifiers,
// which the style decides. bad_first and bad_second are lines that end the
// reading, or empty.
std::string progress_lesson(const char* collection, const char* first_id, const char* second_id,
                            const char* bad_first, const char* bad_second) {
  return std::string(collection) +
         "section [A] 1 = A\nstep 1\nwav S1\nstep 2 /Q\nwav S2\nstep 2.1 /T\nwav S3\n"
         "section [B] 2 = B\nstep 1 /P\nwav S4\n"
         "section [CD] 1 = CD\nstep 1 /G\nwav S5\n" + bad_first + "step 2 /T\nwav S6\n"
         "division\nsection [E] 1 = E\nstep 1 = " + first_id + "\n" + bad_second +
         "section [F] 1 = F\nstep 1 = " + second_id + "\n";
}

struct progress_lesson_case {
  std::string script;
  bool whole;
  int whole_case;  // the case of the same lesson read whole
};

// The lesson cut short before the end of its line: the reading stops there.
std::string cut(std::string script, const char* tail) { return script.substr(0, script.size() - std::strlen(tail)); }

const progress_lesson_case* lesson_cases(size_t* count) {
  static const progress_lesson_case cases[] = {
      {progress_lesson("", "C.1.S.2", "C.2.S.2", "", ""), true, 0},
      {progress_lesson("Collection = Z [zero]\n", "C.0.S.2", "C.1.S.2", "", ""), true, 1},
      {progress_lesson("Collection = Z [alpha]\n", "C.A.S.2", "C.B.S.2", "", ""), true, 2},
      {progress_lesson("Collection = Z [key]\n", "C.A.S.2", "C.2.S.2", "", ""), true, 3},
      {progress_lesson("Collection = Z [alpha-key1]\n", "C.A.S.2", "C.A.S.2.1", "", ""), true, 4},
      {progress_lesson("", "C.1.S.2", "C.2.S.2", "frobnicate\n", ""), false, 0},
      {progress_lesson("Collection = Z [alpha]\n", "C.A.S.2", "C.B.S.2", "", "frobnicate\n"), false, 2},
      {cut(progress_lesson("Collection = Z [key]\n", "C.A.S.2", "C.2.S.2", "", ""), " = C.2.S.2\n"), false, 3},
      {cut(progress_lesson("", "C.1.S.2", "C.2.S.2", "", ""), " S6\ndivision\nsection [E] 1 = E\nstep 1 = C.1.S.2\n"
                                                          "section [F] 1 = F\nstep 1 = C.2.S.2\n"),
       false, 0},
  };
  *count = sizeof cases / sizeof cases[0];
  return cases;
}

// One step's progress: its visits and the three entries of its history.
std::string step_progress(const lesson_step* s) {
  char id[STEP_ID_MAX];
  std::string out = format_step_id(s, id, sizeof id);
  out += ' ' + std::to_string(s->visit_state);
  for (int i = 0; i < PROGRESS_HISTORY; ++i)
    out += ' ' + std::to_string(s->scores[i]) + '/' + std::to_string(s->statuses[i]) + '/' +
           std::to_string(s->values[i]);
  return out + '\n';
}

// The progress of every step of both divisions and the settings the file
// keeps, as one text.
std::string progress_state() {
  std::string out;
  for (bool first : {true, false}) {
    for (const lesson_node* n = get_first_section(first); n; n = next_lesson_node(n))
      for (const lesson_step* s = n->first_step; s; s = s->next) {
        out += step_progress(s);
      }
  }
  out += "order " + std::to_string(get_step_order()) + " repeat " + std::to_string(get_repeat_mode()) +
         " division " + std::to_string(get_use_second_division());
  return out;
}

// The progress of the steps of the first division (the file's), the
// second division in use and the step kinds switched off.
std::string kept_progress() {
  std::string out;
  for (const lesson_node* n = get_first_section(true); n; n = next_lesson_node(n))
    for (const lesson_step* s = n->first_step; s; s = s->next) {
      out += step_progress(s);
    }
  out += "division " + std::to_string(get_use_second_division()) + " kinds off ";
  for (int k = 0; k < 4; ++k) out += is_step_kind_enabled(k) ? '-' : static_cast<char>('0' + k);
  return out;
}

void reset_run() {
  reset_lessons_for_test();
  reset_lesson_settings_for_test();
}

// The file without its resume line: a file saved during a run resumes at
// the step after the one it names, so that line moves on at each load.
std::string without_resume(std::string text) {
  const size_t at = text.find("\nA ");
  if (at != std::string::npos) text.erase(at + 1, text.find('\n', at + 1) - at);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_folder();
  static const bool prepared = [] {
    fuzz_write("DATA/.keep", "");
    return true;
  }();
  (void)prepared;
  size_t lesson_count = 0;
  const progress_lesson_case* cases = lesson_cases(&lesson_count);
  // Seeds begin with a digit: '0' is the first lesson.
  const progress_lesson_case& lesson = cases[static_cast<uint8_t>(data[0] - '0') % lesson_count];
  fuzz_write("TRAIN/L-SUM.LKE", lesson.script);
  ++data;
  --size;
  // The file of the default player name of South, at the path the reader
  // uses.
  char path[256];
  if (!get_user_data_path(path)) return 0;
  std::string name(path);
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.rfind("./", 0) == 0) name.erase(0, 2);
  const std::string input(fuzz_bytes(data, size));
  const std::string bad = name.substr(0, name.size() - 4) + ".BAD";
  // What the input gives read with the whole lesson at once.
  std::string whole_progress;
  if (!lesson.whole) {
    fuzz_write("TRAIN/L-SUM.LKE", cases[lesson.whole_case].script);
    fuzz_write(name, input);
    read_lection();
    load_user_data();
    whole_progress = kept_progress();
    fuzz_remove(bad);
    reset_run();
    fuzz_write("TRAIN/L-SUM.LKE", lesson.script);
  }
  fuzz_write(name, input);
  read_lection();
  FUZZ_CHECK(is_lesson_read_whole() == lesson.whole);
  load_user_data();
  set_user_data_dirty(true);
  save_user_data(false);
  fuzz_remove(bad);

  // What was saved loads whole to the same state, and saves to itself.
  const std::string saved = fuzz_read(name);
  const std::string state = progress_state();
  reset_lessons_for_test();
  reset_lesson_settings_for_test();
  read_lection();
  load_user_data();
  FUZZ_CHECK(fuzz_read(bad).empty() && fuzz_read(name) == saved);
  FUZZ_CHECK_EQUAL(progress_state(), state);
  set_user_data_dirty(true);
  save_user_data(false);
  FUZZ_CHECK_EQUAL(without_resume(fuzz_read(name)), without_resume(saved));

  // The lesson mended: every step has what the input gave it.
  if (!lesson.whole) {
    reset_run();
    fuzz_write("TRAIN/L-SUM.LKE", cases[lesson.whole_case].script);
    read_lection();
    FUZZ_CHECK(is_lesson_read_whole());
    load_user_data();
    FUZZ_CHECK_EQUAL(kept_progress(), whole_progress);
  }

  fuzz_remove(name);
  fuzz_remove(bad);
  reset_run();
  return 0;
}
