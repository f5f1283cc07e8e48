// The updater's HTTP/1.1 download client: one file at a time, HEAD then GET
// on one connection, on a thread of its own; results reach the caller only
// through the callback, on that thread.
#pragma once

#include <cstddef>

enum http_result_t : int {
  HTTP_RESULT_FAILED = 2,         // value: -1 when Winsock did not start, else 0
  HTTP_RESULT_NO_ADDRESS = 3,     // value: the socket library's error
  HTTP_RESULT_NO_CONNECTION = 4,
  HTTP_RESULT_STATUS = 5,         // value: the status other than 200
  HTTP_RESULT_STARTED = 6,
  HTTP_RESULT_PROGRESS = 7,       // value: percent
  HTTP_RESULT_COMPLETE = 8,
};

using http_callback_t = void (*)(int result, int request_id, int value, void* unused);

// 0 when the download thread runs, 1 when a request is already open, 2 when
// memory runs out, the URL is too long or the thread cannot be created.
int HttpUpdGetFile(const char* url, http_callback_t callback, int request_id);

// The open request's body; 0, or 2 when there is none. The body stays owned
// by the request.
int HttpUpdGetData(const char** data, size_t* length);

// Ends the open request: its thread is told to stop (it closes its socket),
// waited for up to the time-out, and the request is freed. Nothing happens
// when none is open.
void HttpUpdFinishRequest(unsigned long timeout_ms);

// Tells the open request's thread to stop at once, without waiting; the
// request stays open until HttpUpdFinishRequest.
void HttpUpdCancel();
