/*
 * Compares the version resource inside the program file named by kShippedProgram with the values
 * in hoplark_version.h and a few fixed texts. The fixture loads the whole resource into one buffer
 * before each test. One test looks up named strings in it, the other its fixed numeric block. The
 * pointers VerQueryValueW gives point into that buffer, so it must not be resized while they are
 * in use.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "hoplark_version.h"
#include "platform/win32/toolkit/windows_api.h"
#include "shipped_program.h"

namespace hoplark::platform::win32 {
namespace {

// The version resource as the file's properties read it: through the
// system's version functions, in the resource's first language.
class VersionResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(kShippedProgram, &ignored);
    ASSERT_GT(size, 0u) << "no version resource in " << kShippedProgram;
    block.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(kShippedProgram, 0, size, block.data()));
  }

  // Failures come back as bracketed texts, so a missing entry shows in the mismatch message
  // instead of ending the test.
  std::wstring text(const wchar_t* name) {
    struct Translation {
      WORD language;
      WORD codePage;
    };
    void* found = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &found, &length) ||
        length < sizeof(Translation)) {
      return L"(no translation)";
    }
    const auto* translation = static_cast<const Translation*>(found);
    wchar_t path[96];
    // Language 0x0409 with code page 0x04B0 and the name ProductName gives
    // \StringFileInfo\040904b0\ProductName; the padding to four digits is part of the key.
    std::swprintf(path, std::size(path), L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                  translation->codePage, name);
    if (!VerQueryValueW(block.data(), path, &found, &length)) return L"(missing)";
    return std::wstring(static_cast<const wchar_t*>(found));
  }

  std::vector<BYTE> block;
};

TEST_F(VersionResourceTest, ThePropertiesNameTheProductItsVersionAndItsMakers) {
  // The empty wide literal joins the narrow one after it and makes the whole literal wide, so the
  // macro must be a string literal.
  const std::wstring version = L"" HOPLARK_VERSION_TEXT;
  EXPECT_EQ(text(L"ProductName"), L"Hoplark");
  EXPECT_EQ(text(L"ProductVersion"), version);
  EXPECT_EQ(text(L"FileVersion"), version);
  EXPECT_EQ(text(L"OriginalFilename"), L"hoplark.exe");
  EXPECT_NE(text(L"FileDescription").find(L"Hoplark"), std::wstring::npos) << text(L"FileDescription");
  EXPECT_EQ(text(L"CompanyName"), L"The Hoplark developers");
  EXPECT_EQ(text(L"LegalCopyright"), L"Copyright (C) 2026 The Hoplark developers");
}

TEST_F(VersionResourceTest, TheNumbersAreTheBuildsVersionWithTheRevisionLast) {
  void* found = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &found, &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(found);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  for (const DWORD high : {fixed->dwFileVersionMS, fixed->dwProductVersionMS}) {
    EXPECT_EQ(HIWORD(high), HOPLARK_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(high), HOPLARK_VERSION_MINOR);
  }
  // The third number is held at 0 and the revision takes the fourth place: version 1.2 with
  // revision 34 must read 1.2.0.34.
  for (const DWORD low : {fixed->dwFileVersionLS, fixed->dwProductVersionLS}) {
    EXPECT_EQ(HIWORD(low), 0);
    EXPECT_EQ(LOWORD(low), HOPLARK_VERSION_REVISION);
  }
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
}  // namespace hoplark::platform::win32
