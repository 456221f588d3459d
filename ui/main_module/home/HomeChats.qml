// The Home Page's messaging part: the most recent chats of the personal chat section,
// newest activity first, and the communities the user joined. An entry opens its chat in
// Messages, or its community's section. Names and last messages are plain text and show
// their control and formatting characters as visible marks.
import QtQuick
import Veltrix.Chat
import "../../controls"

Column {
    id: chats

    // The main module's view (QML: mainModule).
    required property MainModuleView mainModule
    // The personal chat section's id: the user's chat key.
    required property string personalSectionId
    // Asked again as the sections change (the active section's id changes, the object
    // that describes it stays): the section's module may come after the page.
    readonly property var personalSection: mainModule && mainModule.activeSection
        && mainModule.activeSection.id !== "" && personalSectionId !== ""
        ? mainModule.getChatSectionModule() : null

    spacing: Theme.padding

    HomeSection {
        id: recent
        objectName: "homeRecentChats"
        width: parent.width
        heading: qsTr("Recent chats")
        emptyText: qsTr("No chats yet")
        moreText: qsTr("All chats")
        onMoreRequested: chats.mainModule.setActiveSectionById(chats.personalSectionId)
        model: ActivityOrderModel {
            sourceModel: chats.personalSection ? chats.personalSection.getShownChatsModel() : null
            roleName: "lastMessageTimestamp"
        }
        delegate: HomeEntry {
            id: chatEntry
            required property string itemId
            required property string name
            required property int type
            required property string lastMessageText
            required property string emoji
            required property var model

            objectName: "homeChat_" + itemId
            width: ListView.view.width
            height: recent.entryHeight
            title: ShownText.line(name)
            detail: ShownText.lines(lastMessageText)
            mark: emoji !== "" ? emoji : (title.length > 0 ? title.charAt(0).toUpperCase() : "")
            markColor: type === ChatType.OneToOne ? Theme.userColor(model.colorId)
                : model.color ? model.color : Theme.accent
            opensText: qsTr("Opens the chat in Messages")
            onActivated: chats.mainModule.switchTo(chats.personalSectionId, itemId)
        }
    }

    HomeSection {
        id: communities
        objectName: "homeCommunities"
        width: parent.width
        heading: qsTr("Communities")
        emptyText: qsTr("You have not joined a community yet")
        model: RowFilterModel {
            sourceModel: chats.mainModule ? chats.mainModule.sectionsModel : null
            roleValues: ({ sectionType: SectionType.Community, joined: true })
        }
        delegate: HomeEntry {
            // The section's roles; "id" cannot be a property's name.
            required property var model

            objectName: "homeCommunity_" + model.id
            width: ListView.view.width
            height: communities.entryHeight
            title: ShownText.line(model.name)
            detail: MessageText.memberCount(Number(model.joinedMembersCount))
            markColor: model.color ? model.color : Theme.accent
            opensText: qsTr("Opens the community")
            onActivated: chats.mainModule.setActiveSectionById(model.id)
        }
    }
}
