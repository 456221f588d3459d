// The program's entry: start-up lives in the library so tests can drive it.
// The interface compiled at build time is linked into the program only.
#include "app/startup/compiled_interface.h"
#include "app/startup/program.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, useCompiledInterface);
}
