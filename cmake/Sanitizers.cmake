# Instrumented builds, each in a build folder of its own:
#   VELTRIX_SANITIZE=ON  the whole program and its tests under AddressSanitizer (leak
#                        detection included) and UndefinedBehaviorSanitizer;
#   VELTRIX_FUZZ=ON      the same instrumentation plus libFuzzer coverage, for the
#                        targets in tests/fuzz (clang only).
# Any undefined behaviour stops the process, so a test cannot pass over one.
option(VELTRIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELTRIX_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)

if(VELTRIX_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VELTRIX_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()

if(VELTRIX_SANITIZE OR VELTRIX_FUZZ)
  set(VELTRIX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${VELTRIX_SANITIZER_FLAGS})
  add_link_options(${VELTRIX_SANITIZER_FLAGS})
  # The standard library's own bounds and precondition checks (operator[], front() on
  # an empty container, ...), which the sanitizers do not see inside its inline code.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  if(VELTRIX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
