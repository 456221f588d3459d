// The profile, in two tabs. Identity: the user's display name, bio and picture; a
// picture is picked from a file, cropped to a square in a dialog and saved; removing
// it asks first; name and bio are saved together by Save. Showcase: who sees what on
// the profile. The profile module (`profile`) saves; the user profile object (`user`,
// QML: userProfile) shows what is saved, here and across the window.
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Veltrix.Chat
import "../controls"

Column {
    id: section
    objectName: "profileSettings"

    property var profile: null
    property var user: null
    // The main module's view, whose sections list the user's communities.
    property MainModuleView mainModule: null
    // The wallet's accounts, collectibles and assets views, which the showcase lists.
    property WalletAccountsView walletAccounts: null
    property WalletCollectiblesView walletCollectibles: null
    property WalletAssetsView walletAssets: null

    readonly property string savedName: section.user ? section.user.displayName : ""
    // The display name the profile goes by: one without a display name of its own goes
    // by its generated name, which the name field then shows as the current name.
    readonly property string shownName: section.savedName || (section.user ? section.user.username : "")
    readonly property string savedBio: section.profile ? section.profile.bio : ""
    // Pictures are shown only from files and https addresses. The large picture alone:
    // a removal clears it first, and the thumbnail's file is gone by then.
    function shownImage(url) {
        const text = String(url)
        return text.startsWith("file:") || text.startsWith("https://") ? text : ""
    }
    readonly property string picture: section.user ? shownImage(section.user.largeImage) : ""
    readonly property bool edited: nameField.text !== section.shownName || bioField.text !== section.savedBio
    property string status: ""

    function save(changes) {
        if (!section.profile) return
        section.status = ""
        section.profile.saveProfileIdentityChanges(JSON.stringify(changes))
    }
    function saveNameAndBio() {
        const changes = {}
        if (nameField.text !== section.shownName) changes.displayName = nameField.text
        if (bioField.text !== section.savedBio) changes.bio = bioField.text
        save(changes)
    }
    // Opens the crop dialog on a picked file (a file URL; nothing else is taken).
    function openCrop(url) {
        const text = String(url)
        if (!text.startsWith("file:")) return
        cropDialog.source = text
        cropDialog.open()
    }

    spacing: Theme.spacing

    Connections {
        target: section.profile
        function onProfileIdentitySaveSucceeded() { section.status = qsTr("Saved") }
        function onProfileIdentitySaveFailed() { section.status = qsTr("Your profile could not be saved.") }
    }
    // The fields start from what is saved and follow it while the user has not edited them.
    onShownNameChanged: if (!nameField.activeFocus) nameField.text = section.shownName
    onSavedBioChanged: if (!bioField.activeFocus) bioField.text = section.savedBio

    SettingsHeading {
        width: parent.width
        text: qsTr("Profile")
    }

    component ProfileTab: TabButton {
        id: tab
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        font.pixelSize: Theme.bodySize
        background: TabBackground { button: tab }
        contentItem: Text {
            text: tab.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: tab.font
            color: tab.checked ? Theme.accentOnBackground : Theme.text
        }
    }
    TabBar {
        id: tabs
        objectName: "profileTabs"
        width: parent.width
        background: null
        ProfileTab {
            id: identityTab
            objectName: "identityTab"
            text: qsTr("Identity")
        }
        ProfileTab {
            id: showcaseTab
            objectName: "showcaseTab"
            text: qsTr("Showcase")
        }
    }

    Column {
        id: identity
        width: parent.width
        spacing: Theme.spacing
        visible: identityTab.checked

        Row {
            spacing: Theme.padding
            Avatar {
                objectName: "profilePicture"
                size: 80
                // A profile without a display name goes by its generated name.
                name: section.savedName || (section.user ? section.user.preferredName || section.user.username : "")
                image: section.picture
                tint: Theme.accent
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing / 2
                VButton {
                    id: chooseButton
                    objectName: "choosePictureButton"
                    text: qsTr("Choose picture…")
                    enabled: !!section.profile
                    onClicked: fileDialog.open()
                }
                VButton {
                    id: removeButton
                    objectName: "removePictureButton"
                    destructive: true
                    text: qsTr("Remove picture")
                    enabled: !!section.profile && section.picture !== ""
                    onClicked: removeQuestion.open()
                }
            }
        }

        VLabel {
            text: qsTr("Display name")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        VTextField {
            id: nameField
            objectName: "displayNameField"
            width: parent.width
            label: qsTr("Display name")
            maximumLength: 24
            text: section.shownName
            onAccepted: if (saveButton.enabled) section.saveNameAndBio()
        }
        VLabel {
            text: qsTr("Bio")
            font.pixelSize: Theme.smallSize
            color: Theme.mutedText
        }
        TextArea {
            id: bioField
            objectName: "bioField"
            width: parent.width
            height: Math.max(72, implicitHeight)
            text: section.savedBio
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            placeholderText: qsTr("Tell people about yourself")
            color: Theme.text
            placeholderTextColor: Theme.mutedText
            font.pixelSize: Theme.bodySize
            Accessible.name: qsTr("Bio")
            // Tab and Shift+Tab move the focus on rather than typing a tab. The next
            // control in the chain, not Save by name: Save is disabled until something
            // is edited, and a disabled target would keep the focus in the bio.
            Keys.onTabPressed: function(event) {
                bioField.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            }
            Keys.onBacktabPressed: function(event) {
                bioField.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                event.accepted = true
            }
            background: Rectangle {
                radius: Theme.radius
                color: Theme.surface
                border.width: bioField.activeFocus ? 2 : 1
                border.color: bioField.activeFocus ? Theme.focus : Theme.border
            }
            onLengthChanged: if (length > 240) remove(240, length)
        }
        Row {
            spacing: Theme.spacing
            VButton {
                id: saveButton
                objectName: "saveProfileButton"
                primary: true
                text: qsTr("Save")
                enabled: !!section.profile && section.edited && nameField.text.trim() !== ""
                onClicked: section.saveNameAndBio()
            }
            VLabel {
                objectName: "profileSaveStatus"
                anchors.verticalCenter: parent.verticalCenter
                text: section.status
                color: Theme.mutedText
            }
        }
    }

    Loader {
        objectName: "showcaseLoader"
        width: parent.width
        active: showcaseTab.checked
        visible: active
        sourceComponent: ShowcaseSettings {
            profile: section.profile
            mainModule: section.mainModule
            accounts: section.walletAccounts
            collectiblesView: section.walletCollectibles
            assetsView: section.walletAssets
        }
    }

    FileDialog {
        id: fileDialog
        objectName: "profilePicturePicker"
        title: qsTr("Choose a profile picture")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Images (*.png *.jpg *.jpeg *.webp)")]
        onAccepted: section.openCrop(selectedFile)
    }

    ConfirmDialog {
        id: removeQuestion
        objectName: "removePictureDialog"
        // Centred in the window, not on this page, which may have scrolled.
        parent: T.Overlay.overlay
        title: qsTr("Remove picture")
        question: qsTr("Remove your profile picture?")
        confirmText: qsTr("Remove")
        questionName: "removePictureQuestion"
        confirmName: "confirmRemovePicture"
        cancelName: "cancelRemovePicture"
        onConfirmed: section.save({ image: { source: "" } })
        onClosed: {
            if (removeButton.enabled) removeButton.forceActiveFocus()
            else chooseButton.forceActiveFocus()
        }
    }

    PictureCropDialog {
        id: cropDialog
        // Centred in the window, not on this page, which may have scrolled.
        parent: T.Overlay.overlay
        onCropped: function(source, aX, aY, bX, bY) {
            section.save({ image: { source: source, aX: aX, aY: aY, bX: bX, bY: bY } })
        }
        onClosed: chooseButton.forceActiveFocus()
    }
}
