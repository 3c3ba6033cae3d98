// The elevation adapter where the tests run. Wine has no user account
// control: every process holds a full token and GetShellWindow() is null, so
// the adapter counts the shell as elevated there, and a start under Wine
// must never reach the wait for a desktop shell that Wine never shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/message_boxes.h"
#include "platform/message_pump.h"
#include "platform/sleeper.h"
#include "platform/win32/services/win32_elevation.h"
#include "platform/win32/toolkit/windows_api.h"
#include "program/unelevated_start.h"

namespace hoplark::platform::win32 {
namespace {

class CountingSleeper final : public Sleeper {
 public:
  void sleep(std::uint32_t) override { ++sleeps; }
  int sleeps = 0;
};

class CountingPump final : public MessagePump {
 public:
  void handlePendingMessages() override { ++calls; }
  int calls = 0;
};

class RecordingBoxes final : public MessageBoxes {
 public:
  int show(std::string_view text, std::string_view, unsigned) override {
    shown.emplace_back(text);
    return 1;
  }
  std::vector<std::string> shown;
};

TEST(Win32ElevationTest, UnderWineTheShellCountsAsElevatedSoAStartNeitherWaitsNorHandsOver) {
  Win32Elevation elevation;
  // Measured on Wine 8.0: a full token, also with the asInvoker manifest.
  ASSERT_TRUE(elevation.isElevated());
  ASSERT_EQ(GetShellWindow(), nullptr);
  EXPECT_EQ(elevation.desktopShell(), DesktopShell::Elevated);

  CountingPump pump;
  CountingSleeper sleeper;
  RecordingBoxes boxes;
  EXPECT_TRUE(host::MayRunInThisProcess(elevation, pump, sleeper, boxes));
  EXPECT_EQ(sleeper.sleeps, 0);
  EXPECT_EQ(pump.calls, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace hoplark::platform::win32
