// What the WalletConnect screens read from a dapp's proposal, its requests and the
// sessions, each given as its parsed JSON (dapp_texts.js's `parsed`): plain values
// only, every text as it came (the screens show them as plain text), the icon only
// when it is an https or data: picture.
.pragma library

function textOf(value) {
    return typeof value === "string" ? value : ""
}

// The dapp's icon when it may be shown: an https address or a data: picture; "" else.
function safeIcon(url) {
    const text = textOf(url)
    return /^https:\/\/[^\s]+$/i.test(text) || /^data:image\/(png|jpeg|gif|webp);base64,[A-Za-z0-9+\/=]+$/i.test(text)
           ? text : ""
}

// The chain ids ("eip155:<id>") of a namespace map, both where they are listed under
// "chains" and where a namespace's own key names one; in order, each once.
function chainsOf(namespaces) {
    const chains = []
    const add = function(text) {
        const match = /^eip155:([0-9]{1,20})$/.exec(textOf(text))
        if (!match) return
        const id = Number(match[1])
        if (Number.isSafeInteger(id) && id > 0 && chains.indexOf(id) < 0) chains.push(id)
    }
    if (!namespaces || typeof namespaces !== "object") return chains
    for (const key in namespaces) {
        add(key)
        const listed = namespaces[key] && namespaces[key].chains
        if (Array.isArray(listed)) listed.forEach(add)
    }
    return chains
}

// A session proposal: the dapp's name, address, description and icon, the chains it
// requires and those it would also take.
function proposalOf(proposal) {
    proposal = proposal && typeof proposal === "object" ? proposal : {}
    const params = proposal.params && typeof proposal.params === "object" ? proposal.params : {}
    const metadata = params.proposer && params.proposer.metadata && typeof params.proposer.metadata === "object"
                     ? params.proposer.metadata : {}
    const icons = Array.isArray(metadata.icons) ? metadata.icons : []
    let icon = ""
    for (let i = 0; i < icons.length && icon === ""; ++i) icon = safeIcon(icons[i])
    const required = chainsOf(params.requiredNamespaces)
    const optional = chainsOf(params.optionalNamespaces).filter(function(id) { return required.indexOf(id) < 0 })
    return {
        name: textOf(metadata.name),
        url: textOf(metadata.url),
        description: textOf(metadata.description),
        icon: icon,
        rawIcon: textOf(icons[0]),
        requiredChains: required,
        optionalChains: optional
    }
}

// A session as the list shows it: the dapp, the accounts it was given and its chains.
function sessionOf(session) {
    session = session && typeof session === "object" ? session : {}
    const peer = session && session.peer && session.peer.metadata && typeof session.peer.metadata === "object"
                 ? session.peer.metadata : {}
    const icons = Array.isArray(peer.icons) ? peer.icons : []
    const accounts = []
    const namespaces = session && session.namespaces && typeof session.namespaces === "object" ? session.namespaces : {}
    for (const key in namespaces) {
        const listed = namespaces[key] && namespaces[key].accounts
        if (!Array.isArray(listed)) continue
        listed.forEach(function(account) {
            const address = textOf(account).split(":").pop()
            if (/^0x[0-9a-fA-F]{40}$/.test(address) && accounts.indexOf(address.toLowerCase()) < 0)
                accounts.push(address.toLowerCase())
        })
    }
    return {
        topic: textOf(session && session.topic),
        name: textOf(peer.name),
        url: textOf(peer.url),
        icon: safeIcon(icons[0]),
        accounts: accounts,
        chains: chainsOf(namespaces)
    }
}

// The sessions of a listing, as sessionOf reads them; those without a topic are left out.
function sessionsOf(list) {
    return Array.isArray(list) ? list.map(sessionOf).filter(function(s) { return s.topic !== "" }) : []
}

// A value as indented JSON text; null for one that cannot be written (nested too deep).
function jsonText(value) {
    try {
        return JSON.stringify(value, null, 2)
    } catch (e) {
        return null
    }
}

// The UTF-8 text a hex message holds; null when it is not hex or not text.
function hexText(hex) {
    const text = textOf(hex)
    if (!/^0x([0-9a-fA-F]{2})*$/.test(text)) return null
    try {
        return decodeURIComponent(text.substring(2).replace(/(..)/g, "%$1"))
    } catch (e) {
        return null
    }
}

