// The identifier a desktop notification comes back with when it is clicked: any text
// the desktop hands back reads as details or fails with one of the program's own
// errors, and details read from it write back to an identifier that reads the same.
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "fuzz_inputs.h"
#include "records/notifications/notification_details.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"deep-object", fuzz::deepObject()},
      {"long-section-id",
       R"({"notificationType":2,"sectionId":")" + std::string(fuzz::kHugeCount * 10, 'a') +
           R"(","isCommunitySection":false,"sectionActive":false,"chatId":"","chatActive":false,"isOneToOne":false,"isGroupChat":false,"messageId":""})"},
      {"many-keys", "{" + repeated(R"("notificationType":1,)", fuzz::kHugeCount) + R"("x":0})"},
  };
}

namespace {

bool sameDetails(const notifications::NotificationDetails& a, const notifications::NotificationDetails& b) {
  return a.notificationType == b.notificationType && a.sectionId == b.sectionId &&
         a.isCommunitySection == b.isCommunitySection && a.sectionActive == b.sectionActive &&
         a.chatId == b.chatId && a.chatActive == b.chatActive && a.isOneToOne == b.isOneToOne &&
         a.isGroupChat == b.isGroupChat && a.messageId == b.messageId;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const QString identifier = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  notifications::NotificationDetails details;
  try {
    details = notifications::detailsFromIdentifier(identifier);
  } catch (const VeltrixError&) {
    return 0;  // not JSON, too deep, or a kind outside 0..21: refused as input
  }
  const int kind = int(details.notificationType);
  if (kind < 0 || kind > 21) std::abort();
  if (!details.notificationId.isEmpty()) std::abort();  // never part of an identifier
  const notifications::NotificationDetails again = notifications::detailsFromIdentifier(toIdentifier(details));
  if (!sameDetails(details, again)) std::abort();
  return 0;
}
