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
  # The sanitizer build optimizes a little (after the debug build type's own level): at
  # -O0 the instrumented code and its check data took about four times the disk, and the
  # build over 35 GB; reports keep whole stacks, as frame pointers stay.
  if(VELTRIX_SANITIZE)
    add_compile_options(-O1)
  endif()
  # The standard library's own bounds and precondition checks (operator[], front() on
  # an empty container, ...), which the sanitizers do not see inside its inline code.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  if(VELTRIX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  # An instrumented test binary is large: linking one takes up to 3 GB, and a build
  # runs one link per core, more than a machine's memory holds. The links share a pool
  # sized by the machine's memory, so they never outgrow it; lld links them in about a
  # tenth of the default linker's time, so the pool costs the build little.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VELTRIX_HAVE_LLD)
  if(VELTRIX_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
  cmake_host_system_information(RESULT veltrix_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
  math(EXPR veltrix_parallel_links "${veltrix_memory_mb} / 3072")
  if(veltrix_parallel_links LESS 1)
    set(veltrix_parallel_links 1)
  endif()
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS veltrix_link=${veltrix_parallel_links})
  set(CMAKE_JOB_POOL_LINK veltrix_link)
endif()
