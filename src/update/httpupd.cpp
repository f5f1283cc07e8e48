/*
 * Downloads one file at a time over HTTP on port 80 in a thread of its own and holds the body in
 * memory. HttpUpdGetFile starts the request; the thread resolves the host, connects, sends HEAD
 * and then GET on the same connection, and reports its steps through the callback. The caller
 * fetches the bytes with HttpUpdGetData and must call HttpUpdFinishRequest before another request
 * can start. Both sides share the request through a reference count, and its cancel event cuts the
 * thread's socket waits short.
 */
#include "src/update/httpupd.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/update/httpparse.h"
#include "src/update/settings.h"
#include "src/update/trace.h"

namespace {

constexpr size_t RECV_BLOCK = 65536;
constexpr size_t URL_FIELD = 512;
// A body slower than this on average, once it has taken longer than the
// time-out, fails as a stalled server does: a trickle of bytes keeps every
// single receive within the time-out but must not hold the run for ever.
constexpr int64_t MIN_BODY_BYTES_PER_SECOND = 1024;
// Interim answers (1xx) skipped before the final one.
constexpr int MAX_INTERIM_ANSWERS = 8;

// Allocated zeroed, so body is null and complete false until the thread sets them. The body
// belongs to the request and is freed with the last reference.
struct http_request_data_t {
  char url[URL_FIELD];
  char host[URL_FIELD];
  char path[URL_FIELD];
  HANDLE thread;
  DWORD thread_id;
  http_callback_t callback;
  char* body;
  size_t body_length;
  bool complete;  // the whole body arrived (it may be empty)
  int request_id;
  HANDLE cancel;  // set when the caller finishes or cancels the request
  LONG refs;      // the caller's and the thread's
};

// The request the caller still holds, or null when a new one may start. The lock guards this
// pointer; the thread works with the pointer it was started with and does not read this one.
http_request_data_t* global_req_data = nullptr;
SRWLOCK req_lock = SRWLOCK_INIT;

// Whichever side lets go last frees everything except the thread handle, which
// HttpUpdFinishRequest closes.
void release(http_request_data_t* req) {
  if (InterlockedDecrement(&req->refs) != 0) return;
  std::free(req->body);
  if (req->cancel) CloseHandle(req->cancel);
  std::free(req);
}

// A zero time-out only polls. The event is manual-reset, so once set it stays visible to every
// later check and wait.
bool cancelled(const http_request_data_t* req) { return WaitForSingleObject(req->cancel, 0) == WAIT_OBJECT_0; }

// Hands a result to the caller, unless the caller has already let go.
void notify(http_request_data_t* req, int result, int value) {
  // The callback runs on the download thread. Calling HttpUpdFinishRequest from inside it would
  // wait for the very thread it runs on.
  if (!cancelled(req)) req->callback(result, req->request_id, value, nullptr);
}

int get_addr_from_nameserver(const char* host, in_addr* address) {
  unsigned long direct = inet_addr(host);
  if (direct != INADDR_NONE) {
    address->s_addr = direct;
    return 0;
  }
  addrinfo hints{};
  // Restricting the answer to IPv4 is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return -1;
  *address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return 0;
}

int winsock_init() {
  WSADATA data;
  int code = WSAStartup(MAKEWORD(2, 2), &data);
  if (code != 0) {
    UpdTrace("WSA Startup failed, code 0x%x\n", code);
    return -1;
  }
  return 0;
}

void winsock_cleanup() { WSACleanup(); }

// One connection: a non-blocking socket whose events, and the request's
// cancel event, are waited for with the time-out.
struct connection {
  SOCKET sock;
  WSAEVENT event;
  HANDLE cancel;
};

// All are negative, so receive can return them alongside byte counts and the 0 of a closed
// connection.
enum io_result : int { IO_FAILED = -1, IO_TIMEOUT = -2, IO_CANCELLED = -3 };

int wait_for(connection* c, WSANETWORKEVENTS* events) {
  // The order matters: when both are signalled, the wait reports the lower index, so a cancel wins
  // over a steady stream of data.
  HANDLE handles[2] = {c->cancel, c->event};
  DWORD r = WaitForMultipleObjects(2, handles, FALSE, UPDATE_TIMEOUT_MS);
  if (r == WAIT_OBJECT_0) return IO_CANCELLED;
  if (r == WAIT_TIMEOUT) return IO_TIMEOUT;
  if (r != WAIT_OBJECT_0 + 1) return IO_FAILED;
  // This also resets the event; without it the next wait would return at once for events already
  // handled.
  if (WSAEnumNetworkEvents(c->sock, c->event, events) != 0) return IO_FAILED;
  return 0;
}

int connect_to(connection* c, const sockaddr_in* address) {
  if (connect(c->sock, reinterpret_cast<const sockaddr*>(address), sizeof *address) == 0) return 0;
  // For a non-blocking socket this error only says that the attempt is under way; FD_CONNECT
  // brings the outcome.
  if (WSAGetLastError() != WSAEWOULDBLOCK) return IO_FAILED;
  for (;;) {
    WSANETWORKEVENTS events;
    if (int w = wait_for(c, &events)) return w;
    if (events.lNetworkEvents & FD_CONNECT) {
      if (events.iErrorCode[FD_CONNECT_BIT] != 0) {
        // The failure comes with the event, not as the last error, so it is stored there for
        // trace_io_failure to print.
        WSASetLastError(events.iErrorCode[FD_CONNECT_BIT]);
        return IO_FAILED;
      }
      return 0;
    }
  }
}

int send_all(connection* c, const char* data, size_t length) {
  while (length > 0) {
    // One call may accept only part of the data: if 60 of 100 bytes go out, the loop carries on
    // with the 40 that remain.
    int n = send(c->sock, data, static_cast<int>(length), 0);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    // The send buffer is full; FD_WRITE signals when there is room to try again.
    if (WSAGetLastError() != WSAEWOULDBLOCK) return IO_FAILED;
    WSANETWORKEVENTS events;
    if (int w = wait_for(c, &events)) return w;
  }
  return 0;
}

// Bytes received (> 0), 0 when the peer closed the connection, or an io_result.
int receive(connection* c, char* buffer, size_t size) {
  for (;;) {
    // Receiving is tried before waiting because bytes may already be there, and because Winsock
    // signals FD_READ again only after a recv call.
    int n = recv(c->sock, buffer, static_cast<int>(size), 0);
    if (n >= 0) return n;
    if (WSAGetLastError() != WSAEWOULDBLOCK) return IO_FAILED;
    WSANETWORKEVENTS events;
    if (int w = wait_for(c, &events)) return w;
  }
}

// Only IO_FAILED has a Winsock error code behind it. Call this before any other socket call can
// replace that code.
void trace_io_failure(const char* what, int r) {
  if (r == IO_TIMEOUT)
    UpdTrace("%s timed out after %lu ms\n", what, UPDATE_TIMEOUT_MS);
  else if (r == IO_CANCELLED)
    UpdTrace("%s cancelled\n", what);
  else
    UpdTrace("%s failed, code = %d\n", what, WSAGetLastError());
}

int send_http_request(connection* c, int type, const http_request_data_t* req) {
  const char* method = type == 0 ? "HEAD" : type == 1 ? "GET" : nullptr;
  if (!method) {
    UpdTrace("invalid request type\n");
    return -1;
  }
  char text[4096];
  // HTTP/1.1 keeps a connection open by default, which lets GET follow HEAD on the same socket. A
  // result as long as the buffer means the text was cut and would lack its closing blank line, so
  // it is not sent.
  int n = std::snprintf(text, sizeof text, "%s %s HTTP/1.1\r\nHost: %s\r\n\r\n", method, req->path, req->host);
  if (n < 0 || static_cast<size_t>(n) >= sizeof text) return -1;
  UpdTrace(" > %s", text);
  int r = send_all(c, text, static_cast<size_t>(n));
  if (r != 0) {
    trace_io_failure("socket send", r);
    return r;
  }
  return 0;
}

// Receives one response header; *leftover gets the bytes after it that came
// in the same block. 0, or a failure already traced.
int receive_header(connection* c, http_header_reader* reader, char* block, size_t* leftover_from,
                   size_t* leftover_length, const char* initial, size_t initial_length) {
  HttpHeaderReset(reader);
  *leftover_length = 0;
  size_t consumed = 0;
  if (initial_length > 0) {
    // If these bytes do not complete the header, they are already copied into the reader, so the
    // receives below may overwrite the block they came from.
    int fed = HttpHeaderFeed(reader, initial, initial_length, &consumed);
    if (fed == HTTP_FEED_COMPLETE) {
      // The source may lie in the same block, hence memmove: with 90 bytes starting at block + 10
      // and a header of 20, the remaining 70 move from block + 30 to block and overlap.
      std::memmove(block, initial + consumed, initial_length - consumed);
      *leftover_from = 0;
      *leftover_length = initial_length - consumed;
      return 0;
    }
  }
  for (;;) {
    int n = receive(c, block, RECV_BLOCK);
    if (n == 0) {
      UpdTrace("invalid server response: connection closed in the header\n");
      return -1;
    }
    if (n < 0) {
      trace_io_failure("recv", n);
      return n;
    }
    UpdTrace("recv block_size=%d\n", n);
    int fed = HttpHeaderFeed(reader, block, static_cast<size_t>(n), &consumed);
    if (fed == HTTP_FEED_COMPLETE) {
      *leftover_from = consumed;
      *leftover_length = static_cast<size_t>(n) - consumed;
      return 0;
    }
    if (fed == HTTP_FEED_TOO_LONG) {
      UpdTrace("invalid server response: header longer than %u bytes\n", static_cast<unsigned>(HTTP_MAX_HEADER));
      return -1;
    }
  }
}

// Parses a collected header; traces it and its failures.
int check_header(const http_header_reader* reader, http_header_info* info) {
  // The precision limits the output, since the collected header has no terminating zero.
  UpdTrace(" > %.*s", static_cast<int>(reader->header_length), reader->data);
  int r = parse_http_header(reader->data, reader->header_length, info);
  if (r == HTTP_HEADER_CHUNKED) {
    UpdTrace("transfer coding not supported\n");
    return -1;
  }
  if (r != HTTP_HEADER_OK) {
    UpdTrace("http parse header failed\n");
    return -1;
  }
  return 0;
}

// Receives and parses the final answer's header, skipping interim answers
// (100 Continue and the other 1xx). The bytes after it are left as in
// receive_header. 0, or a failure already traced.
int receive_final_header(connection* c, http_header_reader* reader, char* block, size_t* from, size_t* leftover,
                         const char* initial, size_t initial_length, http_header_info* info) {
  for (int interim = 0;; ++interim) {
    if (receive_header(c, reader, block, from, leftover, initial, initial_length) != 0) return -1;
    if (check_header(reader, info) != 0) return -1;
    if (info->status < 100 || info->status > 199) return 0;
    // Eight interim answers are skipped and a ninth fails. The final status is tested first, so a
    // proper answer after eight interim ones is still accepted.
    if (interim == MAX_INTERIM_ANSWERS) {
      UpdTrace("invalid server response: more than %d interim answers\n", MAX_INTERIM_ANSWERS);
      return -1;
    }
    UpdTrace("interim answer %d skipped\n", info->status);
    // What followed the interim answer starts the next one.
    initial = block + *from;
    initial_length = *leftover;
  }
}

// Whether a body that has taken elapsed_ms so far arrives too slowly.
bool body_too_slow(uint64_t elapsed_ms, int64_t received) {
  if (elapsed_ms <= UPDATE_TIMEOUT_MS) return false;
  // Only whole seconds count. If 90,500 ms lies beyond the time-out, 90 * 1024 = 92,160 bytes must
  // have arrived by then.
  return received < static_cast<int64_t>(elapsed_ms / 1000) * MIN_BODY_BYTES_PER_SECOND;
}

// The download itself, once connected. The final result, or 0 when
// cancelled (no result is then given).
int download(connection* c, http_request_data_t* req, char* block) {
  static_assert(sizeof(http_header_reader) < 20000, "header reader fits the thread's stack");
  http_header_reader reader;
  http_header_info head{}, get{};
  size_t from = 0, leftover = 0;

  UpdTrace("connected\n");
  // HEAD goes first so that a bad status or a missing length ends the run before any body is
  // requested.
  if (send_http_request(c, 0, req) != 0) return HTTP_RESULT_FAILED;
  if (receive_final_header(c, &reader, block, &from, &leftover, nullptr, 0, &head) != 0) return HTTP_RESULT_FAILED;
  UpdTrace("Http header received, size=%d, status=%d, head_content_len=%lld\n", static_cast<int>(reader.header_length),
           head.status, static_cast<long long>(head.content_length));
  if (head.status != 200) {
    UpdTrace("http error status code %d!\n", head.status);
    // The status result carries the server's code as its value. The -1 returned next tells the
    // thread procedure that the caller has already been informed.
    notify(req, HTTP_RESULT_STATUS, head.status);
    return -1;
  }
  // "Content-Length: 0" is an empty file; no length at all is a broken answer.
  if (head.content_length < 0) {
    UpdTrace("%s field is missing in header\n", "Content-Length:");
    return HTTP_RESULT_FAILED;
  }

  // Bytes after the HEAD answer (a server should send none) start the GET answer.
  char* carried = nullptr;
  // The copy must last until the GET header has been received, and both ways on from here free it.
  // With nothing left over the pointer stays null, which free accepts.
  if (leftover > 0) {
    carried = static_cast<char*>(std::malloc(leftover));
    if (!carried) return HTTP_RESULT_FAILED;
    std::memcpy(carried, block + from, leftover);
  }
  int sent = send_http_request(c, 1, req);
  if (sent != 0) {
    std::free(carried);
    return HTTP_RESULT_FAILED;
  }
  // Reported once the GET is sent but before its answer is read, so a status or failure result can
  // still follow.
  notify(req, HTTP_RESULT_STARTED, 0);
  size_t carried_length = leftover;
  // The clock starts before the GET header arrives, so the wait for that header counts towards the
  // average speed of the body.
  const uint64_t started = GetTickCount64();
  int got_header = receive_final_header(c, &reader, block, &from, &leftover, carried, carried_length, &get);
  std::free(carried);
  if (got_header != 0) return HTTP_RESULT_FAILED;
  if (get.status != 200) {
    UpdTrace("http error status code %d!\n", get.status);
    notify(req, HTTP_RESULT_STATUS, get.status);
    return -1;
  }
  // The body is exactly the GET answer's length, which must agree with HEAD.
  if (get.content_length < 0) {
    UpdTrace("%s field is missing in the GET answer\n", "Content-Length:");
    return HTTP_RESULT_FAILED;
  }
  // A file replaced by one of another size between the two requests is caught here.
  if (get.content_length != head.content_length) {
    UpdTrace("invalid server response, GET length %lld differs from HEAD length %lld\n",
             static_cast<long long>(get.content_length), static_cast<long long>(head.content_length));
    return HTTP_RESULT_FAILED;
  }
  // The parser has already held this to HTTP_MAX_CONTENT_LENGTH, so the conversion to size_t below
  // loses nothing, even in a 32-bit program.
  const int64_t content_length = get.content_length;
  // One byte at least, so that an empty body has a buffer too.
  req->body = static_cast<char*>(std::malloc(content_length > 0 ? static_cast<size_t>(content_length) : 1));
  if (!req->body) {
    UpdTrace("target buffer alloc failed\n");
    return HTTP_RESULT_FAILED;
  }
  req->body_length = 0;

  // The first piece is whatever arrived in the same block behind the header; later pieces start at
  // the beginning of the block.
  const char* piece = block + from;
  size_t piece_length = leftover;
  for (;;) {
    if (piece_length > 0) {
      // Must come before the copy, because the buffer holds exactly the announced length: with 90
      // of 100 bytes stored, a piece of 20 would run past its end.
      if (static_cast<int64_t>(req->body_length + piece_length) > content_length) {
        UpdTrace("invalid server response, too much data received\n");
        return HTTP_RESULT_FAILED;
      }
      std::memcpy(req->body + req->body_length, piece, piece_length);
      req->body_length += piece_length;
      notify(req, HTTP_RESULT_PROGRESS, HttpProgressPercent(static_cast<int64_t>(req->body_length), content_length));
    }
    // Tested before receiving: an empty body, or one that came along with the header, is finished
    // already, and on a connection kept open another receive would wait for bytes that never come.
    if (static_cast<int64_t>(req->body_length) >= content_length) break;
    int n = receive(c, block, RECV_BLOCK);
    if (n < 0) {
      trace_io_failure("recv", n);
      // A cancel gives 0, so no result is reported for it.
      return n == IO_CANCELLED ? 0 : HTTP_RESULT_FAILED;
    }
    // The peer closed the connection; the length test after the loop decides whether the body was
    // whole.
    if (n == 0) break;
    UpdTrace("recv block_size=%d\n", n);
    // The bytes just received are counted although they are not stored yet, so the block that
    // brings the speed up to the limit is not refused.
    if (body_too_slow(GetTickCount64() - started, static_cast<int64_t>(req->body_length) + n)) {
      UpdTrace("recv timed out: %lld bytes in %llu ms\n", static_cast<long long>(req->body_length) + n,
               static_cast<unsigned long long>(GetTickCount64() - started));
      return HTTP_RESULT_FAILED;
    }
    piece = block;
    piece_length = static_cast<size_t>(n);
  }
  UpdTrace("Downlod finished, received %lld, content_len = %lld bytes\n", static_cast<long long>(req->body_length),
           static_cast<long long>(content_length));
  if (static_cast<int64_t>(req->body_length) < content_length) {
    UpdTrace("download incomplete!\n");
    return HTTP_RESULT_FAILED;
  }
  // Bytes beyond the body that have already arrived mean a broken answer.
  int extra = recv(c->sock, block, 1, 0);
  // The socket is non-blocking, so the receive above does not wait. A negative result (nothing
  // there) and 0 (closed) both pass.
  if (extra > 0) {
    UpdTrace("invalid server response, too much data received\n");
    return HTTP_RESULT_FAILED;
  }
  // Set before the result is reported, so a callback that asks for the data at once gets it even
  // when the body is empty.
  req->complete = true;
  return HTTP_RESULT_COMPLETE;
}

// Each way out gives up the thread's reference. The exit code is 0 only when the whole body
// arrived and the socket closed without error.
DWORD WINAPI HttpUpdThreadProc(LPVOID param) {
  auto* req = static_cast<http_request_data_t*>(param);
  const char* name = "HttpUpdThreadProc";
  UpdTrace("=[%s] entry\n", name);
  DWORD exit_code = 1;
  // After a failed start-up there is nothing for WSACleanup to undo, so this path returns without
  // it.
  if (winsock_init() != 0) {
    notify(req, HTTP_RESULT_FAILED, -1);
    UpdTrace("=[%s] exit\n", name);
    release(req);
    return 1;
  }
  in_addr address{};
  if (get_addr_from_nameserver(req->host, &address) != 0) {
    // Kept in a variable because it is both traced and passed to the caller, and a later call
    // could replace the last error.
    int code = WSAGetLastError();
    UpdTrace("getaddrinfo failed, code = %d\n", code);
    notify(req, HTTP_RESULT_NO_ADDRESS, code);
  } else {
    // The address is in network byte order, so its bytes in memory are already in dotted order.
    const unsigned char* ip = reinterpret_cast<const unsigned char*>(&address.s_addr);
    UpdTrace("Resolved server %s ip = %d.%d.%d.%d\n", req->host, ip[0], ip[1], ip[2], ip[3]);
    // Socket, event and block are created together and checked together; the clean-up below tests
    // each one, so it also works when only some were obtained.
    connection c{socket(AF_INET, SOCK_STREAM, IPPROTO_TCP), WSACreateEvent(), req->cancel};
    char* block = static_cast<char*>(std::calloc(1, RECV_BLOCK));
    if (c.sock == INVALID_SOCKET || c.event == WSA_INVALID_EVENT || !block ||
        WSAEventSelect(c.sock, c.event, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0) {
      UpdTrace("socket creation failed, code = %d\n", WSAGetLastError());
      notify(req, HTTP_RESULT_FAILED, 0);
    } else {
      sockaddr_in target{};
      target.sin_family = AF_INET;
      target.sin_port = htons(80);
      target.sin_addr = address;
      int r = connect_to(&c, &target);
      if (r != 0) {
        trace_io_failure("connect", r);
        if (r != IO_CANCELLED) notify(req, HTTP_RESULT_NO_CONNECTION, 0);
      } else {
        int result = download(&c, req, block);
        // Zero (cancelled) and -1 (status already reported) are filtered out here, so the caller
        // does not get a second final result.
        if (result > 0) notify(req, result, 0);
        if (result == HTTP_RESULT_COMPLETE) exit_code = 0;
      }
    }
    std::free(block);
    // Closing the socket is what ends a download early, also on a cancel.
    if (c.sock != INVALID_SOCKET && closesocket(c.sock) != 0) {
      UpdTrace("closesocket failed, code = %d\n", WSAGetLastError());
      exit_code = 1;
    }
    if (c.event != WSA_INVALID_EVENT) WSACloseEvent(c.event);
  }
  winsock_cleanup();
  UpdTrace("=[%s] exit\n", name);
  // The request must not be touched after this: if the caller has already let go, it is freed
  // here.
  release(req);
  return exit_code;
}

}  // namespace

// Returns 0 when the thread was started, 1 while an earlier request is still held, even a
// completed one, and 2 when the request could not be set up. The outcome of the download comes
// only through the callback, which may run before this function returns.
int HttpUpdGetFile(const char* url, http_callback_t callback, int request_id) {
  UpdTrace("=[%s] entry [", "HttpUpdGetFile");
  UpdTrace("url=%s,callback=0x%p", url, reinterpret_cast<void*>(callback));
  UpdTrace("]\n");
  AcquireSRWLockExclusive(&req_lock);
  if (global_req_data) {
    ReleaseSRWLockExclusive(&req_lock);
    return 1;
  }
  auto* req = static_cast<http_request_data_t*>(std::calloc(1, sizeof(http_request_data_t)));
  // At most 511 characters are accepted, so the copy below fits with its zero. A failed allocation
  // takes this path too, as free accepts null.
  if (!req || std::strlen(url) >= URL_FIELD) {
    std::free(req);
    ReleaseSRWLockExclusive(&req_lock);
    return 2;
  }
  std::strcpy(req->url, url);
  // The event must be manual-reset: it is checked repeatedly, and an auto-reset event would be
  // used up by the first check that saw it.
  if (parse_request_url(req->url, req->host, sizeof req->host, req->path, sizeof req->path) != 0 ||
      !(req->cancel = CreateEventA(nullptr, TRUE, FALSE, nullptr))) {
    std::free(req);
    ReleaseSRWLockExclusive(&req_lock);
    return 2;
  }
  req->callback = callback;
  req->request_id = request_id;
  // Set before the thread exists, because a thread that ends quickly may release its reference
  // before CreateThread returns here.
  req->refs = 2;
  req->thread = CreateThread(nullptr, 0, HttpUpdThreadProc, req, 0, &req->thread_id);
  if (!req->thread) {
    UpdTrace("CreateThread failed, error=0x%lx\n", GetLastError());
    // No thread exists to drop the second reference, so the request is freed directly instead of
    // through release.
    CloseHandle(req->cancel);
    std::free(req);
    ReleaseSRWLockExclusive(&req_lock);
    return 2;
  }
  // The lock has been held since before the thread started, so an early callback that calls
  // HttpUpdGetData waits until this pointer is set.
  global_req_data = req;
  ReleaseSRWLockExclusive(&req_lock);
  return 0;
}

// Gives out a pointer into the request, not a copy: use or copy the bytes before calling
// HttpUpdFinishRequest. Returns 0 with data and 2 without.
int HttpUpdGetData(const char** data, size_t* length) {
  if (!data || !length) return 2;
  AcquireSRWLockShared(&req_lock);
  int result = 2;
  // A length of zero counts as data only once the download is complete; before that it means
  // nothing has arrived yet.
  if (global_req_data && global_req_data->body && (global_req_data->body_length > 0 || global_req_data->complete)) {
    *data = global_req_data->body;
    *length = global_req_data->body_length;
    result = 0;
  }
  ReleaseSRWLockShared(&req_lock);
  return result;
}

// Only signals the thread; the request stays in place until HttpUpdFinishRequest. The shared lock
// keeps that function from taking the request away and closing the event in the middle of this
// call.
void HttpUpdCancel() {
  AcquireSRWLockShared(&req_lock);
  if (global_req_data) SetEvent(global_req_data->cancel);
  ReleaseSRWLockShared(&req_lock);
}

void HttpUpdFinishRequest(unsigned long timeout_ms) {
  AcquireSRWLockExclusive(&req_lock);
  http_request_data_t* req = global_req_data;
  // Taking the pointer out under the lock means that of two simultaneous calls only one gets the
  // request to release. The wait below runs without the lock, so a callback inside HttpUpdGetData
  // is not held up.
  global_req_data = nullptr;
  ReleaseSRWLockExclusive(&req_lock);
  if (!req) return;
  UpdTrace("=[%s] entry [", "HttpUpdFinishRequest");
  UpdTrace("timeout=%lu", timeout_ms);
  UpdTrace("]\n");
  // The thread closes its socket and ends; it is never stopped by force,
  // so no lock it holds (the heap's, say) stays taken.
  SetEvent(req->cancel);
  // A name lookup does not watch the cancel event, so the wait may run out during one. The
  // thread's own reference then keeps the request alive until it ends.
  if (WaitForSingleObject(req->thread, timeout_ms) == WAIT_TIMEOUT)
    UpdTrace("http thread not responding, it ends by itself\n");
  // Closing the handle does not stop a thread that is still running.
  CloseHandle(req->thread);
  release(req);
}
