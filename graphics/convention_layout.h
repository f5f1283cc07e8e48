// The conventions layout: the pages, check boxes, radio buttons, labels and
// frames of the convention editor as BID-CNV.HLZ describes them, the values
// of the edited bidding system read into them, the plan of a page's controls
// and the text of the system file written back. Portable: the editor's
// windows (convention_editor.cpp) create their controls from these records.
//
// BID-CNV.HLZ, one line each (a line beginning with a blank is help text):
//   .NAME "CAPTION" GROUP X Y KIND      a convention (KIND B, C, R<n>, P<n>, Q<n>)
//   @P KEY N "TITLE"                    page N (0-19) and its key
//   @L KEY X Y "TEXT"                   a label on the page of KEY
//   @R KEY X1 Y1 X2 Y2 "TEXT"           a frame with its title
//   &<letter> ...                       the same line's variant for one language
// The system file <name>.RCE: header lines, "Conventions", then one value
// line "<state> <name>" per convention that is on ('Y') or fixed ('0', '1').
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int CONV_PAGES = 20;           // pages 0-19; 20 means no page
inline constexpr int CONV_NO_PAGE = 20;
inline constexpr int CONV_TEXT_MAX = 80;        // names, captions, label texts
inline constexpr int CONV_TITLE_MAX = 31;
inline constexpr int CONV_KEY_MAX = 15;
inline constexpr int CONV_RADIO_GROUP_MAX = 30000;
inline constexpr int CONV_FIRST_BUTTON_ID = 2001;
inline constexpr int CONV_FIRST_DECORATION_ID = 1001;
inline constexpr int CONV_CAPTION_ID_OFFSET = 1000;  // a caption's id after its button's
inline constexpr int CONV_CAPTION_INDENT = 15;       // the caption beside its button
inline constexpr int CONV_CONTROL_HEIGHT = 16;

struct conv_group {
  std::string title;  // empty: the page does not exist
  std::string key;
};

struct conv_layout_item {
  std::string name;     // the convention's name in the system file and its help key
  std::string caption;
  char state = ' ';     // ' ' not shown, 'N' off, 'Y' on, '0' and '1' fixed
  int32_t page = CONV_NO_PAGE;
  int32_t x = 0, y = 0;
  bool check_box = true;
  int32_t radio_group = -1;
  int32_t control_id = -1;
};

struct layout_decoration {
  int kind = 0;  // 0 label, 1 frame
  std::string text;
  int32_t page = 0;
  int32_t x = 0, y = 0, x2 = 0, y2 = 0;
};

// Scaling of positions by the screen: mode 0-5 and the average character
// width in pixels.
struct layout_screen {
  int mode = 3;
  int char_width = 7;
};

struct convention_layout {
  conv_group groups[CONV_PAGES];
  std::vector<conv_layout_item> items;
  std::vector<layout_decoration> decorations;
  // The system file's lines before its "Conventions" line, each with a line
  // feed; has_header is false when the file could not be read.
  bool has_header = false;
  // The system's file is there but could not be read: the editor is not
  // shown, and the file is never written over in this run.
  bool system_unreadable = false;
  std::string header;
  // Lines of the value section that name no convention of this layout
  // (another language's conventions, '@' lines): written back as they were.
  std::vector<std::string> kept_lines;
  layout_screen screen;
};

// The process-wide layout that the editor shows.
convention_layout& conv_layout();

// ---- the edited system ---------------------------------------------------------
// Its name and the path of its file; the path is empty when the name is no
// plain system name (nothing is then read or written).
void set_edited_system(const char* name);
const char* edited_system_name();
const char* edited_system_path();

// ---- reading -------------------------------------------------------------------------
// Reads BID-CNV.HLZ of the interface language and then the edited system's
// file (each missing file shows text 74 with its path; a system file that is
// there but cannot be read shows text 76 and sets system_unreadable). Titles and items of
// the last load are dropped first; page keys stay until an @P line sets them.
void load_convention_layout(const layout_screen& screen);
// The same on texts: the layout file's text, then the system file's text
// (null when that file is missing). letter is the language's letter of
// "EDFIAP" whose '&' variants apply.
void read_convention_layout(std::string_view layout_text, const std::string_view* system_text, char letter,
                            const layout_screen& screen);
// One line beginning with '@', with its language variant appended.
void read_layout_directive(const std::string& line);
// The page of a group key: a number (20 above 19), else the first page
// whose key it is, else 20.
int find_convention_group(const char* key);
// Forgets the items, decorations, header and kept lines.
void free_convention_layout();

// ---- pure pieces of the reading, for the tests ---------------------------------------
// A position in the page as the screen shows it.
int scale_layout_x(int value, const layout_screen& screen);
int scale_layout_y(int value, const layout_screen& screen);
// The quoted text that begins after the first '"' at or after from: "&&"
// gives '&' (the second '&' pairs again), '&' with any other character drops
// both; at most CONV_TEXT_MAX characters. *end is the position after the
// closing quote (the text's length when there is none); npos when the text
// has no opening quote.
std::string read_quoted_text(std::string_view line, size_t from, size_t* end);

// ---- the controls of a page ------------------------------------------------------------
// The width of a caption of n characters in pixels.
int caption_width(int n);

struct page_control {
  int item = -1;            // index into the layout's items
  int id = 0;               // the button's id; its caption has id + 1000
  bool group_start = false; // WS_GROUP
};
struct page_plan {
  std::vector<page_control> buttons;  // in item order
  int last_button_id = 2000;
  std::vector<int> decorations;       // indexes into the layout's decorations, in file order
};
// The buttons of page g: every item of the page that is shown, with ids
// from 2001 and the group starts of the radio groups; sets the items'
// control ids.
page_plan plan_page_controls(int page);

// ---- the editor sheet ---------------------------------------------------------------------
// Pages of the sheet: those from 0 up to the first without a title.
int sheet_page_count();
// The empty page template for the screen (131-134).
int page_template(const layout_screen& screen);
// "<text without its first '&'> <system name>".
std::string sheet_caption(const char* text, const char* system_name);

// ---- writing -----------------------------------------------------------------------------
// The system file as the items' states give it: the header, "Conventions",
// a line for every item that is on or fixed, the kept lines, a line feed.
std::string system_file_text();
// Rewrites the edited system's file; on failure text 74 with the path and
// the old file stays. A file that could not be read is never written (false,
// the user having been told at the reading).
bool write_system_file();

// Forgets the layout, the page keys and the edited system.
void reset_convention_layout_for_test();
