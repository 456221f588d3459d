// One operation of the Tokens page: its fields, a button that asks for its fee, the fee
// once known (or why there is none), and Sign, which sends it once the fee is known.
import QtQuick
import QtQuick.Layouts
import "../controls"

Rectangle {
    id: card

    // The page (CommunityTokensPage) whose state says which operation is in review.
    required property var page
    // The operation's name: "ownerTokens", "deploy", "airdrop", "burn", "destruct", "signer".
    required property string op
    property string title: ""
    // Whether the fields allow asking for the fee.
    property bool ready: true
    default property alias content: fields.data
    signal reviewRequested()

    readonly property bool inReview: page.activeOp === op

    objectName: "tokensCard_" + op
    implicitHeight: column.implicitHeight + 2 * Theme.padding
    radius: Theme.radius
    color: Theme.surface
    border.width: 1
    border.color: inReview ? Theme.focus : Theme.border
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        Text {
            text: card.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.text
            Layout.fillWidth: true
        }
        ColumnLayout {
            id: fields
            spacing: Theme.spacing / 2
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            VButton {
                objectName: card.op + "ReviewButton"
                text: qsTr("Review fee")
                compact: true
                enabled: card.ready && !card.page.busy
                Accessible.name: qsTr("Review the fee of %1").arg(card.title)
                onClicked: card.reviewRequested()
            }
            VButton {
                objectName: card.op + "SignButton"
                primary: true
                compact: true
                text: qsTr("Sign")
                enabled: card.inReview && card.page.feeReady && !card.page.busy
                Accessible.name: qsTr("Sign and send %1").arg(card.title)
                onClicked: card.page.sign()
            }
            Text {
                objectName: card.op + "FeeText"
                visible: card.inReview && text !== ""
                text: card.page.feeText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySize
                color: Theme.text
                Layout.fillWidth: true
            }
        }
        ErrorText {
            objectName: card.op + "ErrorText"
            visible: card.inReview && text !== ""
            text: card.inReview ? card.page.errorText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Text {
            objectName: card.op + "StatusText"
            visible: card.inReview && text !== ""
            text: card.inReview ? card.page.statusText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySize
            color: Theme.mutedText
            Layout.fillWidth: true
        }
    }
}
