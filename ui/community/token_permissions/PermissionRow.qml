// One token permission of a community: what it grants, whether it is hidden, awaits
// approval or is met by who looks, what one must hold for it and the channels it applies
// to; and its Delete for who manages the community. Token and channel names are the
// community's own text: plain.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../../controls"

Rectangle {
    id: permission

    required property int index
    required property string key
    required property int permissionType
    required property var holdingsListModel
    required property var channelsListModel
    required property bool isPrivate
    required property bool tokenCriteriaMet
    required property int permissionState
    // What the permission grants, in words, and whether who looks may delete it.
    required property string grantName
    required property bool canManage
    // Its deletion is asked for by that button, which gets the keyboard back afterwards.
    signal deleteAsked(string key, string name, Item button)

    function criterionText(type, key, symbol, name, amount, decimals) {
        const token = symbol !== "" ? symbol : name
        switch (type) {
        case TokenType.ENS: return qsTr("An ENS name matching %1").arg(key)
        case TokenType.ERC721:
        case TokenType.ERC1155: return qsTr("%1 × %2").arg(amount).arg(name !== "" ? name : symbol)
        // The amount in base units, written in whole tokens as the wallet writes them
        // ("1500000000000000000" with 18 decimals is "1.5"); a text that is no whole
        // number stands as it came.
        default: return WalletText.tokens(amount, Math.max(0, decimals), token) || qsTr("%1 %2").arg(amount).arg(token)
        }
    }

    objectName: "tokenPermission_" + key
    width: ListView.view ? ListView.view.width : 0
    height: body.implicitHeight + 2 * Theme.spacing
    radius: Theme.radius
    color: Theme.surface
    border.width: ListView.isCurrentItem && !!ListView.view && ListView.view.activeFocus ? 2 : 1
    border.color: ListView.isCurrentItem && !!ListView.view && ListView.view.activeFocus ? Theme.focus : Theme.border
    Accessible.role: Accessible.ListItem
    Accessible.name: grantName
                     + (tokenCriteriaMet ? qsTr(", you meet it") : "")

    MouseArea {
        anchors.fill: parent
        onClicked: {
            permission.ListView.view.currentIndex = permission.index
            permission.ListView.view.forceActiveFocus()
        }
    }

    ColumnLayout {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacing
        spacing: 6

        RowLayout {
            spacing: Theme.spacing / 2
            Layout.fillWidth: true
            Text {
                objectName: "permissionGrant_" + permission.key
                text: permission.grantName
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.text
                Layout.fillWidth: true
            }
            Text {
                objectName: "permissionPrivate_" + permission.key
                visible: permission.isPrivate
                text: qsTr("Hidden")
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
            Text {
                objectName: "permissionPendingState_" + permission.key
                visible: permission.permissionState !== PermissionState.Approved
                text: qsTr("Awaiting approval")
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
            Text {
                objectName: "permissionMet_" + permission.key
                visible: permission.tokenCriteriaMet
                text: qsTr("✓ You meet it")
                textFormat: Text.PlainText
                font.pixelSize: Theme.smallSize
                color: Theme.success
            }
            VButton {
                id: deleteButton
                objectName: "deletePermission_" + permission.key
                visible: permission.canManage
                compact: true
                text: qsTr("Delete")
                Accessible.name: qsTr("Delete the permission %1").arg(permission.grantName)
                onClicked: permission.deleteAsked(permission.key, permission.grantName, deleteButton)
            }
        }

        Text {
            text: qsTr("Hold:")
            textFormat: Text.PlainText
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        Repeater {
            model: permission.holdingsListModel
            delegate: Text {
                required property int index
                required property string key
                required property int type
                required property string symbol
                required property string name
                required property string amount
                required property bool available
                required property int decimals

                objectName: "permissionCriterion_" + permission.key + "_" + index
                // The token's name and the ENS pattern are the community's texts.
                text: (available ? "✓ " : "• ")
                      + ShownText.line(permission.criterionText(type, key, symbol, name, amount, decimals))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySize
                color: Theme.text
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Text {
            id: channelsText
            objectName: "permissionChannels_" + permission.key
            // Channel names come from the list model, read again when it changes.
            readonly property var channels: permission.channelsListModel
            property var channelNames: []
            function readNames() {
                channelNames = ModelRows.values(channels, "channelName")
            }
            onChannelsChanged: readNames()
            Component.onCompleted: readNames()
            Connections {
                target: channelsText.channels
                function onModelReset() { channelsText.readNames() }
            }
            text: channelNames.length === 0 ? qsTr("In: the whole community")
                : qsTr("In: %1").arg(channelNames.map(name => "#" + ShownText.line(name)).join(", "))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
            Layout.fillWidth: true
        }
    }
}
