// The HTTP/1.1 byte parser: URLs, the response header collected across
// blocks, status and length, and malformed answers.
#include <gtest/gtest.h>

#include <string>

#include "src/update/httpparse.h"

namespace {

TEST(RequestUrlTest, HostRunsToTheFirstSlashAfterTheScheme) {
  char host[64], path[64];
  ASSERT_EQ(parse_request_url("http://127.0.0.2/update/velmora/update.cfg", host, sizeof host, path, sizeof path), 0);
  EXPECT_STREQ(host, "127.0.0.2");
  EXPECT_STREQ(path, "/update/velmora/update.cfg");
  ASSERT_EQ(parse_request_url("127.0.0.2/update/velmora/update.cfg", host, sizeof host, path, sizeof path), 0);
  EXPECT_STREQ(host, "127.0.0.2");
  EXPECT_STREQ(path, "/update/velmora/update.cfg");
  // Without a slash after the host the call still succeeds and the path is empty, not "/", so a
  // caller can't count on a leading slash.
  ASSERT_EQ(parse_request_url("http://example.org", host, sizeof host, path, sizeof path), 0);
  EXPECT_STREQ(host, "example.org");
  EXPECT_STREQ(path, "");
  // A host of 100 characters can't fit in 64 bytes, and the answer is -1 rather than a shortened
  // host, which would name another server.
  EXPECT_EQ(parse_request_url(("http://" + std::string(100, 'h') + "/x").c_str(), host, sizeof host, path,
                              sizeof path),
            -1);
}

// The result is the offset just past the first CR LF CR LF. With three body bytes, "abc", that is
// the size minus 3; -1 means no blank line yet.
TEST(DataStartTest, FindsTheFirstBlankLine) {
  std::string a = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc";
  EXPECT_EQ(find_data_start(a.data(), a.size()), static_cast<long>(a.size() - 3));
  std::string b = "HTTP/1.1 200 OK\r\n\r";
  EXPECT_EQ(find_data_start(b.data(), b.size()), -1);
  // An offset equal to the size is a valid answer: the header is complete and no body byte has
  // arrived.
  EXPECT_EQ(find_data_start("\r\n\r\n", 4), 4);
  EXPECT_EQ(find_data_start("", 0), -1);
}

int parse(const std::string& text, http_header_info* info) { return parse_http_header(text.data(), text.size(), info); }

TEST(HttpHeaderTest, ReadsStatusAndLengthInAnyCase) {
  // The near misses fix the rules: "X-Content-Length" must not match as a suffix, equal repeated
  // lengths are accepted but 5 followed by 6 is not, and 536870913 is refused although it fits in
  // an integer, so the limit is on size and not just on overflow.
  struct row {
    const char* text;
    int result, status;
    // -1 means that no length was read, which differs from a stated length of 0.
    long long length;
  } rows[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n", HTTP_HEADER_OK, 200, 1234},
      {"HTTP/1.1 200 OK\r\ncontent-length:7\r\n\r\n", HTTP_HEADER_OK, 200, 7},
      {"HTTP/1.1 200 OK\r\nCONTENT-LENGTH:   9  \r\n\r\n", HTTP_HEADER_OK, 200, 9},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", HTTP_HEADER_OK, 404, 0},
      {"HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", HTTP_HEADER_OK, 200, -1},
      {"HTTP/1.1 200\r\n\r\n", HTTP_HEADER_OK, 200, -1},
      {"HTTP/1.1 200 OK\r\nX-Content-Length: 5\r\nContent-Length: 6\r\n\r\n", HTTP_HEADER_OK, 200, 6},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n", HTTP_HEADER_OK, 200, 5},
      // A length after the blank line belongs to the body.
      {"HTTP/1.1 200 OK\r\n\r\nContent-Length: 5\r\n", HTTP_HEADER_OK, 200, -1},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nContent-Length: 2\r\n\r\n", HTTP_HEADER_OK, 200, 2},
      {"HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n", HTTP_HEADER_MALFORMED, 0, -1},
      {"junk HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", HTTP_HEADER_MALFORMED, 0, -1},
      {"HTTP/1.1 20 OK\r\n\r\n", HTTP_HEADER_MALFORMED, 0, -1},
      {"HTTP/1.1 2000 OK\r\n\r\n", HTTP_HEADER_MALFORMED, 0, -1},
      {"HTTP/1.1200 OK\r\n\r\n", HTTP_HEADER_MALFORMED, 0, -1},
      {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", HTTP_HEADER_MALFORMED, 200, -1},
      {"HTTP/1.1 200 OK\r\nContent-Length: 12abc\r\n\r\n", HTTP_HEADER_MALFORMED, 200, -1},
      {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", HTTP_HEADER_MALFORMED, 200, -1},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", HTTP_HEADER_MALFORMED, 200, -1},
      {"HTTP/1.1 200 OK\r\nContent-Length: 536870913\r\n\r\n", HTTP_HEADER_MALFORMED, 200, -1},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", HTTP_HEADER_MALFORMED, 200, 5},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", HTTP_HEADER_CHUNKED, 200, -1},
      {"HTTP/1.1 200 OK\r\ntransfer-encoding: gzip, chunked\r\n\r\n", HTTP_HEADER_CHUNKED, 200, -1},
      {"", HTTP_HEADER_MALFORMED, 0, -1},
  };
  for (const row& r : rows) {
    http_header_info info;
    EXPECT_EQ(parse(r.text, &info), r.result) << r.text;
    // Status and length are compared for accepted headers only; the figures in the malformed and
    // chunked rows are not checked.
    if (r.result == HTTP_HEADER_OK) {
      EXPECT_EQ(info.status, r.status) << r.text;
      EXPECT_EQ(info.content_length, r.length) << r.text;
    }
  }
}

// The limit itself is allowed. The text is built from the constant, so the test follows when the
// limit changes.
TEST(HttpHeaderTest, LargestAllowedLengthIsAccepted) {
  http_header_info info;
  std::string text = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(HTTP_MAX_CONTENT_LENGTH) + "\r\n\r\n";
  EXPECT_EQ(parse(text, &info), HTTP_HEADER_OK);
  EXPECT_EQ(info.content_length, HTTP_MAX_CONTENT_LENGTH);
}

// Feeds the answer in blocks cut at the given offsets.
struct fed {
  int result;
  // Counted over all blocks fed so far, not within the last one; 0 when the header never ended.
  size_t header_length;
  std::string rest;  // the bytes after the header in the block that ended it
};

// Each cut is an offset into the whole answer where one block ends. Cuts must rise and stay within
// the answer, or end - from wraps around and the reader is given bytes that are not there.
fed feed_in_blocks(const std::string& answer, std::initializer_list<size_t> cuts) {
  static http_header_reader reader;
  // The reader is static and keeps what the previous call collected, so it must be reset before
  // the first block.
  HttpHeaderReset(&reader);
  size_t from = 0;
  std::vector<size_t> ends(cuts);
  // The end of the answer closes the last block; without it the bytes after the last cut would
  // never be fed.
  ends.push_back(answer.size());
  for (size_t end : ends) {
    size_t consumed = 0;
    int r = HttpHeaderFeed(&reader, answer.data() + from, end - from, &consumed);
    // Any result but HTTP_FEED_MORE ends the feeding, so later blocks are not in rest. With a
    // 38-byte header and a cut at 40, the first block completes it, consumed is 38 and rest is
    // "he".
    if (r != HTTP_FEED_MORE) return {r, reader.header_length, answer.substr(from + consumed, end - from - consumed)};
    // A reader that asks for more must have taken the whole block, since the next one starts at
    // end and leftover bytes would be lost.
    EXPECT_EQ(consumed, end - from);
    from = end;
  }
  return {HTTP_FEED_MORE, 0, ""};
}

TEST(HeaderReaderTest, CollectsAHeaderSplitAnywhere) {
  std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n";
  std::string answer = header + "hello";
  // The cuts run from 1 to one before the end, so neither block is empty. A cut at 20 leaves
  // "hello" in the second block; a cut at exactly 38 completes the header with an empty rest.
  for (size_t cut = 1; cut < answer.size(); ++cut) {
    fed f = feed_in_blocks(answer, {cut});
    ASSERT_EQ(f.result, HTTP_FEED_COMPLETE) << cut;
    EXPECT_EQ(f.header_length, header.size()) << cut;
    // The body bytes that came in the block that ended the header.
    std::string rest = cut < header.size() ? "hello" : answer.substr(header.size(), cut - header.size());
    EXPECT_EQ(f.rest, rest) << cut;
  }
  // These cuts split the closing CR LF CR LF over three blocks: CR, then LF CR, then LF with the
  // body. The reader must remember a partial match across more than one call.
  fed three = feed_in_blocks(answer, {header.size() - 3, header.size() - 1});
  EXPECT_EQ(three.result, HTTP_FEED_COMPLETE);
  EXPECT_EQ(three.rest, "hello");
}

TEST(HeaderReaderTest, WaitsForMoreAndRefusesAnEndlessHeader) {
  // Both lines are complete but the blank line is absent, so the reader keeps waiting.
  EXPECT_EQ(feed_in_blocks("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", {10}).result, HTTP_FEED_MORE);
  std::string endless = "HTTP/1.1 200 OK\r\nX: " + std::string(HTTP_MAX_HEADER, 'x');
  // The text is 20 bytes longer than HTTP_MAX_HEADER and has no blank line. The cut at 8000 lies
  // within it only while that limit is at least 7980.
  EXPECT_EQ(feed_in_blocks(endless, {100, 8000}).result, HTTP_FEED_TOO_LONG);
}

TEST(ProgressTest, ComputesInSixtyFourBits) {
  EXPECT_EQ(HttpProgressPercent(0, 10), 0);
  EXPECT_EQ(HttpProgressPercent(5, 10), 50);
  EXPECT_EQ(HttpProgressPercent(10, 10), 100);
  // 400000000 times 100 is 40000000000, more than 32 bits hold.
  EXPECT_EQ(HttpProgressPercent(400000000, 500000000), 80);
  // A total of zero gives 0 percent instead of a division by zero.
  EXPECT_EQ(HttpProgressPercent(1, 0), 0);
}

}  // namespace
