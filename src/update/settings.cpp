// The settings of one build of the program (the shipped one, or the test
// one that speaks to the loopback server); given by the build.
#include "src/update/settings.h"

const char* const UPDATE_ROOT_URL = UPDATE_ROOT_URL_VALUE;
const unsigned long UPDATE_TIMEOUT_MS = UPDATE_TIMEOUT_MS_VALUE;
