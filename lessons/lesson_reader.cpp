// The lesson file reader: settings, the line tokenizer, the error report,
// the section tree, section bodies and texts.
#include "lessons/lesson_reader.h"

#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_step_run.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/helpers.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "dialogs/step_table.h"

namespace {

// The index is the language number that set_lk_language stores, so the order must match the LANG_
// constants. Only the first two letters are compared.
constexpr const char* LANGUAGE_CODES[LANGUAGE_COUNT] = {"ENG", "DEU", "FRA", "ITA", "DAN", "POL"};
constexpr const char DEFAULT_STARTFILE[] = "l-sum";
constexpr int FILE_NAME_MAX = 256;
// Sections nested deeper than this (or sub-files opening sub-files) end the
// reading: the reader recurses once per level.
constexpr int SECTION_DEPTH_MAX = 32;

// In lk_language 255 means not set; read_lection then puts the interface language there, and later
// readings keep it.
struct reader_settings {
  int lk_language = 255;
  char lesson_dir[PATH_BUFFER] = "TRAIN";
  char startfile[FILE_NAME_MAX] = "";
  bool check_mode = false;
  bool gquiz_embedded = false;
  bool gquiz_keep_state = false;
};

// There is one reader, shared by all scanners: they pull lines with get_next_key, take words with
// next_word and learn the place from the fields kept here. A sub-file replaces only the file, its
// name and its line number.
struct reader_state {
  bool reading;     // read_lection is running
  int ui_language;  // the interface language when the reading began
  char file_name[FILE_NAME_MAX];
  int line_number;
  FILE* file;
  char raw[LESSON_LINE_MAX + 1];  // the line as read
  bool too_long;
  char line[LESSON_LINE_MAX + 1];  // the line delivered (step blocks replaced)
  char word[LESSON_LINE_MAX + 1];  // its key word
  int body;        // where the line's text begins (1 after a '>')
  int rest;        // the rest of the line after the key word
  int key;         // the current key
  // A line whose key word is empty, such as one that starts with '>', takes this key again and so
  // continues the line before it. Comment lines do not change it.
  int line_key;    // the key of the last line classified
  // How often the line in raw is still to be delivered again. Only the last line read can be given
  // back, as there is no older copy.
  int push_back;
  // Set by the first error. While it is on, get_next_key returns KEY_END, and that is how each
  // nested scanner unwinds.
  bool stop;
  // Working space for scan_text_at, made at the first text, shared by the texts after it and
  // released at the end of read_lection.
  char* text_buffer;
  lesson_node* section;
  lesson_step* step;
  int purpose;
  bool mini;
  int depth;
};

struct lesson_roots {
  lesson_node* first;
  lesson_node* second;
  // Points to one of the two roots and is what get_first_section returns for the division in use.
  // The switch of division moves only this pointer.
  lesson_node* in_use;
  bool has_second;
  int use_second;
  bool in_script;  // the script is being read: its errors leave it unread
  bool read_whole;
  char fault[FILE_NAME_MAX + LESSON_LINE_MAX + 64];  // the first reason it is not
};

reader_settings g_settings;
reader_state g_reader;
lesson_roots g_roots;

// The steps of the first division by identifier, made once before the
// second division is read (each of its step lines names one); where two
// steps share an identifier the later one counts.
std::unordered_map<std::string, lesson_step*> g_first_division_ids;

void index_first_division() {
  g_first_division_ids.clear();
  char id[STEP_ID_MAX];
  // The walk keeps its place outside this function, so it is restarted before use and again
  // afterwards for the next user.
  restart_step_walk();
  for (lesson_step* s = next_step_in_order(false, true); s; s = next_step_in_order(false, true))
    g_first_division_ids[format_step_id(s, id, sizeof id)] = s;
  restart_step_walk();
}

int effective_lk_language() {
  // During a reading the interface language is switched to that of the lesson, so the user's own
  // language must come from the copy made at the start.
  const int ui = g_reader.reading ? g_reader.ui_language : get_ui_language();
  return g_settings.lk_language == 255 ? ui : g_settings.lk_language;
}

// A name that becomes a file or folder name: plain, and none of the
// characters that no file name may hold.
bool is_safe_name(const char* name) { return is_plain_file_name(name) && !std::strpbrk(name, "*?\"<>|"); }

void free_text_buffer() {
  free_mem(g_reader.text_buffer);
  g_reader.text_buffer = nullptr;
}

// Whether the last file open_named found is the English one in place of
// the language's own: its keywords are then the English ones.
bool g_english_in_place = false;

// Opens NAME.<kind><letter> in the lesson folder as the current file.
FILE* open_named(const char* name, const char* kind, char letter, bool message) {
  // Files are looked up by upper-case name: "l-sum" with kind LK and letter 'E' becomes
  // "./TRAIN/L-SUM.LKE" in the default folder.
  char upper[FILE_NAME_MAX];
  copy_text_bounded(upper, sizeof upper, name ? name : "");
  for (char* p = upper; *p; ++p) *p = ascii_upper(*p);
  char path[PATH_BUFFER];
  FILE* file = nullptr;
  // This return comes before g_english_in_place is cleared, so the flag means something only when
  // a file has been returned.
  if (!is_safe_name(upper) || !format_path(path, "%s/%s/%s.%s%c", ".", g_settings.lesson_dir, upper, kind, letter)) {
    if (message) show_file_message(upper);
    return nullptr;
  }
  // A lesson not written in the language is read in English.
  char english[PATH_BUFFER];
  // The replacement needs both facts: the language's own file does not exist and the English one
  // does. If neither exists, path keeps the first name, so the attempt to open it concerns the
  // file that was asked for.
  g_english_in_place = false;
  if (letter != 'E' && !file_exists(path) &&
      format_path(english, "%s/%s/%s.%s%c", ".", g_settings.lesson_dir, upper, kind, 'E') && file_exists(english)) {
    monitor_print(CH_SYSERR, "no file %s, the English %s is read\n", path, english);
    copy_text_bounded(path, sizeof path, english);
    g_english_in_place = true;
  }
  open_file(&file, path, "r", message);
  return file;
}

bool is_blank_or_star(char c) { return c == ' ' || c == '\t' || c == '*'; }

// Reads the next physical line into raw; false at the end of the file.
bool read_raw_line() {
  if (!g_reader.file) return false;
  int c = 0;
  size_t total = 0, stored = 0;
  int last = 0;
  // A line longer than the buffer is still read to its end, with only its head stored, so that the
  // next call starts on a new line and the line count stays right.
  while ((c = std::getc(g_reader.file)) != EOF && c != '\n') {
    if (stored < LESSON_LINE_MAX) g_reader.raw[stored++] = static_cast<char>(c);
    ++total;
    last = c;
  }
  // The end of the file after some characters still delivers them: a last line without a newline
  // is not lost.
  if (c == EOF && total == 0) return false;
  // Drops the carriage return of a CR LF line end. For "abc" with one, total and stored go from 4
  // to 3; in an overlong line the character may never have been stored, and then stored stays as
  // it is.
  if (last == '\r') {
    --total;
    if (stored > total) stored = total;
  }
  g_reader.raw[stored] = '\0';
  // Only noted here. get_next_key reports it after comment lines have been passed over, so a long
  // comment does no harm.
  g_reader.too_long = total > LESSON_LINE_MAX - 1;
  ++g_reader.line_number;
  return true;
}

bool only_blanks_and_stars(const char* line) {
  // An empty line passes too, since the loop finds nothing against it.
  for (; *line; ++line)
    if (!is_blank_or_star(*line)) return false;
  return true;
}

// Splits the raw line into its key word and rest; returns the key, or -1
// for a comment line.
int classify_line(bool* skipping) {
  const char* raw = g_reader.raw;
  size_t start = 0;
  g_reader.body = 0;
  // The mark is not part of the text: body and rest are 1, and the empty key word leads to the
  // case below that returns the key of the line before.
  if (raw[0] == '>') {
    g_reader.word[0] = '\0';
    g_reader.body = 1;
    g_reader.rest = 1;
  } else {
    while (raw[start] == ' ' || raw[start] == '\t') ++start;
    size_t end = start;
    while (raw[end] && raw[end] != ' ' && raw[end] != '\t' && raw[end] != ':') ++end;
    std::memcpy(g_reader.word, raw + start, end - start);
    g_reader.word[end - start] = '\0';
    g_reader.rest = static_cast<int>(end);
  }
  const char first = ascii_upper(g_reader.word[0]);
  // The first character decides before the keyword lookup, so no keyword can begin with one of
  // these signs.
  switch (first) {
    case '"':
      return KEY_TEXT_LINE;
    case '$':
      return KEY_BLOCK;
    case '&':
      // The first word of these lines is content and no key word, so the rest goes back to 0 and
      // next_word delivers that word first.
      g_reader.rest = 0;
      return KEY_CONTINUED;
    case '<':
    case '[':
      g_reader.rest = 0;
      return KEY_REFERENCE;
    case '*':
    case '-':
    case '.':
      return -1;
    case '\0':
      return g_reader.line_key;
    default:
      break;
  }
  // The comparison uses an upper-case copy, so get_key_word still gives the word as it is written.
  char upper[LESSON_LINE_MAX + 1];
  size_t i = 0;
  for (; g_reader.word[i]; ++i) upper[i] = ascii_upper(g_reader.word[i]);
  upper[i] = '\0';
  if (std::strcmp(upper, "TEXT") == 0) {
    *skipping = false;
    return KEY_TEXT;
  }
  if (std::strncmp(upper, "TXT-", 4) == 0) {
    *skipping = upper[4] != language_letter(get_reading_ui_language());
    return KEY_TEXT;
  }
  return lookup_keyword(upper);
}

// A SET line whose rest begins with '$' defines a step block.
bool define_step_block() {
  const char* p = g_reader.raw + g_reader.rest;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p != '$') return false;
  ++p;
  size_t n = 0;
  while (p[n] && !std::strchr(" \t:=", p[n])) ++n;
  const char* text = p + n;
  while (*text && std::strchr(" \t:=", *text)) ++text;
  // The error is recorded, but its stop is lifted at once: the definition is passed over and the
  // reading goes on. While the script is read, the fault stays noted and the lesson does not count
  // as read whole.
  if (n > BB_NAME_MAX) {
    report_lesson_error("wrong syntax", 0, "name too long");
    g_reader.stop = false;
    return true;
  }
  add_step_building_block(arena_string_n(p, n), arena_string(text));
  return true;
}

