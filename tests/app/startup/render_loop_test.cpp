#include "app/startup/render_loop.h"

#include <gtest/gtest.h>

// Platforms with a window system render on the scene graph's own thread; headless
// ones, which use Qt's software renderer, use the basic loop.
TEST(RenderLoop, ThreadedExceptOnHeadlessPlatforms) {
  struct Case {
    const char* platform;
    const char* loop;
  };
  const Case cases[] = {
      {"", "threaded"},          {"xcb", "threaded"},   {"wayland", "threaded"},
      {"offscreen", "basic"},    {"minimal", "basic"},  {"offscreen:fontengine=freetype", "basic"},
  };
  for (const Case& c : cases) EXPECT_EQ(renderLoopFor(c.platform), QByteArray(c.loop)) << c.platform;
}
