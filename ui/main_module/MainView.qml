// The logged-in window's content: the sections bar beside the active section's view,
// with the banners over the view. Loaded into the main window once a profile is open.
import QtQuick
import "../chat_section"

FocusScope {
    id: mainView
    objectName: "mainView"

    // The main module's view (QML: mainModule).
    required property var mainModule
    // The open profile's name, shown in the section area.
    property string profileName: ""
    readonly property string activeSectionId: mainModule && mainModule.activeSection ? mainModule.activeSection.id : ""
    readonly property string activeSectionName: mainModule && mainModule.sectionsModel
        ? mainModule.sectionsModel.getSectionNameById(activeSectionId) : ""
    readonly property int activeSectionType: mainModule && mainModule.activeSection
        ? mainModule.activeSection.sectionType : -1
    // The personal chats section's view, once the main module has made it.
    readonly property var chatSectionModule: activeSectionType === 2 && mainModule
        ? mainModule.getChatSectionModule() : null

    SectionsBar {
        id: sectionsBar
        mainModule: mainView.mainModule
        focus: true
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: 220
    }

    // One view per section comes with each section's module; until then the active
    // section shows its name.
    Rectangle {
        id: sectionView
        objectName: "sectionView"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: sectionsBar.right
        anchors.right: parent.right
        color: "#ffffff"
        Accessible.role: Accessible.Pane
        Accessible.name: mainView.activeSectionName

        Text {
            objectName: "sectionTitle"
            visible: !mainView.chatSectionModule
            anchors.top: parent.top
            anchors.topMargin: 24
            anchors.horizontalCenter: parent.horizontalCenter
            text: mainView.activeSectionName
            textFormat: Text.PlainText
            font.pixelSize: 20
        }

        ProfileHome {
            objectName: "profileHome"
            anchors.fill: parent
            visible: !mainView.chatSectionModule
            profileName: mainView.profileName
        }

        Loader {
            objectName: "chatSectionLoader"
            anchors.fill: parent
            active: !!mainView.chatSectionModule
            sourceComponent: ChatSectionView {
                sectionModule: mainView.chatSectionModule
            }
        }
    }

    // Tells the module when a switch has settled, so that a chat section builds its list
    // without waiting for its timer.
    onActiveSectionIdChanged: if (mainModule) Qt.callLater(mainModule.sectionTransitionSettled)

    Banners {
        mainModule: mainView.mainModule
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
    }
}
