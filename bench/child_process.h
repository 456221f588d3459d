// A benchmark's child process: the command runs with its output on a pipe; the parent
// notes when a marker line first appears, waits for the end and reads the child's peak
// resident memory. The start-up benches run each round in a fresh process this way.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  double secondsToMarker = 0;
  double secondsMarkerToExit = 0;
  double peakRssMb = 0;
  std::string output;  // the child's standard output and error
  bool ok = false;     // the marker came and the child ended with exit code 0
};

inline ChildRun runChild(const std::vector<std::string>& command, const std::string& marker) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  ChildRun run;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(got));
    if (!run.ok && run.output.find(marker) != std::string::npos) {
      run.secondsToMarker = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      run.ok = true;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.secondsMarkerToExit =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() - run.secondsToMarker;
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// A child round of the whole program on a data folder of its own below the temporary
// folder, named by `tag` and the round, removed before and after: the command is `self`,
// `flag`, the folder and `args`. Gives the numbers that follow the marker on its line;
// none when the child failed (its output then goes to stderr).
inline std::vector<double> runChildOnFreshFolder(const std::string& self, const std::string& flag,
                                                 const std::string& tag, int round,
                                                 const std::vector<std::string>& args, const std::string& marker) {
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(round));
  std::filesystem::remove_all(dataDir);
  std::vector<std::string> command = {self, flag, dataDir.string()};
  command.insert(command.end(), args.begin(), args.end());
  const ChildRun run = runChild(command, marker);
  std::filesystem::remove_all(dataDir);
  const auto at = run.output.find(marker);
  std::vector<double> numbers;
  if (run.ok && at != std::string::npos) {
    std::istringstream line(run.output.substr(at + marker.size(), run.output.find('\n', at) - at - marker.size()));
    for (double value; line >> value;) numbers.push_back(value);
  }
  if (numbers.empty()) std::fprintf(stderr, "a child round failed:\n%s\n", run.output.c_str());
  return numbers;
}

// "12.3 MB".
inline std::string megabytes(double mb) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", mb);
  return text;
}

}  // namespace bench
