// The local backend's sticker market: two seeded packs whose images are small PNG
// files made in the backend's folder on first use, and per profile the installed
// packs and the recently sent stickers (tables sticker_packs and sticker_recent).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

namespace sticker_store {

// The market's packs in the backend form, each with status 1 when installed, else 0.
nlohmann::ordered_json market(MethodContext& c);
// {id: pack} of the installed packs, in the order they were installed.
nlohmann::ordered_json installed(MethodContext& c);
// Throws RpcFailure for an id the market does not have.
void install(MethodContext& c, const std::string& packId);
// Removes the pack and its recent stickers; an id not installed changes nothing.
void uninstall(MethodContext& c, const std::string& packId);
// Newest first: [{"hash","packID","url"}].
nlohmann::ordered_json recent(MethodContext& c);
void addRecent(MethodContext& c, const std::string& packId, const std::string& hash);
// The sticker of a sent message, {"hash","pack","url"}: the url of a market sticker,
// or none for a hash the market does not know.
nlohmann::ordered_json messageSticker(MethodContext& c, const nlohmann::ordered_json& sent);

}  // namespace sticker_store
}  // namespace local_backend
