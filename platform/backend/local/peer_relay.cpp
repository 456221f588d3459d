#include "platform/backend/local/peer_relay.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/method_table.h"
#include "platform/common/standin_action.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend::relay {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string folder() {
  const char* dir = std::getenv("VELTRIX_STANDIN_RELAY");
  return dir && *dir ? dir : "";
}

namespace {

// The clock a relayed action goes with: its own (a text's is its message's) or the time,
// and at least one past the last clock this process relayed, so that actions sent within
// one millisecond keep the order they were sent in when the reader takes them in (clock,
// id) order; the id, a hash, would otherwise decide.
std::int64_t relayClock(std::int64_t own) {
  static std::atomic<std::int64_t> last{0};
  std::int64_t previous = last.load();
  std::int64_t clock = std::max(own, previous + 1);
  while (!last.compare_exchange_weak(previous, clock)) clock = std::max(own, previous + 1);
  return clock;
}

}  // namespace

void send(MethodContext& c, const ordered_json& contact, ordered_json action) {
  const std::string dir = folder();
  const std::string to = contact.value("id", std::string());
  if (dir.empty() || messaging::isSimulatedPeer(contact) || !ChatStore::isPublicKey(to)) return;
  action["peer"] = messaging::ownName(c);
  action["peerKey"] = messaging::ownKey(c);
  const auto own = action.find("clock");
  const std::int64_t clock = relayClock(own != action.end() && own->is_number_integer() ? own->get<std::int64_t>()
                                                                                        : messaging::nowMs());
  action["clock"] = clock;
  const std::string text = platform::actionText(action);
  const std::string id = action.contains("id") && action["id"].is_string() ? action["id"].get<std::string>()
                                                                             : "0x" + keykit::toHex(keykit::keccak256(text));
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%020lld", static_cast<long long>(std::max<std::int64_t>(clock, 0)));
  const fs::path target = fs::path(dir) / to;
  std::error_code error;
  fs::create_directories(target, error);
  // Written beside, then renamed: the reader never sees half a file.
  const fs::path file = target / (std::string(stamp) + "-" + id.substr(0, 18) + ".json");
  const fs::path partial = fs::path(file).replace_extension(".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::fprintf(stderr, "WRN local-backend: could not write a relay file to %s\n", target.string().c_str());
      return;
    }
  }
  fs::rename(partial, file, error);
  if (error) std::fprintf(stderr, "WRN local-backend: could not place a relay file: %s\n", error.message().c_str());
}

bool admit(ordered_json& action) {
  const std::string name = action.value("do", std::string());
  if (name != "peerMessage" && name != "contactRequest" && name != "acceptRequest") return false;
  const auto key = action.find("peerKey");
  if (key == action.end() || !key->is_string() || !ChatStore::isPublicKey(key->get<std::string>())) return false;
  action.erase("chat");
  return true;
}

std::vector<fs::path> waiting(const std::string& ownKey) {
  std::vector<fs::path> files;
  const std::string dir = folder();
  if (dir.empty() || !ChatStore::isPublicKey(ownKey)) return files;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(dir) / ownKey, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // The names begin with the clock in 20 digits, then the id.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace local_backend::relay
