// One person of the contacts list: picture, name with the trust marks, what stands
// between the user and them (or their key), and the button of their menu. The name is
// the person's own text: plain text only, its control and formatting characters as
// visible marks.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../../controls"

ItemDelegate {
    id: row

    // The row's values; its picture's role shares a name with the delegate's icon.
    required property var model
    required property string pubKey
    required property string preferredDisplayName
    required property string localNickname
    required property string compressedPubKey
    required property bool isContact
    required property bool isBlocked
    required property bool isRemoved
    required property bool isContactRequestReceived
    required property bool isContactRequestSent
    required property bool isUntrustworthy
    required property bool isVerified
    required property var contactRequest
    required property var trustStatus
    // The ContactTab the row is listed in.
    property int tab: ContactTab.Contacts
    // The row left the list (its person moved to another tab or away).
    property bool gone: false
    readonly property string shownName: ShownText.line(preferredDisplayName)
    ListView.onRemove: gone = true
    // The person's menu is asked for, to open under `anchor`.
    signal menuRequested(Item anchor)

    // Images only from files or https.
    function safeImage(source) {
        const text = String(source || "")
        return text.startsWith("file:") || text.startsWith("https:") ? text : ""
    }

    objectName: "contactRow_" + pubKey
    width: ListView.view ? ListView.view.width : 0
    height: 56
    focusPolicy: Qt.NoFocus
    Accessible.name: shownName
    Accessible.role: Accessible.ListItem
    onClicked: row.menuRequested(menuButton)
    background: Rectangle {
        radius: Theme.radius
        color: row.hovered ? Theme.hover : "transparent"
    }
    contentItem: Item {
        Avatar {
            id: picture
            anchors.verticalCenter: parent.verticalCenter
            size: 36
            name: row.preferredDisplayName
            image: row.safeImage(row.model.icon)
        }
        Column {
            anchors.left: picture.right
            anchors.leftMargin: Theme.spacing
            anchors.right: menuButton.left
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            Row {
                width: parent.width
                spacing: Theme.spacing
                Text {
                    objectName: "contactName_" + row.pubKey
                    width: Math.min(implicitWidth, parent.width - marks.width - Theme.spacing)
                    text: row.shownName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodySize
                    color: Theme.text
                }
                Row {
                    id: marks
                    spacing: Theme.spacing
                    Text {
                        objectName: "untrustworthyMark_" + row.pubKey
                        visible: row.isUntrustworthy
                        text: qsTr("Untrustworthy")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.smallSize
                        color: Theme.danger
                    }
                    Text {
                        objectName: "trustedMark_" + row.pubKey
                        visible: row.isVerified
                        text: qsTr("Trusted")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.smallSize
                        color: Theme.success
                    }
                }
            }
            Text {
                width: parent.width
                // A chat key cut in its middle to a narrow row; the contact's page shows it whole.
                property bool elideOk: true
                text: row.tab === ContactTab.Received ? qsTr("Wants to be your contact")
                    : row.tab === ContactTab.Sent ? qsTr("Waiting for an answer")
                    : row.compressedPubKey
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
        }
        IconButton {
            id: menuButton
            objectName: "contactMenuButton_" + row.pubKey
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.gone
            glyph: "⋯"
            text: qsTr("Actions for %1").arg(row.shownName)
            onClicked: row.menuRequested(menuButton)
        }
    }
}
