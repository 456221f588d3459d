// The profile showcase: who sees each of the user's communities on the profile. The
// communities are the community sections of the main module (`mainModule`), in their
// order; the profile module (`profile`) holds what is saved and saves. The other kinds
// of entries the showcase holds (accounts, collectibles, assets, links) are saved again
// as they were loaded, so that saving the communities loses none of them.
import QtQuick
import "../controls"

Column {
    id: showcase
    objectName: "showcaseSettings"

    property var profile: null
    property var mainModule: null

    readonly property var communitiesModel: profile ? profile.showcasePreferencesCommunitiesModel : null
    // Bumped whenever the saved showcase is loaded again, for the bindings that read it.
    property int loads: 0
    // The user's choices not saved yet: community id to visibility.
    property var chosen: ({})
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
        if (showcase.loads < 0) return 0
        const rows = rowsOf(communitiesModel, ["showcaseKey", "showcaseVisibility"])
        for (const row of rows)
            if (row.showcaseKey === id) return Number(row.showcaseVisibility)
        return 0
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
        const data = {
            communities: communities,
            accounts: rowsOf(profile.showcasePreferencesAccountsModel, entryRoles),
            collectibles: rowsOf(profile.showcasePreferencesCollectiblesModel, entryRoles),
            assets: rowsOf(profile.showcasePreferencesAssetsModel, entryRoles),
            socialLinks: rowsOf(profile.showcasePreferencesSocialLinksModel,
                                ["url", "text", "showcaseVisibility", "showcasePosition"])
        }
        status = ""
        profile.saveProfileShowcasePreferences(JSON.stringify(data))
    }

    spacing: Theme.spacing
    Component.onCompleted: if (profile) profile.requestProfileShowcasePreferences()

    Connections {
        target: showcase.communitiesModel
        function onModelReset() { showcase.loads += 1 }
    }
    Connections {
        target: showcase.profile
        function onProfileShowcasePreferencesSaveSucceeded() {
            showcase.chosen = ({})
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
