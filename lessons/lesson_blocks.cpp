// Building blocks and bid notifications.
#include "lessons/lesson_blocks.h"

#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_scan.h"

namespace {

// Keeps the named texts and the auction notifications of a lesson, and pastes block texts into
// lesson texts and script lines. Definitions come in through scan_building_blocks or the add
// functions, which sort them into one block table and one notification table held in g_blocks. The
// block table is split: lesson-wide blocks fill it from index 0, step blocks from BB_LESSON_MAX,
// so substitute_blocks picks its scope by index range alone. Clearing empties the tables but keeps
// their memory for the next reading.
constexpr const char NOTIF_PREFIX[] = "Notif-";
constexpr size_t NOTIF_PREFIX_LENGTH = sizeof NOTIF_PREFIX - 1;
constexpr size_t NOTIF_CALL_TEXT_MAX = 62;

struct block_state {
  // Slots 0 to 179 hold lesson-wide blocks, 180 to 199 step blocks. The entries only point to
  // their names and texts.
  building_block* bb_tab;            // BB_TAB_SIZE entries, kept for the run
  bid_notification* notifications;   // NOTIFICATION_MAX entries, kept for the run
  // The table counts as missing until the first definition of a reading:
  // without it references are left as they are.
  bool bb_defined;
  // Each count is also the next free slot of its area, so entries must be added without gaps.
  int lesson_count;
  int step_count;
  int notification_count;
};

block_state g_blocks;

// Allocation happens once, but bb_defined is set on each call, because clear_building_blocks
// resets the flag while keeping the memory.
void make_bb_tab() {
  if (!g_blocks.bb_tab)
    g_blocks.bb_tab = static_cast<building_block*>(alloc_mem(sizeof(building_block) * BB_TAB_SIZE, "bb_tab"));
  g_blocks.bb_defined = true;
}

bool herz_statt_coeur() { return (get_preference_flags2() & PREF2_HERZ_STATT_COEUR) != 0; }

// Splits the part after the prefix at each '-' into calls. "Notif-1C-1S" fills two slots and sets
// the other four to NO_CALL, the end mark that get_bid_notification tests.
void add_notification(const char* name, const char* text) {
  const char* calls = name + NOTIF_PREFIX_LENGTH;
  if (g_blocks.notification_count >= NOTIFICATION_MAX) {
    monitor_print(CH_SYSERR, "too many notifications (%d) at %s\n", NOTIFICATION_MAX, calls);
    return;
  }
  if (!g_blocks.notifications)
    g_blocks.notifications = static_cast<bid_notification*>(
        alloc_mem(sizeof(bid_notification) * NOTIFICATION_MAX, "notification_tab"));
  bid_notification entry{};
  int count = 0;
  for (const char* p = calls;;) {
    const char* dash = std::strchr(p, '-');
    const size_t n = dash ? static_cast<size_t>(dash - p) : std::strlen(p);
    // The entry is still local here, so a seventh call drops the whole notification and leaves the
    // table unchanged.
    if (count >= NOTIFICATION_CALLS) {
      monitor_print(CH_SYSERR, "too many bids (%d) at %s\n", NOTIFICATION_CALLS, calls);
      return;
    }
    char one_call[NOTIF_CALL_TEXT_MAX + 1];
    const size_t cut = n < NOTIF_CALL_TEXT_MAX ? n : NOTIF_CALL_TEXT_MAX;
    std::memcpy(one_call, p, cut);
    one_call[cut] = '\0';
    entry.calls[count++] = static_cast<uint16_t>(parse_call_text(one_call, false));
    if (!dash) break;
    p = dash + 1;
  }
  for (int i = count; i < NOTIFICATION_CALLS; ++i) entry.calls[i] = NO_CALL;
  entry.text = text;
  g_blocks.notifications[g_blocks.notification_count++] = entry;
}

// The first match wins: a second block of the same name in the range is stored but not found.
const char* find_block(const char* name, int first, int end) {
  for (int i = first; i < end; ++i)
    if (std::strcmp(g_blocks.bb_tab[i].name, name) == 0) return g_blocks.bb_tab[i].text;
  return nullptr;
}

// A bounded writer: records whether everything fitted.
struct bounded_out {
  char* out;
  size_t size;
  size_t used;
  bool fits;
  // One byte stays reserved for the terminator: with size 5, four characters are stored and the
  // fifth clears fits. A null out ignores everything and leaves fits true.
  void put(char c) {
    if (!out) return;
    if (used + 1 < size) {
      out[used++] = c;
    } else {
      fits = false;
    }
  }
  void put(const char* text) {
    while (*text) put(*text++);
  }
};

// Other characters belong to the name, '-', '%' and '$' among them: "$a$b" is looked up as the
// single name "a$b".
bool is_name_end(char c) {
  return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == '.' || c == ':';
}

}  // namespace

