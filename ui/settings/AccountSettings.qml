// The account: signing out logs the profile out and quits the program; the next start
// asks for its password again. It asks first.
import QtQuick
import QtQuick.Templates as T
import "../controls"

Column {
    id: section
    objectName: "accountSettings"

    // The main module's view (QML: mainModule), which signs out.
    property var mainModule: null

    spacing: Theme.spacing

    SettingsHeading {
        width: parent.width
        text: qsTr("Account")
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        text: qsTr("Signing out quits Veltrix. Your password opens the profile again.")
    }
    VButton {
        id: signOut
        objectName: "signOutButton"
        destructive: true
        enabled: !!section.mainModule
        text: qsTr("Sign out and quit")
        implicitWidth: Math.max(140, contentItem.implicitWidth + 2 * Theme.padding)
        onClicked: question.open()
    }
    ConfirmDialog {
        id: question
        objectName: "signOutDialog"
        // Centred in the window, not on this page, which may have scrolled.
        parent: T.Overlay.overlay
        title: qsTr("Sign out")
        question: qsTr("Sign out and quit Veltrix?")
        confirmText: qsTr("Sign out")
        questionName: "signOutQuestion"
        confirmName: "confirmSignOut"
        cancelName: "cancelSignOut"
        onConfirmed: section.mainModule.signOutAndQuit()
        onClosed: if (signOut.visible) signOut.forceActiveFocus()
    }
}
