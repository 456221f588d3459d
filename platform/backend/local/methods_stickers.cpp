// The sticker calls of the logged-in profile, answered from the seeded market.
#include <cstdint>
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/sticker_store.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Ties the sticker calls to sticker_store, which does the work with the caller's context. Calls
// that change something answer null, the others pass on what the store returns.
const MethodRegistration kStickers{
    {"stickers_market", [](MethodContext& c, const ordered_json&) { return sticker_store::market(c); }},
    {"stickers_pending", [](MethodContext& c, const ordered_json&) { return sticker_store::pending(c); }},
    {"stickers_installed", [](MethodContext& c, const ordered_json&) { return sticker_store::installed(c); }},
    {"stickers_install",
     [](MethodContext& c, const ordered_json& params) {
       // The text used here is the second parameter, while uninstall takes its text from the
       // first; the first one of install is not read.
       sticker_store::install(c, stringParam(params, 1));
       return ordered_json();
     }},
    {"stickers_uninstall",
     [](MethodContext& c, const ordered_json& params) {
       sticker_store::uninstall(c, stringParam(params, 0));
       return ordered_json();
     }},
    {"stickers_recent", [](MethodContext& c, const ordered_json&) { return sticker_store::recent(c); }},
    {"stickers_addRecent",
     [](MethodContext& c, const ordered_json& params) {
       sticker_store::addRecent(c, stringParam(params, 0), stringParam(params, 1));
       return ordered_json();
     }},
    {"stickers_stickerMarketAddress",
     [](MethodContext&, const ordered_json& params) {
       // A chain that is not an integer is passed on as 0 instead of failing. The context is
       // unused, so this call needs no login.
       const auto& chain = param(params, 0);
       return ordered_json(sticker_store::marketAddress(chain.is_number_integer() ? chain.get<std::int64_t>() : 0));
     }},
};

}  // namespace
}  // namespace local_backend
