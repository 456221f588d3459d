// One entry of the sections bar: its symbol (a community's image or initial), its name
// beside it unless the bar is narrow, and its badge with the count of unread things.
// Names of communities are other people's texts: plain text only.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

ItemDelegate {
    id: button

    required property var model
    required property int index
    // Only the symbols show.
    property bool narrow: false
    readonly property int badgeCount: model.notificationsCount
    readonly property bool isCommunity: model.sectionType === SectionType.Community

    signal activated(string sectionId)

    // A symbol per fixed section.
    function symbol(type) {
        switch (type) {
        case SectionType.HomePage: return "\u2302"
        case SectionType.Wallet: return "\u25c8"
        case SectionType.Chat: return "\u2709"
        case SectionType.ProfileSettings: return "\u2699"
        case SectionType.QrScanner: return "\u25a6"
        case SectionType.CommunitiesPortal: return "\u2742"
        case SectionType.LoadingSection: return "\u2026"
        case SectionType.Swap: return "\u21c4"
        case SectionType.Market: return "\u2197"
        case SectionType.Browser: return "\u25ce"
        }
        return "\u2022"
    }

    objectName: "sectionButton_" + model.id
    height: 44
    checkable: false
    highlighted: model.active
    focusPolicy: Qt.StrongFocus
    leftPadding: narrow ? 0 : 10
    rightPadding: narrow ? 0 : 8
    ToolTip.visible: narrow && hovered
    ToolTip.delay: 400
    ToolTip.text: ShownText.line(model.name)

    background: Rectangle {
        radius: Theme.radius
        color: button.highlighted ? Theme.selected : button.hovered ? Theme.hover : "transparent"
        border.width: button.activeFocus ? 2 : 0
        border.color: Theme.focus
    }
    contentItem: Item {
        implicitHeight: 32
        Item {
            id: iconBox
            width: 32
            height: 32
            anchors.verticalCenter: parent.verticalCenter
            x: button.narrow ? Math.round((parent.width - width) / 2) : 0
            Avatar {
                visible: button.isCommunity
                anchors.centerIn: parent
                size: 28
                name: button.model.name
                image: button.model.image
                tint: button.model.color !== "" ? button.model.color : Theme.accent
            }
            Text {
                visible: !button.isCommunity
                anchors.centerIn: parent
                text: button.symbol(button.model.sectionType)
                textFormat: Text.PlainText
                font.pixelSize: 20
                color: button.highlighted ? Theme.accentOnBackground : Theme.mutedText
            }
        }
        Text {
            objectName: "sectionName_" + button.model.id
            visible: !button.narrow
            anchors.left: iconBox.right
            anchors.leftMargin: 8
            anchors.right: badge.visible ? badge.left : parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            text: ShownText.line(button.model.name)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.bodySize
            // The highlight marks the active section; a bold name would grow and be cut.
            color: button.highlighted ? Theme.accentOnBackground : Theme.text
        }
        CountBadge {
            id: badge
            objectName: "sectionBadge_" + button.model.id
            visible: button.badgeCount > 0 || button.model.hasNotification
            count: button.badgeCount
            quiet: button.model.muted
            // Over the symbol's corner in the narrow bar, at the end of the row otherwise.
            anchors.verticalCenter: button.narrow ? undefined : parent.verticalCenter
            anchors.right: button.narrow ? undefined : parent.right
            x: button.narrow ? iconBox.x + iconBox.width - width / 2 - 2 : 0
            y: button.narrow ? 0 : 0
        }
    }
    Accessible.name: badgeCount > 0 ? qsTr("%1, %2 unread").arg(ShownText.line(model.name)).arg(badgeCount) : ShownText.line(model.name)
    Accessible.role: Accessible.PageTab
    Accessible.selected: model.active

    onClicked: activated(model.id)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
