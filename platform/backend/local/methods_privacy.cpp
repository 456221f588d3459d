// The privacy page's own setting: the mark that the new profile's recovery phrase
// was shown to the user, kept in the profile's settings record.
#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kPrivacy{
    {"settings_mnemonicWasShown",
     [](MethodContext& c, const ordered_json&) {
       c.profile().saveSetting("mnemonic-was-shown?", true);
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
