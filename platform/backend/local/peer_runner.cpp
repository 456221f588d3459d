/*
 * Plays peer actions for the logged-in profile on one background thread: the timed lines of a
 * script, then files dropped in the profile's inbox, then files relayed by other profiles.
 * loggedIn and loggedOut only leave the next login, or none, under the mutex and wake the thread,
 * which copies it and starts afresh. The first login starts the thread and the destructor stops
 * and joins it. Script position and poll time are locals of run, so they need no lock.
 */
#include "platform/backend/local/peer_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/peer_relay.h"
#include "platform/common/owner_only.h"
#include "platform/common/standin_action.h"
#include "platform/common/standin_speed.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_texts.h"

namespace local_backend {

using nlohmann::ordered_json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// An action with its moment on the steady clock, which changes of the system time do not move.
struct ScriptLine {
  Clock::time_point due;
  ordered_json action;
};

// The script's actions in time order (lines of one time in file order). Each line
// that names no "id" gets H(keyUid ‖ line number), so a script gives the same ids
// on every run.
std::vector<ScriptLine> readScript(Clock::time_point loginAt, const std::string& keyUid) {
  std::vector<ScriptLine> lines;
  const char* path = std::getenv("VELTRIX_STANDIN_SCRIPT");
  if (!path || !*path) return lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "WRN local-backend: cannot read the peer script %s\n", path);
    return lines;
  }
  std::string text;
  // Blank and refused lines are counted too. The number goes into the ids, so inserting a line
  // changes the made-up id of each line after it.
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string why;
    auto action = platform::readStandinAction(text, &why);
    if (!action) {
      std::fprintf(stderr, "WRN local-backend: peer script line %d is not an action: %s\n", number, why.c_str());
      continue;
    }
    // A line without "at" is due at login. "at" only sets the time and is removed, so the action
    // that runs does not carry it.
    const std::int64_t at = action->value("at", std::int64_t{0});
    action->erase("at");
    if (!action->contains("id")) (*action)["id"] = "0x" + keykit::toHex(keykit::keccak256(keyUid + std::to_string(number)));
    lines.push_back({loginAt + platform::scaledDelay(std::chrono::milliseconds(at)), std::move(*action)});
  }
  std::stable_sort(lines.begin(), lines.end(), [](const ScriptLine& a, const ScriptLine& b) { return a.due < b.due; });
  return lines;
}

// Reads and removes one dropped file; its action, if it holds one. A refused file is
// named with the rule it broke, before it goes.
std::optional<ordered_json> takeFile(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  std::optional<ordered_json> action;
  // Stands when the size cannot be read; a refusal further down puts its own reason here.
  std::string why = "it cannot be read";
  // The size is tested before reading, so an oversized file is never loaded; one of exactly the
  // limit is still read.
  if (!error && size > platform::kMaxActionText) {
    why = platform::tooLargeForAnAction(size);
  } else if (!error) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    action = platform::readStandinAction(text, &why);
  }
  if (!action)
    std::fprintf(stderr, "WRN local-backend: %s holds no action: %s\n", file.filename().string().c_str(), why.c_str());
  // Removed whether or not it held an action, or the next poll would take it up again.
  fs::remove(file, error);
  return action;
}

