// The markup language's code reader and the layout pass of one line.
#include "shell/markup.h"

#include <algorithm>
#include <cstring>

#include "core/language.h"

namespace {

bool is_line_end(char c) { return c == '\0' || c == '\n' || c == '\r'; }

const char* find_line_end(const char* p) {
  while (!is_line_end(*p)) ++p;
  return p;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int digit_value(char c, int base) {
  int d = base;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// A number from the n characters at p: leading blanks, an optional sign,
// then digits of the base up to the first other character. False when no
// digit follows.
bool read_number(const char* p, int n, int base, int* out) {
  int i = 0;
  while (i < n && (p[i] == ' ' || p[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
  int value = 0, digits = 0;
  for (; i < n && digit_value(p[i], base) >= 0; ++i, ++digits) value = value * base + digit_value(p[i], base);
  if (digits == 0) return false;
  *out = negative ? -value : value;
  return true;
}

enum code_kind {
  CODE_CHAR,    // one character for the run (0: nothing)
  CODE_SKIP,    // "\q" without a choice window: only the two characters go
  CODE_TAB,     // value: units
  CODE_BACK,
  CODE_HALF,
  CODE_COLUMN,  // value: columns
  CODE_TENTHS,  // value: tenths of a line
  CODE_COLOUR,  // value: colour code
  CODE_FONT,    // value: the letter
  CODE_SYMBOL,  // value: strain
  CODE_ICON,
  CODE_BOX,     // field, field_length
  CODE_CHOICE,
};

struct code {
  code_kind kind = CODE_CHAR;
  int length = 1;
  int value = 0;
  const char* field = nullptr;
  int field_length = 0;
};

int two_digit_code(const char* p, int avail) {
  int n = 63;
  if (!read_number(p, std::min(avail, 2), 10, &n)) n = 63;
  return n;
}

int colour_of_letter(char c) {
  switch (lower(c)) {
    case 'r': return 1;
    case 'g': return 2;
    case 'b': return 3;
    case 'd': return 5;
    case 'y': return 8;
    default: return 0;
  }
}

int english_suit(char c) {
  switch (lower(c)) {
    case 'c': return 0;
    case 'd': return 1;
    case 'h': return 2;
    case 's': return 3;
    default: return 255;
  }
}

// Reads the code at p (a backslash or a TAB); end is the line's terminator.
// The length never runs past end.
code read_code(const char* p, const char* end, bool choice_window) {
  code c;
  if (*p == '\t') {
    c.kind = CODE_TAB, c.value = 4;
    return c;
  }
  const int avail = static_cast<int>(end - p) - 1;  // characters after the backslash
  if (avail == 0) {
    c.kind = CODE_CHAR, c.value = 0;
    return c;
  }
  const char k = p[1];
  const char arg = avail >= 2 ? p[2] : '\0';
  c.length = 2;
  if (k >= 'A' && k <= 'Z' && strain_from_letter(k) != 255) {
    c.kind = CODE_SYMBOL, c.value = strain_from_letter(k);
  } else if (k >= '2' && k <= '9') {
    c.kind = CODE_TAB, c.value = k - '0';
  } else if (k == 'b') {
    c.kind = CODE_BACK;
  } else if (k == ' ') {
    c.kind = CODE_HALF;
  } else if (k == 'p' || k == 'v') {
    c.kind = k == 'p' ? CODE_COLUMN : CODE_TENTHS;
    c.value = two_digit_code(p + 2, avail - 1);
    c.length = 4;
  } else if (k == 'c') {
    c.kind = CODE_COLOUR, c.value = colour_of_letter(arg), c.length = 3;
  } else if (k == 'f') {
    c.kind = CODE_FONT, c.value = static_cast<unsigned char>(lower(arg)), c.length = 3;
  } else if (k == 'e') {
    c.kind = CODE_SYMBOL, c.value = english_suit(arg), c.length = 3;
  } else if (k == 's') {
    c.kind = CODE_SYMBOL, c.value = avail >= 2 ? strain_from_letter(arg) : 255, c.length = 3;
  } else if (k == 'x' || k == 'o') {
    const int digits = k == 'x' ? 2 : 3;
    int v = 0;
    c.value = read_number(p + 2, std::min(avail - 1, digits), k == 'x' ? 16 : 8, &v)
                  ? static_cast<int>(static_cast<unsigned>(v) & 0xFFu)
                  : '?';
    c.length = 2 + digits;
  } else if (k == 'y') {
    c.kind = CODE_ICON, c.length = 3;
  } else if (k == 'r') {
    c.kind = CODE_BOX, c.length = 3;
    if (arg == '{') {
      const char* field = p + 3;
      const char* close = static_cast<const char*>(std::memchr(field, '}', static_cast<size_t>(end - field)));
      const int n = static_cast<int>((close ? close : end) - field);
      c.field = field;
      c.field_length = std::min(n, MARKUP_FIELD_MAX);
      // Without its brace the box takes the rest of the line.
      c.length = !close ? static_cast<int>(end - p) : n <= MARKUP_FIELD_MAX ? n + 4 : MARKUP_FIELD_MAX + 4;
    }
  } else if (k == 'q') {
    if (!choice_window) {
      c.kind = CODE_SKIP;
    } else {
      c.kind = CODE_CHOICE;
      const char* open = static_cast<const char*>(std::memchr(p + 2, '{', static_cast<size_t>(end - p - 2)));
      const char* close =
          open ? static_cast<const char*>(std::memchr(open, '}', static_cast<size_t>(end - open))) : nullptr;
      // The label and one character after its brace belong to the code.
      c.length = close ? static_cast<int>(close - p) + 2 : static_cast<int>(end - p);
    }
  } else {
    c.kind = CODE_CHAR, c.value = static_cast<unsigned char>(k);
  }
  c.length = std::min(c.length, static_cast<int>(end - p));
  return c;
}

int font_of_letter(int letter, bool printing) {
  switch (letter) {
    case 'b': return printing ? 25 : 6;
    case 'i': return printing ? 24 : 5;
    case 'u': return printing ? 22 : 7;
    case 'f': return printing ? 21 : 1;
    case 's': return 2;
    case 'w': return 27;
    case 'd': return 9;
    default: return printing ? 21 : 0;
  }
}

// Draws nothing and measures nothing: reads a text's codes.
class null_painter : public markup_painter {
 public:
  int draw_run(int, int, const char*, int) override { return 0; }
  void select_font(int, int) override {}
  void set_colour(int, int) override {}
  int draw_symbol(int, int, int, int, int) override { return 0; }
  void draw_box(int, int, int, int, int, char) override {}
  void draw_icon(int, int) override {}
  int place_choice(int, int, int) override { return 0; }
};

char g_buffer[MARKUP_BUFFER_SIZE];

}  // namespace

markup_box read_box_field(const char* f, int n) {
  markup_box box;
  int width = 0, height = 0, last = 0;
  // The number after a letter: the next character and up to `more` digits.
  auto number_after = [&](int i, int more) {
    int len = i + 1 < n ? 1 : 0;
    while (len > 0 && len <= more && i + 1 + len < n && f[i + 1 + len] >= '0' && f[i + 1 + len] <= '9') ++len;
    int v = 0;
    if (read_number(f + i + 1, len, 10, &v)) last = v;
    return last;
  };
  for (int i = 0; i < n;) {
    const char c = lower(f[i]);
    if (c == 'w') {
      width += number_after(i, 2);
    } else if (c == 'h') {
      height += number_after(i, 2);
    } else if (c == 'o') {
      box.offset = number_after(i, 1);
    } else if (c == 'a') {
      box.fill = i + 1 < n ? f[i + 1] : '\0';
      box.outline = 1;
      i += 2;
      continue;
    } else if (c == 'b') {
      box.outline = i + 1 < n ? static_cast<unsigned char>(f[i + 1]) : 0;
      i += 2;
      continue;
    } else if (c != '-') {
      box.outline = 1;
    }
    ++i;
  }
  // The digits after w, h and o were read again above and switched the
  // outline on; a width and a height travel as one value.
  box.size = width * 1000 + height;
  return box;
}

namespace {

// What the measuring pass of a row learns: where the row may end (after the
// last blank whose text before it fits the column), and whether the line
// reaches past the column at all.
struct row_fit {
  int right = 0;
  const char* after_blank = nullptr;
  bool over = false;
};

// The layout pass of one line. Without `fit` it draws the line up to `stop`
// (the line's end when none); with it the painter only measures and the
// pass notes where the line may wrap.
int lay_out_line(markup_painter& painter, markup_state& state, const markup_metrics& m, int x, int y,
                 const char* text, bool markup, int* line_tenths, const char* stop, row_fit* fit) {
  int tenths_local = 10;
  int& tenths = line_tenths ? *line_tenths : tenths_local;
  tenths = 10;
  if (!text || !*text) return 0;
  const char* line_end = find_line_end(text);
  const char* end = stop && stop < line_end ? stop : line_end;
  const int u = std::max(m.u, 1);
  const int cu = u + std::clamp(m.size_class, 0, 2);
  const int line = m.line_height;
  int pen = x;
  char run[MARKUP_RUN_MAX];
  // Where each character of the run came from; null for one a code made,
  // which is never a place to wrap.
  const char* from[MARKUP_RUN_MAX];
  int n = 0;
  auto note_blanks = [&](int count) {
    for (int i = count - 1; i >= 0; --i)
      if (from[i]) {
        fit->after_blank = from[i] + 1;
        return;
      }
  };
  auto flush = [&](int at_y) {
    if (n == 0) return;
    const int width = painter.draw_run(pen, at_y, run, n);
    if (fit && !fit->over) {
      if (pen + width <= fit->right) {
        note_blanks(n);
      } else {
        fit->over = true;
        // The last blank of this run whose text before it still fits.
        for (int i = n - 1; i >= 0; --i) {
          if (!from[i]) continue;
          // Nothing before a blank that opens the run: it fits where the pen is.
          const int before = i > 0 ? painter.draw_run(pen, at_y, run, i) : 0;
          if (pen + before <= fit->right) {
            fit->after_blank = from[i] + 1;
            break;
          }
        }
      }
    }
    if (fit && fit->over && !fit->after_blank) {
      // Not even the first word fits: it is cut, and the row ends at the
      // first blank after it.
      for (int i = 0; i < n; ++i)
        if (from[i]) {
          fit->after_blank = from[i] + 1;
          break;
        }
    }
    pen += width;
    n = 0;
  };
  auto add = [&](char c, const char* source) {
    if (n == MARKUP_RUN_MAX) flush(y);  // a long run goes out in pieces
    from[n] = c == ' ' ? source : nullptr;
    run[n++] = c;
  };
  auto check_pen = [&] {
    if (fit && pen > fit->right) fit->over = true;
  };

  for (const char* p = text; p < end;) {
    if (fit && fit->over && fit->after_blank) break;
    if (!markup || (*p != '\\' && *p != '\t')) {
      add(*p, p);
      ++p;
      continue;
    }
    // A code is read to the line's end, also on a row that ends before it:
    // the row is cut only between codes, so each row takes a code whole,
    // as the line drawn in one piece takes it.
    const code c = read_code(p, line_end, state.choice_window);
    p += c.length;
    if (c.kind == CODE_CHAR) {
      if (c.value != 0) add(static_cast<char>(c.value), nullptr);
      continue;
    }
    if (c.kind == CODE_SKIP) continue;
    flush(y);
    switch (c.kind) {
      case CODE_TAB: {
        // The next multiple of n units counted from the device's x = 0.
        const int step = u * c.value;
        pen = step * (pen / u / c.value + 1);
        break;
      }
      case CODE_BACK: pen -= u; break;
      case CODE_HALF: pen += u / 2; break;
      case CODE_COLUMN: pen = std::max(cu * c.value + x - 5, 0); break;
      case CODE_TENTHS: tenths = c.value; break;
      case CODE_COLOUR:
        painter.set_colour(c.value, state.current_colour);
        state.current_colour = c.value;
        break;
      case CODE_FONT: {
        int kind = font_of_letter(c.value, m.printing);
        if (kind == 0 || kind == 21) kind = state.default_font;
        painter.select_font(kind, state.current_font);
        state.current_font = kind;
        break;
      }
      case CODE_SYMBOL:
        pen += painter.draw_symbol(c.value, pen, y, state.current_font, state.current_colour);
        break;
      case CODE_ICON:
        if (!fit) painter.draw_icon(pen, y);
        pen += 4 * u;
        break;
      case CODE_BOX: {
        if (fit) break;
        const markup_box box = read_box_field(c.field, c.field_length);
        const int w = box.size / 1000, h = box.size % 1000;
        const int width = (box.size >= 1000 || box.size <= -1000) ? cu * w / 10 : (u > 9 ? 35 : 44) * u;
        const int height = (h == 0 ? 10 : h) * line / 10;
        painter.draw_box(pen, y - box.offset * line / 10, width, height, box.outline, box.fill);
        break;
      }
      case CODE_CHOICE:
        pen += painter.place_choice(state.choice_counter, pen, y + 3);
        ++state.choice_counter;
        break;
      default: break;
    }
    check_pen();
  }
  // Underlined text ends higher when nothing follows it on the line.
  flush(state.current_font == 7 || state.current_font == 22 ? y - 2 : y);
  if (end < line_end) return static_cast<int>(end - text);
  return static_cast<int>(end - text) + (*end == '\0' ? 0 : 1);
}

}  // namespace

int markup_line(markup_painter& painter, markup_state& state, const markup_metrics& m, int x, int y,
                const char* text, bool markup, int* line_tenths, int row_length) {
  const char* stop = text && row_length >= 0 ? text + row_length : nullptr;
  return lay_out_line(painter, state, m, x, y, text, markup, line_tenths, stop, nullptr);
}

int markup_row(markup_painter& measurer, markup_state state, const markup_metrics& m, int x, const char* text,
               bool markup, int right) {
  if (!text || !*text) return 0;
  const char* line_end = find_line_end(text);
  const int whole = static_cast<int>(line_end - text) + (*line_end == '\0' ? 0 : 1);
  row_fit fit;
  fit.right = right;
  lay_out_line(measurer, state, m, x, 0, text, markup, nullptr, nullptr, &fit);
  if (!fit.over || !fit.after_blank) return whole;
  const char* next = fit.after_blank;
  while (next < line_end && *next == ' ') ++next;  // the next row starts with a word
  return next < line_end ? static_cast<int>(next - text) : whole;
}

int markup_text_tenths(const char* text) {
  int tenths = 10;
  if (!text) return tenths;
  null_painter painter;
  markup_state state;
  state.choice_window = true;
  const markup_metrics m;
  for (const char* p = text; *p;) {
    int line = 10;
    p += markup_line(painter, state, m, 0, 0, p, true, &line);
    tenths += line - 10;
    if (p[-1] == '\n') tenths += 10;
  }
  return tenths;
}

std::vector<int> find_choice_codes(const char* text, int max) {
  std::vector<int> at;
  if (!text) return at;
  for (const char* p = text; *p;) {
    const char* end = find_line_end(p);
    while (p < end) {
      if (*p != '\\' && *p != '\t') {
        ++p;
        continue;
      }
      const code c = read_code(p, end, true);
      if (c.kind == CODE_CHOICE && static_cast<int>(at.size()) < max) at.push_back(static_cast<int>(p + 1 - text));
      p += c.length;
    }
    if (*p) ++p;
  }
  return at;
}

void set_rich_text_buffer(const char* text) {
  const size_t n = text ? std::min(std::strlen(text), sizeof g_buffer - 1) : 0;
  if (n) std::memcpy(g_buffer, text, n);
  g_buffer[n] = '\0';
}

const char* get_rich_text_buffer() { return g_buffer; }
