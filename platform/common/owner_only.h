// Folders and files only their owner may enter or read: the logs, the keystore and
// the socket folder hold what other users of the machine must not see or touch.
#pragma once

#include <string>
#include <string_view>

// Creates the folder owner-only (0700), the missing parents too, or closes an
// existing folder of this user to everyone else (parents that were there keep their
// rights). A link is followed, but its target's rights are never changed. True when
// the folder is afterwards one of this user that nobody else may enter.
bool makeOwnerOnlyFolder(const std::string& path);

// True when path is a folder of this user that nobody else may enter.
bool isOwnerOnlyFolder(const std::string& path);

// Closes the file to everyone but its owner (0600); false when that failed.
bool restrictFileToOwner(const std::string& path);

// Closes the folder and everything below it to everyone but their owner: folders
// become 0700, files lose their group and other bits. For folders that an earlier run,
// a library or the user left open. Links are neither followed nor changed, and
// entries of other users are left alone. False when the folder is not one of this
// user's or an entry could not be closed.
bool restrictTreeToOwner(const std::string& folder);

// Creates the file empty and owner-only (0600) when it is missing, else closes it to
// everyone but its owner; a link is never followed. Called before a library creates
// the file with its own rights, so that it is never open to others, not even for a
// moment. False when the file could not be made or closed.
bool makeOwnerOnlyFile(const std::string& path);

// Writes a new owner-only (0600) file holding the bytes; a file already there, a link
// included, is left alone. False when the file was there or was not written whole (a
// part written is left for the caller to remove).
bool writeNewOwnerOnlyFile(const std::string& path, std::string_view bytes);
