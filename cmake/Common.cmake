# Compiler settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wformat=2 -Wno-format-nonliteral)

option(VELMORA_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)
if(VELMORA_FUZZ)
  # Every library carries the fuzzer's coverage and both sanitizers; the
  # targets themselves link the fuzzer's main (tests/fuzz).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # Self-contained executables: no MinGW runtime DLLs beside them.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

# Test binaries compile their sources in batches (unity builds): one
# translation unit a batch, so that GoogleTest's headers and the templates
# the tests share are compiled once a batch, not once a file. A test source
# keeps its file-scope names to itself only within the file, so names in
# anonymous namespaces must differ between the files of one binary.
option(VELMORA_UNITY_TESTS "Compile the test binaries in batches of sources" ON)
set(VELMORA_UNITY_BATCH 8 CACHE STRING "Sources per batch of a test binary")
# In the optimised Windows test build the tests' own sources compile at -O1
# (a third less compile time than -O2); the libraries they test keep the
# build's level.
function(velmora_test_build_options target)
  if(VELMORA_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH})
  endif()
  if(WIN32 AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# Collects the sources of one engine folder.
function(velmora_glob_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()