void scan_building_blocks(bool text_block_file) {
  monitor_print(CH_BID_SCAN, "--> scan_building_blocks\n");
  for (;;) {
    const int key = get_next_key();
    if (key == KEY_END) break;
    if (key != KEY_BLOCK) {
      if (text_block_file) {
        report_lesson_error("unexpected key", 0, "");
        clear_lesson_reading_stop();
      } else {
        // In the script this line belongs to whoever reads next, so it is given back.
        push_back_line();
      }
      break;
    }
    const char* word = get_key_word();  // empty on a '>' line
    // Names are stored without '$', as substitute_blocks looks them up. The arena copy is needed
    // because the table keeps the pointer.
    char* name = arena_string(word[0] == '$' ? word + 1 : word);
    monitor_print(CH_BID_SCAN, "-- bb <%s>\n", name);
    // The text reads on past the definition line: a fault of the name is
    // reported at that line, not at the line the text ended on.
    const int name_line = get_reading_line_number();
    const std::string name_raw = get_raw_line();
    lesson_text* text = arena_new<lesson_text>();
    scan_text(text);
    const size_t length = std::strlen(name);
    if (is_lesson_reading_stopped()) continue;  // the text was refused: the reading ends
    // Tested only after scan_text, so the text of a badly named block is already consumed and the
    // loop goes on at the next definition. The upper limit matches the name buffer in
    // substitute_blocks.
    if (length < 2 || length > BB_NAME_MAX) {
      report_lesson_error_at("wrong syntax", 0, length < 2 ? "name too short" : "name too long", name_line,
                             name_raw.c_str());
      clear_lesson_reading_stop();
      continue;
    }
    // A missing text becomes an empty one, since substitute_blocks takes a null text for an
    // unknown block.
    add_building_block(name, text->text ? text->text : "");
  }
  monitor_print(CH_BID_SCAN, "<-- scan_building_blocks\n");
}

void add_building_block(const char* name, const char* text) {
  if (!name) return;
  // Notifications leave before make_bb_tab: a reading that defines nothing else keeps '$'
  // references as they are.
  if (std::strncmp(name, NOTIF_PREFIX, NOTIF_PREFIX_LENGTH) == 0) {
    add_notification(name, text);
    return;
  }
  make_bb_tab();
  if (g_blocks.lesson_count >= BB_LESSON_MAX) {
    monitor_print(CH_SYSERR, "too many building blocks (%d) at %s\n", BB_LESSON_MAX, name);
    return;
  }
  g_blocks.bb_tab[g_blocks.lesson_count++] = {name, text};
}

void add_step_building_block(const char* name, const char* text) {
  make_bb_tab();
  if (g_blocks.step_count >= BB_STEP_MAX) {
    monitor_print(CH_SYSERR, "too many step building blocks (%d) at %s\n", BB_STEP_MAX, name);
    return;
  }
  g_blocks.bb_tab[BB_LESSON_MAX + g_blocks.step_count++] = {name, text};
}

// bb_defined stays set, so references met later are still looked up, and reported when missing.
void clear_step_blocks() {
  if (g_blocks.bb_tab)
    for (int i = 0; i < g_blocks.step_count; ++i) g_blocks.bb_tab[BB_LESSON_MAX + i] = {};
  g_blocks.step_count = 0;
}

