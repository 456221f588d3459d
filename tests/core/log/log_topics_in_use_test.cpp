// Every topic the program logs under is one of the registered topics: the test
// reads every logger declaration and every direct write in the sources and looks
// its topic up in the registry. An empty topic is a line without a topic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/log/log_topics.h"

namespace {

namespace fs = std::filesystem;

struct TopicUse {
  std::string file;
  std::size_t line = 0;
  std::string topic;  // empty with literal false: a topic that is not a text literal
  bool literal = true;
};

std::size_t lineOf(const std::string& text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// The topics named in one source text: `Logger name{"topic"}` or `Logger name("topic")`,
// `Logger{"topic"}` and `vlog::write(level, "topic", ...)`. A logger whose topic is
// not a literal is reported as such, so that no topic escapes the check.
std::vector<TopicUse> topicUses(const std::string& file, const std::string& text) {
  static const std::regex literalLogger(R"(\bLogger\s*\w*\s*[{(]\s*"([^"]*)\")");
  static const std::regex anyNamedLogger(R"(\bLogger\s+\w+\s*[{(]\s*([^\s"]))");
  static const std::regex directWrite(R"(\bvlog::write\s*\(\s*[^,]+,\s*"([^"]*)\")");
  std::vector<TopicUse> uses;
  for (const std::regex* pattern : {&literalLogger, &directWrite}) {
    for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
      uses.push_back({file, lineOf(text, static_cast<std::size_t>(it->position(0))), (*it)[1].str(), true});
  }
  for (std::sregex_iterator it(text.begin(), text.end(), anyNamedLogger), end; it != end; ++it)
    uses.push_back({file, lineOf(text, static_cast<std::size_t>(it->position(0))), {}, false});
  return uses;
}

std::vector<TopicUse> programTopicUses() {
  const fs::path root(VELTRIX_SOURCE_DIR);
  std::vector<TopicUse> uses;
  for (const char* folder : {"core", "records", "qml_bridge", "services", "modules", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const auto found = topicUses(fs::relative(entry.path(), root).string(), text);
      uses.insert(uses.end(), found.begin(), found.end());
    }
  }
  return uses;
}

bool registered(const std::string& topic) {
  return std::find(vlog::kLogTopics.begin(), vlog::kLogTopics.end(), topic) != vlog::kLogTopics.end();
}

}  // namespace

TEST(LogTopicsInUse, ReadsTheThreeFormsOfATopic) {
  const auto uses = topicUses("x.cpp",
                              "const vlog::Logger kLog{\"chat-service\"};\n"
                              "static const Logger other(\"qt\");\n"
                              "vlog::Logger{\"rpc\"}.info(\"x\");\n"
                              "vlog::write(level, \"no-such-topic\", message, {}, location);\n"
                              "const vlog::Logger kNamed{kTopicName};\n");
  ASSERT_EQ(uses.size(), 5u);
  EXPECT_EQ(uses[0].topic, "chat-service");
  EXPECT_EQ(uses[1].topic, "qt");
  EXPECT_EQ(uses[2].topic, "rpc");
  EXPECT_EQ(uses[3].topic, "no-such-topic");
  EXPECT_EQ(uses[3].line, 4u);
  EXPECT_FALSE(uses[4].literal);
  EXPECT_EQ(uses[4].line, 5u);
}

TEST(LogTopicsInUse, EveryTopicOfTheProgramIsRegistered) {
  const auto uses = programTopicUses();
  ASSERT_GT(uses.size(), 20u) << "the sources were not found under " << VELTRIX_SOURCE_DIR;
  vlog::registerLogTopics();
  for (const TopicUse& use : uses) {
    if (!use.literal) {
      ADD_FAILURE() << use.file << ":" << use.line << ": a logger whose topic is not a text literal";
      continue;
    }
    if (use.topic.empty()) continue;  // a line without a topic
    EXPECT_TRUE(registered(use.topic)) << use.file << ":" << use.line << ": topic \"" << use.topic
                                       << "\" is not registered";
    EXPECT_NE(vlog::findLogTopic(use.topic), nullptr) << use.topic;
  }
}
