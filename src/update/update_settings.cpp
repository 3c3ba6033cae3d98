#include "update/update_settings.h"

#include "hoplark_update_settings.h"

namespace hoplark::update {

UpdateSettings BuiltInUpdateSettings() { return {HOPLARK_WEBSITE_BASE, HOPLARK_UPDATER_TOKEN}; }

}  // namespace hoplark::update
