// The profile showcase: who sees each of the user's communities and wallet accounts on
// the profile, and the links it shows. The communities are the community sections of
// the main module (`mainModule`), the accounts the wallet's (`accounts`), each in their
// order; the profile module (`profile`) holds what is saved and saves. Saved entries the
// page does not list (collectibles, assets, accounts no longer in the wallet) are saved
// again as they were loaded, so that a save loses none of them. Links are shown to
// everyone and only web addresses (http, https) are taken.
import QtQuick
import "../controls"

Column {
    id: showcase
    objectName: "showcaseSettings"

    property var profile: null
    property var mainModule: null
    // The wallet's accounts view (QML: walletSectionAccounts); null lists no accounts.
    property var accounts: typeof walletSectionAccounts !== "undefined" ? walletSectionAccounts : null
    readonly property var accountsModel: accounts ? accounts.accounts : null

    readonly property var communitiesModel: profile ? profile.showcasePreferencesCommunitiesModel : null
    // Bumped whenever the saved showcase has been loaded again, for the bindings that read it.
    property int loads: 0
    // The user's choices not saved yet: community id or account address to visibility.
    property var chosen: ({})
    // The links as they will be saved: {url, text}, in order; null until the saved ones
    // are read.
    property var links: null
    property string status: ""
    readonly property var visibilities: [
        { value: 0, label: qsTr("No one") },
        { value: 1, label: qsTr("Verified contacts") },
        { value: 2, label: qsTr("Contacts") },
        { value: 3, label: qsTr("Everyone") }
    ]

    // The rows of a showcase model as plain objects of the given roles.
    function rowsOf(model, roles) {
        const rows = []
        if (!model) return rows
        for (let i = 0; i < model.rowCount(); ++i) {
            const row = {}
            for (const role of roles) row[role] = model.roleValue(i, role)
            rows.push(row)
        }
        return rows
    }
    function savedVisibility(id) {
        if (showcase.loads < 0 || !profile) return 0
        for (const model of [communitiesModel, profile.showcasePreferencesAccountsModel]) {
            const rows = rowsOf(model, ["showcaseKey", "showcaseVisibility"])
            for (const row of rows)
                if (row.showcaseKey === id) return Number(row.showcaseVisibility)
        }
        return 0
    }
    function savedLinks() {
        return profile ? rowsOf(profile.showcasePreferencesSocialLinksModel, ["url", "text"]) : []
    }
    function shownLinks() { return links !== null ? links : savedLinks() }
    function isWebAddress(text) { return /^https?:\/\/[^\s]+$/i.test(text) }
    function addLink(text, url) {
        const next = shownLinks().slice()
        next.push({ url: url.trim(), text: text.trim() })
        links = next
    }
    function removeLink(index) {
        const next = shownLinks().slice()
        next.splice(index, 1)
        links = next
    }
    function visibilityOf(id) {
        return chosen[id] !== undefined ? chosen[id] : savedVisibility(id)
    }
    function choose(id, value) {
        const next = Object.assign({}, chosen)
        next[id] = value
        chosen = next
    }
    function save() {
        if (!profile) return
        const communities = []
        const model = mainModule ? mainModule.sectionsModel : null
        for (let i = 0; model && i < model.rowCount(); ++i) {
            if (model.roleValue(i, "sectionType") !== 3) continue
            const id = model.roleValue(i, "id")
            communities.push({ showcaseKey: id, showcaseVisibility: visibilityOf(id), showcasePosition: communities.length })
        }
        const entryRoles = ["showcaseKey", "showcaseVisibility", "showcasePosition"]
        const accounts = []
        const listed = {}
        for (let i = 0; accountsModel && i < accountsModel.rowCount(); ++i) {
            const address = accountsModel.roleValue(i, "address")
            listed[address] = true
            accounts.push({ showcaseKey: address, showcaseVisibility: visibilityOf(address), showcasePosition: accounts.length })
        }
        for (const row of rowsOf(profile.showcasePreferencesAccountsModel, entryRoles)) {
            if (listed[row.showcaseKey]) continue
            row.showcasePosition = accounts.length
            accounts.push(row)
        }
        const socialLinks = shownLinks().map(function(link, index) {
            return { url: link.url, text: link.text, showcaseVisibility: 3, showcasePosition: index }
        })
        const data = {
            communities: communities,
            accounts: accounts,
            collectibles: rowsOf(profile.showcasePreferencesCollectiblesModel, entryRoles),
            assets: rowsOf(profile.showcasePreferencesAssetsModel, entryRoles),
            socialLinks: socialLinks
        }
        status = ""
        profile.saveProfileShowcasePreferences(JSON.stringify(data))
    }

    spacing: Theme.spacing
    Component.onCompleted: if (profile) profile.requestProfileShowcasePreferences()

    // The links are the last of the five lists a load fills: once they are there, every
    // list is.
    Connections {
        target: showcase.profile ? showcase.profile.showcasePreferencesSocialLinksModel : null
        function onModelReset() { showcase.loads += 1 }
    }
    Connections {
        target: showcase.profile
        function onProfileShowcasePreferencesSaveSucceeded() {
            showcase.chosen = ({})
            showcase.links = null
            showcase.status = qsTr("Saved")
        }
        function onProfileShowcasePreferencesSaveFailed() { showcase.status = qsTr("Your showcase could not be saved.") }
    }

    VLabel {
        width: parent.width
        color: Theme.mutedText
        text: qsTr("Choose who sees each of your communities on your profile.")
    }
    Repeater {
        model: showcase.mainModule ? showcase.mainModule.sectionsModel : null
        delegate: SettingChoice {
            readonly property bool shown: model.sectionType === 3
            objectName: "showcaseCommunity_" + model.id
            visible: shown
            height: shown ? implicitHeight : 0
            width: showcase.width
            text: model.name
            choices: showcase.visibilities
            value: showcase.visibilityOf(model.id)
            onChosen: function(value) { showcase.choose(model.id, value) }
        }
    }
    VLabel {
        width: parent.width
        visible: !!showcase.accountsModel && showcase.accountsModel.count > 0
        color: Theme.mutedText
        text: qsTr("Choose who sees each of your wallet accounts.")
    }
    Repeater {
        model: showcase.accountsModel
        delegate: SettingChoice {
            objectName: "showcaseAccount_" + model.address
            width: showcase.width
            text: model.name + "  " + model.address
            choices: showcase.visibilities
            value: showcase.visibilityOf(model.address)
            onChosen: function(value) { showcase.choose(model.address, value) }
        }
    }
    VLabel {
        width: parent.width
        color: Theme.mutedText
        text: qsTr("Links everyone sees on your profile.")
    }
    Repeater {
        model: showcase.loads >= 0 ? showcase.shownLinks() : []
        delegate: Row {
            id: linkRow
            required property var modelData
            required property int index
            objectName: "showcaseLink_" + index
            spacing: Theme.spacing
            VLabel {
                anchors.verticalCenter: parent.verticalCenter
                width: showcase.width - removeLink.width - Theme.spacing
                text: linkRow.modelData.text + "  " + linkRow.modelData.url
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
            VButton {
                id: removeLink
                objectName: "removeShowcaseLink_" + linkRow.index
                compact: true
                text: qsTr("Remove")
                Accessible.name: qsTr("Remove the link %1").arg(linkRow.modelData.text)
                onClicked: showcase.removeLink(linkRow.index)
            }
        }
    }
    Row {
        spacing: Theme.spacing
        VTextField {
            id: linkText
            objectName: "showcaseLinkText"
            width: 160
            placeholderText: qsTr("Name")
            Accessible.name: qsTr("Link name")
        }
        VTextField {
            id: linkUrl
            objectName: "showcaseLinkUrl"
            width: Math.max(160, showcase.width - linkText.width - addLink.width - 2 * Theme.spacing)
            placeholderText: "https://"
            Accessible.name: qsTr("Link address")
            onAccepted: if (addLink.enabled) addLink.clicked()
        }
        VButton {
            id: addLink
            objectName: "addShowcaseLink"
            text: qsTr("Add link")
            enabled: linkText.text.trim().length > 0 && showcase.isWebAddress(linkUrl.text.trim())
            onClicked: {
                showcase.addLink(linkText.text, linkUrl.text)
                linkText.text = ""
                linkUrl.text = ""
            }
        }
    }
    Row {
        spacing: Theme.spacing
        VButton {
            objectName: "saveShowcaseButton"
            primary: true
            text: qsTr("Save showcase")
            enabled: !!showcase.profile
            onClicked: showcase.save()
        }
        VLabel {
            objectName: "showcaseSaveStatus"
            anchors.verticalCenter: parent.verticalCenter
            text: showcase.status
            color: Theme.mutedText
        }
    }
}
