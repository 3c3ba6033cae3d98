#include "host/tray_menu.h"

#include <gtest/gtest.h>

namespace hoplark::host {
namespace {

// The menu answers with an item's id: each id reads back as its command,
// and a dismissed menu (0) or an id of no item as none.
TEST(TrayMenuTest, EachItemsIdReadsBackAsItsCommandAndNoOtherIdDoes) {
  for (const TrayMenuItem& item : kTrayMenu) {
    SCOPED_TRACE(item.caption);
    EXPECT_EQ(MenuCommandOfId(MenuCommandId(item.command)), item.command);
  }
  const unsigned lastId = MenuCommandId(kTrayMenu.back().command);
  for (const unsigned id : {0u, kFirstMenuCommandId - 1, lastId + 1, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(MenuCommandOfId(id).has_value());
  }
}

}  // namespace
}  // namespace hoplark::host
