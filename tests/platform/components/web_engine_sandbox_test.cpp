// Whether web pages may open: always for another user than root; as root only once the
// user has turned the engine's sandbox off, by its variable or by its flag as a word.
#include "platform/components/web_engine_sandbox.h"

#include <gtest/gtest.h>

namespace {

TEST(WebEngineSandbox, AsRootPagesOpenOnlyWithTheSandboxTurnedOffByTheUser) {
  const struct {
    bool root;
    const char* disableSandbox;
    const char* flags;
    bool canOpen;
  } cases[] = {
      {false, "", "", true},
      {false, "", "--disable-gpu", true},
      {true, "", "", false},
      {true, "", "--disable-gpu --log-level=3", false},
      {true, "1", "", true},
      {true, "", "--no-sandbox", true},
      {true, "", "--disable-gpu  --no-sandbox ", true},
      {true, "", "--no-sandboxing", false},
      {true, "", "--disable-no-sandbox", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(veltrixq::webPagesCanOpen(c.root, c.disableSandbox, c.flags), c.canOpen)
        << c.root << " '" << c.disableSandbox << "' '" << c.flags << "'";
}

}  // namespace
