// The response header of the update server, fed in blocks as a connection
// delivers them: the first byte of the input sets the block length. The
// header found is the same however the bytes are cut, and its status line
// and Content-Length are read.
#include <algorithm>
#include <memory>

#include "src/update/httpparse.h"
#include "tests/fuzz/support.h"

namespace {

struct feed_result {
  int result = HTTP_FEED_MORE;
  size_t header_length = 0;
  size_t body_start = 0;  // offset in the input of the first body byte
};

feed_result feed(http_header_reader* reader, const char* bytes, size_t size, size_t block) {
  HttpHeaderReset(reader);
  feed_result out;
  for (size_t at = 0; at < size; at += block) {
    const size_t length = std::min(block, size - at);
    size_t consumed = 0;
    out.result = HttpHeaderFeed(reader, bytes + at, length, &consumed);
    if (out.result != HTTP_FEED_MORE) {
      FUZZ_CHECK(out.result == HTTP_FEED_TOO_LONG || consumed <= length);
      out.header_length = reader->header_length;
      out.body_start = at + consumed;
      break;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static auto reader = std::make_unique<http_header_reader>();
  const size_t block = 1 + data[0] % 64;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  --size;

  const feed_result whole = feed(reader.get(), bytes, size, size ? size : 1);
  const feed_result pieces = feed(reader.get(), bytes, size, block);
  FUZZ_CHECK(whole.result == pieces.result);
  if (pieces.result != HTTP_FEED_COMPLETE) return 0;
  FUZZ_CHECK(whole.header_length == pieces.header_length && whole.body_start == pieces.body_start);
  FUZZ_CHECK(pieces.header_length <= HTTP_MAX_HEADER && pieces.body_start == pieces.header_length);
  FUZZ_CHECK(find_data_start(bytes, size) == static_cast<long>(pieces.header_length));

  http_header_info info{};
  const int parsed = parse_http_header(reader->data, reader->header_length, &info);
  FUZZ_CHECK(parsed == HTTP_HEADER_OK || parsed == HTTP_HEADER_MALFORMED || parsed == HTTP_HEADER_CHUNKED);
  if (parsed == HTTP_HEADER_OK)
    FUZZ_CHECK(info.content_length >= -1 && info.content_length <= HTTP_MAX_CONTENT_LENGTH);
  const int percent = HttpProgressPercent(static_cast<int64_t>(size) * 1000003, info.content_length);
  FUZZ_CHECK(percent >= 0 && percent <= 100);
  return 0;
}