// Replaces the step blocks in the rest of the line; false when the result
// is too long for a script line.
bool deliver_line() {
  const int rest = g_reader.rest;
  // raw stays as it was read, because a pushed-back line is classified and replaced again from it.
  // Only the copy in line gets the blocks.
  std::memcpy(g_reader.line, g_reader.raw, LESSON_LINE_MAX + 1);
  const int key = g_reader.key;
  if (key == KEY_BLOCK || key == KEY_WAV || key == KEY_TEXT || key == KEY_TEXT_LINE) return true;
  char replaced[LESSON_LINE_MAX + 1];
  const char* source = g_reader.raw + rest;
  const bool fits = expand_step_blocks(replaced, sizeof replaced, source);
  // An unchanged line returns before the length test, so STEP_LINE_MAX limits only lines in which
  // a block was replaced.
  if (std::strcmp(replaced, source) == 0) return true;
  if (!fits || rest + std::strlen(replaced) > STEP_LINE_MAX) return false;
  std::memcpy(g_reader.line + rest, replaced, std::strlen(replaced) + 1);
  return true;
}

lesson_node* new_node(int level, const char* key, const char* caption, const char* box) {
  // The strings are not copied here, so key, caption and box must live as long as the node:
  // callers pass arena strings or literals.
  lesson_node* n = arena_new<lesson_node>();
  n->level = static_cast<int16_t>(level);
  n->key = key;
  n->caption = caption;
  n->box_text = box ? box : "-";
  return n;
}

void scan_section(lesson_node* node, int division);
void scan_lesson(lesson_node* node, int division);

// The outer file stays open while a sub-file is read, and the handle itself keeps the reading
// position. The raw line and the push-back count are not saved, so a division line pushed back
// inside a sub-file also ends the scan_lesson outside it.
struct saved_file {
  FILE* file;
  char name[FILE_NAME_MAX];
  int line_number;
};

void save_file(saved_file* s) {
  s->file = g_reader.file;
  copy_text_bounded(s->name, sizeof s->name, g_reader.file_name);
  s->line_number = g_reader.line_number;
}

void restore_file(const saved_file& s) {
  g_reader.file = s.file;
  copy_text_bounded(g_reader.file_name, sizeof g_reader.file_name, s.name);
  g_reader.line_number = s.line_number;
}

