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
import "../community_tokens"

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

    // A decimal amount of whole tokens in the token's smallest unit ("1.5" with 18
    // decimals is "1500000000000000000"); empty for a text that is no such amount.
    function baseUnits(amount, decimals) {
        const match = /^([0-9]+)(?:\.([0-9]+))?$/.exec(amount.trim())
        if (!match) return ""
        const fraction = match[2] !== undefined ? match[2] : ""
        if (fraction.length > decimals) return ""
        const digits = (match[1] + fraction.padEnd(decimals, "0")).replace(/^0+/, "")
        return digits === "" ? "" : digits
    }

    // The chat ids of the channels ticked for a new channel grant, in the order ticked.
    property var chosenChannels: []
    readonly property bool channelGrant: newGrantBox.currentValue === PermissionType.CanView
                                         || newGrantBox.currentValue === PermissionType.CanViewAndPost
    function chooseChannel(chatId, chosen) {
        const others = chosenChannels.filter(id => id !== chatId)
        chosenChannels = chosen ? others.concat([chatId]) : others
    }

    function savePermission() {
        const token = newTokenBox.currentIndex >= 0 ? tokenChoices.rows[newTokenBox.currentIndex] : null
        const amount = token ? baseUnits(newAmountField.text, token.collectible ? 0 : token.decimals) : ""
        if (!sectionModule || !token || amount === "") return
        if (channelGrant && chosenChannels.length === 0) return
        saveNote.text = ""
        sectionModule.createOrEditCommunityTokenPermission("", Number(newGrantBox.currentValue),
            JSON.stringify([{ key: token.key, type: token.collectible ? TokenType.ERC721 : TokenType.ERC20,
                              amount: amount, symbol: token.symbol, name: token.name }]),
            channelGrant ? chosenChannels.join(",") : "", false)
    }

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Permissions of %1").arg(communityName)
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

    // An amount in the token's smallest unit, shown in whole tokens: "1500000000000000000"
    // with 18 decimals is "1.5". Texts that are no whole number are shown as they are.
    function wholeAmount(amount, decimals) {
        if (!/^[0-9]+$/.test(amount) || decimals <= 0)
            return amount
        let digits = amount.replace(/^0+/, "")
        while (digits.length <= decimals)
            digits = "0" + digits
        const whole = digits.slice(0, digits.length - decimals)
        const fraction = digits.slice(digits.length - decimals).replace(/0+$/, "")
        return fraction === "" ? whole : whole + "." + fraction
    }

    function criterionText(type, key, symbol, name, amount, decimals) {
        const token = symbol !== "" ? symbol : name
        switch (type) {
        case TokenType.ENS: return qsTr("An ENS name matching %1").arg(key)
        case TokenType.ERC721:
        case TokenType.ERC1155: return qsTr("%1 × %2").arg(amount).arg(name !== "" ? name : symbol)
        default: return qsTr("%1 %2").arg(wholeAmount(amount, decimals)).arg(token)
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
                text: qsTr("Permissions of %1").arg(view.communityName)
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

            delegate: Rectangle {
                id: permission

                required property int index
                required property string key
                required property int permissionType
                required property var holdingsListModel
                required property var channelsListModel
                required property bool isPrivate
                required property bool tokenCriteriaMet
                required property int permissionState

                objectName: "tokenPermission_" + key
                width: ListView.view ? ListView.view.width : 0
                height: body.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius
                color: Theme.surface
                border.width: ListView.isCurrentItem && list.activeFocus ? 2 : 1
                border.color: ListView.isCurrentItem && list.activeFocus ? Theme.focus : Theme.border
                Accessible.role: Accessible.ListItem
                Accessible.name: view.grantText(permissionType)
                                 + (tokenCriteriaMet ? qsTr(", you meet it") : "")

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        list.currentIndex = permission.index
                        list.forceActiveFocus()
                    }
                }

                ColumnLayout {
                    id: body
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.spacing
                    spacing: 6

                    RowLayout {
                        spacing: Theme.spacing / 2
                        Layout.fillWidth: true
                        Text {
                            objectName: "permissionGrant_" + permission.key
                            text: view.grantText(permission.permissionType)
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.bodySize
                            font.bold: true
                            color: Theme.text
                            Layout.fillWidth: true
                        }
                        Text {
                            objectName: "permissionPrivate_" + permission.key
                            visible: permission.isPrivate
                            text: qsTr("Hidden")
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.smallSize
                            color: Theme.mutedText
                        }
                        Text {
                            objectName: "permissionPendingState_" + permission.key
                            visible: permission.permissionState !== 0
                            text: qsTr("Awaiting approval")
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.smallSize
                            color: Theme.mutedText
                        }
                        Text {
                            objectName: "permissionMet_" + permission.key
                            visible: permission.tokenCriteriaMet
                            text: qsTr("✓ You meet it")
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.smallSize
                            color: Theme.success
                        }
                        VButton {
                            id: deleteButton
                            objectName: "deletePermission_" + permission.key
                            visible: view.canManage
                            compact: true
                            text: qsTr("Delete")
                            Accessible.name: qsTr("Delete the permission %1").arg(view.grantText(permission.permissionType))
                            onClicked: view.askToDelete(permission.key, view.grantText(permission.permissionType), deleteButton)
                        }
                    }

                    Text {
                        text: qsTr("Hold:")
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                    }
                    Repeater {
                        model: permission.holdingsListModel
                        delegate: Text {
                            required property int index
                            required property string key
                            required property int type
                            required property string symbol
                            required property string name
                            required property string amount
                            required property bool available
                            required property int decimals

                            objectName: "permissionCriterion_" + permission.key + "_" + index
                            text: (available ? "✓ " : "• ")
                                  + view.criterionText(type, key, symbol, name, amount, decimals)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodySize
                            color: Theme.text
                            Layout.fillWidth: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }

                    Text {
                        id: channelsText
                        objectName: "permissionChannels_" + permission.key
                        // Channel names come from the list model, read again when it changes.
                        readonly property var channels: permission.channelsListModel
                        property var channelNames: []
                        function readNames() {
                            channelNames = ModelRows.values(channels, "channelName")
                        }
                        onChannelsChanged: readNames()
                        Component.onCompleted: readNames()
                        Connections {
                            target: channelsText.channels
                            function onModelReset() { channelsText.readNames() }
                        }
                        text: channelNames.length === 0 ? qsTr("In: the whole community")
                            : qsTr("In: %1").arg(channelNames.map(name => "#" + name).join(", "))
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.smallSize
                        color: Theme.mutedText
                        Layout.fillWidth: true
                    }
                }
            }
        }

        // A new permission: what it grants and the token (with its amount) one must hold.
        Rectangle {
            objectName: "newPermissionEditor"
            visible: view.canManage
            Layout.fillWidth: true
            implicitHeight: editor.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            TokenListChoices {
                id: tokenChoices
                assets: view.portal ? view.portal.tokenList : null
                collectibles: view.portal ? view.portal.collectiblesModel : null
                chooser: newTokenBox
            }
            Connections {
                target: view.sectionModule
                ignoreUnknownSignals: true
                function onPermissionSavedSuccessfully() { saveNote.text = qsTr("Permission saved") }
                function onErrorSavingPermissionChanged() {
                    if (view.sectionModule.errorSavingPermission !== "")
                        saveNote.text = view.sectionModule.errorSavingPermission
                }
            }

            ColumnLayout {
                id: editor
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Theme.spacing
                spacing: 6

                Text {
                    text: qsTr("New permission")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                    color: Theme.text
                }
                // The fields in one row where the page is wide enough for all four, two by
                // two in a narrower page, one above another in the narrowest (a phone-wide
                // window). Beside others a field keeps its own width; in one column the
                // choosers and the amount take the column's width.
                GridLayout {
                    id: editorFields
                    objectName: "newPermissionFields"
                    readonly property real fourColumnsWidth: newGrantBox.Layout.minimumWidth + newTokenBox.Layout.minimumWidth
                        + newAmountField.implicitWidth + saveNewPermission.implicitWidth + 3 * columnSpacing
                    readonly property real twoColumnsWidth: Math.max(newGrantBox.Layout.minimumWidth, newAmountField.implicitWidth)
                        + Math.max(newTokenBox.Layout.minimumWidth, saveNewPermission.implicitWidth) + columnSpacing
                    readonly property bool oneColumn: columns === 1
                    // The fields' width: the page's, less its margins and the editor's. It
                    // is read from the page, which anchors size, and not from the layouts
                    // around the grid: a grid whose columns change while its parent
                    // layout lays it out keeps its cells where they were.
                    readonly property real fieldsWidth: view.width - 2 * Theme.padding - 2 * Theme.spacing
                    columns: fieldsWidth >= fourColumnsWidth ? 4 : fieldsWidth >= twoColumnsWidth ? 2 : 1
                    columnSpacing: Theme.spacing / 2
                    rowSpacing: 6
                    Layout.fillWidth: true
                    ComboBox {
                        id: newGrantBox
                        objectName: "newPermissionGrantBox"
                        textRole: "text"
                        valueRole: "value"
                        model: [{ text: view.grantText(PermissionType.BecomeMember), value: PermissionType.BecomeMember },
                                { text: view.grantText(PermissionType.BecomeAdmin), value: PermissionType.BecomeAdmin },
                                { text: view.grantText(PermissionType.CanView), value: PermissionType.CanView },
                                { text: view.grantText(PermissionType.CanViewAndPost), value: PermissionType.CanViewAndPost }]
                        Accessible.name: qsTr("What the permission grants")
                        Layout.minimumWidth: 190
                        Layout.fillWidth: editorFields.columns < 4
                    }
                    ComboBox {
                        id: newTokenBox
                        objectName: "newPermissionTokenBox"
                        model: tokenChoices.rows.map(t => t.label)
                        Accessible.name: qsTr("Token to hold")
                        Layout.fillWidth: true
                        Layout.minimumWidth: 140
                        Layout.maximumWidth: editorFields.oneColumn ? editor.width : 280
                    }
                    VTextField {
                        id: newAmountField
                        objectName: "newPermissionAmountField"
                        label: qsTr("Amount to hold")
                        placeholderText: label
                        implicitWidth: 120
                        Layout.fillWidth: editorFields.columns < 4
                        Keys.onReturnPressed: view.savePermission()
                        Keys.onEnterPressed: view.savePermission()
                    }
                    VButton {
                        id: saveNewPermission
                        objectName: "saveNewPermissionButton"
                        text: qsTr("Add")
                        implicitWidth: 92
                        enabled: newTokenBox.currentIndex >= 0 && newAmountField.text.trim() !== ""
                                 && (!view.channelGrant || view.chosenChannels.length > 0)
                                 && !(view.sectionModule && view.sectionModule.permissionSaveInProgress)
                        onClicked: view.savePermission()
                    }
                }
                // The channels a view or post grant applies to: the section's channel rows.
                Flow {
                    objectName: "newPermissionChannels"
                    visible: view.channelGrant
                    spacing: Theme.spacing / 2
                    Layout.fillWidth: true
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Channels the permission applies to")
                    Repeater {
                        model: view.sectionModule ? view.sectionModule.model : null
                        delegate: CheckBox {
                            id: channelBox
                            required property string itemId
                            required property string name
                            required property bool isCategory
                            objectName: "newPermissionChannel_" + itemId
                            visible: !isCategory
                            width: visible ? implicitWidth : 0
                            text: "#" + name
                            checked: view.chosenChannels.indexOf(itemId) >= 0
                            onToggled: view.chooseChannel(itemId, checked)
                            Keys.onReturnPressed: view.savePermission()
                            Keys.onEnterPressed: view.savePermission()
                            Accessible.name: qsTr("Channel %1").arg(name)
                            contentItem: Text {
                                text: channelBox.text
                                textFormat: Text.PlainText
                                font: channelBox.font
                                color: Theme.text
                                elide: Text.ElideRight
                                verticalAlignment: Text.AlignVCenter
                                leftPadding: channelBox.indicator.width + channelBox.spacing
                            }
                        }
                    }
                }
                Text {
                    id: saveNote
                    objectName: "newPermissionNote"
                    visible: text !== ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.smallSize
                    color: Theme.mutedText
                    Layout.fillWidth: true
                }
            }
        }
    }

    ConfirmDialog {
        id: deleteQuestion
        objectName: "deletePermissionDialog"
        parent: T.Overlay.overlay
        title: qsTr("Delete permission")
        question: qsTr("Delete the permission \u201c%1\u201d of %2?")
                      .arg(view.doomedPermissionName).arg(view.communityName)
        confirmText: qsTr("Delete")
        questionName: "deletePermissionQuestion"
        confirmName: "confirmDeletePermission"
        cancelName: "cancelDeletePermission"
        onConfirmed: if (view.sectionModule) view.sectionModule.deleteCommunityTokenPermission(view.doomedPermissionKey)
        onClosed: if (view.deleteAskedBy) view.deleteAskedBy.forceActiveFocus()
    }
}
