// Folders and files only their owner may enter or read: the logs, the keystore and
// the socket folder hold what other users of the machine must not see or touch.
#pragma once

#include <string>

// Creates the folder (and any missing parents, with the usual rights) owner-only
// (0700), or closes an existing folder of this user to everyone else. A link is
// followed, but its target's rights are never changed. True when the folder is
// afterwards one of this user that nobody else may enter.
bool makeOwnerOnlyFolder(const std::string& path);

// True when path is a folder of this user that nobody else may enter.
bool isOwnerOnlyFolder(const std::string& path);

// Closes the file to everyone but its owner (0600); false when that failed.
bool restrictFileToOwner(const std::string& path);
