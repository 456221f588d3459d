#include "platform/backend/local/backend.h"

#include <openssl/crypto.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <filesystem>
#include <system_error>

#include "platform/backend/local/node_config_store.h"
#include "platform/backend/local/request_text.h"
#include "platform/common/owner_only.h"
#include "platform/common/secret_memory.h"
#include "platform/common/standin_speed.h"

namespace local_backend {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// The result is moved into the reply: a list of thousands of chats is not copied again.
std::string rpcReply(std::int64_t id, ordered_json result) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["result"] = std::move(result);
  return out.dump();
}

// The reply around a result already written as JSON text, member for member what rpcReply
// writes.
// The envelope is written around the result in its own buffer, which a result of
// thousands of records has room to spare in: no second buffer of the reply's size.
std::string rpcReplyText(std::int64_t id, std::string result) {
  result.insert(0, R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":)");
  result += '}';
  return result;
}

std::string rpcError(std::int64_t id, int code, const std::string& message) {
  ordered_json out;
  out["jsonrpc"] = "2.0";
  out["id"] = id;
  out["error"] = {{"code", code}, {"message", message}};
  return out.dump();
}

}  // namespace

Backend& Backend::instance() {
  // Never destroyed: the pump thread and workers may outlive static destruction.
  static auto* backend = [] {
    auto* made = new Backend;
    // The crypto library frees its random generator and digests at the exit. A
    // derivation still running on the worker then would use freed memory: the
    // worker finishes its job and ends first. Exit handlers run last-registered
    // first, so the crypto library must register its own before this one. It does
    // so on its first full initialization, which a request for nothing or for the
    // base alone never makes, so this asks for the digests the derivations use.
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    std::atexit([] {
      Backend& backend = instance();
      backend.worker().stop();
      // Nothing reaches the client once its process ends: what it would be handed to is
      // being torn down. A signal being handed over right now finishes first.
      backend.pump().setCallback(nullptr);
      backend.pump().dropPending();
      backend.pump().waitIdle(std::chrono::seconds(2));
    });
    return made;
  }();
  return *backend;
}

ordered_json Backend::signalOf(const std::string& type, ordered_json event) {
  ordered_json out;
  out["type"] = type;
  out["event"] = std::move(event);
  return out;
}

std::string Backend::signalText(const std::string& type, ordered_json event, std::size_t room) {
  const ordered_json out = signalOf(type, std::move(event));
  return room ? compactText(out, room) : out.dump();
}

namespace {

using Serializer = nlohmann::detail::serializer<ordered_json>;

// The bits set in a chunk's 16-bit mask, counted in place: built for any x86-64, the
// compiler's own count is a library call, which a long text made once per chunk.
constexpr std::size_t bitsOf16(unsigned mask) {
  mask = mask - ((mask >> 1) & 0x5555u);
  mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
  mask = (mask + (mask >> 4)) & 0x0f0fu;
  return (mask + (mask >> 8)) & 0x1fu;
}
static_assert(bitsOf16(0) == 0 && bitsOf16(0xffffu) == 16 && bitsOf16(0x8001u) == 2 && bitsOf16(0x0f0fu) == 8);

#if defined(__SSE2__)
// A chunk's bytes that are not printable ASCII (0x20 to 0x7e), as a 16-bit mask, with
// those that take a backslash when quoted (a quote or a backslash) in `toEscape`.
unsigned chunkMarks(const char* chunkStart, unsigned& toEscape) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunkStart));
  toEscape = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')))));
  // Signed, bytes from 0x80 on are below 0x20 as well.
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7f)))));
}
#endif

bool takesBackslash(unsigned char byte) { return byte == '"' || byte == '\\'; }

