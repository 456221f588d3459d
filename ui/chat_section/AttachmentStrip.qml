// What goes with the next message: its payment requests (each with its ×) and the images
// to send (each with a preview and its ×).
pragma ComponentBehavior: Bound
import QtQuick
import "../controls"

Flow {
    id: strip
    // The input area's view (QML: chatSectionChatContentInputArea).
    required property var inputArea
    readonly property var paymentRequests: inputArea ? inputArea.paymentRequestModel : null
    // How many payment requests the model holds.
    property int paymentCount: 0
    // The images to send, as file or image data URLs.
    property var attachments: []

    signal removeRequested(int index)

    // The chips hold the chat's payment requests only while there is one: every chat
    // opened hands the composer other models, and a Repeater bound to each would take it
    // up at every switch. A model that gets its first request is bound a pass of the
    // event loop later, outside the model's own signal, which a Repeater given the model
    // there would also receive (and make the new chip twice).
    property var shownPayments: null
    // Written only when it changes, as each write of a var property tells the chips again.
    function bindPayments() {
        const next = paymentCount > 0 ? paymentRequests : null
        if (shownPayments !== next) shownPayments = next
    }
    Timer {
        id: bindLater
        interval: 0
        onTriggered: strip.bindPayments()
    }
    onPaymentRequestsChanged: bindPayments()
    onPaymentCountChanged: {
        if (paymentCount > 0 && shownPayments !== paymentRequests) bindLater.restart()
        else bindPayments()
    }

    spacing: Theme.spacing / 2
    visible: strip.paymentCount > 0 || strip.attachments.length > 0

    Repeater {
        objectName: "paymentRequestChips"
        model: strip.shownPayments
        delegate: Rectangle {
            id: chip
            required property int index
            required property string amount
            required property string symbol
            objectName: "paymentRequestChip"
            width: chipRow.implicitWidth + Theme.spacing
            height: 40
            radius: height / 2
            color: Theme.background
            border.color: Theme.border
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Payment request of %1 %2").arg(amount).arg(symbol)
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                VLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.amount + " " + chip.symbol
                    wrapMode: Text.NoWrap
                }
                VButton {
                    objectName: "removePaymentRequestButton"
                    implicitWidth: 28
                    implicitHeight: 28
                    text: "×"
                    Accessible.name: qsTr("Remove payment request")
                    onClicked: strip.inputArea.removePaymentRequestPreviewData(chip.index)
                }
            }
        }
    }

    Repeater {
        objectName: "attachmentChips"
        // Each chat's draft hands over a list of its own, empty most of the time: an empty
        // one leaves the chips without a model instead of making them again from nothing.
        model: strip.attachments.length > 0 ? strip.attachments : null
        delegate: Rectangle {
            id: imageChip
            required property int index
            required property string modelData
            objectName: "attachmentChip"
            width: 64
            height: 64
            radius: Theme.radius
            color: Theme.background
            border.color: Theme.border
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("Image to send")
            Image {
                anchors.fill: parent
                anchors.margins: 2
                source: imageChip.modelData.startsWith("data:image/") || imageChip.modelData.startsWith("file:")
                        ? imageChip.modelData : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            VButton {
                objectName: "removeAttachmentButton"
                anchors.top: parent.top
                anchors.right: parent.right
                implicitWidth: 24
                implicitHeight: 24
                text: "×"
                Accessible.name: qsTr("Remove image")
                onClicked: strip.removeRequested(imageChip.index)
            }
        }
    }
}
