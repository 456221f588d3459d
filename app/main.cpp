// The program's entry: start-up lives in the library so tests can drive it.
#include "app/startup/program.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }
