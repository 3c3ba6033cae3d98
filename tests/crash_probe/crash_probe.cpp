// A test program that crashes in its only test: its ctest entry must fail,
// which proves that a crash under Wine is never taken for a pass.
#include <gtest/gtest.h>

namespace {

int Deeper(int depth) {
  volatile char frame[4096];  // kept on the stack: the recursion cannot be folded
  frame[0] = static_cast<char>(depth);
  return Deeper(depth + 1) + frame[0];
}

TEST(CrashProbe, OverflowsTheStack) { EXPECT_NE(Deeper(0), 0); }

}  // namespace
