// The details of one activity entry over the list: type and amount, status, sender,
// recipient, the network, local time and the transaction hash with a button that copies it. Escape
// or Close returns. Addresses are shown as plain text.
import QtQuick
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

Rectangle {
    id: details
    objectName: "activityDetails"
    // The ActivityView whose chosen entry this shows.
    required property var view
    visible: details.view.detailed !== null
    color: Theme.background
    focus: visible
    Keys.onEscapePressed: details.view.detailed = null
    onVisibleChanged: if (visible) closeDetails.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing
        spacing: Theme.spacing
        VLabel {
            objectName: "activityDetailsTitle"
            text: details.view.detailed ? (WalletText.isIncomingType(details.view.detailed.txType) ? qsTr("Received") : qsTr("Sent")) + " "
                                + (details.view.detailed.isNFT ? details.view.collectibleText(details.view.detailed)
                                   : WalletText.money(details.view.detailed.amountCurrency)) : ""
            font.pixelSize: Theme.titleSize
        }
        VLabel {
            objectName: "activityDetailsStatus"
            text: details.view.detailed ? details.view.statusText(details.view.detailed.status) : ""
        }
        VLabel {
            objectName: "activityDetailsFrom"
            textFormat: Text.PlainText
            text: details.view.detailed ? qsTr("From: %1").arg(SendForm.shownAddress(details.view.detailed.sender)) : ""
        }
        VLabel {
            objectName: "activityDetailsTo"
            textFormat: Text.PlainText
            text: details.view.detailed ? qsTr("To: %1").arg(SendForm.shownAddress(details.view.detailed.recipient)) : ""
        }
        VLabel {
            objectName: "activityDetailsNetwork"
            textFormat: Text.PlainText
            text: details.view.detailed ? qsTr("Network: %1").arg(details.view.networkName(details.view.detailed.chainId)) : ""
        }
        VLabel {
            objectName: "activityDetailsTime"
            text: details.view.detailed ? details.view.localTime(details.view.detailed.timestamp) : ""
        }
        RowLayout {
            Layout.fillWidth: true
            VLabel {
                objectName: "activityDetailsHashLabel"
                text: qsTr("Transaction:")
            }
            VLabel {
                objectName: "activityDetailsHash"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                text: details.view.detailed && details.view.detailed.transaction ? details.view.detailed.transaction.hash : ""
            }
            VButton {
                objectName: "activityDetailsCopy"
                text: qsTr("Copy")
                Accessible.name: qsTr("Copy the transaction hash")
                onClicked: {
                    copier.text = details.view.detailed && details.view.detailed.transaction ? details.view.detailed.transaction.hash : ""
                    copier.selectAll()
                    copier.copy()
                    copied.visible = true
                }
            }
            VLabel {
                id: copied
                objectName: "activityDetailsCopied"
                visible: false
                text: qsTr("Copied")
            }
        }
        Item { Layout.fillHeight: true }
        VButton {
            id: closeDetails
            objectName: "activityDetailsClose"
            text: qsTr("Close")
            onClicked: details.view.detailed = null
        }
    }
    // Holds the text that the copy button puts on the clipboard.
    TextEdit {
        id: copier
        visible: false
    }
    Connections {
        target: details.view
        function onDetailedChanged() { copied.visible = false }
    }
}
