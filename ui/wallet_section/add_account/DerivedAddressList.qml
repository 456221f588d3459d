// A derivation path ending in "/": the button that asks for the addresses at its next
// indexes, then those addresses to pick from, with their activity on request and
// whether each is an account already; the rows whose answers came move to the top.
import QtQuick
import "../../controls"

Column {
    id: addresses

    // The add-account module's view.
    required property var module
    // The path as typed, taken over before the addresses are asked for.
    required property string pathText
    // Whether the origin derives its accounts, and the path ends in "/".
    required property bool derives
    required property bool listPath
    required property string selectedAddress
    readonly property var derivedAddressModel: module ? module.derivedAddressModel : null
    readonly property int derivedAddressCount: derivedAddressModel ? derivedAddressModel.count : 0
    readonly property int loadedAddressCount: derivedAddressModel ? derivedAddressModel.loadedCount : 0
    readonly property bool scanning: !!module && module.scanningForActivityIsOngoing

    spacing: Theme.spacing

    VButton {
        objectName: "addAccountShowAddressesButton"
        visible: addresses.listPath && addresses.derivedAddressCount === 0
        compact: true
        text: qsTr("Show the addresses")
        onClicked: {
            if (addresses.pathText.trim() !== addresses.module.derivationPath)
                addresses.module.changeDerivationPath(addresses.pathText.trim())
            addresses.module.authenticateForEditingDerivationPath()
        }
    }
    Row {
        visible: addresses.derives && addresses.derivedAddressCount > 0
        spacing: Theme.spacing
        VButton {
            objectName: "addAccountScanButton"
            compact: true
            text: qsTr("Check their activity")
            onClicked: addresses.module.startScanningForActivity()
        }
        VLabel {
            objectName: "addAccountScanStatus"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            text: addresses.scanning ? qsTr("%1 of %2 checked").arg(addresses.loadedAddressCount)
                                                               .arg(addresses.derivedAddressCount)
                                     : ""
        }
    }
    // Scrolls within the dialog: twenty rows would not fit the window.
    ListView {
        id: addressList
        objectName: "addAccountAddressList"
        visible: addresses.derives && addresses.derivedAddressCount > 0
        width: parent.width
        height: Math.min(contentHeight, 120)
        clip: true
        spacing: Theme.spacing / 4
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Addresses")
        model: addresses.derivedAddressModel
        // Brings the row that has the focus into view. Making a row current scrolls to it
        // only when the current index changes, and the current row may be out of view
        // already: the rows' moves leave the current index where they put it, and a person
        // may scroll away from it. Called once the focus change is through, as the list
        // itself moves the focus to a new current row while it lays out its rows.
        function showFocusedRow() {
            if (currentItem && currentItem.activeFocus)
                positionViewAtIndex(currentIndex, ListView.Contain)
        }
        // An answer moves its row by taking it out and putting it in again, and the list
        // hands the focus of a row taken out to the neighbour that becomes current. The
        // row's address is kept, and the row, wherever it came in again, takes the focus
        // back: the keys go on where the person was, on the address just picked. Unless
        // the focus has moved on meanwhile, to another row or out of the list: it stays.
        property string refocusAddress: ""
        property int rowsFocusedSinceRemoval: 0
        function refocusMovedRow() {
            const address = refocusAddress
            refocusAddress = ""
            if (!activeFocus || rowsFocusedSinceRemoval > 1 || !addresses.derivedAddressModel) return
            const row = addresses.derivedAddressModel.rowOfAddress(address)
            if (row < 0) return
            currentIndex = row
            if (currentItem) currentItem.forceActiveFocus()
        }
        delegate: VButton {
            required property var addressDetails
            required property int index
            objectName: "addAccountDerived_" + addressDetails.order
            // A row taking the focus is made current and scrolled into view.
            onActiveFocusChanged: {
                if (!activeFocus) return
                if (addressList.refocusAddress !== "") ++addressList.rowsFocusedSinceRemoval
                ListView.view.currentIndex = index
                Qt.callLater(addressList.showFocusedRow)
            }
            // The row's address, for after the row has left the model with its details.
            property string rowAddress
            Component.onCompleted: rowAddress = addressDetails.address
            ListView.onRemove: {
                if (!activeFocus) return
                addressList.refocusAddress = rowAddress
                addressList.rowsFocusedSinceRemoval = 0
                Qt.callLater(addressList.refocusMovedRow)
            }
            width: addressList.width
            compact: true
            primary: addressDetails.address === addresses.selectedAddress
            enabled: !addressDetails.alreadyCreated
            // The marks before the address: a narrow row cuts the address's end, not them.
            text: addressDetails.path
                  + (addressDetails.alreadyCreated ? "  " + qsTr("(added)") : "")
                  + (addressDetails.hasActivity ? "  " + qsTr("(active)")
                     : addressDetails.detailsLoaded ? "  " + qsTr("(no activity)")
                     : addressDetails.errorInScanningActivity ? "  " + qsTr("(activity unknown)") : "")
                  + "  " + addressDetails.address
            Accessible.name: text
            Accessible.checked: primary
            onClicked: addresses.module.changeSelectedDerivedAddress(addressDetails.address)
        }
    }
}
