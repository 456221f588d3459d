// The user's own RPC URLs of one network: a main and a failover URL, each checked by
// the chain it serves before they can be saved. A URL is asked for its chain when its
// field is left or Check is pressed; Save is offered once every filled field serves
// the network's own chain. Saving both fields empty goes back to the built-in
// providers. Escape closes without saving.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

VDialog {
    id: dialog
    // The wallet's networks, whose RPC URLs it edits.
    required property WalletNetworksView networks

    // The network edited and its user URLs as kept now.
    property int chainId: 0
    property string chainName: ""
    property string keptMainUrl: ""
    property string keptFailoverUrl: ""

    // Sent after the save was handed to the networks module, with the trimmed texts.
    signal saveRequested(int chainId, string mainUrl, string failoverUrl)

    // Per field: the URL last asked for and what came back ("" while none came).
    property string mainAsked: ""
    property string mainAnswer: ""
    property string failoverAsked: ""
    property string failoverAnswer: ""

    readonly property string mainUrl: mainField.text.trim()
    readonly property string failoverUrl: failoverField.text.trim()
    readonly property bool canSave: fieldReady(mainUrl, mainAsked, mainAnswer)
                                    && fieldReady(failoverUrl, failoverAsked, failoverAnswer)

    objectName: "rpcProvidersDialog"
    title: qsTr("RPC URLs of %1").arg(chainName)
    initialFocus: mainField
    width: 480

    // Only web endpoints go to the backend: http(s) or ws(s) with a host.
    function isEndpoint(url) {
        return /^(https?|wss?):\/\/[^\s\/@?#]+([\/?#]\S*)?$/i.test(url)
    }
    function fieldReady(url, asked, answer) {
        return url === "" || (asked === url && answer === "ok")
    }
    function check(isMain) {
        const url = isMain ? mainUrl : failoverUrl
        if (url === "" || !isEndpoint(url))
            return
        if (isMain) {
            if (mainAsked === url && mainAnswer !== "")
                return
            mainAsked = url
            mainAnswer = ""
        } else {
            if (failoverAsked === url && failoverAnswer !== "")
                return
            failoverAsked = url
            failoverAnswer = ""
        }
        dialog.networks.fetchChainIdForUrl(url, isMain)
    }
    function statusText(url, asked, answer) {
        if (url === "")
            return ""
        if (!isEndpoint(url))
            return qsTr("Only http(s) and ws(s) URLs with a host")
        if (asked !== url)
            return qsTr("Not checked yet")
        if (answer === "")
            return qsTr("Checking…")
        if (answer === "ok")
            return qsTr("Serves %1").arg(chainName)
        if (answer === "unreachable")
            return qsTr("Could not be reached")
        return qsTr("Serves chain %1, not %2").arg(answer).arg(chainId)
    }

    onAboutToShow: {
        mainField.text = keptMainUrl
        failoverField.text = keptFailoverUrl
        mainAsked = ""
        mainAnswer = ""
        failoverAsked = ""
        failoverAnswer = ""
        check(true)
        check(false)
    }

    Connections {
        target: dialog.networks
        function onChainIdFetchedForUrl(url, fetchedChainId, success, isMainUrl) {
            const answer = !success ? "unreachable" : (fetchedChainId === dialog.chainId ? "ok" : String(fetchedChainId))
            if (isMainUrl && url === dialog.mainAsked)
                dialog.mainAnswer = answer
            else if (!isMainUrl && url === dialog.failoverAsked)
                dialog.failoverAnswer = answer
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        VLabel {
            text: qsTr("Main RPC URL")
        }
        VTextField {
            id: mainField
            objectName: "rpcMainUrlField"
            label: qsTr("Main RPC URL")
            placeholderText: "https://"
            Layout.fillWidth: true
            onEditingFinished: dialog.check(true)
            KeyNavigation.tab: failoverField
        }
        VLabel {
            objectName: "rpcMainStatus"
            text: dialog.statusText(dialog.mainUrl, dialog.mainAsked, dialog.mainAnswer)
            color: dialog.mainAnswer === "ok" ? Theme.success : Theme.mutedText
            visible: text !== ""
        }
        VLabel {
            text: qsTr("Failover RPC URL")
        }
        VTextField {
            id: failoverField
            objectName: "rpcFailoverUrlField"
            label: qsTr("Failover RPC URL")
            placeholderText: "https://"
            Layout.fillWidth: true
            onEditingFinished: dialog.check(false)
            KeyNavigation.tab: checkButton
        }
        VLabel {
            objectName: "rpcFailoverStatus"
            text: dialog.statusText(dialog.failoverUrl, dialog.failoverAsked, dialog.failoverAnswer)
            color: dialog.failoverAnswer === "ok" ? Theme.success : Theme.mutedText
            visible: text !== ""
        }
        RowLayout {
            spacing: Theme.spacing
            Layout.alignment: Qt.AlignRight

            VButton {
                id: checkButton
                objectName: "rpcCheckButton"
                text: qsTr("Check")
                Accessible.name: text
                KeyNavigation.tab: cancelButton
                onClicked: {
                    dialog.check(true)
                    dialog.check(false)
                }
            }
            VButton {
                id: cancelButton
                objectName: "rpcCancelButton"
                text: qsTr("Cancel")
                Accessible.name: text
                KeyNavigation.tab: saveButton
                onClicked: dialog.close()
            }
            VButton {
                id: saveButton
                objectName: "rpcSaveButton"
                text: qsTr("Save")
                Accessible.name: text
                primary: true
                enabled: dialog.canSave
                KeyNavigation.tab: mainField
                onClicked: {
                    dialog.networks.updateNetworkEndPointValues(dialog.chainId, dialog.mainUrl, dialog.failoverUrl)
                    dialog.saveRequested(dialog.chainId, dialog.mainUrl, dialog.failoverUrl)
                    dialog.close()
                }
            }
        }
    }
}
