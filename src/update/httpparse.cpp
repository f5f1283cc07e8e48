/*
 * Takes URLs and response headers apart by plain byte comparison and keeps no state of its own. A
 * caller resets a reader, feeds it received blocks until one completes the header, then passes the
 * collected bytes to the parser, which fills in status and length. Lengths travel beside the
 * pointers because received data has no terminating zero.
 */
#include "src/update/httpparse.h"

#include <cstring>

namespace {

// The terminating zero needs a place too, so a 512-byte field takes at most 511 characters. On
// refusal the output is left untouched.
bool copy_part(char* out, size_t size, const char* from, size_t n) {
  if (n >= size) return false;
  std::memcpy(out, from, n);
  out[n] = '\0';
  return true;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the received name is lowered; the wanted one must already be in lower case.
bool name_is(const char* name, size_t n, const char* want) {
  if (std::strlen(want) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (lower(name[i]) != want[i]) return false;
  return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A Content-Length value: decimal digits only, within the bound.
bool parse_length(const char* v, size_t n, int64_t* out) {
  if (n == 0) return false;
  int64_t value = 0;
  for (size_t i = 0; i < n; ++i) {
    if (v[i] < '0' || v[i] > '9') return false;
    value = value * 10 + (v[i] - '0');
    // Tested after every digit, so the value is within the bound before the next multiplication
    // and cannot overflow, however many digits follow.
    if (value > HTTP_MAX_CONTENT_LENGTH) return false;
  }
  *out = value;
  return true;
}

}  // namespace

int parse_request_url(const char* url, char* host, size_t host_size, char* path, size_t path_size) {
  const char* start = std::strstr(url, "//");
  start = start ? start + 2 : url;
  const char* slash = std::strchr(start, '/');
  size_t host_len = slash ? static_cast<size_t>(slash - start) : std::strlen(start);
  if (!copy_part(host, host_size, start, host_len)) return -1;
  const char* p = slash ? slash : "";
  return copy_part(path, path_size, p, std::strlen(p)) ? 0 : -1;
}

long find_data_start(const char* data, size_t length) {
  // Written as a sum because length - 4 would wrap round for input shorter than four bytes.
  for (size_t p = 0; p + 4 <= length; ++p)
    if (data[p] == '\r' && data[p + 1] == '\n' && data[p + 2] == '\r' && data[p + 3] == '\n')
      return static_cast<long>(p + 4);
  return -1;
}

int parse_http_header(const char* text, size_t length, http_header_info* info) {
  info->status = 0;
  info->content_length = -1;
  // The status line: "HTTP/1.1", blanks, three digits, then a blank or the line end.
  static const char version[] = "HTTP/1.1";
  const size_t vlen = sizeof version - 1;
  if (length < vlen || std::memcmp(text, version, vlen) != 0) return HTTP_HEADER_MALFORMED;
  size_t p = vlen;
  if (p >= length || text[p] != ' ') return HTTP_HEADER_MALFORMED;
  while (p < length && text[p] == ' ') ++p;
  int status = 0, digits = 0;
  // Stopping at four digits keeps the number small however long the run is: "2000" leaves digits
  // at 4 and is refused below.
  while (p < length && text[p] >= '0' && text[p] <= '9' && digits < 4) {
    status = status * 10 + (text[p++] - '0');
    ++digits;
  }
  if (digits != 3 || p >= length || (text[p] != ' ' && text[p] != '\r' && text[p] != '\n')) return HTTP_HEADER_MALFORMED;
  info->status = status;
  // Skip to the end of the status line.
  while (p < length && text[p] != '\n') ++p;
  ++p;
  // Header lines up to the blank line.
  while (p < length) {
    size_t end = p;
    while (end < length && text[end] != '\n') ++end;
    size_t line_end = end;
    if (line_end > p && text[line_end - 1] == '\r') --line_end;
    if (line_end == p) break;  // the blank line
    const char* line = text + p;
    size_t n = line_end - p;
    const char* colon = static_cast<const char*>(std::memchr(line, ':', n));
    if (colon) {
      size_t name_len = static_cast<size_t>(colon - line);
      const char* v = colon + 1;
      const char* v_end = line + n;
      while (v < v_end && is_blank(*v)) ++v;
      while (v_end > v && is_blank(v_end[-1])) --v_end;
      size_t vn = static_cast<size_t>(v_end - v);
      if (name_is(line, name_len, "content-length")) {
        int64_t value;
        if (!parse_length(v, vn, &value)) return HTTP_HEADER_MALFORMED;
        // A repeated length must agree with the first: 10 followed by 20 would leave the end of
        // the body in doubt.
        if (info->content_length >= 0 && info->content_length != value) return HTTP_HEADER_MALFORMED;
        info->content_length = value;
      } else if (name_is(line, name_len, "transfer-encoding")) {
        // "identity" means the body is sent unchanged, so Content-Length still describes it.
        if (!name_is(v, vn, "identity")) return HTTP_HEADER_CHUNKED;
      }
    }
    p = end + 1;
  }
  return HTTP_HEADER_OK;
}

void HttpHeaderReset(http_header_reader* reader) {
  reader->used = 0;
  reader->header_length = 0;
}

int HttpHeaderFeed(http_header_reader* reader, const char* data, size_t length, size_t* consumed) {
  *consumed = 0;
  if (reader->header_length) return HTTP_FEED_COMPLETE;
  size_t room = sizeof reader->data - reader->used;
  size_t take = length < room ? length : room;
  size_t old = reader->used;
  std::memcpy(reader->data + old, data, take);
  reader->used += take;
  // The header end may straddle the previous block: look back three bytes.
  size_t from = old >= 3 ? old - 3 : 0;
  long end = find_data_start(reader->data + from, reader->used - from);
  if (end >= 0) {
    // With 100 bytes held, the last three being CR LF CR, and LF arriving next, the search starts
    // at 97 and finds 4: the header is 101 bytes long and one byte of this block belongs to it.
    reader->header_length = from + static_cast<size_t>(end);
    *consumed = reader->header_length - old;
    return HTTP_FEED_COMPLETE;
  }
  *consumed = take;
  // A header that ends exactly on the last byte of the buffer has already been accepted above.
  return reader->used == sizeof reader->data ? HTTP_FEED_TOO_LONG : HTTP_FEED_MORE;
}

int HttpProgressPercent(int64_t received, int64_t total) {
  // An empty body reports 0 and never reaches the division.
  if (total <= 0) return 0;
  if (received >= total) return 100;
  // Multiplying first keeps the fraction: 1 of 3 bytes gives 33. Rounding down means 100 appears
  // only when everything has arrived.
  return static_cast<int>(received * 100 / total);
}