// Sorted by path, so file names set the order of play. A folder that cannot be opened gives an
// empty list. Only ".json" files count, so a writer can fill a file under another extension and
// rename it when it is complete.
std::vector<fs::path> inboxFiles(const fs::path& inbox) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(inbox, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

PeerRunner::PeerRunner(Backend& backend) : m_backend(backend) {}

// The flag is set under the lock so that the thread cannot miss it between its test and its sleep.
// The join comes after the lock is released, because the thread needs the mutex to see the flag
// and return.
PeerRunner::~PeerRunner() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void PeerRunner::loggedIn(std::uint64_t generation, std::string standinDir, std::string keyUid) {
  // The inbox is the owner's alone before the login is announced, also when an earlier
  // run left it open: closed on the runner's thread, it stayed open for a moment after.
  makeOwnerOnlyFolder((fs::path(standinDir) / "inbox").string());
  if (ChatStore::echoWanted()) {
    const auto point = keykit::pointFromText(ChatStore::peerKey("Echo"));
    if (point) std::fprintf(stderr, "INF local-backend: Echo's chat key is %s\n", keykit::chatKeyOf(*point).c_str());
  }
  {
    std::lock_guard lock(m_mutex);
    // Script times count from this moment, not from when the thread gets to the login. A login
    // still waiting here is replaced, so only the latest is played.
    m_next = Login{generation, std::move(standinDir), std::move(keyUid), Clock::now()};
    m_changed = true;
    // Made under the lock, which the thread takes first.
    if (!m_thread.joinable() && !m_stopping) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_all();
}

// Does not wait for the thread: an action it is playing may still finish after this returns.
void PeerRunner::loggedOut() {
  {
    std::lock_guard lock(m_mutex);
    m_next.reset();
    m_changed = true;
  }
  m_wake.notify_all();
}

void PeerRunner::run() {
  std::optional<Login> login;
  std::vector<ScriptLine> script;
  std::size_t nextLine = 0;
  bool scriptRead = false;
  Clock::time_point nextPoll;
  for (;;) {
    {
      std::unique_lock lock(m_mutex);
      const auto wakeAt = [&] {
        // The earlier of next poll and next script line: with a poll 300 ms away and a line due in
        // 120, the thread wakes after 120.
        Clock::time_point at = nextPoll;
        if (nextLine < script.size()) at = std::min(at, script[nextLine].due);
        return at;
      };
      // Without a login nothing is timed, so the thread sleeps until a change or the stop.
      if (login)
        m_wake.wait_until(lock, wakeAt(), [&] { return m_stopping || m_changed; });
      else
        m_wake.wait(lock, [&] { return m_stopping || m_changed; });
      if (m_stopping) return;
      if (m_changed) {
        m_changed = false;
        // Each change drops the old script and its position, also when the same profile logs in
        // again. Setting nextPoll to now makes the first poll follow at once.
        login = m_next;
        script.clear();
        nextLine = 0;
        scriptRead = false;
        nextPoll = Clock::now();
      }
    }
    if (!login) continue;
    // Read here, outside the lock, so that a slow file does not hold up loggedIn or loggedOut.
    if (!scriptRead) {
      script = readScript(login->at, login->keyUid);
      scriptRead = true;
    }
    bool over = false;
    // Once runAction returns false, this login is over and further calls do nothing.
    const auto play = [&](const ordered_json& action) {
      if (!over && !m_backend.runAction(login->generation, action)) over = true;
    };
    while (!over && nextLine < script.size() && script[nextLine].due <= Clock::now()) play(script[nextLine++].action);
    if (!over && Clock::now() >= nextPoll) {
      for (const auto& file : inboxFiles(fs::path(login->standinDir) / "inbox"))
        if (auto action = takeFile(file)) play(*action);
      // Relayed files lie under the profile's own chat key, so without a key there is no folder to
      // look in.
      if (auto key = m_backend.ownChatKey(login->generation))
        for (const auto& file : relay::waiting(*key)) {
          auto action = takeFile(file);
          // Inbox files run as they are, while relayed ones must pass admit, which lets three
          // kinds of action through and drops "chat".
          if (action && relay::admit(*action))
            play(*action);
          else if (action)
            std::fprintf(stderr, "WRN local-backend: a relayed %s is not run\n", action->value("do", std::string()).c_str());
        }
      // Counted from the end of the poll, so a long one is not followed at once by the next.
      nextPoll = Clock::now() + kPollInterval;
    }
    if (over) {
      std::lock_guard lock(m_mutex);
      // Dropping the login puts the thread to sleep until the next change. If one has already
      // come, the top of the loop replaces the login anyway.
      if (!m_changed) login.reset();
    }
  }
}

}  // namespace local_backend