// Appends the node to the end of a chain of siblings that may already hold
// nodes (a sub-file can have placed some): nothing read is dropped.
void link_sibling(lesson_node* predecessor, lesson_node* n) {
  while (predecessor->next_sibling) predecessor = predecessor->next_sibling;
  predecessor->next_sibling = n;
  // The number runs on from the last sibling: after nodes 1 and 2 the new one becomes 3.
  n->number = static_cast<uint16_t>(predecessor->number + 1);
  n->parent = predecessor->parent;
}

void link_child(lesson_node* parent, lesson_node* n) {
  // Only the first child is set up here; later ones go to the end of the chain and take number and
  // parent from the sibling before them.
  if (!parent->first_child) {
    parent->first_child = n;
    n->number = 1;
    n->parent = parent;
    return;
  }
  link_sibling(parent->first_child, n);
}

// One section line; returns the new node, or null after an error.
lesson_node* read_section_line(lesson_node* current, int division) {
  // The line reads "section [key] level SEPARATE box = caption", where key, SEPARATE and box may
  // be left out. Each optional part moves w on only when it is present.
  const char* key = nullptr;
  const char* w = next_word();
  if (w[0] == '[') {
    const char* p = w;
    while (*p == '[' || *p == ' ') ++p;
    size_t n = 0;
    while (p[n] && p[n] != ']') ++n;
    if (n > 0) {
      key = arena_string_n(p, n);
      // The key may become the name of a sub-file, so it has to pass the same test as a file name
      // even when the section is not separate.
      if (!is_safe_name(key)) {
        report_lesson_error("wrong syntax", 0, "invalid key");
        return nullptr;
      }
    }
    w = next_word();
  }
  const int level = number_value(w);
  // number_value gives 0 for a word that does not start with a digit, so a missing level and level
  // 0 end here alike.
  if (level < 1) {
    report_lesson_error("wrong syntax", 0, "level missing");
    return nullptr;
  }
  w = next_word();
  bool sub_file = false;
  saved_file saved{};
  char upper[16];
  copy_text_bounded(upper, sizeof upper, w);
  for (char* p = upper; *p; ++p) *p = ascii_upper(*p);
  if (std::strcmp(upper, "SEPARATE") == 0) {
    if (!key) {
      report_lesson_error("wrong syntax", 0, "SEPARATE requires key");
    } else {
      // The file is exchanged while this line still has words to read. That works because
      // next_word reads from the line buffer, so box and caption still come from the outer file's
      // line, and the new file is read from scan_lesson on.
      save_file(&saved);
      monitor_print(CH_BID_SCAN, "scan: opening %s\n", key);
      FILE* file = open_named(key, "LK", language_letter(effective_lk_language()), true);
      // If the file cannot be opened, sub_file stays false: the node is still made, and reading
      // goes on in the current file.
      if (file) {
        g_reader.file = file;
        copy_text_bounded(g_reader.file_name, sizeof g_reader.file_name, key);
        g_reader.line_number = 0;
        sub_file = true;
      }
    }
    w = next_word();
  }
  const char* box = nullptr;
  if (w[0] != '=' && w[0] != ':') {
    box = arena_string(w);
    w = next_word();
  }
  if (w[0] != '=' && w[0] != ':') {
    report_lesson_error("wrong syntax", static_cast<unsigned char>(w[0]), "= or : expected");
    // This return does not reach the closing lines at the end, so the sub-file is closed and the
    // outer file put back here.
    if (sub_file) {
      std::fclose(g_reader.file);
      restore_file(saved);
    }
    return nullptr;
  }
  const char* caption = arena_string(next_word());
  monitor_print(CH_BID_SCAN, "curr: lev %d cap <%s>\n", current->level, current->caption ? current->caption : "");
  monitor_print(CH_BID_SCAN, "new: lev %d cap <%s> box <%s> key <%s> sep %d\n", level, caption, box ? box : "-",
                key ? key : "-", sub_file ? 1 : 0);

  lesson_node* n = new_node(level > INT16_MAX ? INT16_MAX : level, key, caption, box);
  // A deeper level becomes a child, and the new scan_lesson goes on reading section lines, higher
  // ones included, until the end of the file or a division.
  if (current->level < level) {
    link_child(current, n);
    scan_lesson(n, division);
  } else {
    // An equal level goes after the current section, a smaller one after its parent: with the
    // current section on level 3 under one on level 2, a new level 2 follows the latter.
    link_sibling(current->level > level && current->parent ? current->parent : current, n);
    // A sub-file has section lines of its own and needs the full loop. Otherwise only the steps
    // are read here, and the calling scan_lesson takes the next section line with this node as the
    // current one.
    if (sub_file)
      scan_lesson(n, division);
    else
      scan_section(n, division);
  }
  if (sub_file) {
    monitor_print(CH_BID_SCAN, "scan: closing %s\n", key);
    std::fclose(g_reader.file);
    restore_file(saved);
  }
  return n;
}

void scan_lesson(lesson_node* node, int division) {
  monitor_print(CH_BID_SCAN, "--> scan_lesson %s\n", g_reader.file_name);
  // Returns before the count is raised, so that raising and lowering stay paired.
  if (g_reader.depth >= SECTION_DEPTH_MAX) {
    report_lesson_error("wrong syntax", g_reader.depth, "sections nested too deep");
    return;
  }
  ++g_reader.depth;
  scan_section(node, division);
  lesson_node* current = node;
  for (;;) {
    const int key = get_next_key();
    // The end of a sub-file closes only this level: the caller puts the outer file back, and the
    // next get_next_key reads on from there.
    if (key == KEY_END) break;
    if (key == KEY_DIVISION) {
      // Given back so that each enclosing scan_lesson meets the line in turn and ends, up to
      // read_lection, which recognises the second division by it.
      push_back_line();
      break;
    }
    if (key != KEY_SECTION) {
      report_lesson_error("unexpected key", 0, "section expected");
      break;
    }
    lesson_node* n = read_section_line(current, division);
    if (!n) break;
    current = n;
  }
  --g_reader.depth;
  monitor_print(CH_BID_SCAN, "<-- scan_lesson\n");
}

