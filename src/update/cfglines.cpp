/*
 * Reads a line-based configuration file into a linked list, answers questions about it, changes
 * entries and writes it back. The list owns its nodes and their heap texts, so a change swaps in a
 * new text and frees the old one, and ParserDestroy releases everything. Lines keep their order
 * and are interpreted only when asked for: as key and value, as "file" entries, or as blocks of
 * explanation. Parsing and formatting of "file" lines use static buffers, whose results last only
 * until the next such call.
 */
#include "src/update/cfglines.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "src/update/trace.h"

namespace {

// The longest "file" line that is split into words; a longer one is not a
// valid entry.
constexpr size_t FILE_LINE_MAX = 1023;

char* copy_text(const char* text) {
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text, n + 1);
  return copy;
}

bool begins_with(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Walking the links rather than the nodes lets an empty list take its first line without a special
// case.
void append_line(config_list* list, config_line_struct* line) {
  config_line_struct** tail = &list->first;
  while (*tail) tail = &(*tail)->next;
  *tail = line;
}

// Reads one line of any length without its line end into a heap buffer.
// Returns 1 with a line, 0 at the end of the file, -1 when memory runs out.
int read_line(FILE* file, char** out) {
  size_t size = 256, used = 0;
  char* buf = static_cast<char*>(std::malloc(size));
  if (!buf) return -1;
  int c;
  // Tells an empty line from the end of the file: a lone line end gives 1 with an empty text,
  // while no character at all gives 0.
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    // One byte stays free for the terminator: a buffer of 256 grows to 512 once 255 characters are
    // in it.
    if (used + 1 >= size) {
      char* bigger = static_cast<char*>(std::realloc(buf, size * 2));
      if (!bigger) {
        std::free(buf);
        return -1;
      }
      buf = bigger;
      size *= 2;
    }
    buf[used++] = static_cast<char>(c);
  }
  if (!any) {
    std::free(buf);
    return 0;
  }
  // A NUL byte ends the text that the list keeps: the ends are trimmed
  // there, so that the line reads back the same once written.
  if (const void* nul = std::memchr(buf, '\0', used)) used = static_cast<size_t>(static_cast<const char*>(nul) - buf);
  // Trailing blanks and a CR go, but never the first character.
  while (used > 1 && (buf[used - 1] == ' ' || buf[used - 1] == '\r')) --used;
  // A lone CR is an empty line with a CR LF ending. A lone blank is kept, since a leading blank
  // marks explanation text.
  if (used == 1 && buf[0] == '\r') used = 0;
  buf[used] = '\0';
  *out = buf;
  return 1;
}

// Splits the text at blanks into at most max words; returns how many.
int split_words(char* text, char** words, int max) {
  // The words point into the text itself, whose blanks are overwritten with terminators. Runs of
  // blanks count as one, and whatever follows the last allowed word is ignored.
  int n = 0;
  char* p = text;
  while (*p && n < max) {
    while (*p == ' ') ++p;
    if (!*p) break;
    words[n++] = p;
    while (*p && *p != ' ') ++p;
    if (*p) *p++ = '\0';
  }
  return n;
}

}  // namespace

// Null text gives an empty line. The node starts unlinked and the caller owns it.
config_line_struct* allocNewLine(const char* text) {
  auto* line = static_cast<config_line_struct*>(std::calloc(1, sizeof(config_line_struct)));
  if (!line) return nullptr;
  line->text = copy_text(text ? text : "");
  if (!line->text) {
    std::free(line);
    return nullptr;
  }
  return line;
}

config_list* ParserInit() { return static_cast<config_list*>(std::calloc(1, sizeof(config_list))); }

int ParserDestroy(config_list* list) {
  if (!list) return PARSER_NO_LIST;
  config_line_struct* line = list->first;
  while (line) {
    config_line_struct* next = line->next;
    std::free(line->text);
    std::free(line);
    line = next;
  }
  std::free(list);
  return PARSER_OK;
}

