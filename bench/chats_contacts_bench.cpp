// The chat and contacts services' hot paths, each beside a baseline in the same run:
//   - the loads after login: 5,000 contacts through `fetchContactsDone` and 1,000 chats
//     with their last messages through the active chats slot, beside nlohmann::json's
//     parse of the same two texts. Target: at most 2x, and no backend call (the alias
//     export) for a contact whose record has its alias;
//   - `getContactDetails` of a cached key, beside a bare lookup of the same map shape and
//     a copy of the details. Target: at most 2x;
//   - the mentions of a 2 KB text against 5,000 contacts (`replaceMentionsWithPubKeys`),
//     beside one lower-casing pass over the contacts' names. Target: at most 2x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/contacts/contacts_dto.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

// The contacts are numbered 0 to 4,999. Other values depend on this range: the profile's own key
// uses 5,001, the cached key 2,500, and the mentions wrap at 5,000. The benchmark and verdict
// names spell the counts out as text, so a change here has to be made there too.
constexpr int kContacts = 5000;
// Chat n has the key of contact n, so keeping this at or below kContacts gives every chat a peer
// in the contact list.
constexpr int kChats = 1000;

// A chat key of 0x04 and 128 hex digits, distinct per number.
std::string keyOf(int n) {
  char digits[16];
  // Zero-padded to eight digits, which with the 120 letters makes 128 for any number: 2500 ends in
  // "000009c4". Keys differ only in this tail, so comparing two of them has to read almost to the
  // end.
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(n));
  return "0x04" + std::string(120, 'a') + digits;
}

// Display names of two or three syllables, a quarter with a second word: names of
// many first letters and lengths, as a real contact list has.
std::string nameOf(int n) {
  static const char* const kSyllables[] = {"ka", "lo", "mi", "ra", "ve", "no", "ti", "sa",
                                           "dru", "pel", "xan", "bo", "ri", "el", "an", "jo"};
  // Indexes wrap at the 16 syllables, so any non-negative numbers will do. The third syllable is
  // used only when `three` is set.
  const auto word = [](int a, int b, int c, bool three) {
    std::string w = std::string(kSyllables[a % 16]) + kSyllables[b % 16] + (three ? kSyllables[c % 16] : "");
    // Plain ASCII arithmetic is enough because every syllable starts with a lower-case letter from
    // a to z.
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    return w;
  };
  // Dividing by 16 and 256 takes the next base-16 digits of n, so neighbouring numbers differ in
  // their first syllable. For n = 5 the syllables are "no", "ka", "ka" and the name is "Nokaka5";
  // for n = 12, a multiple of 3, only two are used: "Rika12".
  std::string name = word(n, n / 16, n / 256, n % 3 != 0) + std::to_string(n % 97);
  // Only multiples of 4 get a second word, and with it a space: 12 becomes "Rika12 Love".
  // mentionText relies on odd numbers having no space in their names.
  if (n % 4 == 0) name += " " + word(n / 7, n / 3, 0, false);
  return name;
}

// A contact as the backend lists it: every field, the identity already derived.
nlohmann::ordered_json contactOf(int n) {
  // The alias is filled in for every contact; the verdict that counts GenerateAlias calls is about
  // exactly such records, so an empty alias here would change what it measures.
  return {{"id", keyOf(n)},
          {"ensVerified", false},
          {"name", ""},
          {"displayName", nameOf(n)},
          {"alias", "Brave Quick Fox " + std::to_string(n)},
          {"lastUpdated", 1700000000000 + n},
          {"lastUpdatedLocally", 1700000000000 + n},
          {"localNickname", ""},
          {"bio", "A few words about me"},
          {"contactRequestState", 1},
          {"trustStatus", 0},
          {"images", nlohmann::ordered_json::object()},
          {"added", true},
          {"blocked", false},
          {"hasAddedUs", true},
          {"Removed", false},
          {"colorId", n % 12},
          {"compressedKey", "zQ3sh" + std::string(44, 'k') + std::to_string(n)},
          {"emojiHash", {"👍", "🙂", "🐱", "🌵", "🚀", "🎲", "📚", "🎈", "🍀", "🧭", "🪁", "🧩", "🔭", "🎯"}}};
}

