// The origins a new account may come from, one button per option: the profile keypair
// first, then the other keypairs under their heading, then importing, a new recovery
// phrase and a watch-only address. A pick is announced by `chosen`.
import QtQuick
import "../../controls"

Column {
    id: origins

    // The add-account module's view and its list model of keypair items (role keyPair).
    required property var module
    required property var originModel
    // The selected origin's key UID, shown as picked.
    required property string originKeyUid
    signal chosen(string keyUid)

    // The labels of the options, in plain words.
    function originName(origin) {
        switch (origin.keyUid) {
        case "LABEL-EXISTING": return qsTr("Other keypairs")
        case "LABEL-IMPORT-NEW": return qsTr("Import a recovery phrase or private key")
        case "LABEL-OPTION-ADD-NEW-MASTER-KEY": return qsTr("New recovery phrase")
        case "LABEL-OPTION-ADD-WATCH-ONLY-ACC": return qsTr("Watch-only address")
        }
        return origin.name
    }

    spacing: Theme.spacing

    VLabel {
        text: qsTr("Origin")
        font.pixelSize: Theme.smallSize
        color: Theme.mutedText
    }
    Column {
        objectName: "addAccountOrigins"
        width: parent.width
        spacing: Theme.spacing / 4
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Origin")
        Repeater {
            model: origins.originModel
            delegate: VButton {
                required property var keyPair
                readonly property string keyUid: keyPair ? keyPair.keyUid : ""
                readonly property bool heading: keyUid === "LABEL-EXISTING"
                objectName: "addAccountOrigin_" + keyUid
                width: parent.width
                compact: true
                text: keyPair ? origins.originName(keyPair) : ""
                primary: keyUid === origins.originKeyUid
                enabled: !heading && !!origins.module && !origins.module.disablePopup
                Accessible.name: text
                Accessible.checked: primary
                onClicked: origins.chosen(keyUid)
            }
        }
    }
}