// Reads the step number word: "12", "3.2", "12.1".
void read_step_number(const char* word, lesson_step* step) {
  const size_t n = std::strlen(word);
  int sub = 0;
  // The point is looked for only after one or two digits: "3.2" gives 3 and 2, "12.1" gives 12 and
  // 1. number_value stops at the point, so the whole word can be passed for the main number.
  if (n > 1 && word[1] == '.')
    sub = number_value(word + 2);
  else if (n > 2 && word[2] == '.')
    sub = number_value(word + 3);
  step->number = static_cast<int16_t>(number_value(word));
  step->sub_number = static_cast<int16_t>(sub);
}

// A step line of the second division: "step <nr> = <step id> [title]".
bool read_second_division_step(lesson_step* step) {
  read_step_number(next_word(), step);
  if (step->number == 0) {
    report_lesson_error("wrong syntax", 0, "nr missing");
    return false;
  }
  if (std::strcmp(next_word(), "=") != 0) {
    report_lesson_error("wrong syntax", 0, "= expected");
    return false;
  }
  char id[STEP_ID_MAX];
  copy_text_bounded(id, sizeof id, next_word());
  // The word must be spelled exactly as format_step_id wrote it when the index was made.
  const auto found = g_first_division_ids.find(id);
  lesson_step* base = found == g_first_division_ids.end() ? nullptr : found->second;
  if (!base) {
    report_lesson_error("missing step", 0, id);
    return false;
  }
  const char* title = next_word();
  step->title = title[0] ? arena_string(title) : base->title;
  step->base = base;
  step->kind = base->kind;
  step->bid_difficulty = base->bid_difficulty;
  step->play_difficulty = base->play_difficulty;
  // The item list is shared with the base step and not copied, so a change to the items of one
  // shows in the other. Only the number and, if given, the title are the step's own.
  step->items = base->items;
  return true;
}

void link_step(lesson_node* node, lesson_step* step, lesson_step** last) {
  if (*last) {
    (*last)->next = step;
    step->previous = *last;
  } else {
    node->first_step = step;
  }
  *last = step;
  // Counter 6 counts every linked step, counter 8 only those without a sub-number: steps 3, 3.1
  // and 3.2 add 3 to the first and 1 to the second.
  ++node->counters[6];
  if (step->sub_number == 0) ++node->counters[8];
}

void scan_section(lesson_node* node, int division) {
  monitor_print(CH_BID_SCAN, "--> scan_section  ");
  // Set before the steps are scanned, because item scanners ask for it; scan_overview builds its
  // default key from it.
  g_reader.section = node;
  int steps = 0;
  lesson_step* last = nullptr;
  for (;;) {
    const int key = get_next_key();
    if (key == KEY_END) break;
    if (key == KEY_SECTION || key == KEY_DIVISION) {
      push_back_line();
      break;
    }
    if (key == KEY_STEP) {
      lesson_step* step = arena_new<lesson_step>();
      step->owner_kind = IK_SECTION;
      step->owner = node;
      bool linked;
      if (division == 0) {
        // Also needed before scan_step, since the item scanners read the current step and each
        // text takes the current purpose. An earlier step's purpose must not carry over.
        g_reader.step = step;
        g_reader.purpose = TP_PLAIN;
        linked = scan_step(step, true);
        hide_switch_convs();
        // Step blocks last for one step: without this, a name defined in one step would still be
        // replaced in the lines of the next.
        clear_step_blocks();
      } else {
        linked = read_second_division_step(step);
      }
      // A step whose line was refused is not linked, so it appears neither in the section's chain
      // nor in its counters.
      if (linked) {
        link_step(node, step, &last);
        ++steps;
      }
      continue;
    }
    if (key == KEY_BLOCK) {
      // scan_building_blocks fetches its lines itself, the first one included, so that line has to
      // be given back.
      push_back_line();
      scan_building_blocks(false);
      continue;
    }
    // Definitions of step blocks never get here, as get_next_key uses them up. Any set command
    // other than the two spellings of the author mark falls through to the error.
    if (key == KEY_SET) {
      char upper[16];
      copy_text_bounded(upper, sizeof upper, next_word());
      for (char* p = upper; *p; ++p) *p = ascii_upper(*p);
      if (std::strcmp(upper, "AUTHOR2") == 0 || std::strcmp(upper, "AUTOR2") == 0) {
        node->flags |= SECTION_AUTHOR2;
        continue;
      }
    }
    report_lesson_error("unexpected key", 0, "step expected");
    break;
  }
  monitor_print(CH_BID_SCAN, "<-- scan_section (steps %d)\n", steps);
}

bool has_step(const lesson_node* node) {
  // Goes along the siblings and down into the children, so one call on the root covers the whole
  // tree and ends at the first step found.
  for (; node; node = node->next_sibling)
    if (node->first_step || has_step(node->first_child)) return true;
  return false;
}

void read_collection_line(lesson_node* root) {
  // The collection line is optional: any other line is pushed back for scan_lesson, and "---"
  // stands in as the caption.
  if (get_next_key() != KEY_COLLECTION) {
    root->caption = "---";
    push_back_line();
    return;
  }
  const char* w = next_word();
  if (std::strcmp(w, "=") == 0 || std::strcmp(w, ":") == 0) w = next_word();
  root->caption = arena_string(w);
  w = next_word();
  if (w[0] != '[') return;
  const char* style = w + 1;
  // The closing bracket is part of the comparison, so "alpha-key1]" is not taken for "alpha]". An
  // unknown style leaves the numbering as it was.
  if (std::strncmp(style, "alpha]", 6) == 0) set_section_number_style(SECTION_STYLE_ALPHA);
  if (std::strncmp(style, "zero]", 5) == 0) set_section_number_style(SECTION_STYLE_ZERO);
  if (std::strncmp(style, "key]", 4) == 0) set_section_number_style(SECTION_STYLE_KEY);
  if (std::strncmp(style, "alpha-key1]", 10) == 0) set_section_number_style(SECTION_STYLE_ALPHA_KEY1);
}

// Indexed by the item kind, so the order must follow the IK_ constants from 0 to IK_SECTION; a new
// kind needs its name in the same place.
const char* const ITEM_TRACE_NAMES[] = {
    "empty", "set",     "wav",      "text",     "printtext", "playtext", "deal",     "dealer",
    "vuln",  "cards",   "bids",     "auction",  "lead",      "category", "goal",     "playhint",
    "result", "trick",  "prep-play", "prog-play", "def",     "bquiz",    "pquiz",    "gquiz",
    "overview", "showplay", "loadplay", "if",   "end-if",    "step",     "section"};

