// The names of the wallet's networks by chain id, from the networks module's list of every
// network it knows (main and test): "Mainnet" for 1 on the local backend. A chain the list
// does not hold, or a list not loaded yet, reads "Chain <id>"; its own currency's symbol
// ("ETH", "POL") is "" then. A binding that asks name() or nativeSymbol() follows the
// list, as it reads the count of its rows. Each user hands it the networks' view
// (null where it has none: every chain then reads "Chain <id>").
import QtQml
import Veltrix.Chat

Instantiator {
    id: names

    required property WalletNetworksView networks
    model: networks ? networks.flatNetworks : null
    delegate: QtObject {
        required property var chainId
        required property string chainName
        required property string nativeCurrencySymbol
    }

    function name(chainId) {
        for (let i = 0; i < count; ++i) {
            const network = objectAt(i)
            if (network && Number(network.chainId) === Number(chainId) && network.chainName !== "")
                return network.chainName
        }
        return qsTr("Chain %1").arg(chainId)
    }
    function nativeSymbol(chainId) {
        for (let i = 0; i < count; ++i) {
            const network = objectAt(i)
            if (network && Number(network.chainId) === Number(chainId))
                return network.nativeCurrencySymbol
        }
        return ""
    }
}