// A chain id as typed data writes it in its domain: a number, or its decimal or "0x" hex
// digits in a text; null for none and for anything else.
function chainIdOf(value) {
    const text = typeof value === "number" ? String(value) : textOf(value)
    const id = /^[0-9]{1,16}$/.test(text) ? Number(text) : /^0x[0-9a-fA-F]{1,13}$/.test(text) ? parseInt(text, 16) : NaN
    return Number.isSafeInteger(id) && id > 0 ? id : null
}

// What a dapp asks to have signed, by its method, and with which account: a message
// ("personal_sign", "eth_sign": `data` is its text or its bytes in hex) or typed data
// ("eth_signTypedData_v4", "_v3" and the oldest, "eth_signTypedData": `data` is its JSON,
// as a text or parsed); kind "" for any other method. What is signed in full (`full`,
// indented), the text handed to the signer for typed data (`payload`) and, for a message,
// its text (`text`; null when its bytes are not text); for typed data its primary type,
// its domain (name, version, chain, contract) and its message's fields, indented.
function signingOf(method, address, data) {
    const result = { method: textOf(method), kind: "", address: "", full: "", text: null, legacy: false,
                     payload: "", primaryType: "", domain: { name: "", version: "", chainId: null, contract: "" },
                     message: "" }
    if (method === "personal_sign" || method === "eth_sign") {
        result.kind = "message"
        result.address = textOf(address)
        result.full = textOf(data)
        result.text = hexText(data)
        if (result.text === null && !/^0x/.test(result.full)) result.text = result.full
    } else if (method === "eth_signTypedData_v4" || method === "eth_signTypedData_v3" || method === "eth_signTypedData") {
        // The dapp's own text goes to the signer: typed data is hashed from its structure.
        result.payload = typeof data === "string" ? data : ""
        if (typeof data === "string") {
            try { data = JSON.parse(data) } catch (e) { data = {} }
        }
        if (!data || typeof data !== "object") data = {}
        const full = jsonText(data)
        if (full === null) return result
        result.kind = "typedData"
        result.address = textOf(address)
        result.full = full
        if (result.payload === "") result.payload = JSON.stringify(data)
        result.legacy = method !== "eth_signTypedData_v4"
        const domain = data.domain && typeof data.domain === "object" ? data.domain : {}
        result.text = textOf(domain.name)
        result.domain = { name: textOf(domain.name), version: textOf(domain.version), chainId: chainIdOf(domain.chainId),
                          contract: textOf(domain.verifyingContract) }
        result.primaryType = textOf(data.primaryType)
        result.message = data.message && typeof data.message === "object" ? jsonText(data.message) || "" : ""
    }
    return result
}

// A session request: what it asks ("message", "typedData", "sendTransaction",
// "signTransaction", or "" for a method the wallet does not answer), with which account
// and chain, read by `signingOf` for a message or typed data; for a transaction what is
// signed in full and the text handed to the signer.
function requestOf(request) {
    request = request && typeof request === "object" ? request : {}
    const params = request.params && typeof request.params === "object" ? request.params : {}
    const call = params.request && typeof params.request === "object" ? params.request : {}
    const method = textOf(call.method)
    const args = Array.isArray(call.params) ? call.params : []
    const chain = /^eip155:([0-9]{1,20})$/.exec(textOf(params.chainId))
    const result = { method: method, kind: "", address: "", chainId: chain ? Number(chain[1]) : 0, full: "",
                     text: null, legacy: false, origin: "" }
    const verified = request.verifyContext && request.verifyContext.verified
    if (verified && typeof verified === "object") result.origin = textOf(verified.origin)
    if (method === "personal_sign") {
        Object.assign(result, signingOf(method, args[1], args[0]))
    } else if (method === "eth_sign" || method === "eth_signTypedData_v4" || method === "eth_signTypedData_v3" ||
               method === "eth_signTypedData") {
        Object.assign(result, signingOf(method, args[0], args[1]))
    } else if (method === "eth_sendTransaction" || method === "eth_signTransaction") {
        const tx = args[0] && typeof args[0] === "object" ? args[0] : {}
        const full = jsonText(tx)
        if (full === null) return result
        result.kind = method === "eth_sendTransaction" ? "sendTransaction" : "signTransaction"
        result.address = textOf(tx.from)
        result.full = full
        result.payload = JSON.stringify(tx)
        result.to = textOf(tx.to)
        result.value = textOf(tx.value)
    }
    return result
}

// Whether the address is one of those the session was given.
function shares(session, address) {
    if (!session || !Array.isArray(session.accounts)) return false
    return session.accounts.indexOf(textOf(address).toLowerCase()) >= 0
}