// How many bytes of the text take a backslash when dump() quotes it, when each of its
// bytes is printable ASCII (0x20 to 0x7e): dump() leaves such a byte as it is but for a
// quote or a backslash. Nothing for any other text (a control character, DEL, anything
// beyond ASCII). One look over the text, sixteen bytes at a time.
std::optional<std::size_t> backslashesIfPlain(std::string_view text) {
  const char* const begin = text.data();
  const std::size_t size = text.size();
  std::size_t escaped = 0;
  std::size_t at = 0;
#if defined(__SSE2__)
  if (size >= 16) {
    unsigned toEscape = 0;
    for (; size - at >= 16; at += 16) {
      if (chunkMarks(begin + at, toEscape)) return std::nullopt;
      escaped += bitsOf16(toEscape);
    }
    // The last sixteen bytes are read as one chunk too, those looked at already left out.
    if (at != size) {
      const unsigned shift = static_cast<unsigned>(16 - (size - at));
      if (chunkMarks(begin + size - 16, toEscape) >> shift) return std::nullopt;
      escaped += bitsOf16(toEscape >> shift);
      at = size;
    }
  }
#endif
  for (; at != size; ++at) {
    const auto byte = static_cast<unsigned char>(begin[at]);
    if (byte < 0x20 || byte >= 0x7f) return std::nullopt;
    escaped += takesBackslash(byte);
  }
  return escaped;
}

// Appends the text quoted, as dump() quotes it, when each of its bytes is printable
// ASCII; gives false, having appended nothing, for any other text, which the serializer
// writes itself. A page of addresses has no byte to escape, and is appended as it is; a
// message quoted within a signal has one at each of its quotes, and is written into room
// made once, the runs between them copied a chunk at a time.
bool appendPlainQuoted(std::string& out, std::string_view text) {
  const std::optional<std::size_t> backslashes = backslashesIfPlain(text);
  if (!backslashes) return false;
  const std::size_t escaped = *backslashes;
  const char* const begin = text.data();
  const std::size_t size = text.size();
  if (escaped == 0) {
    out.push_back('"');
    out.append(begin, size);
    out.push_back('"');
    return true;
  }
  const std::size_t start = out.size();
  out.resize(start + size + escaped + 2);
  char* to = out.data() + start;
  *to++ = '"';
  const char* from = begin;
  const char* const end = begin + size;
#if defined(__SSE2__)
  // A chunk's runs between its bytes to escape are copied sixteen bytes at a time, each
  // run's tail written over by the next: while 32 bytes are left to read, every load
  // stays within the text and every store within the room made.
  while (end - from >= 32) {
    const char* const chunkEnd = from + 16;
    unsigned toEscape = 0;
    chunkMarks(from, toEscape);
    while (toEscape != 0) {
      const char* const at = chunkEnd - 16 + __builtin_ctz(toEscape);
      toEscape &= toEscape - 1;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
      to += at - from;
      *to++ = '\\';
      from = at;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    to += chunkEnd - from;
    from = chunkEnd;
  }
#endif
  for (; from != end; ++from) {
    if (takesBackslash(static_cast<unsigned char>(*from))) *to++ = '\\';
    *to++ = *from;
  }
  *to = '"';
  return true;
}

// The value as dump() writes it without indent: objects and arrays as "{}" and "[]" when
// empty, else their members' '"name":value' or elements, in order, between commas; texts
// of printable ASCII quoted here, and every other text and every number, boolean, null or
// binary value written by the serializer, which appends to the same text.
void writeCompact(Serializer& serializer, std::string& out, const ordered_json& value) {
  switch (value.type()) {
    case ordered_json::value_t::object: {
      const auto& members = value.get_ref<const ordered_json::object_t&>();
      if (members.empty()) {
        out.append("{}");
        return;
      }
      out.push_back('{');
      for (auto member = members.begin(); member != members.end(); ++member) {
        if (member != members.begin()) out.push_back(',');
        if (!appendPlainQuoted(out, member->first)) serializer.dump(ordered_json(member->first), false, false, 0);
        out.push_back(':');
        writeCompact(serializer, out, member->second);
      }
      out.push_back('}');
      return;
    }
    case ordered_json::value_t::array: {
      const auto& elements = value.get_ref<const ordered_json::array_t&>();
      if (elements.empty()) {
        out.append("[]");
        return;
      }
      out.push_back('[');
      for (auto element = elements.begin(); element != elements.end(); ++element) {
        if (element != elements.begin()) out.push_back(',');
        writeCompact(serializer, out, *element);
      }
      out.push_back(']');
      return;
    }
    case ordered_json::value_t::string:
      if (appendPlainQuoted(out, value.get_ref<const std::string&>())) return;
      break;
    default: break;
  }
  serializer.dump(value, false, false, 0);
}

}  // namespace

bool Backend::quotesAsItIs(std::string_view text) {
  const std::optional<std::size_t> backslashes = backslashesIfPlain(text);
  return backslashes && *backslashes == 0;
}

