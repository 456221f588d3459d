// What the collectibles selectors are fed from the wallet's collectibles: every row of
// the paged model except the soulbound ones, with its owners, and the networks the
// network service holds.
#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

#include "qml_bridge/collectibles_selector_source.h"

class UInt256;
namespace network { class Service; }

namespace wallet_collectibles {

class CollectiblesEntry;

// An owner's balance as the selectors count it: the value itself, or the largest 64-bit
// integer for a value that does not fit, so that a huge holding never shows as a few.
qlonglong selectorBalance(const UInt256& balance);

std::vector<bridge::CollectiblesSelectorSourceItem> selectorSourceItems(
    const std::vector<std::shared_ptr<CollectiblesEntry>>& entries);

// The service's list as it holds it, in its order; nothing is fetched.
std::vector<bridge::CollectiblesSelectorNetwork> selectorNetworks(const network::Service& networks);

}  // namespace wallet_collectibles
