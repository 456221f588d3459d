// The wallet's views as QML types of Veltrix.Chat, so that a page declares the view it is
// handed (`required property WalletAccountsView accounts`) and the linter knows its
// members. QML never makes one: each module makes its own view and publishes it.
#pragma once

#include <QtQml/qqml.h>

#include "modules/wallet_section/accounts/view.h"
#include "modules/wallet_section/assets_list/view.h"
#include "modules/wallet_section/buy_sell/view.h"
#include "modules/wallet_section/collectibles/view.h"
#include "modules/wallet_section/followed_addresses/view.h"
#include "modules/wallet_section/all_tokens/view.h"
#include "modules/wallet_section/send/send_view.h"
#include "modules/wallet_section/send_new/view.h"
#include "modules/wallet_section/view.h"
#include "qml_bridge/wallet_networks_view.h"
#include "qml_bridge/wallet_saved_addresses_view.h"
#include "qml_bridge/wallet_token_selector_view.h"

namespace qml_views {

// The struct holds no data and only carries the registration: QML_FOREIGN points it at
// wallet_section::View, which so needs no QML macros of its own. The classes named here are nearly
// all called View, so the element name tells them apart in QML and must be unique within the
// module.
struct WalletSectionViewType {
  // Gives the struct the meta-object in which the QML_ macros leave their entries; without it moc
  // would pass the struct over and nothing would be registered.
  Q_GADGET
  QML_FOREIGN(wallet_section::View)
  QML_NAMED_ELEMENT(WalletSectionView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletAccountsViewType {
  Q_GADGET
  QML_FOREIGN(wallet_section::accounts::View)
  QML_NAMED_ELEMENT(WalletAccountsView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletAssetsViewType {
  Q_GADGET
  QML_FOREIGN(wallet_section::assets_list::View)
  QML_NAMED_ELEMENT(WalletAssetsView)
  QML_UNCREATABLE("the wallet section makes it")
};
// The class lives in wallet_collectibles, outside wallet_section, although its header is in that
// folder; QML_FOREIGN has to follow the namespace.
struct WalletCollectiblesViewType {
  Q_GADGET
  QML_FOREIGN(wallet_collectibles::View)
  QML_NAMED_ELEMENT(WalletCollectiblesView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletFollowingViewType {
  Q_GADGET
  QML_FOREIGN(wallet_followed_addresses::View)
  QML_NAMED_ELEMENT(WalletFollowingView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletBuyViewType {
  Q_GADGET
  QML_FOREIGN(wallet_buy_sell::View)
  QML_NAMED_ELEMENT(WalletBuyView)
  QML_UNCREATABLE("the wallet section makes it")
};

// The text in QML_UNCREATABLE is the error a document gets when it tries to create the element;
// naming the type in a property declaration still works.
struct WalletTokensViewType {
  Q_GADGET
  QML_FOREIGN(all_tokens::View)
  QML_NAMED_ELEMENT(WalletTokensView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletSendViewType {
  Q_GADGET
  QML_FOREIGN(send::View)
  QML_NAMED_ELEMENT(WalletSendView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletNetworksViewType {
  Q_GADGET
  QML_FOREIGN(bridge::WalletNetworksView)
  QML_NAMED_ELEMENT(WalletNetworksView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletSavedAddressesViewType {
  Q_GADGET
  QML_FOREIGN(bridge::WalletSavedAddressesView)
  QML_NAMED_ELEMENT(WalletSavedAddressesView)
  QML_UNCREATABLE("the wallet section makes it")
};

// Registered beside send::View under a name of its own, so a page chooses between the two by the
// element it declares.
struct WalletSendNewViewType {
  Q_GADGET
  QML_FOREIGN(wallet_send_new::View)
  QML_NAMED_ELEMENT(WalletSendNewView)
  QML_UNCREATABLE("the wallet section makes it")
};
struct WalletTokenSelectorViewType {
  Q_GADGET
  QML_FOREIGN(bridge::token_selector::View)
  QML_NAMED_ELEMENT(WalletTokenSelectorView)
  QML_UNCREATABLE("the wallet section makes it")
};

}  // namespace qml_views
