// The profile showcase: who sees each of the user's communities, wallet accounts,
// collectibles and assets on the profile, and the links it shows. The communities are
// the community sections of the main module (`mainModule`), the accounts the wallet's
// (`accounts`), the collectibles those the wallet's accounts own and the assets the
// wallet's tokens (a community token once per chain it is held on, by its contract),
// each in their order; the profile module
// (`profile`) holds what is saved and saves. Saved entries the page does not list (an
// account no longer in the wallet, a collectible given away) are saved again as they
// were loaded, so that a save loses none of them; the page saves only once the saved
// showcase has loaded, and says so until then (a load that failed is offered again
// with Retry). Links are shown to everyone and only
// web addresses (http, https) are taken.
import QtQuick
import Veltrix.Chat
import "../controls"

Column {
    id: showcase
    objectName: "showcaseSettings"

    property var profile: null
    property var mainModule: null
    // The wallet's accounts view (QML: walletSectionAccounts); null lists no accounts.
    property WalletAccountsView accounts: null
    readonly property var accountsModel: accounts ? accounts.accounts : null
    // The wallet's collectibles (QML: walletSectionAllCollectibles) and assets (QML:
    // walletSectionAssetsView); null lists none.
    property WalletCollectiblesView collectiblesView: null
    property WalletAssetsView assetsView: null
    readonly property var heldCollectibles: collectiblesView ? collectiblesView.allCollectiblesModel : null
    readonly property var heldAssets: assetsView ? assetsView.assetsModel : null
    // What the two lists show, {key, text} in the wallet's order: taken afresh whenever
    // the wallet's models change, but replaced only when what they list changes, so
    // that a refresh of balances or prices leaves the rows (and an open choice) alone.
    property var collectibleRows: []
    property var assetRows: []
    function refreshHeld() {
        const collectibles = []
        for (let i = 0; heldCollectibles && i < heldCollectibles.rowCount(); ++i) {
            const name = heldCollectibles.roleValue(i, "name")
            const collection = heldCollectibles.roleValue(i, "collectionName")
            collectibles.push({
                key: collectibleKey(heldCollectibles.roleValue(i, "chainId"), heldCollectibles.roleValue(i, "contractAddress"),
                                    heldCollectibles.roleValue(i, "tokenId")),
                text: collection !== "" ? name + "  " + collection : name
            })
        }
        // A listed token is known to the showcase by its symbol; a community token by
        // its contract on each chain it is held on, one row each.
        const assets = []
        for (let i = 0; heldAssets && i < heldAssets.rowCount(); ++i) {
            const symbol = heldAssets.roleValue(i, "symbol")
            const name = heldAssets.roleValue(i, "name") + "  " + symbol
            if (heldAssets.roleValue(i, "communityId") === "") {
                if (symbol !== "") assets.push({ key: symbol, text: name })
                continue
            }
            const community = heldAssets.roleValue(i, "communityName")
            const keys = profile ? profile.communityTokenShowcaseKeys(heldAssets.roleValue(i, "key")) : []
            for (const key of keys) {
                const chain = key.substring(0, key.indexOf("+"))
                assets.push({
                    key: key,
                    text: name + (community !== "" ? "  " + community : "")
                          + (keys.length > 1 ? "  " + qsTr("chain %1").arg(chain) : "")
                })
            }
        }
        if (JSON.stringify(collectibles) !== JSON.stringify(collectibleRows)) collectibleRows = collectibles
        if (JSON.stringify(assets) !== JSON.stringify(assetRows)) assetRows = assets
    }
    onHeldCollectiblesChanged: refreshHeld()
    onHeldAssetsChanged: refreshHeld()

    readonly property var communitiesModel: profile ? profile.showcasePreferencesCommunitiesModel : null
    // Whether the lists hold the saved showcase: a save made from them before would drop
    // the saved entries the page does not list.
    readonly property bool loaded: !!profile && profile.showcasePreferencesLoaded
    // Whether the first load failed and no other has been asked for since.
    readonly property bool loadFailed: !!profile && !loaded && profile.showcasePreferencesLoadFailed
    // The saved showcase as the last load left it, read from the profile's lists when a
    // load has filled them: each key's visibility, and the links ({url, text}, in order).
    property var savedVisibilities: ({})
    property var savedLinkRows: []
    // The user's choices not saved yet: community id or account address to visibility.
    property var chosen: ({})
    // The collectible and asset keys chosen in that order, which a save appends after
    // the saved ones.
    property var chosenCollectibles: []
    property var chosenAssets: []
    // The links as they will be saved: {url, text}, in order; null until the saved ones
    // are read.
    property var links: null
    property string status: ""
    readonly property var visibilities: [
        { value: ShowcaseVisibility.ToNoOne, label: qsTr("No one") },
        { value: ShowcaseVisibility.ToIDVerifiedContacts, label: qsTr("Verified contacts") },
        { value: ShowcaseVisibility.ToContacts, label: qsTr("Contacts") },
        { value: ShowcaseVisibility.ToEveryone, label: qsTr("Everyone") }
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
    function readSaved() {
        const visibilities = {}
        if (profile) {
            for (const model of [communitiesModel, profile.showcasePreferencesAccountsModel,
                                 profile.showcasePreferencesCollectiblesModel, profile.showcasePreferencesAssetsModel]) {
                for (const row of rowsOf(model, ["showcaseKey", "showcaseVisibility"]))
                    if (visibilities[row.showcaseKey] === undefined) visibilities[row.showcaseKey] = Number(row.showcaseVisibility)
            }
        }
        savedVisibilities = visibilities
        savedLinkRows = profile ? rowsOf(profile.showcasePreferencesSocialLinksModel, ["url", "text"]) : []
    }
    onProfileChanged: readSaved()
    function savedVisibility(id) {
        const saved = savedVisibilities[id]
        return saved !== undefined ? saved : ShowcaseVisibility.ToNoOne
    }
    function savedLinks() { return savedLinkRows }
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
    // A collectible is known to the showcase by its chain, contract and token id.
    function collectibleKey(chainId, contractAddress, tokenId) {
        return String(chainId) + "+" + contractAddress + "+" + tokenId
    }
    function chooseCollectible(key, value) {
        if (chosenCollectibles.indexOf(key) < 0) chosenCollectibles = chosenCollectibles.concat([key])
        choose(key, value)
    }
    function chooseAsset(key, value) {
        if (chosenAssets.indexOf(key) < 0) chosenAssets = chosenAssets.concat([key])
        choose(key, value)
    }
    // The saved entries of a list with the visibilities chosen since, then the newly
    // chosen keys, numbered in that order.
    function mergedEntries(model, keys) {
        const entries = rowsOf(model, ["showcaseKey", "showcaseVisibility", "showcasePosition"])
        const listed = {}
        for (const entry of entries) {
            listed[entry.showcaseKey] = true
            if (chosen[entry.showcaseKey] !== undefined) entry.showcaseVisibility = chosen[entry.showcaseKey]
        }
        for (const key of keys)
            if (!listed[key]) entries.push({ showcaseKey: key, showcaseVisibility: chosen[key], showcasePosition: 0 })
        entries.forEach(function(entry, index) { entry.showcasePosition = index })
        return entries
    }
    function save() {
        if (!loaded) return
        const communities = []
        const model = mainModule ? mainModule.sectionsModel : null
        for (let i = 0; model && i < model.rowCount(); ++i) {
            if (model.roleValue(i, "sectionType") !== SectionType.Community) continue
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
            return { url: link.url, text: link.text, showcaseVisibility: ShowcaseVisibility.ToEveryone, showcasePosition: index }
        })
        const data = {
            communities: communities,
            accounts: accounts,
            collectibles: mergedEntries(profile.showcasePreferencesCollectiblesModel, chosenCollectibles),
            assets: mergedEntries(profile.showcasePreferencesAssetsModel, chosenAssets),
            socialLinks: socialLinks
        }
        status = ""
        profile.saveProfileShowcasePreferences(JSON.stringify(data))
    }

    spacing: Theme.spacing
    Component.onCompleted: {
        refreshHeld()
        readSaved()
        if (profile) profile.requestProfileShowcasePreferences()
    }

    component HeldModelWatch: Connections {
        function onModelReset() { showcase.refreshHeld() }
        function onRowsInserted() { showcase.refreshHeld() }
        function onRowsRemoved() { showcase.refreshHeld() }
        function onDataChanged() { showcase.refreshHeld() }
    }
    HeldModelWatch { target: showcase.heldCollectibles }
    HeldModelWatch { target: showcase.heldAssets }

    // The links are the last of the five lists a load fills: once they are there, every
    // list is.
    Connections {
        target: showcase.profile ? showcase.profile.showcasePreferencesSocialLinksModel : null
        function onModelReset() { showcase.readSaved() }
    }
    Connections {
        target: showcase.profile
        function onProfileShowcasePreferencesSaveSucceeded() {
            showcase.chosen = ({})
            showcase.chosenCollectibles = []
            showcase.chosenAssets = []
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
        // Community sections only.
        model: RowFilterModel {
            sourceModel: showcase.mainModule ? showcase.mainModule.sectionsModel : null
            roleValues: ({ sectionType: SectionType.Community })
        }
        delegate: SettingChoice {
            required property var model
            objectName: "showcaseCommunity_" + model.id
            width: showcase.width
            text: ShownText.line(model.name)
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
            required property var model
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
        visible: showcase.collectibleRows.length > 0
        color: Theme.mutedText
        text: qsTr("Choose who sees each of your collectibles.")
    }
    Repeater {
        model: showcase.collectibleRows
        delegate: SettingChoice {
            required property var modelData
            objectName: "showcaseCollectible_" + modelData.key
            width: showcase.width
            // Collectibles and tokens are named by whoever made them.
            text: ShownText.line(modelData.text)
            choices: showcase.visibilities
            value: showcase.visibilityOf(modelData.key)
            onChosen: function(value) { showcase.chooseCollectible(modelData.key, value) }
        }
    }
    VLabel {
        width: parent.width
        visible: showcase.assetRows.length > 0
        color: Theme.mutedText
        text: qsTr("Choose who sees each of your assets.")
    }
    Repeater {
        model: showcase.assetRows
        delegate: SettingChoice {
            required property var modelData
            objectName: "showcaseAsset_" + modelData.key
            width: showcase.width
            text: ShownText.line(modelData.text)
            choices: showcase.visibilities
            value: showcase.visibilityOf(modelData.key)
            onChosen: function(value) { showcase.chooseAsset(modelData.key, value) }
        }
    }
    ShowcaseLinks {
        width: parent.width
        showcase: showcase
    }
    ShowcaseSaveRow {
        width: parent.width
        showcase: showcase
    }
}
