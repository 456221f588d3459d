// Captures the console output of the log layer and restores the outputs after
// each test.
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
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

// The captured lines, written and read under the sink's lock: services log from their
// worker threads while a test reads what came so far.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::string text() {
    std::lock_guard lock(mutex_);
    return m_text;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    m_text.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    m_text.append(formatted.data(), formatted.size());
  }
  void flush_() override {}

 private:
  std::string m_text;
};

// The log's console lines (every level, no colours) while it lives: for a fixture
// that cannot derive from LogCapture.
class ConsoleCapture {
 public:
  ConsoleCapture() : m_sink(std::make_shared<CaptureSink>()) {
    m_sink->set_pattern("%v");
    m_previous = vlog::replaceConsoleSink(m_sink);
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
  std::string text() const { return m_sink->text(); }
  void clear() { m_sink->clear(); }
  // The lines that hold the text, in order.
  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> lines;
    std::istringstream in(m_sink->text());
    for (std::string line; std::getline(in, line);)
      if (line.find(needle) != std::string::npos) lines.push_back(line);
    return lines;
  }

 private:
  std::shared_ptr<CaptureSink> m_sink;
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