// Only an empty list is filled. When memory runs out, the lines read so far stay in the list and
// are freed with it.
int ParserReadFromHandle(config_list* list, FILE* file) {
  if (!list || !file) return PARSER_NO_LIST;
  if (list->first) return PARSER_NOT_EMPTY;
  config_line_struct** tail = &list->first;
  for (;;) {
    char* text = nullptr;
    int r = read_line(file, &text);
    if (r == 0) return PARSER_OK;
    if (r < 0) return PARSER_NO_MEMORY;
    auto* line = static_cast<config_line_struct*>(std::calloc(1, sizeof(config_line_struct)));
    if (!line) {
      std::free(text);
      return PARSER_NO_MEMORY;
    }
    line->text = text;
    *tail = line;
    tail = &line->next;
  }
}

int ParserReadFromFile(config_list* list, const char* path) {
  if (!list) return PARSER_NO_LIST;
  FILE* file = std::fopen(path, "r");
  if (!file) return PARSER_CANNOT_OPEN;
  int r = ParserReadFromHandle(list, file);
  std::fclose(file);
  return r;
}

int ParserWriteToHandle(config_list* list, FILE* file) {
  if (!list || !file) return PARSER_NO_LIST;
  for (config_line_struct* line = list->first; line; line = line->next) {
    if (std::fputs(line->text, file) < 0 || std::fputc('\n', file) == EOF) return PARSER_WRITE_FAILED;
  }
  // Flushing brings out write errors that buffering has held back, so they are reported here.
  if (std::fflush(file) != 0 || std::ferror(file)) return PARSER_WRITE_FAILED;
  return PARSER_OK;
}

// The key is compared as a prefix and the first match decides, even if it has no equals sign. With
// size 0 nothing is written and only the result code tells whether the key is there.
int ParserGetKey(config_list* list, const char* key, char* output, size_t size) {
  if (!list) return PARSER_NO_LIST;
  if (size > 0) output[0] = '\0';
  for (config_line_struct* line = list->first; line; line = line->next) {
    if (!begins_with(line->text, key)) continue;
    const char* eq = std::strchr(line->text, '=');
    if (!eq) return PARSER_NO_EQUALS;
    const char* value = eq + 1;
    while (*value == ' ') ++value;
    if (size > 0) {
      size_t n = std::strlen(value);
      if (n > size - 1) n = size - 1;
      std::memcpy(output, value, n);
      output[n] = '\0';
    }
    return PARSER_OK;
  }
  return PARSER_NO_KEY;
}

// Collects the indented lines below a line equal to the code, once the "explanation" line has been
// passed. If the code occurs again later, its block is added to the same output.
int ParserGetExplanation(config_list* list, const char* code, char* output, size_t size) {
  if (!list) return PARSER_NO_LIST;
  if (size == 0) return PARSER_NO_EXPLANATION;
  output[0] = '\0';
  size_t used = 0;
  bool explanation_seen = false, block_open = false, appended = false;
  auto append = [&](const char* text, size_t n) {
    // Cuts to the space left: with size 10 and 7 used, 5 more characters become 2, and the last
    // byte stays for the terminator.
    if (used + n > size - 1) n = size - 1 - used;
    std::memcpy(output + used, text, n);
    used += n;
    output[used] = '\0';
  };
  for (config_line_struct* line = list->first; line; line = line->next) {
    const char* text = line->text;
    if (std::strcmp(text, "explanation") == 0) {
      explanation_seen = true;
    } else if (explanation_seen && std::strcmp(text, code) == 0) {
      block_open = true;
    } else if (explanation_seen && block_open) {
      // The leading blank is only a marker and is dropped. Any line without it, an empty one
      // included, closes the block.
      if (text[0] == ' ') {
        append(text + 1, std::strlen(text + 1));
        append("\r\n", 2);
        appended = true;
      } else {
        block_open = false;
      }
    }
  }
  return appended ? PARSER_OK : PARSER_NO_EXPLANATION;
}

int isFileLine(const char* line) {
  // Lines that begin with a blank belong to the explanation, never entries.
  return begins_with(line, "file") && (line[4] == ' ' || line[4] == '\0') ? 1 : 0;
}

