// The default data folder, the folders derived from dataDir and the log-level questions.
#include "core/config/derived_config.h"

#include <gtest/gtest.h>

#include "core/config/environment.h"
#include "core/errors.h"

namespace config {
namespace {

TEST(DefaultDataDirTest, FollowsLocalAppDataThenTheXdgDataFolder) {
  const struct {
    MapEnvironment environment;
    std::string expected;
  } cases[] = {
      {MapEnvironment({{"LOCALAPPDATA", "D:/Local"}, {"HOME", "/home/ann"}}), "D:/Local/Veltrix"},
      {MapEnvironment({{"LOCALAPPDATA", "/local/"}, {"XDG_DATA_HOME", "/xdg"}}), "/local/Veltrix"},
      {MapEnvironment({{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", "/xdg"}}), "/xdg/Veltrix"},
      {MapEnvironment({{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}),
       "/home/ann/.local/share/Veltrix"},
      {MapEnvironment({{"HOME", "/home/ann/"}}), "/home/ann/.local/share/Veltrix"},
      {MapEnvironment({}), "/.local/share/Veltrix"},
      {MapEnvironment({{"LOCALAPPDATA", "rel"}}, "/work"), "/work/rel/Veltrix"},
      {MapEnvironment({{"LOCALAPPDATA", "C:\\Users\\ann\\AppData\\Local"}}), "C:\\Users\\ann\\AppData\\Local/Veltrix"},
  };
  for (const auto& c : cases) EXPECT_EQ(defaultDataDir(c.environment), c.expected);
}

TEST(DefaultDataDirTest, UnreadableCurrentFolderFailsWithAMessage) {
  const MapEnvironment environment({{"LOCALAPPDATA", "rel"}}, "");
  testing::internal::CaptureStdout();
  EXPECT_THROW(defaultDataDir(environment), IoError);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Unable to determine home directory.\n");
}

TEST(FoldersTest, DerivedFromAnAbsoluteDataDir) {
  const Folders folders = deriveFolders("/data/v", MapEnvironment());
  EXPECT_EQ(folders.baseFolder, "/data/v");
  EXPECT_EQ(folders.dataFolder, "/data/v/");
  EXPECT_EQ(folders.backendDataFolder, "/data/v/data/");
  EXPECT_EQ(folders.keystoreFolder, "/data/v/data/keystore");
  EXPECT_EQ(folders.backupsFolder, "/data/v/data/backups/");
  EXPECT_EQ(folders.tmpFolder, "/data/v/tmp/");
  EXPECT_EQ(folders.logsFolder, "/data/v/logs/");
  EXPECT_EQ(folders.quilletFolder, "/data/v/data/quillet");
  EXPECT_EQ(folders.quilletLogPath, "/data/v/logs/quillet.log");
  EXPECT_EQ(folders.quilletPairingsPath, "/data/v/data/quillet/pairings.json");
}

TEST(FoldersTest, HomeExpansionAndRelativeFolders) {
  const MapEnvironment environment({{"HOME", "/home/ann"}}, "/work");
  const struct {
    std::string dataDir;
    std::string dataFolder;
    std::string tmpFolder;
  } cases[] = {
      {"~", "/home/ann//", "/home/ann/tmp/"},  // the home folder ends with "/" and one more is appended
      {"~/v", "/home/ann/v/", "/home/ann/v/tmp/"},
      {"~\\v", "/home/ann/v/", "/home/ann/v/tmp/"},
      {"~v", "/work/~v/", "/work/~v/tmp/"},
      {"rel", "/work/rel/", "/work/rel/tmp/"},
      {"", "/work//", "/work/tmp/"},
      {"/x/", "/x//", "/x/tmp/"},
      {"D:\\data", "D:\\data/", "D:\\data/tmp/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataDir);
    const Folders folders = deriveFolders(c.dataDir, environment);
    EXPECT_EQ(folders.dataFolder, c.dataFolder);
    EXPECT_EQ(folders.tmpFolder, c.tmpFolder);
  }
}

TEST(LogLevelTest, RuntimeLogLevelIsSetOnlyByTheExactSwitchOrTheVariable) {
  const MapEnvironment none;
  const MapEnvironment emptyVariable({{"VELTRIX_RUNTIME_LOG_LEVEL", ""}});
  using Args = std::vector<std::string>;
  EXPECT_TRUE(isRuntimeLogLevelSet(Args{"--log-level=DEBUG"}, none));
  EXPECT_TRUE(isRuntimeLogLevelSet(Args{"--log-level", "DEBUG"}, none));
  EXPECT_TRUE(isRuntimeLogLevelSet(Args{"--LOG_LEVEL=DEBUG"}, none));
  EXPECT_TRUE(isRuntimeLogLevelSet(Args{}, emptyVariable));
  EXPECT_FALSE(isRuntimeLogLevelSet(Args{"--Log-Level=DEBUG"}, none));
  EXPECT_FALSE(isRuntimeLogLevelSet(Args{"--loglevel=DEBUG"}, none));
  EXPECT_FALSE(isRuntimeLogLevelSet(Args{}, none));
}

TEST(LogLevelTest, BackendFormMapsOnlyUpperCaseTrace) {
  EXPECT_EQ(backendLogLevel("TRACE"), "DEBUG");
  EXPECT_EQ(backendLogLevel("trace"), "trace");
  EXPECT_EQ(backendLogLevel("INFO"), "INFO");
  EXPECT_EQ(backendLogLevel(""), "");
}

}  // namespace
}  // namespace config
