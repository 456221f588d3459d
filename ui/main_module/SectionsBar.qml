// The bar of the window's sections: one button per enabled section, in the order of
// the sections model, with its badge. A click, Enter or Space activates a section;
// Ctrl+1 to Ctrl+9 activate the first nine enabled sections.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import "../communities"

FocusScope {
    id: bar
    objectName: "sectionsBar"

    // The communities portal's module (QML: communitiesModule), which creates communities.
    readonly property var portalModule: typeof communitiesModule !== "undefined" ? communitiesModule : null

    // The main module's view (QML: mainModule).
    required property var mainModule
    readonly property var sections: mainModule ? mainModule.sectionsModel : null

    implicitWidth: 220
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Sections")

    Column {
        id: column
        width: parent.width
        spacing: 2

        Repeater {
            model: bar.sections

            delegate: ItemDelegate {
                id: button

                required property var model
                required property int index
                readonly property int badgeCount: model.notificationsCount

                objectName: "sectionButton_" + model.id
                width: column.width
                visible: model.enabled
                checkable: false
                highlighted: model.active
                focusPolicy: Qt.StrongFocus
                activeFocusOnTab: visible
                // Names of communities are other people's texts: plain text only.
                contentItem: Row {
                    spacing: 8
                    Text {
                        objectName: "sectionName_" + button.model.id
                        text: button.model.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        width: button.width - badge.width - 32
                        color: button.highlighted ? "#1a56db" : "#202124"
                        font.bold: button.highlighted
                    }
                    Rectangle {
                        id: badge
                        objectName: "sectionBadge_" + button.model.id
                        visible: button.badgeCount > 0 || button.model.hasNotification
                        width: visible ? Math.max(18, badgeText.implicitWidth + 8) : 0
                        height: 18
                        radius: 9
                        color: "#d93025"
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: button.badgeCount > 0 ? String(button.badgeCount) : ""
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 11
                        }
                    }
                }
                Accessible.name: badgeCount > 0 ? qsTr("%1, %2 unread").arg(model.name).arg(badgeCount) : model.name
                Accessible.role: Accessible.PageTab
                Accessible.selected: model.active

                onClicked: bar.mainModule.setActiveSectionById(model.id)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }

    // Below the sections: a new community of the user's own.
    Button {
        id: createCommunity
        objectName: "openCreateCommunity"
        anchors.top: column.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.leftMargin: 8
        text: qsTr("Create community")
        enabled: !!bar.mainModule && bar.mainModule.sectionsLoaded
        Accessible.name: text
        onClicked: createCommunityDialog.openToCreate()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    CommunityCreateDialog {
        id: createCommunityDialog
        parent: T.Overlay.overlay
        communitiesModule: bar.portalModule
        mainModule: bar.mainModule
    }

    Instantiator {
        model: 9
        delegate: Shortcut {
            required property int index
            sequence: "Ctrl+" + (index + 1)
            context: Qt.WindowShortcut
            onActivated: bar.mainModule.setNthEnabledSectionActive(index)
        }
    }
}
