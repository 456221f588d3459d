#include "modules/wallet_section/loadable_module.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_section {

void LoadableModule::destroy() { raiseNoImplementation("delete"); }
void LoadableModule::load() { raiseNoImplementation("load"); }
bool LoadableModule::isLoaded() const { raiseNoImplementation("isLoaded"); }

}  // namespace wallet_section
