// Activity center notifications and their pages: any text decodes or fails with a
// reader error; what decodes writes standard JSON that reads back to the same text. A
// tree read the same way never raises anything but the record errors, and the type
// and membership status always stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/activity_center/activity_center_notifications_response.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// The wide lists hold kWideCount whole records and go to the decoders of the record
// they are shaped for alone: a page's list to the page readers, an album to the
// notification readers.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using namespace activity_center;
  const auto page = [](std::string_view text) {
    fuzz::roundTrip<ActivityCenterNotificationsResponse>(text, records::Mode::Lenient);
    try {
      (void)toActivityCenterNotificationsResponse(records::treeFromText(text));
    } catch (const VeltrixError&) {
    }
  };
  const auto notification = [](std::string_view text) {
    fuzz::roundTrip<ActivityCenterNotificationDto>(text, records::Mode::Lenient);
    try {
      (void)toActivityCenterNotificationDto(records::treeFromText(text));
    } catch (const VeltrixError&) {
    }
  };
  return {
      {"notifications-wide-array",
       R"({"notifications":)" + fuzz::wideArray(fuzz::kWideCount, R"({"id":"n","type":3,"timestamp":1})") + "}", page},
      {"album-wide-array", R"({"albumMessages":)" + fuzz::wideArray(fuzz::kWideCount, R"({"id":"a"})") + "}",
       notification},
      {"token-data-deep", R"({"tokenData":{"collectibleId":)" + fuzz::deepArray() + "}}"},
      {"message-deep", R"({"type":1,"lastMessage":)" + fuzz::deepArray() + "}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace activity_center;
  using records::Mode;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<ActivityCenterNotificationDto>(text, Mode::Lenient);
  fuzz::roundTrip<ActivityCenterNotificationsResponse>(text, Mode::Lenient);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  try {
    const auto page = toActivityCenterNotificationsResponse(tree);
    for (const auto& n : page.notifications)
      if (!n || n->notificationType > 29 || n->membershipStatus > 5) std::abort();
  } catch (const VeltrixError&) {
  }
  try {
    const auto n = toActivityCenterNotificationDto(tree);
    if (n->notificationType > 29 || n->membershipStatus > 5) std::abort();
  } catch (const VeltrixError&) {
  }
  return 0;
}
