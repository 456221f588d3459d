// Every property QML reads says when it changes or that it never does: each Q_PROPERTY of
// the sources and the tests has a NOTIFY signal or is CONSTANT, so no view has to poll a
// value or count revisions to read it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The properties the program's object tables declare without a notify signal, and the
// meta objects keep the tables' signals: the token catalogue reads the preferences again
// after each change it writes; the main view's messaging network flag is read by callers
// when they need it, and the window does not bind to it; a collectibles or token picker
// writes its list's filters and reads the id of the list it was just given, once.
bool readAgainOnPurpose(const std::string& declaration) {
  for (const char* known : {
           "Q_PROPERTY(QString tokenPreferencesJson READ getTokenPreferencesJson)",
           "Q_PROPERTY(bool isMessagingNetworkConnected READ isMessagingNetworkConnected FINAL)",
           "Q_PROPERTY(QString accountKey READ getAccountKey WRITE setAccountKey)",
           "Q_PROPERTY(qlonglong enabledChainId READ getEnabledChainId WRITE setEnabledChainId)",
           "Q_PROPERTY(bool filterCommunityOwnerAndMasterTokens READ getFilterCommunityOwnerAndMasterTokens WRITE",
           "Q_PROPERTY(QString pinnedTokenJson READ getPinnedTokenJson WRITE setPinnedTokenJson)",
           "Q_PROPERTY(qlonglong lastCreatedSelectorModelId READ getLastCreatedSelectorModelId FINAL)",
           "Q_PROPERTY(QVariant collectiblePreferencesJson READ getCollectiblePreferencesJson FINAL)",
           "Q_PROPERTY(QString accountAddress READ getAccountAddress WRITE setAccountAddress)",
           "Q_PROPERTY(bool showZeroBalanceForDefaultTokens READ getShowZeroBalanceForDefaultTokens WRITE",
           "Q_PROPERTY(bool showCommunityAssets READ getShowCommunityAssets WRITE setShowCommunityAssets)",
           "Q_PROPERTY(qlonglong lastPreparedModelId READ getLastPreparedModelId)",
       })
    if (declaration.find(known) == 0) return true;
  return false;
}

// "file:line: Q_PROPERTY(...)" for each declaration, continued lines joined, that names
// neither NOTIFY nor CONSTANT.
std::vector<std::string> silentProperties(const fs::path& root) {
  std::vector<std::string> found;
  for (const char* folder : {"core", "records", "qml_bridge", "services", "modules", "app", "platform", "tests"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        const auto at = line.find("Q_PROPERTY(");
        if (at == std::string::npos || line.find("//") < at) continue;
        std::string declaration = line.substr(at);
        const int first = number;
        // A declaration ends at its closing parenthesis.
        int depth = 0;
        const auto closed = [&] {
          depth = 0;
          for (char c : declaration) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
          return depth <= 0;
        };
        while (!closed() && std::getline(in, line)) {
          ++number;
          declaration += " " + line;
        }
        if (declaration.find(" NOTIFY ") == std::string::npos && declaration.find("CONSTANT") == std::string::npos &&
            !readAgainOnPurpose(declaration))
          found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(first) + ": " + declaration);
      }
    }
  }
  return found;
}

TEST(PropertyNotify, EveryPropertyHasANotifySignalOrIsConstant) {
  std::ostringstream list;
  const auto found = silentProperties(fs::path(VELTRIX_SOURCE_DIR));
  for (const auto& line : found) list << line << "\n";
  EXPECT_TRUE(found.empty()) << list.str();
}

}  // namespace
