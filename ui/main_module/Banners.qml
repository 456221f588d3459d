// The window's banners, newest last; messages of one chat share one banner. Each stays for its display time, or until it is
// closed (its close button, or Escape while it has the focus); a click on it tells the
// main module, which leads to the notification's place.
import QtQuick
import QtQuick.Controls.Basic

Column {
    id: banners
    objectName: "banners"

    // The main module's view (QML: mainModule).
    required property var mainModule

    // As wide as it is placed; without a banner it takes no room at all.
    spacing: 8
    padding: bannerRows.count > 0 ? 8 : 0

    Repeater {
        id: bannerRows
        model: banners.mainModule ? banners.mainModule.ephemeralNotificationModel : null

        delegate: ItemDelegate {
            id: banner

            required property var model

            objectName: "banner_" + model.timestamp
            width: banners.width - banners.leftPadding - banners.rightPadding
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.AlertMessage
            Accessible.name: model.subTitle ? model.title + ", " + model.subTitle : model.title

            function close() { banners.mainModule.removeEphemeralNotification(model.timestamp) }

            background: Rectangle {
                radius: 8
                color: banner.model.ephNotifType === 2 ? "#fce8e6"
                     : banner.model.ephNotifType === 1 ? "#e6f4ea" : "#f1f3f4"
                border.color: banner.activeFocus ? "#1a56db" : "transparent"
            }
            contentItem: Item {
                implicitHeight: texts.implicitHeight
                Column {
                    id: texts
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.rightMargin: 8
                    // Titles and messages can be other people's texts: plain text only.
                    Text {
                        objectName: "bannerTitle"
                        width: parent.width
                        text: banner.model.title
                        textFormat: Text.PlainText
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "bannerSubTitle"
                        width: parent.width
                        visible: text.length > 0
                        text: banner.model.subTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                }
                Button {
                    id: closeButton
                    objectName: "bannerClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u00d7"
                    flat: true
                    Accessible.name: qsTr("Close")
                    onClicked: banner.close()
                }
            }

            // Besides telling the module, a banner that offers a visit opens its section
            // (the "Visit community" banner of an unbanned member).
            onClicked: {
                banners.mainModule.ephemeralNotificationClicked(model.timestamp)
                if (model.actionType === 1 && model.actionData !== "")
                    banners.mainModule.setActiveSectionById(model.actionData)
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Keys.onEscapePressed: close()

            // A banner that more messages of its chat joined stays its full time again.
            readonly property int messageCount: model.messageCount
            onMessageCountChanged: shownFor.restart()

            Timer {
                id: shownFor
                interval: banner.model.durationInMs
                running: true
                onTriggered: banner.close()
            }
        }
    }
}
