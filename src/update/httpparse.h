// The byte-level part of the updater's HTTP/1.1 client: the request URL,
// the response header collected across blocks, its status and length, and
// the body's bounds. Free of any socket.
#pragma once

#include <cstddef>
#include <cstdint>

// A response header longer than this is refused.
inline constexpr size_t HTTP_MAX_HEADER = 16 * 1024;
// A body longer than this is refused (the whole file is held in memory).
inline constexpr int64_t HTTP_MAX_CONTENT_LENGTH = 512LL * 1024 * 1024;

// Splits a URL into host and path: the host begins after the first "//" (or
// at the start) and runs to the next '/'; the path is the rest from that
// '/', empty when there is none. 0, or -1 when a part does not fit.
int parse_request_url(const char* url, char* host, size_t host_size, char* path, size_t path_size);

// The offset of the body: the first byte after the first CR LF CR LF, or -1.
long find_data_start(const char* data, size_t length);

struct http_header_info {
  int status;              // the status code of the status line
  int64_t content_length;  // -1 when the header has no Content-Length
};

enum http_parse_result : int {
  HTTP_HEADER_OK = 0,
  HTTP_HEADER_MALFORMED = -1,  // no HTTP/1.1 status line, or a bad Content-Length
  HTTP_HEADER_CHUNKED = -2,    // a transfer coding, which this client does not speak
};

// Parses a complete response header (status line to the blank line): the
// status line must stand at the start; header names match in any case.
int parse_http_header(const char* text, size_t length, http_header_info* info);

// Collects a response header from the blocks of a connection.
struct http_header_reader {
  char data[HTTP_MAX_HEADER];
  size_t used;
  size_t header_length;  // bytes up to and with CR LF CR LF, 0 until found
};

enum http_feed_result : int {
  HTTP_FEED_MORE = 0,      // the header goes on in a later block
  HTTP_FEED_COMPLETE = 1,  // the header is complete
  HTTP_FEED_TOO_LONG = -1, // no header end within HTTP_MAX_HEADER bytes
};

void HttpHeaderReset(http_header_reader* reader);
// Takes the bytes of one block. When the header completes, *consumed tells
// how many of them belong to it; the rest are the start of the body.
int HttpHeaderFeed(http_header_reader* reader, const char* data, size_t length, size_t* consumed);

// Percent of a body received, 0 to 100, in 64 bits.
int HttpProgressPercent(int64_t received, int64_t total);