struct set_trace_name {
  int code;
  const char* name;
};
// The codes have gaps, such as 9, 32 and 34, so trace_item searches for the code and does not use
// it as an index.
const set_trace_name SET_TRACE_NAMES[] = {
    {1, "visib"},           {2, "invisib"},           {3, "optional visib"},
    {4, "role human"},      {5, "role computer"},     {6, "switch"},
    {7, "cards"},           {8, "cards condit"},      {10, "clear"},
    {11, "start"},          {12, "restart-play"},     {13, "finish"},
    {14, "end"},            {15, "continue"},         {16, "pause"},
    {17, "open"},           {18, "chapter-division"}, {19, "herz-statt-coeur"},
    {20, "contract"},       {21, "display-bap"},      {22, "display-trump-only"},
    {23, "no-contract-display"}, {24, "display-default-names"}, {25, "gmode"},
    {26, "scoring"},        {27, "allow claim"},      {28, "autoclaim"},
    {29, "autoopen"},       {30, "start-result-check"}, {31, "no-result-check"},
    {33, "review mode"},    {35, "box large"},        {36, "box norm"},
    {37, "box minim"},      {38, "box pos"},          {39, "box keep open"},
    {40, "top tricks"},     {41, "difficulty"},       {42, "highlight"},
    {43, "stop_delay"},     {44, "bid_delay"},        {45, "with_next"}};

}  // namespace

// ---- settings ----------------------------------------------------------------
void set_lk_language(const char* code) {
  // English is set first and stays for a null pointer, a code of fewer than two letters or an
  // unknown language. "de" and "DEU" both select the second row.
  g_settings.lk_language = LANG_ENGLISH;
  if (!code || !code[0] || !code[1]) return;
  for (int i = 0; i < LANGUAGE_COUNT; ++i)
    if (ascii_upper(code[0]) == LANGUAGE_CODES[i][0] && ascii_upper(code[1]) == LANGUAGE_CODES[i][1]) {
      g_settings.lk_language = i;
      return;
    }
}
int get_lk_language() { return g_settings.lk_language; }

void set_lesson_dir(const char* path) {
  if (path) copy_text_bounded(g_settings.lesson_dir, sizeof g_settings.lesson_dir, path);
}
const char* get_lesson_dir() { return g_settings.lesson_dir; }

void set_startfile(const char* name) {
  if (name) copy_text_bounded(g_settings.startfile, sizeof g_settings.startfile, name);
}
const char* get_startfile() { return g_settings.startfile; }

// scan_gquiz copies these values into each quiz as it is scanned, so a change has no effect on a
// lesson already read.
void set_quiz_default(int type, int value) {
  if (type == 1)
    g_settings.gquiz_embedded = value > 0;
  else if (type == 2)
    g_settings.gquiz_keep_state = value > 0;
  else
    monitor_print(CH_SYSERR, "-- unknown quiz_default %d\n", type);
}
bool get_quiz_default(int type) {
  return type == 1 ? g_settings.gquiz_embedded : type == 2 ? g_settings.gquiz_keep_state : false;
}

// Makes scan_text_at run the block expansion on each text while reading, so it must be on before
// read_lection is called. It stays on until the test reset.
void set_lesson_check_mode() { g_settings.check_mode = true; }
bool is_lesson_check_mode() { return g_settings.check_mode; }

// ---- the tokenizer --------------------------------------------------------------
int get_next_key() {
  // Kept over all turns of the loop: once a text in another language is skipped, the text lines
  // that belong to it are skipped too, until the next text key sets the flag anew.
  bool skipping = false;
  int key = KEY_END;
  if (g_reader.stop) {
    g_reader.push_back = 0;
  } else if (g_reader.push_back > 0) {
    // The line is classified again from raw, which also resets rest. The filters below are not
    // repeated, as the line has passed them, and the line number does not move.
    --g_reader.push_back;
    key = classify_line(&skipping);
  } else {
    for (;;) {
      if (!read_raw_line()) {
        key = KEY_END;
        break;
      }
      if (only_blanks_and_stars(g_reader.raw)) continue;
      key = classify_line(&skipping);
      if (key < 0) continue;  // a comment line, passed over whole
      if (g_reader.too_long) {
        report_lesson_error("wrong syntax", 0, "line too long");
        key = KEY_END;
        break;
      }
      g_reader.line_key = key;
      if (key == KEY_DOCTYPE) continue;
      // The definition is used up here, so callers never see such a line. The stop is tested
      // afterwards because storing the block may have ended the reading.
      if (key == KEY_SET && define_step_block()) {
        if (g_reader.stop) {
          key = KEY_END;
          break;
        }
        continue;
      }
      if ((key == KEY_TEXT || key == KEY_TEXT_LINE) && skipping) continue;
      break;
    }
  }
  g_reader.key = key;
  if (key == KEY_END) {
    // Leaves the tokenizer with an empty line, so that next_word after the end does not deliver
    // words of the line before.
    g_reader.line[0] = '\0';
    int mode = TM_NEW_LINE;
    get_next_token("", nullptr, &mode);
    return key;
  }
  // Moves rest to the first real character, so get_line_rest of a text line begins at the opening
  // quote even after "Text:". The terminating zero stops the loop.
  while (g_reader.raw[g_reader.rest] == ' ' || g_reader.raw[g_reader.rest] == '\t' ||
         g_reader.raw[g_reader.rest] == ':')
    ++g_reader.rest;
  if (!deliver_line()) {
    report_lesson_error("wrong syntax", 0, "line too long");
    g_reader.key = KEY_END;
    return KEY_END;
  }
  int mode = TM_NEW_LINE;
  get_next_token(g_reader.line + g_reader.rest, nullptr, &mode);
  monitor_print(CH_BID_SCAN, "%d %s\n", key, g_reader.line);
  return key;
}

void push_back_line() {
  if (g_reader.key == KEY_END) return;  // the end is met again anyway
  ++g_reader.push_back;
  monitor_print(CH_BID_SCAN, "-- push line to %d\n", g_reader.push_back);
}

