// A test program that ends abnormally in its only test: its ctest entries
// must fail, which proves that a program that dies under Wine is never taken
// for a pass, whatever its exit code.
//   crash_probe               overflows the stack
//   crash_probe --exit-quietly  ends with exit code 0 and no summary
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

bool exitQuietly = false;

int Deeper(int depth) {
  volatile char frame[4096];  // kept on the stack: the recursion cannot be folded
  frame[0] = static_cast<char>(depth);
  return Deeper(depth + 1) + frame[0];
}

TEST(CrashProbe, EndsAbnormally) {
  if (exitQuietly) std::_Exit(0);
  EXPECT_NE(Deeper(0), 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) exitQuietly = exitQuietly || std::strcmp(argv[i], "--exit-quietly") == 0;
  return RUN_ALL_TESTS();
}
