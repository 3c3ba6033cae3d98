#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fakes/call_log.h"
#include "platform/message_pump.h"
#include "platform/sleeper.h"

namespace hoplark::fakes {

// Records "pump" into the log and runs `onPump`, standing for the handlers of
// the messages that were waiting.
class FakeMessagePump final : public platform::MessagePump {
 public:
  explicit FakeMessagePump(CallLog& log) : log_(log) {}
  void handlePendingMessages() override {
    log_.add("pump");
    if (onPump) onPump();
  }
  std::function<void()> onPump;

 private:
  CallLog& log_;
};

// Records "sleep N" into the log and returns at once.
class FakeSleeper final : public platform::Sleeper {
 public:
  explicit FakeSleeper(CallLog& log) : log_(log) {}
  void sleep(std::uint32_t milliseconds) override { log_.add("sleep " + std::to_string(milliseconds)); }

 private:
  CallLog& log_;
};

}  // namespace hoplark::fakes
