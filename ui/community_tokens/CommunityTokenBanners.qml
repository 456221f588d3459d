// What the community tokens module tells the whole window: a received community token
// becomes one of the window's banners; a received owner token asks whether to finalise
// the ownership of its community or decline it, and a lost ownership says so, each
// until closed (its Close button, or Escape while it has the focus). Community names are
// the community's own text: plain.
pragma ComponentBehavior: Bound
import QtQuick
import Veltrix.Chat
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

Column {
    id: banners
    objectName: "communityTokenBanners"

    // The main module's view, whose banners show received tokens.
    property MainModuleView mainModule: null
    // The portal's view, which finalises an ownership.
    property CommunitiesView portalModule: null
    // The community tokens' view, which lists the tokens received.
    property CommunityTokensView tokensModule: null

    spacing: Theme.spacing / 2

    // {kind: "owner" | "lost", communityId, communityName}
    ListModel { id: notes }

    function close(index) {
        if (index >= 0 && index < notes.count) notes.remove(index)
    }

    Connections {
        target: banners.tokensModule
        ignoreUnknownSignals: true
        function onCommunityTokenReceived(name, symbol, image, communityId, communityName, balance, chainId, txHash,
                                          isFirst, tokenType, accountName, accountAddress) {
            if (!banners.mainModule) return
            const what = symbol !== "" ? balance + " " + symbol : balance + " × " + name
            banners.mainModule.displayEphemeralNotification(
                qsTr("You received %1").arg(what),
                accountName !== "" ? qsTr("From %1, in %2").arg(communityName).arg(accountName) : qsTr("From %1").arg(communityName),
                "", "token", "", false, EphemeralNotificationType.Success, EphemeralNotificationAction.None, "", "")
        }
        function onOwnerTokenReceived(communityId, communityName, chainId, contractAddress) {
            notes.append({ kind: "owner", communityId: communityId, communityName: communityName })
        }
        function onOwnershipNodeLost(communityId, communityName) {
            notes.append({ kind: "lost", communityId: communityId, communityName: communityName })
        }
    }

    Repeater {
        model: notes
        delegate: FocusScope {
            id: note
            required property int index
            required property string kind
            required property string communityId
            required property string communityName

            objectName: "communityTokenBanner_" + kind
            width: banners.width
            height: body.implicitHeight + 2 * Theme.padding
            activeFocusOnTab: true
            Accessible.role: Accessible.AlertMessage
            Accessible.name: message.text
            Keys.onEscapePressed: banners.close(index)

            Rectangle {
                anchors.fill: parent
                radius: Theme.radius
                color: Theme.surface
                border.width: note.activeFocus ? 2 : 1
                border.color: note.activeFocus ? Theme.focus : Theme.border
            }
            ColumnLayout {
                id: body
                anchors.fill: parent
                anchors.margins: Theme.padding
                spacing: Theme.spacing / 2
                VLabel {
                    id: message
                    objectName: "communityTokenBannerText"
                    Layout.fillWidth: true
                    text: note.kind === "owner"
                          ? qsTr("You received the owner token of %1. Finalise to become its owner, or decline.").arg(ShownText.line(note.communityName))
                          : qsTr("You are no longer the owner of %1.").arg(ShownText.line(note.communityName))
                }
                RowLayout {
                    spacing: Theme.spacing / 2
                    VButton {
                        objectName: "finaliseOwnershipButton"
                        visible: note.kind === "owner"
                        primary: true
                        compact: true
                        text: qsTr("Finalise")
                        Accessible.name: qsTr("Finalise the ownership of %1").arg(ShownText.line(note.communityName))
                        onClicked: {
                            if (banners.portalModule) banners.portalModule.promoteSelfToControlNode(note.communityId)
                            banners.close(note.index)
                        }
                    }
                    VButton {
                        objectName: "declineOwnershipButton"
                        visible: note.kind === "owner"
                        compact: true
                        text: qsTr("Decline")
                        Accessible.name: qsTr("Decline the ownership of %1").arg(ShownText.line(note.communityName))
                        onClicked: {
                            if (banners.tokensModule) banners.tokensModule.declineOwnership(note.communityId)
                            banners.close(note.index)
                        }
                    }
                    VButton {
                        objectName: "closeCommunityTokenBanner"
                        compact: true
                        text: qsTr("Close")
                        Accessible.name: qsTr("Close the note")
                        onClicked: banners.close(note.index)
                    }
                }
            }
        }
    }
}
