// The messaging state of one profile: contacts, chats and messages, each a JSON
// column in its reply form beside its key columns, in the profile's database (the
// tables of reactions and pins are made here too, MessageStore reads them). The
// simulated peers (Echo and the named ones) live here as contacts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class ProfileDb;
class SqliteDb;

class ChatStore {
 public:
  // Creates the tables when they are missing; the first time, Echo is seeded unless
  // VELTRIX_STANDIN_ECHO is "0".
  explicit ChatStore(ProfileDb& profile);

  std::vector<nlohmann::ordered_json> contacts();
  // The same records as one JSON array text, as they are stored (each row written by
  // putContact): nothing is read into a tree or written again.
  std::string contactsText();
  std::optional<nlohmann::ordered_json> contact(const std::string& id);
  void putContact(const nlohmann::ordered_json& contact);
  // The peer of that name, made on first use with keys from H("vx/peer" ‖ name).
  nlohmann::ordered_json peer(const std::string& name);

  std::vector<nlohmann::ordered_json> activeChats();
  // As contactsText, for activeChats.
  std::string activeChatsText();
  std::optional<nlohmann::ordered_json> chat(const std::string& id);
  void putChat(const nlohmann::ordered_json& chat);

  // contactsText and activeChatsText read from a connection of their own (the profile's
  // read-only one) with no store made: they throw while the tables are not made yet.
  static std::string contactsText(SqliteDb& db);
  static std::string activeChatsText(SqliteDb& db);

  // The next clock of a chat: max(last + 1, now in ms).
  std::int64_t nextClock(const std::string& chatId, std::int64_t nowMs);
  void putMessage(const nlohmann::ordered_json& message);
  std::optional<nlohmann::ordered_json> message(const std::string& id);
  std::vector<nlohmann::ordered_json> messages(const std::string& chatId);

  // A contact record of a key with its visual identity; names may be empty.
  static nlohmann::ordered_json contactOf(const std::string& publicKey, const std::string& displayName);
  // A public key text ("0x04" + 128 hex) that lies on the curve.
  static bool isPublicKey(const std::string& text);
  static std::string peerKey(const std::string& name);
  // Echo is seeded unless VELTRIX_STANDIN_ECHO is "0".
  static bool echoWanted();

 private:
  ProfileDb& m_profile;
};

}  // namespace local_backend
