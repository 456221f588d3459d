// The local backend's sticker market: two seeded packs (one free, one priced in the
// Veltrix token) whose images are small PNG files made in the backend's folder on
// first use, and per profile the installed packs, the recently sent stickers and the
// bought packs (tables sticker_packs, sticker_recent and sticker_purchases).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

namespace sticker_store {

// The market's packs in the backend form, each with status 1 when installed, 3 when
// bought, 2 while its purchase waits for confirmation, else 0.
nlohmann::ordered_json market(MethodContext& c);
// {id: pack} of the packs whose purchase is sent and not confirmed yet.
nlohmann::ordered_json pending(MethodContext& c);
// {id: pack} of the installed packs, in the order they were installed.
nlohmann::ordered_json installed(MethodContext& c);
// Throws RpcFailure for an id the market does not have, or a priced pack not bought.
void install(MethodContext& c, const std::string& packId);
// The market contract's address on the chain: one per chain, the same on every run.
std::string marketAddress(std::int64_t chainId);
// The price of a priced pack not bought yet (decimal, the token's smallest unit);
// none for an unknown, free or already bought pack.
std::optional<std::string> priceToPay(MethodContext& c, const std::string& packId);
// A purchase sent in the transaction `txHash`, confirmed at `confirmedAtMs`; one whose
// transaction is reverted waits like any other, then leaves the pack for sale again.
void recordPurchase(MethodContext& c, const std::string& packId, const std::string& txHash,
                    std::int64_t confirmedAtMs);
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
