// Downloads ask before they are saved, one question at a time in the order they came.
// Nothing reaches the downloads folder before the user says so: a transfer goes to the
// held folder, paused, and is moved to the downloads folder only when kept; a refused
// one is deleted, and stops if it is still running.
import QtQuick
import Veltrix.Chat
import "../controls"

// Fills the Browser, so that the question stands centred over it.
Item {
    id: downloads

    // The wallet as pages see it, which keeps or drops a held file; may be missing.
    required property DappProvider provider
    // The web storage whose downloads are asked about; null until the first page opens.
    // Untyped: naming its type would load the web engine with the Browser.
    required property var profile

    // Downloads waiting for the user, each held aside (paused) until answered, and those
    // answered whose transfer has not finished yet: {request, keep}.
    property var queue: []
    property var download: null
    property var answeredDownloads: []

    function heldFile(request) {
        return request.downloadDirectory + "/" + request.downloadFileName
    }
    // Carries out the user's answer once the transfer is over: kept files go to the
    // downloads folder, refused ones are deleted; a refused transfer still running stops.
    function settle(request, keep) {
        if (!request.isFinished) {
            if (keep) request.resume()
            else request.cancel()
            answeredDownloads.push({ request: request, keep: keep })
            return
        }
        if (!provider) return
        if (keep) provider.keepDownload(heldFile(request))
        else provider.dropDownload(heldFile(request))
    }
    function showNext() {
        if (download || queue.length === 0) return
        download = queue.shift()
        downloadDialog.answered = false
        downloadDialog.open()
    }

    Connections {
        target: downloads.profile
        function onDownloadRequested(request) {
            if (!downloads.provider || downloads.provider.heldDownloadsFolder === "") {
                request.cancel()
                return
            }
            request.downloadDirectory = downloads.provider.heldDownloadsFolder
            request.accept()
            request.pause()
            downloads.queue.push(request)
            downloads.showNext()
        }
        function onDownloadFinished(request) {
            for (let i = 0; i < downloads.answeredDownloads.length; ++i) {
                const answered = downloads.answeredDownloads[i]
                if (answered.request !== request) continue
                downloads.answeredDownloads.splice(i, 1)
                if (answered.keep && downloads.provider) downloads.provider.keepDownload(downloads.heldFile(request))
                else if (downloads.provider) downloads.provider.dropDownload(downloads.heldFile(request))
                return
            }
        }
    }

    // The next question once this dialog has closed.
    Timer {
        id: nextDownload
        interval: 0
        onTriggered: downloads.showNext()
    }
    ConfirmDialog {
        id: downloadDialog
        property bool answered: false
        title: qsTr("Download")
        // The page names the file: a right-to-left override could make "exe" read "txt".
        question: downloads.download ? qsTr("Save %1 from %2?").arg(ShownText.line(downloads.download.downloadFileName))
                                       .arg(ShownText.line(String(downloads.download.url))) : ""
        confirmText: qsTr("Save")
        confirmByDefault: false
        destructive: false
        objectName: "downloadDialog"
        questionName: "downloadQuestion"
        confirmName: "downloadSaveButton"
        cancelName: "downloadCancelButton"
        onConfirmed: {
            answered = true
            if (downloads.download) downloads.settle(downloads.download, true)
        }
        onClosed: {
            if (!answered && downloads.download) downloads.settle(downloads.download, false)
            downloads.download = null
            nextDownload.start()
        }
    }
}
