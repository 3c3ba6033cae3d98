#include "update/version_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hoplark::update {
namespace {

TEST(VersionNumberTest, ReadsOnlyThreeOrFourPlainNumbers) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"1.0.0", true},      {"2.7.1", true},     {"10.0.0.7", true},  {"65535.65535.65535", true},
      {"0.0.0", true},
      // the wrong number of parts
      {"1", false},         {"1.0", false},      {"1.0.0.0.0", false}, {"", false},
      // one number, one spelling
      {"01.0.0", false},    {"1.00.0", false},   {"+1.0.0", false},   {"-1.0.0", false},
      // empty parts and anything that is not a digit
      {"1..0", false},      {"1.0.", false},     {".1.0", false},     {"1.0.0 ", false},
      {" 1.0.0", false},    {"1.0.0a", false},   {"1.0.x", false},    {"1,0,0", false},
      // a Windows version resource holds 16 bits a part
      {"65536.0.0", false}, {"1.0.4294967297", false},
  };
  for (const auto& [text, valid] : cases) {
    SCOPED_TRACE(text);
    const auto version = ParseVersionNumber(text);
    ASSERT_EQ(version.has_value(), valid);
    if (valid) {
      EXPECT_EQ(version->text(), text);
    }
  }
}

TEST(VersionNumberTest, OrdersNumbersPartByPartNotAsText) {
  const std::vector<std::pair<std::string, std::string>> lowerThenHigher{
      {"1.0.0", "1.0.1"}, {"1.9.0", "1.10.0"}, {"2.0.0", "10.0.0"}, {"1.2.3", "1.2.3.1"}, {"1.65535.0", "2.0.0"},
  };
  for (const auto& [lower, higher] : lowerThenHigher) {
    SCOPED_TRACE(lower + " < " + higher);
    EXPECT_LT(*ParseVersionNumber(lower), *ParseVersionNumber(higher));
    EXPECT_GT(*ParseVersionNumber(higher), *ParseVersionNumber(lower));
  }
  EXPECT_EQ(*ParseVersionNumber("1.2.3"), *ParseVersionNumber("1.2.3.0"));
}

}  // namespace
}  // namespace hoplark::update
