// The sticker calls of the logged-in profile, answered from the seeded market.
#include <cstdio>
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/sticker_store.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kStickers{
    {"stickers_market", [](MethodContext& c, const ordered_json&) { return sticker_store::market(c); }},
    {"stickers_pending", [](MethodContext&, const ordered_json&) { return ordered_json::object(); }},
    {"stickers_installed", [](MethodContext& c, const ordered_json&) { return sticker_store::installed(c); }},
    {"stickers_install",
     [](MethodContext& c, const ordered_json& params) {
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
    // The market contract's address; one per chain, the same on every run.
    {"stickers_stickerMarketAddress",
     [](MethodContext&, const ordered_json& params) {
       const auto& chain = param(params, 0);
       const long long chainId = chain.is_number_integer() ? chain.get<long long>() : 0;
       char tail[9];
       std::snprintf(tail, sizeof tail, "%08llx", static_cast<unsigned long long>(chainId) & 0xffffffffull);
       return ordered_json("0x57c4e7000000000000000000000000" + std::string(tail) + "5d");
     }},
};

}  // namespace
}  // namespace local_backend
