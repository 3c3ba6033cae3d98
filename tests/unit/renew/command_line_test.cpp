#include "renew/command_line.h"

#include <gtest/gtest.h>

#include "platform/elevation.h"
#include "renew/start_route.h"
#include "fakes/fake_desktop.h"

namespace hoplark::renew {
namespace {

TEST(CommandLineTest, TheParameterStringIsAllThatFollowsTheProgramsName) {
  constexpr const char* kParameters = "000000000000 | http://www.hoplark.example/hlk/update/v1.rtf | 1.0.0 | Hoplark";
  struct Case {
    std::string commandLine;
    std::string parameters;
  };
  const Case cases[] = {
      // As the shell starts it: the quoted full path, one blank, the string.
      {std::string("\"C:\\Program Files\\Hoplark\\k-renew.exe\" ") + kParameters, kParameters},
      {std::string("C:\\Hoplark\\k-renew.exe ") + kParameters, kParameters},
      {std::string("\"C:\\Hoplark\\k-renew.exe\"\t  ") + kParameters, kParameters},
      // Quotes and blanks inside and after the string are the string's, for its check to judge.
      {"\"k-renew.exe\" \"a | b\" ", "\"a | b\" "},
      {"\"k-renew.exe\"" + std::string(kParameters), kParameters},  // no blank after the closing quote
      {"\"C:\\Program Files\\Hoplark\\k-renew.exe\"", ""},
      {"k-renew.exe", ""},
      {"\"C:\\Program Files\\unclosed", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(ParametersFromCommandLine(c.commandLine), c.parameters);
  }
}

TEST(StartRouteTest, HoplarkAndPagesStartAsTheUserNeverWithTheUpdatersRights) {
  struct Case {
    bool elevated;
    platform::DesktopShell shell;
    StartRoute route;
  };
  const Case cases[] = {
      {false, platform::DesktopShell::Unelevated, StartRoute::Directly},
      {false, platform::DesktopShell::None, StartRoute::Directly},
      {true, platform::DesktopShell::Unelevated, StartRoute::ThroughDesktopShell},
      // User account control off, or Wine: everything runs elevated.
      {true, platform::DesktopShell::Elevated, StartRoute::Directly},
      // Starting it here would start it elevated.
      {true, platform::DesktopShell::None, StartRoute::NotAtAll},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.elevated) + " " + std::to_string(static_cast<int>(c.shell)));
    fakes::FakeElevation elevation;
    elevation.elevated = c.elevated;
    elevation.shell = c.shell;
    EXPECT_EQ(RouteToStartAsUser(elevation), c.route);
    EXPECT_EQ(elevation.handOvers, 0) << "the route only judges";
  }
}

}  // namespace
}  // namespace hoplark::renew
