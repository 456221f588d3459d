// What the profile section asks of each of its thirteen submodules: to load (which
// ends with the submodule's loaded report to the section), whether it has loaded,
// to let go of its view at shut-down, and its view for QML. A submodule built
// elsewhere joins through a maker in sub_module_factory.h.
#pragma once

#include <QVariant>

namespace profile_section {

class SubModule {
 public:
  virtual ~SubModule() = default;

  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  // The section's shut-down: the submodule releases its view and its subscriptions.
  virtual void destroy() = 0;
  // The same view object on every call; an empty variant for a submodule without one.
  virtual QVariant getModuleAsVariant() const = 0;
};

}  // namespace profile_section
