# Values that must not be literals in the code: service credentials and keys that a
# build may override. The defaults keep the program working out of the box; the help
# text never shows them.
set(VELTRIX_WALLET_CONNECT_PROJECT_ID "" CACHE STRING "Default wallet-connect project id")
set(VELTRIX_VERSION_TEXT "${PROJECT_VERSION}" CACHE STRING "Version text shown in logs and About")

execute_process(COMMAND git rev-parse --short HEAD
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE VELTRIX_GIT_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VELTRIX_GIT_COMMIT)
  set(VELTRIX_GIT_COMMIT "unknown")
endif()

# Further cache variables are appended by the start-up configuration (see build_settings.h.in).
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
