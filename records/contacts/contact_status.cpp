/*
 * Turns trust and presence statuses into JSON, both through the one enum helper, so neither has
 * its own texts.
 */
#include "records/contacts/contact_status.h"

#include "records/values/enum_value_json.h"

namespace records::contacts {

nlohmann::ordered_json trustStatusToJson(TrustStatus status) { return values::enumValueJson(status); }

nlohmann::ordered_json onlineStatusToJson(OnlineStatus status) { return values::enumValueJson(status); }

}  // namespace records::contacts