// The chat ids and the sender are the same key, as in a one-to-one chat whose last message came
// from the peer.
nlohmann::ordered_json lastMessageOf(int n) {
  const std::string text = "The last message of chat " + std::to_string(n) + ", with a few more words";
  // Adding 100000000 keeps the number at nine digits, so the ids are distinct and all of one
  // length.
  return {{"id", "0x" + std::string(56, 'f') + std::to_string(100000000 + n)},
          {"chatId", keyOf(n)},
          {"localChatId", keyOf(n)},
          {"from", keyOf(n)},
          {"alias", "Brave Quick Fox"},
          {"text", text},
          {"parsedText", {{{"type", "paragraph"}, {"children", {{{"type", ""}, {"literal", text}}}}}}},
          {"contentType", 1},
          {"messageType", 1},
          {"timestamp", 1700000000000 + n},
          {"clock", 1700000000000 + n},
          {"seen", false},
          {"outgoingStatus", ""},
          {"responseTo", ""},
          {"ensName", ""},
          {"editedAt", 0},
          {"links", nlohmann::ordered_json::array()},
          {"linkPreviews", nlohmann::ordered_json::array()},
          {"veltrixLinkPreviews", nlohmann::ordered_json::array()},
          {"paymentRequests", nlohmann::ordered_json::array()}};
}

// Shares its key and name with contact n. The unread counts cycle through 0, 1 and 2, so the load
// meets chats with and without unread messages.
nlohmann::ordered_json chatOf(int n) {
  return {{"id", keyOf(n)},
          {"name", nameOf(n)},
          {"description", ""},
          {"color", "#4360DF"},
          {"emoji", ""},
          {"active", true},
          {"chatType", 1},
          {"timestamp", 1700000000000 + n},
          {"lastClockValue", 1700000000000 + n},
          {"deletedAtClockValue", 0},
          {"readMessagesAtClockValue", 0},
          {"unviewedMessagesCount", n % 3},
          {"unviewedMentionsCount", 0},
          {"lastMessage", lastMessageOf(n)},
          {"members", nlohmann::ordered_json::array()},
          {"muted", false},
          {"communityId", ""},
          {"joined", 1700000000000},
          {"syncedTo", 0},
          {"syncedFrom", 0},
          {"firstMessageTimestamp", 0},
          {"highlight", false}};
}

// The task results the two slots receive.
const std::string& contactsText() {
  // Built on the first call and kept, so later calls cost only a reference.
  static const std::string text = [] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int n = 0; n < kContacts; ++n) list.push_back(contactOf(n));
    // The contacts arrive as a whole JSON-RPC reply under "response" with an empty error text,
    // while the chats text has its list at the top level and a null error. The two shapes are not
    // interchangeable, as each goes to its own slot.
    return nlohmann::ordered_json{{"response", {{"jsonrpc", "2.0"}, {"id", 1}, {"result", list}}}, {"error", ""}}.dump();
  }();
  return text;
}

const std::string& chatsText() {
  static const std::string text = [] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int n = 0; n < kChats; ++n) list.push_back(chatOf(n));
    return nlohmann::ordered_json{{"chats", list}, {"error", nullptr}}.dump();
  }();
  return text;
}

// About 2 KB of text with a dozen mentions of contacts spread over the list, a name
// that matches no one and an @everyone.
const std::string& mentionText() {
  static const std::string text = [] {
    std::string out;
    // The size is checked before each sentence is added, so the text ends a little past 2,048
    // bytes and never in the middle of a sentence.
    for (int i = 0; out.size() < 2048; ++i) {
      // `%` binds tighter than `|`, so this is the wrapped number made odd: i = 2 gives 818, then
      // 819. An odd number is never a multiple of 4, so the mentioned name is a single word, and
      // the largest result, 4,999, is still a contact.
      out += "Hello @" + nameOf((i * 409) % kContacts | 1) + ", here is what we said about the plan for next week. ";
      if (i == 3) out += "@nobody_here and @everyone please read. ";
    }
    return out;
  }();
  return text;
}

