// The web storage of the logged-in profile: cookies, local storage and the cache in the
// profile's own folder, never shared with another profile. Without a folder the pages
// keep nothing on disk.
// The web engine's own type files carry revision notes that are no fault here.
// qmllint disable import
import QtWebEngine

WebEngineProfile {
    property string folder: ""
    property string name: ""

    storageName: name
    offTheRecord: folder === "" || name === ""
    persistentStoragePath: folder === "" ? "" : folder + "/storage"
    cachePath: folder === "" ? "" : folder + "/cache"
    httpCacheType: offTheRecord ? WebEngineProfile.MemoryHttpCache : WebEngineProfile.DiskHttpCache
    persistentCookiesPolicy: offTheRecord ? WebEngineProfile.NoPersistentCookies : WebEngineProfile.AllowPersistentCookies
}