void report_lesson_error(const char* kind, int number, const char* detail) {
  // Only the first error of a reading is reported. What follows while the scanners unwind is a
  // consequence of it and would hide the cause.
  if (g_reader.stop) return;
  monitor_print(CH_SYSERR, "%s (%d %s) - %d in file %s line %d:\n%s\n", kind, number, detail, g_reader.key,
                g_reader.file_name, g_reader.line_number, g_reader.raw);
  // Block-file errors and later ones are left out, since in_script is on only while the script is
  // read. The first text stays, even when the stop has been lifted in between.
  if (g_roots.in_script && !g_roots.fault[0])
    std::snprintf(g_roots.fault, sizeof g_roots.fault, "%s (%s) in file %s line %d", kind, detail,
                  g_reader.file_name, g_reader.line_number);
  g_reader.stop = true;
}

void report_lesson_error_at(const char* kind, int number, const char* detail, int line, const char* raw) {
  if (g_reader.stop) return;
  char text[LESSON_LINE_MAX + 1];
  // raw may point into the reader's own buffer, so it is copied before that buffer is overwritten.
  // The earlier line and number are exchanged for the call, because the report takes them from the
  // reader, and then put back.
  copy_text_bounded(text, sizeof text, raw ? raw : "");
  const int line_number = g_reader.line_number;
  char current[LESSON_LINE_MAX + 1];
  std::memcpy(current, g_reader.raw, sizeof current);
  g_reader.line_number = line;
  std::memcpy(g_reader.raw, text, sizeof text);
  report_lesson_error(kind, number, detail);
  g_reader.line_number = line_number;
  std::memcpy(g_reader.raw, current, sizeof current);
}

void report_missing_end(int word_row, int begun_line) {
  char detail[96];
  std::snprintf(detail, sizeof detail, "%s expected for the block of line %d", get_word(word_row), begun_line);
  report_lesson_error("unexpected key", 0, detail);
}

bool is_lesson_reading_stopped() { return g_reader.stop; }
void clear_lesson_reading_stop() { g_reader.stop = false; }

int get_current_key() { return g_reader.key; }
// This and get_line_rest point into the one line buffer, and get_key_word into the word buffer.
// The next get_next_key overwrites both, so what must last has to be copied.
const char* get_current_line() { return g_reader.line; }
const char* get_key_word() { return g_reader.word; }
const char* get_line_rest() { return g_reader.line + g_reader.rest; }

const char* next_word(const char* separators) {
  // No text is passed: the words come from the line that get_next_key last gave to the tokenizer,
  // each call going on where the last one stopped.
  int mode = TM_NEXT;
  return get_next_token(nullptr, separators, &mode);
}

const char* rest_of_words() {
  int mode = TM_REST;
  return get_next_token(nullptr, nullptr, &mode);
}

int number_value(const char* word) {
  int value = 0;
  for (const char* p = word; p && *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Limited after each digit, so the product cannot overflow however long the word is: "99999"
    // gives 32767. "12a" gives 12, and null or a word without a leading digit gives 0.
    if (value > INT16_MAX) value = INT16_MAX;
  }
  return value;
}

int get_text_purpose() { return g_reader.purpose; }
void set_text_purpose(int purpose) { g_reader.purpose = purpose; }
lesson_node* get_section_being_read() { return g_reader.section; }
lesson_step* get_step_being_read() { return g_reader.step; }
int get_reading_ui_language() { return g_reader.reading ? g_reader.ui_language : get_ui_language(); }
bool is_mini_reading() { return g_reader.mini; }
void set_mini_reading(bool on) { g_reader.mini = on; }
const char* get_reading_file_name() { return g_reader.file_name; }
int get_reading_line_number() { return g_reader.line_number; }
// The line as it was read, with step blocks not replaced, unlike get_current_line.
const char* get_raw_line() { return g_reader.raw; }

// ---- texts ------------------------------------------------------------------------
bool convert_text_line(char* buffer, size_t size, const char* line) {
  // Appends to the text already in the buffer, so the caller must start with a terminated string
  // that is shorter than size.
  size_t used = std::strlen(buffer);
  bool fits = true;
  auto put = [&](char c) {
    // Keeps one byte free for the terminator, so the result stays a valid string even when the
    // text does not fit.
    if (used + 1 < size)
      buffer[used++] = c;
    else
      fits = false;
  };
  auto put_text = [&](const char* text) {
    while (*text) put(*text++);
  };
  size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] == '"') --n;  // the closing quote
  for (size_t i = 0; i < n && fits;) {
    const char c = line[i];
    if (c == '\\' && i + 1 < n) {
      const char d = line[i + 1];
      i += 2;
      // A capital that names a strain becomes the command "\s" with that letter. "\&" and "\^"
      // give the bare sign, so that it is not read as a mark, "\n" gives a line break, and other
      // pairs stay as they are.
      if (d >= 'A' && d <= 'Z' && strain_from_letter(d) != 255) {
        put('\\');
        put('s');
        put(d);
      } else if (d == '&' || d == '^') {
        put(d);
      } else if (d == 'n') {
        put('\n');
      } else {
        put(c);
        put(d);
      }
      continue;
    }
    // A run of marked characters shares one pair of commands: "^a^b" becomes "\fuab\fn". A '^' at
    // the very end has nothing to mark and is copied.
    if (c == '^' && i + 1 < n) {
      put_text("\\fu");
      while (i + 1 < n && line[i] == '^') {
        put(line[i + 1]);
        i += 2;
      }
      put_text("\\fn");
      continue;
    }
    // "&bu;" uses four characters. With one letter before the semicolon it uses five, and that
    // letter goes into the "\c" command. If neither form fits, the '&' is copied like any
    // character.
    if (c == '&' && i + 3 < n && std::strncmp(line + i, "&bu", 3) == 0) {
      if (line[i + 3] == ';') {
        put_text("\\fwl\\fn");
        i += 4;
        continue;
      }
      if (i + 4 < n && line[i + 4] == ';') {
        put_text("\\c");
        put(line[i + 3]);
        put_text("\\fwl\\fn\\cn");
        i += 5;
        continue;
      }
    }
    put(c);
    ++i;
  }
  buffer[used] = '\0';
  return fits;
}

void scan_text(lesson_text* text) { scan_text_at(text, get_line_rest()); }

