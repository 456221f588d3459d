/*
 * Gives the shared lifecycle operations throwing bodies, so a sub-module lacking an override fails
 * only when called.
 */
#include "modules/wallet_section/loadable_module.h"

#include "core/errors.h"

namespace wallet_section {

void LoadableModule::destroy() { throwNoImplementation("delete"); }
void LoadableModule::load() { throwNoImplementation("load"); }
bool LoadableModule::isLoaded() const { throwNoImplementation("isLoaded"); }

}  // namespace wallet_section
