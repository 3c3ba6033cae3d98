#include "update/updater_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update/update_addresses.h"

namespace hoplark::update {
namespace {

constexpr std::string_view kToken = "123456789012";

TEST(UpdaterParametersTest, ReadsWhatTheUpdateCheckBuilds) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"http://www.hoplark.example", "1.0.0"},
      {"https://www.hoplark.example", "2.7.1"},
      {"http://127.0.0.1:8080", "10.0.3"},
      {"https://localhost:8443", "0.5.3"},
  };
  for (const auto& [base, version] : cases) {
    SCOPED_TRACE(base + " " + version);
    const auto notes = UpdateNotesAddress(base, MajorVersion(version));
    const auto parsed = ParseUpdaterParameters(UpdaterParameters(kToken, notes, version, "Hoplark"), kToken);
    ASSERT_TRUE(parsed.request.has_value());
    EXPECT_EQ(parsed.request->websiteBase, base);
    EXPECT_EQ(parsed.request->notesAddress, notes);
    EXPECT_EQ(parsed.request->version, version);
    EXPECT_EQ(parsed.request->major, MajorVersion(version));
  }
}

TEST(UpdaterParametersTest, RefusesAnythingElseAndSaysWhichField) {
  const std::string notes = "http://www.hoplark.example/hlk/update/v1.rtf";
  const std::vector<std::pair<std::string, ParameterFault>> cases{
      // the fields and their separators
      {"", ParameterFault::FieldCount},
      {"123456789012 | " + notes + " | 1.0.0", ParameterFault::FieldCount},
      {"123456789012 | " + notes + " | 1.0.0 | Hoplark | ", ParameterFault::FieldCount},
      {"123456789012 | " + notes + " | 1.0.0 | Hoplark | extra", ParameterFault::FieldCount},
      {"123456789012|" + notes + "|1.0.0|Hoplark", ParameterFault::FieldCount},
      {"123456789012 | " + notes + " | 1.0.0 |  Hoplark", ParameterFault::ProgramName},
      {"\"123456789012 | " + notes + " | 1.0.0 | Hoplark\"", ParameterFault::Token},
      // the token
      {"000000000000 | " + notes + " | 1.0.0 | Hoplark", ParameterFault::Token},
      {"12345678901 | " + notes + " | 1.0.0 | Hoplark", ParameterFault::Token},
      {" 123456789012 | " + notes + " | 1.0.0 | Hoplark", ParameterFault::Token},
      // the version
      {"123456789012 | " + notes + " | 1.0 | Hoplark", ParameterFault::Version},
      {"123456789012 | " + notes + " | 1.0.0.0 | Hoplark", ParameterFault::Version},
      {"123456789012 | " + notes + " | v1.0.0 | Hoplark", ParameterFault::Version},
      // the program
      {"123456789012 | " + notes + " | 1.0.0 | hoplark", ParameterFault::ProgramName},
      {"123456789012 | " + notes + " | 1.0.0 | Other", ParameterFault::ProgramName},
      // the notes address
      {"123456789012 | ftp://www.hoplark.example/hlk/update/v1.rtf | 1.0.0 | Hoplark", ParameterFault::NotesAddress},
      {"123456789012 | http://www.hoplark.example/hlk/update/v1.txt | 1.0.0 | Hoplark", ParameterFault::NotesAddress},
      {"123456789012 | http://www.hoplark.example/hlk/update/v01.rtf | 1.0.0 | Hoplark", ParameterFault::NotesAddress},
      {"123456789012 | http://www.hoplark.example/x/hlk/update/v1.rtf | 1.0.0 | Hoplark", ParameterFault::NotesAddress},
      {"123456789012 | http://user@host/hlk/update/v1.rtf | 1.0.0 | Hoplark", ParameterFault::NotesAddress},
      {"123456789012 | http:///hlk/update/v1.rtf | 1.0.0 | Hoplark", ParameterFault::NotesAddress},
      {"123456789012 | http://www.hoplark.example/hlk/update/v1.rtf?x | 1.0.0 | Hoplark", ParameterFault::NotesAddress},
      {"123456789012 | " + notes + " | 2.0.0 | Hoplark", ParameterFault::OtherMajor},
  };
  for (const auto& [parameters, fault] : cases) {
    SCOPED_TRACE(parameters);
    const auto parsed = ParseUpdaterParameters(parameters, kToken);
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_EQ(parsed.fault, fault);
  }
}

TEST(UpdaterParametersTest, AnEmptyExpectedTokenAcceptsNothing) {
  EXPECT_FALSE(ParseUpdaterParameters(" | http://h.test/hlk/update/v1.rtf | 1.0.0 | Hoplark", "").request);
}

}  // namespace
}  // namespace hoplark::update