void scan_text_at(lesson_text* text, const char* rest) {
  monitor_print(CH_BID_SCAN, "--> scan_text\n");
  if (!g_reader.text_buffer) g_reader.text_buffer = static_cast<char*>(alloc_mem(LESSON_TEXT_MAX, "text_buf"));
  char* buffer = g_reader.text_buffer;
  if (!rest) rest = "";
  // One character is the opening quote and at least one more must follow, so a lone quote counts
  // as a missing text.
  if (std::strlen(rest) < 2) {
    report_lesson_error("wrong syntax", 0, "text missing");
    return;
  }
  buffer[0] = '\0';
  bool fits = true;
  // The commands are taken with next_word from the current line and not from rest, so this form
  // needs the line's words still unread. The text itself then comes from the lines that follow.
  if (rest[0] == '/') {
    static constexpr const char* PRINT_COMMANDS[] = {"PRINT-NO-TEXT", "PRINT-NO-CARDS", "PRINT-NO-TRICKS",
                                                     "PRINT-NO-TITLE"};
    const char* separators = " :\t";
    const char* w = next_word(separators);
    uint8_t flags = 0;
    // One pass over the table, with bit i for row i: the first and last commands together give 1 +
    // 8 = 9. Commands must come in table order, as a word left over ends in an error below.
    for (int i = 0; i < 4; ++i) {
      if (w[0] && compare_nocase(w + 1, PRINT_COMMANDS[i]) == 0) {
        flags = static_cast<uint8_t>(flags | (1 << i));
        w = next_word(separators);
      }
    }
    if (!flags) {
      report_lesson_error("wrong syntax", 0, "unknown printcmd");
      return;
    }
    if (w[0]) {
      report_lesson_error("wrong syntax", 0, "nothing further in line expected");
      return;
    }
    text->print_flags = flags;
  } else {
    // Skips the opening quote. The conversion has to come before the next get_next_key, because
    // rest may point into the line buffer that it overwrites.
    fits = convert_text_line(buffer, LESSON_TEXT_MAX, rest + 1);
  }
  int key;
  while (fits && (key = get_next_key()) == KEY_TEXT_LINE) {
    // Read from raw, because the split into key word and rest would cut the text at its first
    // blank. body leaves out a leading '>', and the opening quote may be missing.
    const char* p = g_reader.raw + g_reader.body;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '"') ++p;
    fits = convert_text_line(buffer, LESSON_TEXT_MAX, "\n") && convert_text_line(buffer, LESSON_TEXT_MAX, p);
  }
  if (!fits) {
    report_lesson_error("wrong syntax", 0, "text too long");
    return;
  }
  // The line that ended the text belongs to the caller and is delivered again by its next
  // get_next_key.
  push_back_line();
  text->purpose = static_cast<uint16_t>(g_reader.purpose);
  text->text = arena_string(buffer);
  // No output buffer is given, so the expansion changes nothing in the stored text, which keeps
  // its block names.
  if (g_settings.check_mode) expand_building_blocks(nullptr, 0, buffer);
  monitor_print(CH_BID_SCAN, "<-- scan_text (l %d k %d)\n", static_cast<int>(std::strlen(buffer)), text->purpose);
}

// ---- reading a lesson -------------------------------------------------------------
void close_lesson_file() {
  if (g_reader.file) std::fclose(g_reader.file);
  // Clearing the handle makes a second call harmless, which matters because open_lesson_file
  // closes before it opens.
  g_reader.file = nullptr;
}

FILE* open_lesson_file(const char* name, bool bb, bool ui_letter, bool message) {
  const int language = ui_letter ? get_reading_ui_language() : effective_lk_language();
  close_lesson_file();
  FILE* file = open_named(name, bb ? "BB" : "LK", language_letter(language), message);
  // The keywords have to be read in the language of the file actually opened, so an English
  // replacement switches to English. read_lection puts the user's language back at the end.
  if (file && g_reader.reading) set_ui_language(g_english_in_place ? LANG_ENGLISH : g_settings.lk_language);
  g_reader.file = file;
  // Errors name the file as it lies in the lesson folder.
  char upper[FILE_NAME_MAX];
  copy_text_bounded(upper, sizeof upper, name ? name : "");
  for (char* p = upper; *p; ++p) *p = ascii_upper(*p);
  // At most 240 characters of the name are used, which leaves room in the 256 bytes for the point,
  // the two-letter kind, the language letter and the terminator.
  std::snprintf(g_reader.file_name, sizeof g_reader.file_name, "%.240s.%s%c", upper, bb ? "BB" : "LK",
                language_letter(language));
  // Line count, stop and push-back start afresh even when the file was not opened, so nothing of
  // the block file carries over into the script.
  g_reader.line_number = 0;
  g_reader.stop = false;
  g_reader.push_back = 0;
  return file;
}

void read_lection() {
  // Must be saved before the language is switched, since the language of texts, the choice of file
  // and the final restore all go back to this copy.
  g_reader.ui_language = get_ui_language();
  g_reader.reading = true;
  if (g_settings.lk_language == 255) g_settings.lk_language = g_reader.ui_language;
  set_ui_language(g_settings.lk_language);
  monitor_print(CH_BID_SCAN, "--> read_lection (lang u %c l %c)\n", language_letter(g_reader.ui_language),
                language_letter(g_settings.lk_language));
  const char* name = g_settings.startfile[0] ? g_settings.startfile : DEFAULT_STARTFILE;
  clear_building_blocks();
  g_roots = lesson_roots{};
  g_reader.key = KEY_NONE;
  g_reader.line_key = KEY_NONE;

  // The block file is optional and read first. in_script is still off then, so an error in it does
  // not mark the lesson as faulty.
  if (open_lesson_file(name, true, true, false)) {
    scan_building_blocks(true);
    close_lesson_file();
  }
  // A missing script is no message here: the lesson commands name the file
  // and the reason once each (get_lesson_read_fault).
  if (!open_lesson_file(name, false, true, false)) {
    std::snprintf(g_roots.fault, sizeof g_roots.fault, "file %s/%s cannot be opened", g_settings.lesson_dir,
                  g_reader.file_name);
    // This early return has to undo what the end of the function undoes: interface language, text
    // buffer and reading flag.
    set_ui_language(g_reader.ui_language);
    free_text_buffer();
    g_reader.reading = false;
    monitor_print(CH_BID_SCAN, "<-- read_lection\n");
    return;
  }
  lesson_node* root = new_node(0, nullptr, nullptr, "-");
  g_roots.first = g_roots.in_use = root;
  g_reader.key = KEY_NONE;
  g_reader.push_back = 0;
  g_reader.stop = false;
  g_reader.depth = 0;
  g_roots.in_script = true;
  read_collection_line(root);
  scan_lesson(root, 0);
  // The key is still that of the division line that each scan_lesson pushed back on its way out;
  // the get_next_key below takes that line before the second division starts.
  if (g_reader.key == KEY_DIVISION) {
    lesson_node* second = new_node(0, nullptr, root->caption, root->box_text);
    g_roots.second = second;
    g_roots.has_second = true;
    get_next_key();
    // Has to wait until the first division is complete, as the step lines of the second look up
    // their base steps in this index.
    index_first_division();
    scan_lesson(second, 1);
    g_first_division_ids.clear();
  }
  g_roots.in_script = false;
  // A script without any error still fails when neither the root nor a section below it has a
  // step. What was read stays reachable from the root in either case; read_whole tells whether to
  // rely on it.
  if (!g_roots.fault[0] && !has_step(root))
    std::snprintf(g_roots.fault, sizeof g_roots.fault, "file %s/%s holds no step", g_settings.lesson_dir,
                  g_reader.file_name);
  g_roots.read_whole = !g_roots.fault[0];
  close_lesson_file();
  free_text_buffer();
  set_ui_language(g_reader.ui_language);
  g_reader.reading = false;
  monitor_print(CH_BID_SCAN, "<-- read_lection\n");
}

