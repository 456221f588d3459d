// Chat keys as people type or paste them: the short "zQ3sh…" form they share, or the
// public key itself ("0x04…", 132 characters). The backend takes the public key only.
// Not a library: each view that imports it reaches the program's globalUtils.

// The program's utilities, or null where the view runs without them.
function utils() {
    return typeof globalUtils !== "undefined" && !!globalUtils ? globalUtils : null
}

// The public key of a typed chat key; any other text comes back trimmed, unchanged.
function toPublicKey(text) {
    const key = String(text).trim()
    const tools = utils()
    if (tools && tools.isCompressedPubKey(key)) return tools.getDecompressedPk(key)
    return key
}

// Whether the text reads as a chat key in either form; without the utilities every
// text does, and the backend judges.
function isChatKey(text) {
    const tools = utils()
    return !tools || tools.isChatKey(String(text).trim())
}
