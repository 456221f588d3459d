// Which scene-graph render loop the program asks Qt for.
#pragma once

#include <QByteArray>

// The scene graph renders on a thread of its own ("threaded"). Headless platforms
// (offscreen, minimal) have no GPU, so Qt falls back to its software renderer,
// whose threaded loop can deadlock when a window is destroyed at quit (the window
// waits for the render thread, which waits for a frame request that never comes);
// there the basic loop is used.
QByteArray renderLoopFor(const QByteArray& platform);