// ---- roots and divisions ------------------------------------------------------------
lesson_node* get_first_section(bool first_division) { return first_division ? g_roots.first : g_roots.in_use; }
bool has_second_division() { return g_roots.has_second; }
bool is_lesson_read_whole() { return g_roots.read_whole; }
const char* get_lesson_read_fault() { return g_roots.fault; }
int get_use_second_division() { return g_roots.use_second; }

void set_use_second_division(int division, bool quiet) {
  // Any value but 0 means the second division. The call does nothing when that division is already
  // in use or the lesson has only one.
  division = division ? 1 : 0;
  if (division == g_roots.use_second || !g_roots.has_second) return;
  g_roots.use_second = division;
  g_roots.in_use = division ? g_roots.second : g_roots.first;
  if (quiet) return;
  monitor_print(CH_BID_PLAY, "--> set_use_second_division %d\n", division);
  lesson_step* current = get_act_play().step;
  // Going back from the second division, the step to show is the base of the current one. In the
  // other direction it is found in the walk below.
  lesson_step* show = current && current->base ? current->base : nullptr;
  if (push_act_play()) {
    clear_step_table();
    reset_step_progress(true);
    restart_step_walk();
    for (lesson_step* s = next_step_in_order(false, false); s; s = next_step_in_order(false, false)) {
      // Only steps of the second division have a base; they take over its visit state, scores,
      // statuses and values before they are counted in the new statistics.
      if (s->base) {
        s->visit_state = s->base->visit_state;
        std::memcpy(s->scores, s->base->scores, sizeof s->scores);
        std::memcpy(s->statuses, s->base->statuses, sizeof s->statuses);
        std::memcpy(s->values, s->base->values, sizeof s->values);
      }
      add_step_statistics(s, true);
      // Several steps may share a base, and the last of them in order is then shown.
      if (current && s->base == current) show = s;
    }
    restart_step_walk();
    pop_act_play();
  }
  // Comes after pop_act_play, so that the step is set on the restored play and not on the pushed
  // one.
  if (show) set_current_step(show, true, false);
  monitor_print(CH_BID_PLAY, "<-- set_use_second_division\n");
}

// ---- traces ---------------------------------------------------------------------------
void trace_item(int channel, const lesson_item* item) {
  if (!item) {
    monitor_print(channel, " i NULL\n");
    return;
  }
  const int kind = item->kind;
  // The range is tested before the name is looked up, so an unknown kind prints question marks and
  // does not read past the table.
  monitor_print(channel, " %s", (kind >= 0 && kind <= IK_SECTION) ? ITEM_TRACE_NAMES[kind] : "????");
  if (!item->payload) {
    monitor_print(channel, "\n");
    return;
  }
  switch (kind) {
    case IK_SET: {
      const int code = static_cast<const set_record*>(item->payload)->command;
      const char* name = nullptr;
      for (const set_trace_name& s : SET_TRACE_NAMES)
        if (s.code == code) name = s.name;
      if (name)
        monitor_print(channel, " %s", name);
      else
        monitor_print(channel, " ?? %d", code);
      break;
    }
    case IK_TEXT:
    case IK_PRINTTEXT:
    case IK_PLAYTEXT: {
      const lesson_text* t = static_cast<const lesson_text*>(item->payload);
      // Twelve characters at most are printed, and a text not yet filled gives an empty string.
      monitor_print(channel, " k%d (%.12s...)", t->purpose, t->text ? t->text : "");
      break;
    }
    case IK_WAV: {
      const lesson_sound* s = static_cast<const lesson_sound*>(item->payload);
      monitor_print(channel, " k%d (%s)", s->purpose, s->name ? s->name : "");
      break;
    }
    case IK_SHOWPLAY:
      monitor_print(channel, "(%d)", static_cast<const showplay_item*>(item->payload)->form);
      break;
    default:
      break;
  }
  monitor_print(channel, "\n");
}

void trace_items(int channel, const lesson_step* step, bool follow) {
  monitor_print(channel, " it: ");
  for (const lesson_item* i = step ? step->items : nullptr; i; i = i->next) trace_item(channel, i);
  // Goes on through the later steps of the same chain only, so the trace ends with the section.
  if (follow && step)
    for (const lesson_step* s = step->next; s; s = s->next) {
      monitor_print(channel, "next: ");
      for (const lesson_item* i = s->items; i; i = i->next) trace_item(channel, i);
    }
  monitor_print(channel, "NULL\n");
}

// ---- test reset -----------------------------------------------------------------------
void reset_lessons_for_test() {
  // File and buffer are released before the state is overwritten, as the only pointers to them are
  // in it. The other modules are reset after the reader's own pointers to nodes and steps are
  // gone.
  if (g_reader.file) std::fclose(g_reader.file);
  free_mem(g_reader.text_buffer);
  g_reader = reader_state{};
  g_settings = reader_settings{};
  g_roots = lesson_roots{};
  g_first_division_ids.clear();
  reset_lesson_blocks_for_test();
  reset_lesson_runner_for_test();
  reset_lesson_walk_for_test();
  reset_lesson_navigation_for_test();
  reset_lesson_progress_for_test();
  reset_lesson_arena_for_test();
  reset_step_run_for_test();
  reset_showplay();
  reset_quiz_checks_for_test();
}
