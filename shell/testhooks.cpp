#include "shell/testhooks.h"
void install_test_hooks() {}