// Works in one pass: a block's text is copied without being scanned, so a '$' inside it comes out
// unchanged.
bool substitute_blocks(char* destination, size_t size, const char* source, int first, int end) {
  bounded_out out{destination, size, 0, true};
  if (destination && size == 0) return false;
  if (!source) source = "";
  // The plain copy also leaves "$$" and "%Coeur" unconverted.
  if (!g_blocks.bb_defined) {
    out.put(source);
  } else {
    const bool herz = herz_statt_coeur();
    const char* p = source;
    while (*p) {
      if (p[0] == '$' && p[1] == '$') {
        out.put('$');
        p += 2;
        continue;
      }
      if (p[0] == '$') {
        ++p;
        char name[BB_NAME_MAX + 1];
        size_t n = 0;
        // After 80 characters the name ends by force, and the rest is copied as ordinary text.
        while (n < BB_NAME_MAX && !is_name_end(p[n])) {
          name[n] = p[n];
          ++n;
        }
        name[n] = '\0';
        p += n;
        // A '%' before the last character marks a name that depends on the hearts preference:
        // "Open%H" becomes "Open-H" with it and "Open" without.
        if (n >= 3 && name[n - 2] == '%') {
          if (herz)
            name[n - 2] = '-';
          else
            name[n - 2] = '\0';
        }
        const char* text = find_block(name, first, end);
        if (text)
          out.put(text);
        else
          monitor_print(CH_SYSERR, "building block <%s> not found\n", name);
        continue;  // the character that ended the name is copied as it comes
      }
      if (std::strncmp(p, "%Coeur", 6) == 0) {
        out.put(herz ? "Herz" : "Coeur");
        p += 6;
        continue;
      }
      out.put(*p++);
    }
  }
  if (destination) destination[out.used] = '\0';
  return out.fits;
}

bool expand_building_blocks(char* destination, size_t size, const char* source) {
  return substitute_blocks(destination, size, source, 0, g_blocks.lesson_count);
}

bool expand_step_blocks(char* destination, size_t size, const char* source) {
  return substitute_blocks(destination, size, source, BB_LESSON_MAX, BB_LESSON_MAX + g_blocks.step_count);
}

const char* get_bid_notification(int call) {
  monitor_print(CH_DEBUG, "-- get_bid_notification for %s", call_text(call, 'p'));
  const int last = get_last_call_index();
  int begin = 0;
  while (begin <= last && get_call(begin) == CALL_PASS) ++begin;
  // Leading passes do not count: for pass, pass, 1C, 1S, begin is 2, last is 3 and length is 2. An
  // auction of passes alone gives 0 and finds nothing.
  const int length = last - begin + 1;
  // The call must already stand in the auction as its last one. With six calls there is no slot
  // after them, so the end mark is not read.
  if (length >= 1 && length <= NOTIFICATION_CALLS && get_call(last) == call) {
    for (int n = 0; n < g_blocks.notification_count; ++n) {
      const bid_notification& entry = g_blocks.notifications[n];
      // Exactly the auction's calls: the slot after them must be empty.
      bool equal = length == NOTIFICATION_CALLS || entry.calls[length] == NO_CALL;
      for (int i = 0; equal && i < length; ++i) equal = entry.calls[i] == get_call(begin + i);
      if (equal) return entry.text;
    }
  }
  return "notif ???";
}

// Zeroing makes every slot read as unused in get_building_block. The texts themselves are not
// freed here.
void clear_building_blocks() {
  if (g_blocks.bb_tab) std::memset(g_blocks.bb_tab, 0, sizeof(building_block) * BB_TAB_SIZE);
  if (g_blocks.notifications) std::memset(g_blocks.notifications, 0, sizeof(bid_notification) * NOTIFICATION_MAX);
  g_blocks.bb_defined = false;
  g_blocks.lesson_count = g_blocks.step_count = g_blocks.notification_count = 0;
}

int get_lesson_block_count() { return g_blocks.lesson_count; }
int get_step_block_count() { return g_blocks.step_count; }
int get_notification_count() { return g_blocks.notification_count; }

const building_block* get_building_block(int index) {
  if (!g_blocks.bb_tab || index < 0 || index >= BB_TAB_SIZE || !g_blocks.bb_tab[index].name) return nullptr;
  return &g_blocks.bb_tab[index];
}

const bid_notification* get_notification(int index) {
  if (index < 0 || index >= g_blocks.notification_count) return nullptr;
  return &g_blocks.notifications[index];
}

// Unlike clear_building_blocks this gives the memory back; the reset pointers make the next
// definition allocate again.
void reset_lesson_blocks_for_test() {
  free_mem(g_blocks.bb_tab);
  free_mem(g_blocks.notifications);
  g_blocks = block_state{};
}
