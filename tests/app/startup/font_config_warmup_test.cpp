#include "app/startup/font_config_warmup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

// The warm-up leaves the process's current font configuration loaded with the installed
// fonts, and the call Qt makes later keeps that one instead of loading another. Its
// thread ends whether or not the program waited for it.
TEST(FontConfigWarmup, LeavesTheConfigurationThatQtsLaterCallKeeps) {
  { FontConfigWarmup unwaited; }
  FontConfigWarmup warmup;
  warmup.wait();
  warmup.wait();
  FcConfig* loaded = FcConfigGetCurrent();
  ASSERT_NE(loaded, nullptr);
  FcFontSet* fonts = FcConfigGetFonts(loaded, FcSetSystem);
  ASSERT_NE(fonts, nullptr);
  EXPECT_GT(fonts->nfont, 0);
  EXPECT_TRUE(FcInit());
  EXPECT_EQ(FcConfigGetCurrent(), loaded);
}
