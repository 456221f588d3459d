// A community's token permissions as a page of its section: for each permission what it
// grants, what one must hold for it (token and amount, or an ENS name) and the channels
// it applies to. Who manages the community adds a permission below the list, naming a
// token of the portal's token lists and, for a view or post grant, the channels it
// opens, and deletes one after a question. Names of tokens and channels are the community's own text: plain. Escape or Close goes back to the open channel.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"
import "token_permissions"

FocusScope {
    id: view
    objectName: "tokenPermissionsView"

    // The section view's permissionsModel (TokenPermissionsModel).
    property var permissionsModel: null
    property string communityName: ""
    // The section's module (its chat section view), which saves a permission; the
    // communities portal's view, whose token lists a new permission names a token of.
    property var sectionModule: null
    property var portal: null
    property bool canManage: false

    signal closeRequested()

    // The permission whose deletion awaits an answer, and the button that asked, which
    // gets the keyboard back once the question closes.
    property string doomedPermissionKey: ""
    property string doomedPermissionName: ""
    property Item deleteAskedBy: null
    function askToDelete(key, name, button) {
        doomedPermissionKey = key
        doomedPermissionName = name
        deleteAskedBy = button
        deleteQuestion.open()
    }

    Component.onCompleted: if (canManage && portal) portal.loadTokenList()

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Permissions of %1").arg(ShownText.line(communityName))
    Keys.onEscapePressed: closeRequested()

    function grantText(permissionType) {
        switch (permissionType) {
        case PermissionType.BecomeAdmin: return qsTr("Become an admin")
        case PermissionType.BecomeMember: return qsTr("Become a member")
        case PermissionType.CanView: return qsTr("View only")
        case PermissionType.CanViewAndPost: return qsTr("View and post")
        case PermissionType.BecomeTokenMaster: return qsTr("Become a token master")
        case PermissionType.BecomeOwner: return qsTr("Become the owner")
        default: return qsTr("Permission")
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            Text {
                objectName: "tokenPermissionsTitle"
                text: qsTr("Permissions of %1").arg(ShownText.line(view.communityName))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.headingSize
                color: Theme.text
                Layout.fillWidth: true
            }
            VButton {
                objectName: "closeTokenPermissions"
                text: qsTr("Close")
                implicitWidth: 92
                onClicked: view.closeRequested()
            }
        }

        ListView {
            id: list
            objectName: "tokenPermissionsList"
            model: view.permissionsModel
            focus: true
            clip: true
            spacing: Theme.spacing
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Token permissions")

            Text {
                objectName: "noTokenPermissionsText"
                visible: list.count === 0
                anchors.centerIn: parent
                text: qsTr("Anyone may join; no tokens are needed.")
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                color: Theme.mutedText
            }

            delegate: PermissionRow {
                grantName: view.grantText(permissionType)
                canManage: view.canManage
                onDeleteAsked: function(key, name, button) { view.askToDelete(key, name, button) }
            }
        }

        // A new permission: what it grants and the token (with its amount) one must hold.
        NewPermissionEditor {
            visible: view.canManage
            Layout.fillWidth: true
            sectionModule: view.sectionModule
            portal: view.portal
            pageWidth: view.width
            grantChoices: [{ text: view.grantText(PermissionType.BecomeMember), value: PermissionType.BecomeMember },
                           { text: view.grantText(PermissionType.BecomeAdmin), value: PermissionType.BecomeAdmin },
                           { text: view.grantText(PermissionType.CanView), value: PermissionType.CanView },
                           { text: view.grantText(PermissionType.CanViewAndPost), value: PermissionType.CanViewAndPost }]
        }
    }

    ConfirmDialog {
        id: deleteQuestion
        objectName: "deletePermissionDialog"
        parent: T.Overlay.overlay
        title: qsTr("Delete permission")
        question: qsTr("Delete the permission \u201c%1\u201d of %2?")
                      .arg(view.doomedPermissionName).arg(ShownText.line(view.communityName))
        confirmText: qsTr("Delete")
        questionName: "deletePermissionQuestion"
        confirmName: "confirmDeletePermission"
        cancelName: "cancelDeletePermission"
        onConfirmed: if (view.sectionModule) view.sectionModule.deleteCommunityTokenPermission(view.doomedPermissionKey)
        onClosed: if (view.deleteAskedBy) view.deleteAskedBy.forceActiveFocus()
    }
}
