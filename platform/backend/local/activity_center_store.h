// The profile's activity center: its notifications, newest first, with their read,
// accepted, dismissed and deleted flags in columns of their own beside the record, and
// whether the user has seen the center since the last notification arrived.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class ProfileDb;

class ActivityCenterStore {
 public:
  explicit ActivityCenterStore(ProfileDb& profile);

  // Stores or replaces a notification (its "id", "type" and "timestamp" as given, the
  // flags from the record) and marks the center unseen.
  void put(const nlohmann::ordered_json& notification);
  std::optional<nlohmann::ordered_json> find(const std::string& id);
  // `now`, or one past the newest notification kept when that is not older.
  std::int64_t nextTimestamp(std::int64_t now);

  struct Page {
    std::vector<nlohmann::ordered_json> notifications;
    std::string cursor;  // "<20-digit timestamp>:<id>" of the last one; "" at the end
  };
  // Newest first (timestamp, then id, both descending), after the cursor; readType 1
  // read, 2 unread, anything else all. Deleted notifications are left out.
  Page page(const std::vector<std::int64_t>& types, std::int64_t readType, const std::string& cursor,
            std::int64_t limit);
  // {"<type>": count} for each of the types, in their order.
  nlohmann::ordered_json counts(const std::vector<std::int64_t>& types, std::int64_t readType);

  void setRead(const std::vector<std::string>& ids, bool read);
  void markAllRead();
  // Accepted or dismissed, and read; false for an id it does not hold.
  bool accept(const std::string& id);
  bool dismiss(const std::string& id);
  void remove(const std::vector<std::string>& ids);
  // The contact requests (type 5) from `author` still waiting for an answer, marked
  // accepted or dismissed as the user answered them elsewhere, as they now read.
  std::vector<nlohmann::ordered_json> answerRequestsFrom(const std::string& author, bool accepted);

  bool hasSeen();
  void setSeen(bool seen);
  bool hasUnseen() { return !hasSeen(); }

  // The cursor of a notification.
  static std::string cursorOf(std::int64_t timestamp, const std::string& id);

 private:
  void setFlag(const char* column, const std::string& id, bool value);

  ProfileDb& m_profile;
};

}  // namespace local_backend