// Name and date are required, the hash is optional. The answers point into the static buffer, so a
// caller that needs them longer must copy them.
int ParseFileLine(const char* line, const char** name, const char** date, const char** hash) {
  static char buffer[FILE_LINE_MAX + 1];
  *name = *date = nullptr;
  if (hash) *hash = nullptr;
  // The length test must precede the copy: 1023 characters and the terminator just fill the
  // buffer.
  if (!isFileLine(line) || std::strlen(line) > FILE_LINE_MAX) return 0;
  std::strcpy(buffer, line);
  char* words[4] = {};
  int n = split_words(buffer, words, 4);
  if (n < 3) return 0;
  *name = words[1];
  *date = words[2];
  if (hash) *hash = n > 3 ? words[3] : nullptr;
  return 1;
}

// A callback result other than 0 stops the walk and is returned as it is. A malformed entry also
// stops it, after the entries before it have already been handed over.
int ParserFileEntries(config_list* list, file_entry_callback callback, void* user) {
  if (!list) return PARSER_NO_LIST;
  for (config_line_struct* line = list->first; line; line = line->next) {
    if (!isFileLine(line->text)) continue;
    const char *name, *date, *hash;
    if (!ParseFileLine(line->text, &name, &date, &hash)) return PARSER_BAD_FILE_LINE;
    if (int r = callback(name, date, hash, user)) return r;
  }
  return PARSER_OK;
}

const char* FormatFileLine(const char* name, const char* date) {
  // Every line that ParseFileLine reads back fits, so none is ever cut.
  static char buffer[FILE_LINE_MAX + 1];
  int n = std::snprintf(buffer, sizeof buffer, "file %s %s", name, date);
  // snprintf returns the length the whole line needs, so a result of 1024 or more means it was
  // cut, and null is returned instead.
  return n >= 0 && static_cast<size_t>(n) < sizeof buffer ? buffer : nullptr;
}

int ParserAddEntry(config_list* list, const char* name, const char* date) {
  if (!list) return PARSER_NO_LIST;
  UpdTrace("add entry %s, %s\n", name, date);
  const char* formatted = FormatFileLine(name, date);
  if (!formatted) return PARSER_BAD_FILE_LINE;
  // The list needs a heap text of its own. Making it before the search means that a failed
  // allocation leaves the list unchanged.
  char* text = copy_text(formatted);
  if (!text) return PARSER_NO_MEMORY;
  for (config_line_struct* line = list->first; line; line = line->next) {
    const char *line_name, *line_date;
    // The name must match exactly, case included. A match is replaced in place, so the entry keeps
    // its position; otherwise the new entry goes to the end.
    if (isFileLine(line->text) && ParseFileLine(line->text, &line_name, &line_date) &&
        std::strcmp(line_name, name) == 0) {
      UpdTrace("found existing\n");
      std::free(line->text);
      line->text = text;
      return PARSER_OK;
    }
  }
  UpdTrace("creating new\n");
  auto* line = static_cast<config_line_struct*>(std::calloc(1, sizeof(config_line_struct)));
  if (!line) {
    std::free(text);
    return PARSER_NO_MEMORY;
  }
  line->text = text;
  append_line(list, line);
  return PARSER_OK;
}

void ParserDebugPrint(config_list* list) {
  UpdTrace(" -- ParserDebugPrint -- \n");
  if (list)
    for (config_line_struct* line = list->first; line; line = line->next) UpdTrace("> %s\n", line->text);
  UpdTrace(" -- ParserDebugPrint -- \n");
}

// Rewrites the first line that begins with "date": 2004, 3, 7 gives "date = 2004-03-07". A list
// without such a line stays as it is, and the result is still PARSER_OK.
int ParserSetConfigDate(config_list* list, int year, int month, int day) {
  if (!list) return PARSER_NO_LIST;
  for (config_line_struct* line = list->first; line; line = line->next) {
    if (!begins_with(line->text, "date")) continue;
    char text[64];
    std::snprintf(text, sizeof text, "date = %04d-%02d-%02d", year, month, day);
    char* copy = copy_text(text);
    if (!copy) return PARSER_NO_MEMORY;
    // The old text goes only once its replacement exists, so the line is never left without one.
    std::free(line->text);
    line->text = copy;
    break;
  }
  return PARSER_OK;
}

int ParserUpdateConfigDate(config_list* list) {
  std::time_t now = std::time(nullptr);
  std::tm* local = std::localtime(&now);
  if (!local) return PARSER_OK;
  // tm_year counts from 1900 and tm_mon from 0: 104 and 2 mean March 2004.
  return ParserSetConfigDate(list, local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}
