// The build settings of the updater program.
#pragma once

// The base URL of the update server: host and path, ending in '/'.
extern const char* const UPDATE_ROOT_URL;
// The time-out of each connect, send and receive of the download client.
extern const unsigned long UPDATE_TIMEOUT_MS;
