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

class LogCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_console);
    sink->set_pattern("%v");
    m_previous = vlog::replaceConsoleSink(sink);
    m_colours = vlog::consoleColours();
    vlog::setConsoleColours(false);
    m_consoleLevel = vlog::exchangeConsoleLevel(vlog::Level::Trace);
    m_fileLevel = vlog::exchangeFileLevel(vlog::Level::Trace);
  }
  void TearDown() override {
    vlog::dropHeldFileLines();
    vlog::closeLogFile();
    vlog::replaceConsoleSink(m_previous);
    vlog::setConsoleColours(m_colours);
    vlog::exchangeConsoleLevel(m_consoleLevel);
    vlog::exchangeFileLevel(m_fileLevel);
  }

  std::string console() const { return m_console.str(); }
  std::vector<std::string> consoleLines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_console.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void clearConsole() { m_console.str({}); }

 private:
  std::ostringstream m_console;
  std::shared_ptr<spdlog::sinks::sink> m_previous;
  bool m_colours = false;
  vlog::Level m_consoleLevel{};
  vlog::Level m_fileLevel{};
};
