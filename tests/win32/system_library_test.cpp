#include "platform/win32/system_library.h"

#include <gtest/gtest.h>

namespace hoplark::platform::win32 {
namespace {

// Two libraries that nothing else in this test program loads, one for each
// lifetime: a pinned library cannot be unloaded again for the next test.
// These tests run in a process of their own (see CMakeLists.txt): themed
// drawing in the other tests may load msimg32.
constexpr const wchar_t* kReleased = L"msimg32.dll";
constexpr const wchar_t* kPinned = L"dciman32.dll";

TEST(SystemLibraryTest, AReleasedLibraryGoesWithItsObject) {
  ASSERT_EQ(GetModuleHandleW(kReleased), nullptr) << "loaded by someone else: the test proves nothing";
  {
    const SystemLibrary library(kReleased);
    ASSERT_TRUE(library.loaded());
    EXPECT_NE(library.function<decltype(&::AlphaBlend)>("AlphaBlend"), nullptr);
    EXPECT_EQ(library.function<void (*)()>("NoSuchFunction"), nullptr);
  }
  EXPECT_EQ(GetModuleHandleW(kReleased), nullptr);
}

TEST(SystemLibraryTest, APinnedLibraryStaysAfterItsObject) {
  ASSERT_EQ(GetModuleHandleW(kPinned), nullptr) << "loaded by someone else: the test proves nothing";
  {
    const SystemLibrary library(kPinned, SystemLibrary::Lifetime::UntilTheProcessEnds);
    EXPECT_TRUE(library.pinned());
  }
  EXPECT_NE(GetModuleHandleW(kPinned), nullptr);
}

TEST(SystemLibraryTest, AMissingLibraryAnswersNothing) {
  const SystemLibrary missing(L"no-such-library-of-hoplark.dll");
  EXPECT_FALSE(missing.loaded());
  EXPECT_EQ(missing.function<void (*)()>("Anything"), nullptr);
}

}  // namespace
}  // namespace hoplark::platform::win32