// Only builds and frees the two JSON trees, with no records made from them, so it is the floor
// that the slots' work is compared with.
void parseBoth() {
  auto contacts = nlohmann::json::parse(contactsText());
  auto chats = nlohmann::json::parse(chatsText());
  benchmark::DoNotOptimize(contacts);
  benchmark::DoNotOptimize(chats);
}

// The two services of a login, loaded once through their slots.
class Services {
 public:
  Services() {
    // The user's own key is number 5,001, outside the contacts' range, so no contact or chat in
    // the texts is the user.
    global::getUserProfile()->setFixedData("Self", "0xuid", QString::fromStdString(keyOf(kContacts + 1)), false, false);
    // Converted once here, so the timed loads do not pay for making the QStrings.
    m_contactsResult = QString::fromStdString(contactsText());
    m_chatsResult = QString::fromStdString(chatsText());
    load();
    // Has to follow load(), since the records are read back from the contacts service. The copies
    // serve as the contact list for the mentions and for the lower-casing pass.
    for (int n = 0; n < kContacts; ++n) m_known.push_back(m_contacts->getContactById(keyOf(n)));
  }
  // Runs before any member is destroyed, so the pool stops while the services and the emitter
  // still exist.
  ~Services() { m_pool->shutdown(); }

  // Called once by the constructor and again by every timed run, on the same services: the
  // measured loads therefore go over contacts and chats that are already there.
  void load() {
    m_contacts->fetchContactsDone(m_contactsResult);
    m_chats->onAsyncGetActiveChatsResponse(m_chatsResult);
  }
  contacts::Service& contacts() { return *m_contacts; }
  chat::Service& chats() { return *m_chats; }
  const std::vector<records::contacts::ContactsDto>& known() const { return m_known; }

 private:
  // The declaration order matters: members are initialised from top to bottom, and each service
  // takes the emitter and pool above it, the chat service also the contacts service.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<contacts::Service> m_contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> m_chats = std::make_shared<chat::Service>(m_events, m_pool, m_contacts);
  QString m_contactsResult;
  QString m_chatsResult;
  std::vector<records::contacts::ContactsDto> m_known;
};

Services& services() {
  static Services s;
  return s;
}

// The same map shape as the contacts cache, for the bare lookup.
const std::unordered_map<std::string, contacts::ContactDetails>& bareMap() {
  static const auto map = [] {
    std::unordered_map<std::string, contacts::ContactDetails> out;
    // The values come from the service itself, so the baseline copies details with the same
    // contents as those getContactDetails gives.
    for (int n = 0; n < kContacts; ++n) out.emplace(keyOf(n), services().contacts().getContactDetails(keyOf(n)));
    return out;
  }();
  return map;
}

const std::string& cachedKey() {
  // Kept as a static so that building the key is not part of either timing.
  static const std::string key = keyOf(kContacts / 2);
  return key;
}

void detailsOfCachedKey() {
  auto details = services().contacts().getContactDetails(cachedKey());
  benchmark::DoNotOptimize(details);
}

void bareLookupAndCopy() {
  const auto& map = bareMap();
  auto it = map.find(cachedKey());
  // The iterator needs no check, as key 2,500 is always in the map. The copy is deliberate work:
  // the other side also ends up with a details object of its own.
  contacts::ContactDetails copy = it->second;
  benchmark::DoNotOptimize(copy);
}

void replaceMentions() {
  auto text = services().chats().replaceMentionsWithPubKeys(services().known(), mentionText());
  benchmark::DoNotOptimize(text);
}

