// The wallet's saved addresses (walletSectionSavedAddresses): the entries of the networks
// in use, each with its colour, its name and its address behind the short names of the
// wallet's chains in their colours, as a send would take it. "Add address" opens the
// form for a new entry, Edit the same form for a row, Delete asks first. Names come from
// the user or a paired device and are shown as plain text. Up and Down move through the
// rows; Enter edits the current one and Delete asks to delete it.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: root
    objectName: "savedAddressesView"

    // The saved addresses' view (QML: walletSectionSavedAddresses) and the networks'
    // (networksModule).
    required property WalletSavedAddressesView savedView
    required property WalletNetworksView networks
    readonly property var entries: savedView ? savedView.model : null
    readonly property bool testMode: !!networks && networks.areTestNetworksEnabled === true
    // How many more entries the backend takes; asked again after each change.
    property int capacity: savedView ? savedView.remainingCapacityForSavedAddresses() : 0
    // Rows of the networks in use.
    property int shownCount: 0
    property string notice: ""
    property bool noticeFailed: false
    // The entry the delete question is about.
    property string deleting: ""
    property string deletingName: ""

    function colorOf(colorId) {
        if (/^#[0-9a-fA-F]{6}$/.test(colorId)) return colorId
        return Theme.accent
    }
    function countShown() {
        let n = 0
        for (let i = 0; i < kinds.count; ++i) {
            const entry = kinds.objectAt(i)
            if (entry && entry.isTest === testMode) ++n
        }
        shownCount = n
    }
    function refreshCapacity() {
        capacity = savedView ? savedView.remainingCapacityForSavedAddresses() : 0
    }
    function askToDelete(address, name) {
        deleting = address
        deletingName = name
        deleteDialog.open()
    }

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Saved addresses")
    implicitWidth: 640
    implicitHeight: 480

    // An outcome is told for what was asked here; a paired device's changes and the
    // backend's own report of a change asked here only update the list.
    property string savingAddress: ""
    property string savingName: ""
    property bool savingNew: false
    property string deletePending: ""
    Connections {
        target: root.savedView
        ignoreUnknownSignals: true
        function onSavedAddressAddedOrUpdated(added, name, address, errorMsg) {
            root.refreshCapacity()
            if (root.savingAddress === "" || address.toLowerCase() !== root.savingAddress.toLowerCase()) return
            root.noticeFailed = errorMsg !== ""
            root.notice = errorMsg !== "" ? qsTr("Not saved: %1").arg(errorMsg)
                                          : (root.savingNew ? qsTr("“%1” saved").arg(root.savingName)
                                                            : qsTr("“%1” changed").arg(root.savingName))
            root.savingAddress = ""
        }
        function onSavedAddressDeleted(name, address, errorMsg) {
            root.refreshCapacity()
            if (root.deletePending === "" || address.toLowerCase() !== root.deletePending.toLowerCase()) return
            root.noticeFailed = errorMsg !== ""
            root.notice = errorMsg !== "" ? qsTr("Not deleted: %1").arg(errorMsg)
                                          : qsTr("“%1” deleted").arg(root.deletingName !== "" ? root.deletingName : address)
            root.deletePending = ""
        }
    }
    onTestModeChanged: countShown()
    // The kind of every entry, for the count of those shown.
    Instantiator {
        id: kinds
        model: root.entries
        delegate: QtObject {
            required property bool isTest
        }
        onObjectAdded: function(index, object) { if (object.isTest === root.testMode) ++root.shownCount }
        onObjectRemoved: function(index, object) { if (object.isTest === root.testMode) --root.shownCount }
    }
    // The chains whose short names go before each address.
    Instantiator {
        id: chains
        model: root.networks ? root.networks.flatNetworks : null
        delegate: QtObject {
            required property string shortName
            required property string chainColor
            required property bool isTest
            required property bool isEnabled
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            VLabel {
                objectName: "savedAddressesTitle"
                text: qsTr("Saved addresses")
                font.pixelSize: Theme.headingSize
                Accessible.role: Accessible.Heading
                wrapMode: Text.NoWrap
            }
            VLabel {
                objectName: "savedAddressesCapacity"
                Layout.fillWidth: true
                text: root.capacity > 0 ? qsTr("%1 more can be saved").arg(root.capacity) : qsTr("No room for more")
                color: Theme.mutedText
            }
            VButton {
                objectName: "savedAddressAddButton"
                primary: true
                text: qsTr("Add address")
                enabled: !!root.savedView && root.capacity > 0
                KeyNavigation.tab: list
                onClicked: editDialog.openToAdd()
            }
        }

        VLabel {
            objectName: "savedAddressesNotice"
            visible: root.notice !== ""
            Layout.fillWidth: true
            text: root.notice
            color: root.noticeFailed ? Theme.danger : Theme.mutedText
            Accessible.role: Accessible.StatusBar
        }

        VLabel {
            objectName: "savedAddressesEmpty"
            visible: root.shownCount === 0
            text: qsTr("No saved addresses yet")
            color: Theme.mutedText
        }

        ListView {
            id: list
            objectName: "savedAddressesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing / 2
            model: root.entries
            focus: true
            keyNavigationEnabled: true
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Saved addresses")
            // The current row, as its delegate.
            readonly property var current: currentItem
            Keys.onReturnPressed: if (current && current.shown) current.edit()
            Keys.onEnterPressed: if (current && current.shown) current.edit()
            Keys.onDeletePressed: if (current && current.shown) current.askToDelete()

            delegate: Rectangle {
                id: row
                required property int index
                required property string name
                required property string address
                required property string ens
                required property string colorId
                required property bool isTest
                readonly property bool shown: isTest === root.testMode
                function edit() { editDialog.openToEdit(name, address, ens, colorId) }
                function askToDelete() { root.askToDelete(address, name) }

                objectName: "savedAddressRow_" + address
                width: ListView.view.width
                height: shown ? rowLayout.implicitHeight + Theme.spacing : 0
                visible: shown
                radius: Theme.radius
                color: ListView.isCurrentItem && list.activeFocus ? Theme.selected : Theme.surface
                border.color: Theme.border
                Accessible.role: Accessible.ListItem
                Accessible.name: name + ", " + address

                RowLayout {
                    id: rowLayout
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: Theme.spacing / 2
                    spacing: Theme.spacing

                    Rectangle {
                        objectName: "savedAddressColor_" + row.address
                        implicitWidth: 28
                        implicitHeight: 28
                        radius: 14
                        color: root.colorOf(row.colorId)
                        Accessible.role: Accessible.Graphic
                        Accessible.name: qsTr("Colour %1").arg(row.colorId)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        VLabel {
                            objectName: "savedAddressName_" + row.address
                            Layout.fillWidth: true
                            text: row.name
                            font.bold: true
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                        }
                        // The address behind the chains' short names, each in its colour.
                        Flow {
                            objectName: "savedAddressAddress_" + row.address
                            Layout.fillWidth: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: qsTr("Address %1").arg(row.address)
                            Repeater {
                                model: chains.count
                                delegate: Text {
                                    required property int index
                                    readonly property var chain: chains.objectAt(index)
                                    visible: !!chain && chain.isTest === root.testMode && chain.isEnabled
                                    text: chain ? chain.shortName + ":" : ""
                                    textFormat: Text.PlainText
                                    color: chain && /^#[0-9a-fA-F]{6}$/.test(chain.chainColor) ? chain.chainColor : Theme.mutedText
                                    font.pixelSize: Theme.smallSize
                                    font.family: "monospace"
                                }
                            }
                            Text {
                                objectName: "savedAddressPlain_" + row.address
                                text: row.address
                                textFormat: Text.PlainText
                                color: Theme.mutedText
                                font.pixelSize: Theme.smallSize
                                font.family: "monospace"
                            }
                        }
                        VLabel {
                            visible: row.ens !== ""
                            text: row.ens
                            color: Theme.mutedText
                            font.pixelSize: Theme.smallSize
                        }
                    }
                    VButton {
                        objectName: "savedAddressEdit_" + row.address
                        compact: true
                        text: qsTr("Edit")
                        Accessible.name: qsTr("Edit %1").arg(row.name)
                        onClicked: { list.currentIndex = row.index; row.edit() }
                    }
                    VButton {
                        objectName: "savedAddressDelete_" + row.address
                        compact: true
                        destructive: true
                        text: qsTr("Delete")
                        Accessible.name: qsTr("Delete %1").arg(row.name)
                        onClicked: { list.currentIndex = row.index; row.askToDelete() }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    z: -1
                    onClicked: { list.currentIndex = row.index; list.forceActiveFocus() }
                }
            }
        }
    }

    SavedAddressesEditDialog {
        id: editDialog
        savedView: root.savedView
        onSaving: function(address, name, isNew) {
            root.savingAddress = address
            root.savingName = name
            root.savingNew = isNew
        }
        onClosed: list.forceActiveFocus()
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "savedAddressDeleteDialog"
        title: qsTr("Delete saved address")
        question: qsTr("Delete “%1”? The address itself is not touched.").arg(root.deletingName !== "" ? root.deletingName : root.deleting)
        confirmText: qsTr("Delete")
        questionName: "savedAddressDeleteQuestion"
        confirmName: "savedAddressDeleteConfirm"
        cancelName: "savedAddressDeleteCancel"
        onConfirmed: {
            if (!root.savedView || root.deleting === "") return
            root.deletePending = root.deleting
            root.savedView.deleteSavedAddress(root.deleting)
        }
        onClosed: list.forceActiveFocus()
    }
}
