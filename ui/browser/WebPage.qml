// One tab's page: a web view on the browser's profile that goes only to http and https
// addresses, refuses the page's requests for the camera, the microphone, the location
// and notifications, hands new windows to the browser as tabs, and offers the page the
// wallet's provider over a web channel of its own. Loaded only when a tab opens an
// address, so that no web engine starts before the user browses.
import QtQuick
import Veltrix.Chat
// The web engine's own type files carry revision notes that are no fault here.
// qmllint disable import
import QtWebEngine

WebEngineView {
    id: view

    // The browser's profile for the logged-in profile, and the wallet's provider
    // (QML: dappProvider); the provider may be missing.
    property var browserProfile: null
    property DappProvider provider: null
    // The address opened once the page's scripts are in place.
    property url initialUrl: ""

    // A navigation to an address of another scheme was refused.
    signal refused(url address)
    // The page asked for a window: the browser opens its address as a tab.
    signal tabRequested(url address)

    // Whether an address may be opened: http and https only.
    function allowed(address) {
        const text = String(address).toLowerCase()
        return text.startsWith("http://") || text.startsWith("https://")
    }

    profile: browserProfile
    // A page out of sight (its tab behind another, or the Browser behind another section)
    // is frozen: it keeps its state, runs no scripts and draws nothing until it is shown
    // again. Discarding would throw the page away.
    lifecycleState: visible ? WebEngineView.LifecycleState.Active : WebEngineView.LifecycleState.Frozen

    Component.onCompleted: {
        addProvider()
        if (String(initialUrl) !== "") url = initialUrl
    }
    function addProvider() {
        if (!provider) return
        const page = provider.createChannel(view)
        // The view makes its own channel on first use, for this page alone.
        if (page) webChannel.registerObject("veltrixProvider", page)
        // The channel's client first, then the provider that uses it, both before any
        // of the page's own scripts.
        const client = WebEngine.script()
        client.name = "veltrix-webchannel"
        client.sourceUrl = "qrc:///qtwebchannel/qwebchannel.js"
        client.injectionPoint = WebEngineScript.DocumentCreation
        client.worldId = WebEngineScript.MainWorld
        client.runsOnSubFrames = false
        const wallet = WebEngine.script()
        wallet.name = "veltrix-provider"
        wallet.sourceCode = provider.pageScript
        wallet.injectionPoint = WebEngineScript.DocumentCreation
        wallet.worldId = WebEngineScript.MainWorld
        wallet.runsOnSubFrames = false
        userScripts.insert(client)
        userScripts.insert(wallet)
    }

    onNavigationRequested: function(request) {
        if (allowed(request.url)) return
        const text = String(request.url)
        // Frames the page writes itself are no address the user goes to.
        if (!request.isMainFrame && (text === "about:blank" || text === "about:srcdoc")) return
        request.reject()
        view.refused(request.url)
    }
    onNewWindowRequested: function(request) {
        if (allowed(request.requestedUrl))
            view.tabRequested(request.requestedUrl)
        else
            view.refused(request.requestedUrl)
    }
    // What a page writes to its console is its own business, not the program's log.
    onJavaScriptConsoleMessage: function(level, message, lineNumber, sourceID) {}
    onFeaturePermissionRequested: function(securityOrigin, feature) {
        grantFeaturePermission(securityOrigin, feature, false)
    }
}
