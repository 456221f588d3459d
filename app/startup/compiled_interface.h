// The interface's QML compiled at build time. The compiled units are found by their
// path in the resources, whatever resources file is registered, so they may serve
// only the resources they were compiled from: a build stamps both.
#pragma once

// Registers the compiled units with the QML engine when the registered resources
// carry the stamp they were compiled with, and says whether it did. Otherwise the
// engine compiles the resources' own files as they load (and keeps them in its disk
// cache), as it does for any QML.
bool useCompiledInterface();
