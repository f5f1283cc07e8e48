// The walk over the step's print texts.
#include "dialogs/print_texts.h"

#include <cstring>

#include "core/language.h"
#include "lessons/lesson_blocks.h"

namespace {

constexpr int LIST_START = 0, LIST_BID = 1, LIST_PLAY = 2;

// The headings: German, English (every other language) and French, in
// code page 1252.
const char* const HEADINGS[3][2] = {
    {"\n\\fb    Erkl\xe4rung zur Reizung\\fn\n\n\n\n", "\n\\fb    Erkl\xe4rung zum Spiel\\fn\n\n\n\n"},
    {"\n\\fb    Explanation of the auction\\fn\n\n\n\n", "\n\\fb    Explanation of the play\\fn\n\n\n\n"},
    {"\n\\fb    Explication des ench\xe8res\\fn\n\n\n\n", "\n\\fb    Explication du jeu\\fn\n\n\n\n"},
};

bool has_text(const print_list& l, int i) { return i < PRINT_TEXTS && l.texts[i] != nullptr; }

int count_marks(const std::string& s) {
  int n = 0;
  for (size_t p = s.find("\\r"); p != std::string::npos; p = s.find("\\r", p + 2)) ++n;
  return n;
}

// Counts blocks until the wanted one; fills it when reached.
struct walker {
  int wanted;
  int seen = 0;
  print_block* out;

  bool take(int kind, int style, const char* text, const char* tricks, const overview_item* item) {
    if (seen++ != wanted) return false;
    out->kind = kind;
    out->style = style;
    out->item = item;
    out->text.clear();
    if (text) {
      char buffer[PRINT_BLOCK_CHARS + 1];
      expand_building_blocks(buffer, sizeof buffer, text);  // cut at the buffer when too long
      out->text = buffer;
      if (tricks) {
        out->text += '\n';
        out->text += tricks;
        if (out->text.size() > PRINT_BLOCK_CHARS) out->text.resize(PRINT_BLOCK_CHARS);
      }
      if (style != PB_DIAGRAM && count_marks(out->text) >= 3) out->style = PB_MARKED;
    }
    return true;
  }
};

bool overviews(walker& w, const print_text_lists& t, int list, int index) {
  for (const print_overview& o : t.overviews) {
    if (!o.item) break;
    if (o.purpose - 4 == list && o.index == index && w.take(PB_OVERVIEW, PB_PLAIN, nullptr, nullptr, o.item))
      return true;
  }
  return false;
}

bool walk_list(walker& w, const print_text_lists& t, int list, const char* heading) {
  const print_list& l = t.lists[list];
  for (int i = 0; has_text(l, i); ++i) {
    const int flags = l.flags[i];
    if (i == 0 && heading && !(flags & PF_NO_HEADING) && w.take(PB_HEADING, PB_PLAIN, heading, nullptr, nullptr))
      return true;
    if (list != LIST_BID && l.positions[i] && !(flags & PF_NO_DIAGRAM) &&
        w.take(PB_TEXT, PB_DIAGRAM, l.positions[i], nullptr, nullptr))
      return true;
    const char* tricks = list != LIST_BID && l.tricks[i] && !(flags & PF_NO_TRICKS) ? l.tricks[i] : nullptr;
    if (!(flags & PF_NO_TEXT) && w.take(PB_TEXT, PB_PLAIN, l.texts[i], tricks, nullptr)) return true;
    if (overviews(w, t, list, i)) return true;
  }
  return false;
}

}  // namespace

const char* print_heading(int which) {
  const int language = get_ui_language();
  const int row = language == 1 ? 0 : language == 2 ? 2 : 1;  // "EDFIAP"
  return HEADINGS[row][which ? 1 : 0];
}

bool next_print_block(const print_text_lists& t, print_block* block, int* number) {
  block->kind = PB_TEXT;
  block->style = PB_PLAIN;
  walker w{*number, 0, block};
  ++*number;
  if (walk_list(w, t, LIST_START, nullptr)) return true;
  const print_list& bid = t.lists[LIST_BID];
  const bool bid_substantial = (has_text(bid, 0) && std::strlen(bid.texts[0]) > 4) || has_text(bid, 1);
  const bool headings = bid_substantial && has_text(t.lists[LIST_PLAY], 0);
  if (bid_substantial && walk_list(w, t, LIST_BID, headings ? print_heading(0) : nullptr)) return true;
  return walk_list(w, t, LIST_PLAY, headings ? print_heading(1) : nullptr);
}
