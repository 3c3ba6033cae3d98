#include "platform/win32/toolkit/system_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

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

// A library of Windows' own name, planted beside this program (the build
// makes it, see CMakeLists.txt) for the time of one test.
class PlantedLibrary {
 public:
  static constexpr const wchar_t* kName = L"winmm.dll";
  PlantedLibrary() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    planted_ = folder / kName;
    std::filesystem::copy_file(folder / L"planted" / kName, planted_,
                               std::filesystem::copy_options::overwrite_existing, error_);
  }
  ~PlantedLibrary() {
    std::error_code ignored;
    std::filesystem::remove(planted_, ignored);
  }
  PlantedLibrary(const PlantedLibrary&) = delete;
  PlantedLibrary& operator=(const PlantedLibrary&) = delete;

  bool planted() const { return !error_; }
  static bool IsThePlantedOne(HMODULE module) {
    return module && GetProcAddress(module, "HoplarkPlantedLibrary") != nullptr;
  }

 private:
  std::filesystem::path planted_;
  std::error_code error_;
};

TEST(SystemLibraryTest, ALibraryPlantedBesideTheProgramIsNeverTaken) {
  ASSERT_EQ(GetModuleHandleW(PlantedLibrary::kName), nullptr) << "loaded already: the test proves nothing";
  const PlantedLibrary plant;
  ASSERT_TRUE(plant.planted());
  {
    // The loader's default search takes it: the plant is effective here.
    const HMODULE byDefault = LoadLibraryW(PlantedLibrary::kName);
    ASSERT_TRUE(PlantedLibrary::IsThePlantedOne(byDefault))
        << "the plant is not taken even by default (under Wine it is only with WINEDLLOVERRIDES=winmm=n,b, "
           "as ctest sets it)";
    FreeLibrary(byDefault);
  }
  const SystemLibrary library(PlantedLibrary::kName);
  EXPECT_EQ(library.function<int (*)()>("HoplarkPlantedLibrary"), nullptr) << "the planted library was loaded";
}

TEST(SystemLibraryTest, AMissingLibraryAnswersNothing) {
  const SystemLibrary missing(L"no-such-library-of-hoplark.dll");
  EXPECT_FALSE(missing.loaded());
  EXPECT_EQ(missing.function<void (*)()>("Anything"), nullptr);
}

}  // namespace
}  // namespace hoplark::platform::win32