void Backend::appendCompactText(std::string& text, const ordered_json& value) {
  Serializer serializer(nlohmann::detail::output_adapter<char, std::string>(text), ' ');
  writeCompact(serializer, text, value);
}

std::string Backend::compactText(const ordered_json& value, std::size_t room) {
  std::string text;
  text.reserve(room);
  appendCompactText(text, value);
  return text;
}

std::string Backend::standinDir() { return (fs::path(m_root) / "standin").string(); }

void Backend::openProfileStore() {
  if (m_profiles) return;
  if (!m_initialized) throw RpcFailure(kDomainError, "application not initialized");
  if (!makeOwnerOnlyFolder(standinDir()))
    throw std::runtime_error("cannot make the owner-only folder " + standinDir());
  auto store = std::make_unique<ProfileStore>((fs::path(standinDir()) / "profiles.sqlite").string());
  m_secrets = std::make_unique<ProfileSecrets>(store->db());
  m_profiles = std::move(store);
}

ProfileStore& Backend::profiles() {
  openProfileStore();
  return *m_profiles;
}

ProfileSecrets& Backend::secrets() {
  openProfileStore();
  return *m_secrets;
}

ProfileDb& Backend::activeProfile() {
  if (!m_active) throw RpcFailure(kDomainError, "not logged in");
  return *m_active;
}

void Backend::post(std::vector<MethodContext::Outgoing>& outbox, std::uint64_t generation) {
  std::lock_guard lock(m_postMutex);
  if (generation != m_generation.load()) return;  // a logout came in between
  for (auto& item : outbox) m_pump.post(std::move(item.text), platform::scaledDelay(item.delay));
}

std::string Backend::callRpc(const char* requestText) {
  auto doc = ordered_json::parse(requestText ? requestText : "", nullptr, false);
  if (!doc.is_object()) return rpcError(0, -32700, "invalid request");
  const auto idIt = doc.find("id");
  const std::int64_t id = idIt != doc.end() && idIt->is_number_integer() ? idIt->get<std::int64_t>() : 0;
  const auto methodIt = doc.find("method");
  if (methodIt == doc.end() || !methodIt->is_string()) return rpcError(id, -32700, "invalid request");
  const std::string method = methodIt->get<std::string>();
  const auto paramsIt = doc.find("params");
  const ordered_json params = paramsIt == doc.end() || paramsIt->is_null() ? ordered_json::array() : *paramsIt;
  if (!params.is_array()) return rpcError(id, kInvalidParams, "params must be an array");

  const Method* handler = MethodTable::instance().find(method);
  if (!handler) return rpcError(id, -32601, "method " + method + " not found");

  if (const ReadMethod* read = MethodTable::instance().findReader(method))
    if (std::optional<std::string> text = readAlone(*read)) return rpcReplyText(id, std::move(*text));

  MethodContext context(*this);
  ordered_json result;
  std::uint64_t generation = 0;
  try {
    if (MethodTable::instance().isStateless(method)) {
      result = (*handler)(context, params);
    } else {
      std::lock_guard lock(m_store);
      generation = m_generation.load();
      if (m_active) {
        Transaction transaction(m_active->db());
        result = (*handler)(context, params);
        transaction.commit();
      } else {
        result = (*handler)(context, params);
      }
    }
  } catch (const RpcFailure& failure) {
    return rpcError(id, failure.code, failure.what());
  } catch (const std::exception& error) {
    return rpcError(id, kDomainError, error.what());
  }
  post(context.outbox(), generation);
  if (std::optional<std::string>& text = context.answerText()) return rpcReplyText(id, std::move(*text));
  return rpcReply(id, std::move(result));
}

