// The menus and dialogs of a chat section (ChatSectionView): the row, category and
// community menus, the one question before what cannot be undone, and the dialogs that
// start chats and groups, edit channels, categories and the community, and list members
// and requests. Each is made at its first opening and kept; the section opens them
// through the ids this hands out.
import QtQuick
import "../controls"

Item {
    id: popups

    // The chat section whose menus and dialogs these are.
    required property var section

    readonly property alias rowMenu: rowMenu
    readonly property alias categoryMenu: categoryMenu
    readonly property alias communityMenu: communityMenu
    readonly property alias newChatDialog: newChatDialog
    readonly property alias createGroupDialog: createGroupDialog
    readonly property alias groupSettingsDialog: groupSettingsDialog
    readonly property alias channelDialog: channelDialog
    readonly property alias categoryDialog: categoryDialog
    readonly property alias contactRequestsDialog: contactRequestsDialog

    // The menus and dialogs are made at their first opening and kept from then on, so that
    // the section's first frame makes none of their controls. Each stands over the section
    // as before (its parent), centred there.
    LazyPopup {
        id: rowMenu
        sourceComponent: ChatRowMenu {
            parent: popups.section
            section: popups.section
            onGroupSettingsRequested: (chatId, name) => groupSettingsDialog.popup().openFor(chatId, name)
            onEditChannelRequested: (chatId) => channelDialog.popup().openToEdit(chatId)
            onConfirmRequested: (title, question, confirmText, action) => confirmDialog.popup().ask(title, question, confirmText, action)
        }
    }
    LazyPopup {
        id: categoryMenu
        sourceComponent: CategoryMenu {
            parent: popups.section
            section: popups.section
            onEditRequested: (categoryId, name) => categoryDialog.popup().openToEdit(categoryId, name)
            onDeleteRequested: (categoryId) => popups.askToDeleteCategory(categoryId)
        }
    }
    LazyPopup {
        id: communityMenu
        sourceComponent: CommunityMenu {
            parent: popups.section
            section: popups.section
            onSettingsRequested: communitySettingsDialog.popup().open()
            onShareRequested: shareDialog.popup().open()
            onExportRequested: exportDialog.popup().open()
            onMembersRequested: membersDialog.popup().open()
            onJoinRequestsRequested: joinRequestsDialog.popup().open()
            onConfirmRequested: (title, question, confirmText, action) => confirmDialog.popup().ask(title, question, confirmText, action)
        }
    }

    function askToDeleteCategory(categoryId) {
        confirmDialog.popup().ask(qsTr("Delete category"), qsTr("Delete this category? This cannot be undone."),
                                  qsTr("Delete"), () => popups.section.sectionModule.deleteCommunityCategory(categoryId))
    }

    // One question before each of the section's actions that cannot be undone: leaving
    // a group or the community, deleting a channel or a category.
    LazyPopup {
        id: confirmDialog
        sourceComponent: ConfirmDialog {
            id: confirm
            parent: popups.section
            objectName: "sectionConfirmDialog"
            property var action: null
            function ask(title, question, confirmText, action) {
                confirm.title = title
                confirm.question = question
                confirm.confirmText = confirmText
                confirm.action = action
                open()
            }
            questionName: "sectionConfirmQuestion"
            confirmName: "confirmSectionAction"
            cancelName: "cancelSectionAction"
            onConfirmed: if (action) action.call(null)
            onClosed: action = null
        }
    }

    LazyPopup {
        id: newChatDialog
        sourceComponent: NewChatDialog {
            parent: popups.section
            profileSection: popups.section.profileSection
            sectionModule: popups.section.sectionModule
            // The chat may be open already; else it opens once the backend has made it.
            onStarted: (publicKey) => popups.section.chatStarted(publicKey)
        }
    }
    LazyPopup {
        id: createGroupDialog
        sourceComponent: CreateGroupDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: groupSettingsDialog
        sourceComponent: GroupSettingsDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: channelDialog
        sourceComponent: ChannelDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: categoryDialog
        sourceComponent: CategoryDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: communitySettingsDialog
        sourceComponent: CommunitySettingsDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: shareDialog
        sourceComponent: ShareCommunityDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: exportDialog
        sourceComponent: ExportCommunityDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: membersDialog
        sourceComponent: MembersDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: contactRequestsDialog
        sourceComponent: ContactRequestsDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
    LazyPopup {
        id: joinRequestsDialog
        sourceComponent: JoinRequestsDialog { parent: popups.section; sectionModule: popups.section.sectionModule }
    }
}