void lowerCaseNames() {
  std::vector<std::string> lowered;
  lowered.reserve(services().known().size());
  // One visit per contact, with the name copied and lowered in place. The cost grows with the
  // total length of the names, which makes it a yardstick for a search that has to consider every
  // contact.
  for (const auto& contact : services().known()) {
    std::string name = records::contacts::preferredDisplayName(contact);
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    lowered.push_back(std::move(name));
  }
  benchmark::DoNotOptimize(lowered);
}

void LoadsThroughTheSlots(benchmark::State& state) {
  bench::quietLines();
  // These registered runs only report times; the verdicts take their own measurements and do not
  // read them.
  for (auto _ : state) services().load();
}
BENCHMARK(LoadsThroughTheSlots)->Unit(benchmark::kMillisecond);

void NlohmannParseOfTheSameTexts(benchmark::State& state) {
  for (auto _ : state) parseBoth();
}
BENCHMARK(NlohmannParseOfTheSameTexts)->Unit(benchmark::kMillisecond);

void ContactDetailsOfACachedKey(benchmark::State& state) {
  for (auto _ : state) detailsOfCachedKey();
}
BENCHMARK(ContactDetailsOfACachedKey);

void BareLookupAndCopy(benchmark::State& state) {
  for (auto _ : state) bareLookupAndCopy();
}
BENCHMARK(BareLookupAndCopy);

void MentionsIn2KBAgainst5000Contacts(benchmark::State& state) {
  for (auto _ : state) replaceMentions();
}
BENCHMARK(MentionsIn2KBAgainst5000Contacts)->Unit(benchmark::kMicrosecond);

void LowerCasingTheNames(benchmark::State& state) {
  for (auto _ : state) lowerCaseNames();
}
BENCHMARK(LowerCasingTheNames)->Unit(benchmark::kMicrosecond);

void verdicts() {
  bench::quietLines();
  // Makes the services now, so that their construction and first load fall outside both the
  // timings and the alias count.
  services();
  // The backend's record of calls is cumulative, so the count is taken as a difference around the
  // loads.
  const std::size_t exportCallsBefore = fake_backend::calls("GenerateAlias").size();
  const auto load = bench::interleavedMedians({bench::repeated([] { services().load(); }, 0.05),
                                               bench::repeated(parseBoth, 0.05)},
                                              15);
  // Read straight after the load rounds, before the lookups and mentions can add calls of their
  // own. The parse side does not touch the backend, so any difference belongs to the slots.
  const std::size_t aliasCalls = fake_backend::calls("GenerateAlias").size() - exportCallsBefore;
  bench::ratioVerdict("5000 contacts and 1000 chats through their slots: within 2x of nlohmann's parse of the texts",
                      "slots", load[0], "parse", load[1], 2.0);
  bench::verdict("the contacts load makes no backend call for a contact that has its alias", aliasCalls == 0,
                 std::to_string(aliasCalls) + " alias calls over every load");

  const auto lookup = bench::interleavedMedians({bench::repeated(detailsOfCachedKey), bench::repeated(bareLookupAndCopy)}, 21);
  bench::ratioVerdict("getContactDetails of a cached key: within 2x of a bare lookup and copy", "getContactDetails",
                      lookup[0], "lookup and copy", lookup[1], 2.0);

  // Both sides are taken in processor time, so the ratio compares like with like.
  const auto mentions = bench::interleavedMedians(
      {bench::repeatedInProcessorTime(replaceMentions, 0.02), bench::repeatedInProcessorTime(lowerCaseNames, 0.02)}, 21);
  bench::ratioVerdict("mentions in 2 KB against 5000 contacts: within 2x of one lower-casing pass over the names",
                      "replaceMentionsWithPubKeys", mentions[0], "lower-casing pass", mentions[1], 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The services are created lazily, inside the runs, so resetting here comes before any of them
  // can reach the backend.
  fake_backend::reset();
  return bench::runWithVerdicts(argc, argv, verdicts);
}
