#pragma once
void install_test_hooks();
