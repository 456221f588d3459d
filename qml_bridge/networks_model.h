// Every network the wallet knows, main and test, as the networks submodule shows them.
// The model keeps no rows of its own: each call reads the list its source gives at that
// moment, so a re-fetched list shows at once; the module resets the model to tell the
// views. Roles from 257: chainId, layer, chainName, blockExplorerURL, nativeCurrencyName,
// nativeCurrencySymbol, nativeCurrencyDecimals, isTest, isEnabled, iconUrl, chainColor,
// shortName, isActive, isDeactivatable, communitiesSupported.
#pragma once

#include "qml_bridge/item_source_model.h"
#include "records/wallet/network_dto.h"

namespace bridge::networks {

// The networks' list, the Model of the networks submodule under moc.
class Model : public ItemSourceModel<records::wallet::NetworkDto> {
  Q_OBJECT
 public:
  explicit Model(ItemSource source, QObject* parent = nullptr);
};

}  // namespace bridge::networks
