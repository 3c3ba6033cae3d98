#include "launcher/address_from_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace hoplark::launcher {
namespace {

struct Case {
  std::string text;
  std::string address;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      // A web scheme in any letter case is used unchanged, "@" or not.
      {"http://www.Example.com/Path", "http://www.Example.com/Path"},
      {"HTTPS://WWW.EXAMPLE.COM/", "HTTPS://WWW.EXAMPLE.COM/"},
      {"HtTp://example.com", "HtTp://example.com"},
      {"https://example.com", "https://example.com"},
      {"http://user@host.example/x", "http://user@host.example/x"},
      // Everything else without "@" gets "http://" in front, as it stands.
      {"www.example.com", "http://www.example.com"},
      {"Example.COM/Path", "http://Example.COM/Path"},
      {"ftp://files.example.com", "http://ftp://files.example.com"},
      {"http:/", "http://http:/"},
      {"https:", "http://https:"},
      {"", "http://"},
      {"example.com\t", "http://example.com\t"},
      {"example.com\r\n", "http://example.com\r\n"},
      {"пример.рф", "http://пример.рф"},
      // The mail providers, domain in any case; the user part keeps its own.
      {"John.Doe@CompuServe.COM", "http://ourworld.compuserve.com/homepages/John.Doe"},
      {"Jane@aol.com", "http://members.aol.com/Jane"},
      {"X@AOL.COM", "http://members.aol.com/X"},
      {"jim@MindSpring.com", "http://www.mindspring.com/~jim"},
      {"Juno.User@juno.com", "http://www.homestead.com/Juno.User"},
      {"ed@earthlink.net", "http://home.earthlink.net/~ed"},
      // Spaces: dropped from the domain's ends, kept at the end of the user part.
      {"user@ aol.com", "http://members.aol.com/user"},
      {"user@aol.com ", "http://members.aol.com/user"},
      {"user @aol.com", "http://members.aol.com/user "},
      {"@aol.com", "http://members.aol.com/"},
      {"mailto:bob@aol.com", "http://members.aol.com/mailto:bob"},
      // Any other domain: its web site, in lower case, without the user part.
      {"Ana@Example.ORG", "http://www.example.org"},
      {"mailto:bob@example.com", "http://www.example.com"},
      {"@example.com", "http://www.example.com"},
      {"user@", "http://www."},
      {"a@b@aol.com", "http://www.b@aol.com"},
      {"C:\\Users\\me@work\\Notes.txt", "http://www.work\\notes.txt"},
      {"aol.com@example.com", "http://www.example.com"},
      {"user@aol.com.au", "http://www.aol.com.au"},
      // Letters beyond ASCII are lowered too.
      {"Ana@MÜNCHEN.DE", "http://www.münchen.de"},
      {"x@ŁÓDŹ.PL", "http://www.łódź.pl"},
      {"Иван@ПРИМЕР.РФ", "http://www.пример.рф"},
      {"x@ΠΑΡΆΔΕΙΓΜΑ.GR", "http://www.παράδειγμα.gr"},
  };
  return cases;
}

bool BeginsWithWebScheme(const std::string& address) {
  std::string start = address.substr(0, 8);
  for (auto& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

TEST(AddressFromText, FollowsTheRulesForEachKindOfText) {
  for (const auto& [text, address] : Cases()) {
    EXPECT_EQ(AddressFromText(text), address) << "text: \"" << text << "\"";
  }
}

TEST(AddressFromText, AlwaysGivesAWebAddressForTheTableCases) {
  for (const auto& [text, address] : Cases()) {
    EXPECT_TRUE(BeginsWithWebScheme(AddressFromText(text))) << "text: \"" << text << "\"";
  }
}

// Whatever is on the clipboard, the shell can only ever be asked to browse.
TEST(AddressFromText, AlwaysGivesAWebAddressForRandomTexts) {
  const std::string alphabet = "hHtTpPsS:/@wW. \t\r\nmailto:AOL.com\xC3\x9C\xD0\x98\xFF\x80\"%";
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> length(0, 24);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (auto n = length(random); n > 0; --n) text += alphabet[pick(random)];
    ASSERT_TRUE(BeginsWithWebScheme(AddressFromText(text))) << "text: \"" << text << "\"";
  }
}

}  // namespace
}  // namespace hoplark::launcher