std::string Backend::initializeApplication(const char* request) {
  const ordered_json doc = parseRequest(request);
  const std::string dataDir = textMember(doc, "dataDir");
  if (dataDir.empty()) return ordered_json{{"accounts", ordered_json::array()}, {"error", "no dataDir given"}}.dump();
  try {
    std::lock_guard lock(m_store);
    // Opened anew for another folder, and when the file went away under the open
    // store (a folder removed and made again), so writes never go to a lost file.
    const fs::path profilesFile = fs::path(dataDir) / "standin" / "profiles.sqlite";
    const bool present = fs::exists(profilesFile);
    if (!m_initialized || dataDir != m_root || (m_profiles && !present)) {
      closeProfile();
      m_secrets.reset();
      m_profiles.reset();
      m_root = dataDir;
      // The profiles, their chats and keys are the owner's alone.
      if (!makeOwnerOnlyFolder(m_root) || !makeOwnerOnlyFolder(standinDir()))
        throw std::runtime_error("cannot make the owner-only folder " + standinDir());
    }
    m_initialized = true;
    // A folder without a profile list has no profiles. Its file is made when the first
    // profile is: that runs on the worker, and the caller's thread (the program's main
    // thread, before its first frame) neither creates nor syncs a database.
    if (!m_profiles && !present) return ordered_json{{"accounts", ordered_json::array()}, {"error", ""}}.dump();
    openProfileStore();
    return ordered_json{{"accounts", m_profiles->accounts()}, {"error", ""}}.dump();
  } catch (const std::exception& error) {
    m_secrets.reset();
    m_profiles.reset();
    m_initialized = false;
    return ordered_json{{"accounts", ordered_json::array()}, {"error", error.what()}}.dump();
  }
}

std::string Backend::activeAccount() {
  std::lock_guard lock(m_store);
  return m_activeAccount.is_object() ? m_activeAccount.dump() : "{}";
}

void Backend::activate(const std::string& keyUid) {
  std::uint64_t generation = 0;
  std::vector<pending_confirmations::Due> resumed;
  {
    std::lock_guard lock(m_store);
    auto account = profiles().account(keyUid);
    if (!account || !isKeyUid(keyUid)) throw RpcFailure(kDomainError, "account not found");
    generation = openProfile(keyUid, std::move(*account), nullptr, "");
    resumed = pending_confirmations::stillToCome(*m_active);
  }
  postResumed(generation, resumed);
}

std::optional<std::string> Backend::readAlone(const ReadMethod& read) {
  std::shared_lock lock(m_reads);
  if (!m_active) return std::nullopt;
  try {
    return m_active->read(read);
  } catch (const std::exception&) {
    // The method of that name answers, with the store lock, as it did before the read.
    return std::nullopt;
  }
}

void Backend::closeProfile() {
  std::lock_guard lock(m_postMutex);
  ++m_generation;
  m_pump.dropPending();
  m_runner.loggedOut();
  {
    std::lock_guard reads(m_reads);
    m_active.reset();
  }
  m_activeAccount = nullptr;
  m_unlocked.reset();  // its destructor overwrites the key, the seed and the phrase
  platform::wipeSecret(m_sessionPassword);
}

std::string Backend::logout() {
  std::lock_guard lock(m_store);
  closeProfile();
  return statusReply("");
}

std::string Backend::deleteMultiaccount(const char* request) {
  const ordered_json doc = parseRequest(request);
  const std::string keyUid = textMember(doc, "keyUID");
  // Only a key UID names files, so "../.." or an absolute path never reaches the disk.
  if (!isKeyUid(keyUid)) return statusReply("invalid key uid");
  try {
    std::lock_guard lock(m_store);
    if (m_active && m_active->keyUid() == keyUid) return statusReply("cannot delete the logged-in profile");
    if (!profiles().account(keyUid) && !secrets().get(keyUid)) return statusReply("account not found");
    // The key folder the caller names must be this profile's folder under the
    // keystore; anything else is refused before a file is touched.
    const fs::path keyFolder = fs::path(m_root) / "keystore" / keyUid;
    const std::string given = textMember(doc, "keyStoreDir");
    if (!given.empty() && fs::weakly_canonical(given) != fs::weakly_canonical(keyFolder))
      return statusReply("invalid key store dir");
    {
      Transaction transaction(profiles().db());
      profiles().remove(keyUid);
      secrets().remove(keyUid);
      transaction.commit();
    }
    std::error_code ignored;
    for (const char* suffix : {".sqlite", ".sqlite-wal", ".sqlite-shm"})
      fs::remove(fs::path(standinDir()) / (keyUid + suffix), ignored);
    fs::remove_all(fs::path(standinDir()) / "media" / keyUid, ignored);
    fs::remove_all(keyFolder, ignored);
    return statusReply("");
  } catch (const std::exception& error) {
    return statusReply(error.what());
  }
}

std::string Backend::nodeConfig() {
  std::lock_guard lock(m_store);
  return nodeConfigOf(m_active.get(), m_root).dump();
}

}  // namespace local_backend
