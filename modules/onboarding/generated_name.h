// The name the create screen offers a new profile before its keys exist: a name of the
// kind the backend generates from a chat key (two adjectives and an animal), drawn for
// a random key, so that each new profile is offered a name of its own.
#pragma once

#include <string>

namespace onboarding {

// The backend's name for a freshly drawn public key; raises what the backend's call
// raises, or a ValueError when no key can be drawn.
std::string generatedDisplayName();

}  // namespace onboarding
