// The program's start-up and shut-down, run once by main.
#pragma once

// Registers the interface's compiled QML for the resources it was compiled from and
// says whether it did (see compiled_interface.h); without it every QML file compiles
// as it loads.
using CompiledInterfaceUse = bool (*)();

int runProgram(int argc, char** argv, CompiledInterfaceUse useCompiledInterface = nullptr);
