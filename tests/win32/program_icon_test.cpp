#include "platform/win32/windowing/program_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/win32/toolkit/gdi_handles.h"
#include "platform/win32/resources/resource_ids.h"
#include "shipped_program.h"

namespace hoplark::platform::win32 {
namespace {

// An icon's colour image, top-down BGRA, as the system holds it.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

IconImage ImageOf(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  const UniqueBitmap colour(info.hbmColor);
  const UniqueBitmap mask(info.hbmMask);
  BITMAP bitmap{};
  if (!GetObjectW(colour.get(), sizeof bitmap, &bitmap)) return {};
  IconImage image{bitmap.bmWidth, bitmap.bmHeight,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight)};
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = bitmap.bmWidth;
  format.bmiHeader.biHeight = -bitmap.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  const HDC screen = GetDC(nullptr);
  GetDIBits(screen, colour.get(), 0, static_cast<UINT>(bitmap.bmHeight), image.pixels.data(), &format,
            DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return image;
}

// One image of the program's icon resource: a group entry names an RT_ICON
// resource, which is the icon file's image as the build stored it.
#pragma pack(push, 2)
struct GroupIconEntry {
  BYTE width;  // 0 for 256
  BYTE height;
  BYTE colourCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

int SizeOf(const GroupIconEntry& entry) { return entry.width == 0 ? 256 : entry.width; }

std::vector<GroupIconEntry> IconEntries(HMODULE module) {
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDI_HOPLARK), RT_GROUP_ICON);
  if (!found) return {};
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  if (!data) return {};
  WORD count = 0;
  std::memcpy(&count, data + 4, sizeof count);
  std::vector<GroupIconEntry> entries(count);
  std::memcpy(entries.data(), data + 6, count * sizeof(GroupIconEntry));
  return entries;
}

// The stored image of one entry, made into an icon without any scaling.
UniqueIcon StoredImage(HMODULE module, const GroupIconEntry& entry) {
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
  if (!found) return nullptr;
  auto* data = static_cast<BYTE*>(LockResource(LoadResource(module, found)));
  const int size = SizeOf(entry);
  return UniqueIcon(CreateIconFromResourceEx(data, SizeofResource(module, found), TRUE, 0x00030000, size, size,
                                             LR_DEFAULTCOLOR));
}

const GroupIconEntry* EntryOfSize(const std::vector<GroupIconEntry>& entries, int size) {
  for (const auto& entry : entries) {
    if (SizeOf(entry) == size) return &entry;
  }
  return nullptr;
}

class ProgramIconTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program) << "cannot map " << kShippedProgram; }

  UniqueModule program = LoadShippedProgramResources();
  std::vector<GroupIconEntry> entries = IconEntries(program.get());
};

TEST_F(ProgramIconTest, TheProgramHoldsAnImageForEveryScale) {
  std::set<int> sizes;
  for (const auto& entry : entries) {
    sizes.insert(SizeOf(entry));
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_EQ(entry.bitCount, 32) << "size " << SizeOf(entry);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

// The DPI is the input here: Wine runs at one scale only.
TEST_F(ProgramIconTest, TheTrayGetsTheStoredImageOfTheSmallIconSizeForItsDpi) {
  struct Case {
    UINT dpi;
    int size;
  };
  for (const Case& c : {Case{96, 16}, Case{120, 20}, Case{144, 24}, Case{192, 32}}) {
    SCOPED_TRACE(testing::Message() << "at " << c.dpi << " DPI");
    EXPECT_EQ(SmallIconSize(c.dpi), c.size);

    const UniqueIcon trayIcon = LoadProgramIcon(program.get(), SmallIconSize(c.dpi));
    const IconImage shown = ImageOf(trayIcon.get());
    EXPECT_EQ(shown.width, c.size);
    EXPECT_EQ(shown.height, c.size);

    const GroupIconEntry* stored = EntryOfSize(entries, c.size);
    ASSERT_NE(stored, nullptr);
    const IconImage expected = ImageOf(StoredImage(program.get(), *stored).get());
    ASSERT_FALSE(expected.pixels.empty());
    EXPECT_TRUE(shown.pixels == expected.pixels) << "the image is not the stored one of its size";
  }
}

TEST_F(ProgramIconTest, TheStoredSmallImagesAreNotTheLargeOneShrunk) {
  // Were they, an exact size would gain nothing over the shell's scaling.
  const GroupIconEntry* large = EntryOfSize(entries, 256);
  ASSERT_NE(large, nullptr);
  const HRSRC found = FindResourceW(program.get(), MAKEINTRESOURCEW(large->id), RT_ICON);
  ASSERT_NE(found, nullptr);
  auto* data = static_cast<BYTE*>(LockResource(LoadResource(program.get(), found)));
  for (const int size : {16, 32}) {
    const UniqueIcon shrunk(CreateIconFromResourceEx(data, SizeofResource(program.get(), found), TRUE,
                                                     0x00030000, size, size, LR_DEFAULTCOLOR));
    const IconImage fromLarge = ImageOf(shrunk.get());
    const IconImage own = ImageOf(LoadProgramIcon(program.get(), size).get());
    ASSERT_EQ(fromLarge.width, size);
    EXPECT_FALSE(fromLarge.pixels == own.pixels) << "size " << size;
  }
}

}  // namespace
}  // namespace hoplark::platform::win32
