/*
 * Resolves the game's four XDG directories; the lookups fill Places by position, in its field
 * order.
 */
#include "app/app_places.h"

#include "runtime/prefs/data_dir.h"

namespace tw::app {

Places defaultPlaces() {
  using prefs::XdgBase;
  return {prefs::defaultDir(XdgBase::Data, kAppId), prefs::defaultDir(XdgBase::Config, kAppId),
          prefs::defaultDir(XdgBase::State, kAppId), prefs::defaultDir(XdgBase::Cache, kAppId)};
}

}  // namespace tw::app
