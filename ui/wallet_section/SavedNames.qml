// The names the user gave addresses (the saved addresses' view its user hands it), for
// views that show an address: nameOf(address) is the saved name of the entry of the
// networks in use, or the empty text (always, without a view). A binding that calls it
// reads the view's savedNames, which the view announces whenever the saved addresses
// change or the test networks are switched.
import QtQuick
import Veltrix.Chat

QtObject {
    id: names

    required property WalletSavedAddressesView savedView
    readonly property var byAddress: savedView ? savedView.savedNames : ({})

    function nameOf(address) {
        if (!address) return ""
        const name = names.byAddress[String(address).toLowerCase()]
        return typeof name === "string" ? name : ""
    }
}
