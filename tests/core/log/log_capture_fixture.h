// Captures the console output of the log layer and restores the outputs after
// each test.
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"

// A fresh, empty folder under the system temp folder, unique to this process
// (ctest runs test cases as parallel processes).
inline std::filesystem::path freshTempDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The log's console lines (every level, no colours) while it lives: for a fixture
// that cannot derive from LogCapture.
class ConsoleCapture {
 public:
  ConsoleCapture() {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_text);
    sink->set_pattern("%v");
    m_previous = vlog::replaceConsoleSink(sink);
    m_colours = vlog::consoleColours();
    vlog::setConsoleColours(false);
    m_level = vlog::exchangeConsoleLevel(vlog::Level::Trace);
  }
  ~ConsoleCapture() {
    vlog::replaceConsoleSink(m_previous);
    vlog::setConsoleColours(m_colours);
    vlog::exchangeConsoleLevel(m_level);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::string text() const { return m_text.str(); }
  void clear() { m_text.str({}); }
  // The lines that hold the text, in order.
  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> lines;
    std::istringstream in(m_text.str());
    for (std::string line; std::getline(in, line);)
      if (line.find(needle) != std::string::npos) lines.push_back(line);
    return lines;
  }

 private:
  std::ostringstream m_text;
  std::shared_ptr<spdlog::sinks::sink> m_previous;
  bool m_colours = false;
  vlog::Level m_level{};
};

class LogCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_capture = std::make_unique<ConsoleCapture>();
    m_fileLevel = vlog::exchangeFileLevel(vlog::Level::Trace);
  }
  void TearDown() override {
    vlog::dropHeldFileLines();
    vlog::closeLogFile();
    m_capture.reset();
    vlog::exchangeFileLevel(m_fileLevel);
  }

  std::string console() const { return m_capture->text(); }
  std::vector<std::string> consoleLines() const {
    std::vector<std::string> lines;
    std::istringstream in(console());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void clearConsole() { m_capture->clear(); }
  // The console lines that hold the text, in order.
  std::vector<std::string> consoleLinesWith(const std::string& needle) const { return m_capture->linesWith(needle); }

 private:
  std::unique_ptr<ConsoleCapture> m_capture;
  vlog::Level m_fileLevel{};
};
