// Filling the process-wide start-up state, and the early exits of help and completion.
#include "core/config/process_state.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/config/environment.h"

namespace startup {
namespace {

// Drives start-up through one helper and checks the state it leaves behind. That state belongs to
// the process, not the fixture, so it is released before and after each case; otherwise one case
// could see what another filled. Help text and completion answers are captured in m_out.
class ProcessStateTest : public testing::Test {
 protected:
  void SetUp() override { releaseProcessState(); }
  void TearDown() override { releaseProcessState(); }

  StartAction init(std::vector<std::string> arguments, config::MapEnvironment environment = config::MapEnvironment()) {
    // The environment is a by-value copy, so adding HOME leaves the caller's map as it was.
    environment.set("HOME", "/home/ann");
    return initProcessState(std::move(arguments), environment, config::ReaderOutput{"veltrix", m_out, false, 80});
  }

  std::ostringstream m_out;
};

TEST_F(ProcessStateTest, FillsConfigFoldersAndFlags) {
  config::MapEnvironment environment({{"FLAG_MARKET_ENABLED", "0"}});
  ASSERT_EQ(init({"-d=/data/v", "--test-mode", "--uri=veltrix-app://u/x"}, environment), StartAction::Run);
  const ProcessState& state = processState();
  EXPECT_EQ(state.arguments, (std::vector<std::string>{"-d=/data/v", "--test-mode", "--uri=veltrix-app://u/x"}));
  EXPECT_EQ(appConfig().uri, "veltrix-app://u/x");
  // The folder given as /data/v gains a closing slash, and the logs folder is built below it.
  EXPECT_EQ(folders().dataFolder, "/data/v/");
  EXPECT_EQ(folders().logsFolder, "/data/v/logs/");
  EXPECT_FALSE(state.productionMode);
  EXPECT_FALSE(state.featureFlags.marketEnabled);
  EXPECT_TRUE(state.featureFlags.homePageEnabled);
  EXPECT_FALSE(isRuntimeLogLevelSet());
  EXPECT_EQ(backendLogLevel(), "INFO");
}

TEST_F(ProcessStateTest, DefaultDataFolderAndRuntimeLogLevel) {
  ASSERT_EQ(init({"--log-level=TRACE"}), StartAction::Run);
  EXPECT_EQ(folders().dataFolder, "/home/ann/.local/share/Veltrix/");
  EXPECT_TRUE(processState().productionMode);
  EXPECT_TRUE(isRuntimeLogLevelSet());
  EXPECT_EQ(appConfig().LOG_LEVEL, "TRACE");
  // The backend gets DEBUG for TRACE, while the config keeps the level as typed.
  EXPECT_EQ(backendLogLevel(), "DEBUG");
}

TEST_F(ProcessStateTest, HelpAndCompletionEndTheStartWithoutState) {
  EXPECT_EQ(init({"--help"}), StartAction::Exit);
  EXPECT_TRUE(m_out.str().starts_with("Usage:"));
  EXPECT_THROW(processState(), std::logic_error);

  // The help text is still in the stream and would precede the completion answer.
  m_out.str("");
  // 13 is the length of "veltrix --log", which puts the cursor at its end.
  config::MapEnvironment completion({{"COMP_LINE", "veltrix --log"}, {"COMP_POINT", "13"}});
  EXPECT_EQ(init({"--log"}, completion), StartAction::Exit);
  EXPECT_EQ(m_out.str(), "--LOG_LEVEL=\n");
  EXPECT_THROW(processState(), std::logic_error);
}

TEST_F(ProcessStateTest, OptionErrorLeavesNoState) {
  // The same link is accepted behind --uri= but not as a bare argument.
  EXPECT_THROW(init({"veltrix-app://u/x"}), config::OptionError);
  EXPECT_THROW(processState(), std::logic_error);
}

}  // namespace
}  // namespace startup
