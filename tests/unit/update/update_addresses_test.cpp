#include "update/update_addresses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hoplark::update {
namespace {

TEST(UpdateAddressesTest, TheNotesAddressNamesTheMajorVersionAlone) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"2.7.1", "http://www.hoplark.example/hlk/update/v2.rtf"},
      {"2.9.0", "http://www.hoplark.example/hlk/update/v2.rtf"},
      {"10.0.0", "http://www.hoplark.example/hlk/update/v10.rtf"},
      {"1.0.0", "http://www.hoplark.example/hlk/update/v1.rtf"},
      {"0.5.3", "http://www.hoplark.example/hlk/update/v0.rtf"},
  };
  for (const auto& [version, address] : cases) {
    SCOPED_TRACE(version);
    EXPECT_EQ(UpdateNotesAddress("http://www.hoplark.example", MajorVersion(version)), address);
  }
}

TEST(UpdateAddressesTest, TheHistoryAddressIsUnderTheBase) {
  EXPECT_EQ(ReleaseHistoryAddress("https://example.test:8080"), "https://example.test:8080/hlk/history.htm");
}

TEST(UpdateAddressesTest, TheParameterStringHasThreeSeparatorsAndNoQuoting) {
  EXPECT_EQ(UpdaterParameters("123456789012", "http://x.test/hlk/update/v1.rtf", "1.0.0", "Hoplark"),
            "123456789012 | http://x.test/hlk/update/v1.rtf | 1.0.0 | Hoplark");
}

}  // namespace
}  // namespace hoplark::update
