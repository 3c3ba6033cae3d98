#include "effects/pause.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fakes/call_log.h"
#include "fakes/fake_ui_thread.h"

namespace hoplark::effects {
namespace {

TEST(PauseMilliseconds, RoundsSecondsTimesAThousandHalvesToEven) {
  const std::vector<std::pair<float, std::uint32_t>> cases{
      {3.0f, 3000}, {0.001f, 1}, {0.0f, 0}, {-0.0f, 0},
      {0.0005f, 0},        // 0.5 ms: half to even gives 0
      {0.0015f, 2},        // 1.5 ms gives 2
      {0.0025f, 2},        // 2.5 ms gives 2
      {0.0004f, 0}, {0.0006f, 1}, {1.2345f, 1234},
      {2147483.5f, 2147483520},            // the largest float product below 2^31
      {2147484.0f, 0}, {1e30f, 0},         // does not fit
      {std::numeric_limits<float>::infinity(), 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {-1.0f, 0},                          // no caller passes one: no sleep
  };
  for (const auto& [seconds, milliseconds] : cases) {
    EXPECT_EQ(PauseMilliseconds(seconds), milliseconds) << "seconds: " << seconds;
  }
}

TEST(Pause, HandlesMessagesThenSleepsThenHandlesMessagesAgain) {
  for (const auto& [seconds, sleep] : std::vector<std::pair<float, const char*>>{
           {3.0f, "sleep 3000"}, {0.001f, "sleep 1"}, {0.0f, "sleep 0"}}) {
    fakes::CallLog log;
    fakes::FakeMessagePump pump(log);
    fakes::FakeSleeper sleeper(log);
    Pause(pump, sleeper, seconds);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"pump", sleep, "pump"}));
  }
}

TEST(Pause, LetsWaitingHandlersRunNestedOnBothSides) {
  fakes::CallLog log;
  fakes::FakeMessagePump pump(log);
  fakes::FakeSleeper sleeper(log);
  pump.onPump = [&] { log.add("hotkey handler"); };
  Pause(pump, sleeper, 0.001f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"pump", "hotkey handler", "sleep 1", "pump", "hotkey handler"}));
}

}  // namespace
}  // namespace hoplark::effects
