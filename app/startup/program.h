// The program's start-up and shut-down, run once by main.
#pragma once

int runProgram(int argc, char** argv);
