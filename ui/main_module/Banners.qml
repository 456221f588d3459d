// The window's banners, standing in a corner over the section's content: they move
// nothing of the section and keep clear of a chat's header and composer. Messages of one
// chat share one banner, and those of the chats beyond the first three with banners of
// their own share one more ("12 new messages in 5 chats"). At most three show at once,
// the oldest first, with "+N more" below them for the rest, which take their turn as the
// shown ones go; only the shown ones are made. Each stays for its
// display time once it shows, or until it is closed (its close button, or Escape while it
// has the focus); while the pointer is over the banners their time stands still and none
// goes, so nothing moves under it. A click on one tells the main module, which leads to the
// notification's place.
import QtQuick
import QtQuick.Controls.Basic
import Veltrix.Chat
import "../controls"

Column {
    id: banners
    objectName: "banners"

    // The main module's view (QML: mainModule).
    required property MainModuleView mainModule
    readonly property int maxShown: 3
    readonly property int waiting: shownRows.leftOut
    // The pointer is over one of the banners.
    readonly property bool held: hover.hovered

    spacing: 8

    HoverHandler { id: hover }

    // Only the banners shown are made; the others wait in the model.
    RowFilterModel {
        id: shownRows
        sourceModel: banners.mainModule ? banners.mainModule.ephemeralNotificationModel : null
        maxRows: banners.maxShown
    }

    Repeater {
        id: bannerRows
        model: shownRows

        delegate: ItemDelegate {
            id: banner

            required property var model
            required property int index
            readonly property bool shownNow: index < banners.maxShown

            objectName: "banner_" + model.timestamp
            visible: shownNow
            width: banners.width
            focusPolicy: Qt.StrongFocus
            padding: 12
            Accessible.role: Accessible.AlertMessage
            Accessible.name: model.subTitle ? ShownText.line(model.title) + ", " + ShownText.lines(model.subTitle)
                                            : ShownText.line(model.title)

            function close() { banners.mainModule.removeEphemeralNotification(model.timestamp) }

            background: Rectangle {
                radius: Theme.radius
                color: banner.model.ephNotifType === EphemeralNotificationType.Danger ? Theme.errorFill
                     : banner.model.ephNotifType === EphemeralNotificationType.Success ? Theme.successFill : Theme.surface
                border.width: banner.activeFocus ? 2 : 1
                border.color: banner.activeFocus ? Theme.focus : Theme.border
                // A soft edge below, so that the banner reads as standing over the content.
                Rectangle {
                    z: -1
                    anchors.fill: parent
                    anchors.topMargin: 3
                    anchors.bottomMargin: -3
                    radius: parent.radius
                    color: Theme.shadow
                    opacity: 0.5
                }
            }
            contentItem: Item {
                implicitHeight: Math.max(texts.implicitHeight, closeButton.implicitHeight)
                Column {
                    id: texts
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    // Titles and messages can be other people's texts: plain text only, their
                    // control and formatting characters as visible marks.
                    Text {
                        objectName: "bannerTitle"
                        width: parent.width
                        text: ShownText.line(banner.model.title)
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: Theme.bodySize
                        color: Theme.text
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "bannerSubTitle"
                        width: parent.width
                        visible: text.length > 0
                        text: ShownText.lines(banner.model.subTitle)
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                }
                IconButton {
                    id: closeButton
                    objectName: "bannerClose"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    implicitWidth: 28
                    implicitHeight: 28
                    glyph: "\u00d7"
                    text: qsTr("Close")
                    focusPolicy: Qt.NoFocus
                    onClicked: banner.close()
                }
            }

            // Besides telling the module, a banner that offers a visit opens its section
            // (the "Visit community" banner of an unbanned member).
            onClicked: {
                banners.mainModule.ephemeralNotificationClicked(model.timestamp)
                if (model.actionType === EphemeralNotificationAction.VisitCommunity && model.actionData !== "")
                    banners.mainModule.setActiveSectionById(model.actionData)
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Keys.onEscapePressed: close()

            // A banner that more messages of its chat joined stays its full time again.
            readonly property int messageCount: model.messageCount
            onMessageCountChanged: if (shownFor.running) shownFor.restart()

            // The time runs while the banner shows and the pointer is elsewhere; it starts
            // over when the pointer leaves.
            Timer {
                id: shownFor
                interval: banner.model.durationInMs
                running: banner.shownNow && !banners.held
                onTriggered: banner.close()
            }
        }
    }

    Rectangle {
        objectName: "bannersMore"
        visible: banners.waiting > 0
        anchors.right: parent.right
        width: moreText.implicitWidth + 20
        height: visible ? 26 : 0
        radius: 13
        color: Theme.surface
        border.color: Theme.border
        Accessible.role: Accessible.StaticText
        Accessible.name: moreText.text
        Text {
            id: moreText
            anchors.centerIn: parent
            text: qsTr("+%1 more").arg(banners.waiting)
            textFormat: Text.PlainText
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
    }
}
