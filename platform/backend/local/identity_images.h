// The profile's pictures as files of the backend's images folder: their names, the
// entries the profile list keeps of them, and their passage to another device, whose
// backend keeps them in an images folder of its own.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/common/offered_profile.h"

namespace local_backend::identity_images {

std::filesystem::path folder(const std::string& standinDir);
// A part of new file names: each store names its files anew, so that a picture shown
// from an old name is not taken for the new one.
std::string newStamp();
std::filesystem::path file(const std::string& standinDir, const std::string& keyUid, const std::string& stamp,
                           const char* type);
// The profile list's entry of one stored picture.
nlohmann::ordered_json entry(const std::string& keyUid, const std::string& type, const std::filesystem::path& file,
                             int width, int height);
// Removes the profile's pictures but those whose names begin with `kept`.
void remove(const std::string& standinDir, const std::string& keyUid, const std::string& kept = {});

// The pictures the profile list's entries name, read from this folder. An entry
// naming a file elsewhere, or one that cannot be read or is no PNG within the limits
// of an offer, is left out: the profile goes without it.
std::vector<platform::OfferedImage> toOffer(const std::string& standinDir, const std::string& keyUid,
                                            const nlohmann::ordered_json& images);
// Writes pictures another device sent as the profile's pictures here; their entries
// for the profile list ([] for none). Throws when one cannot be written, having
// removed what it wrote.
nlohmann::ordered_json keepReceived(const std::string& standinDir, const std::string& keyUid,
                                    const std::vector<platform::OfferedImage>& images);

}  // namespace local_backend::identity_images
