#include "editor/hotkey_editor_colours.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/hotkey_editor_design.h"

namespace hoplark::editor {
namespace {

using platform::SchemeColour;
using platform::SystemColour;

SchemeColour Design(const Rgb& colour) { return SchemeColour::Design(colour.red, colour.green, colour.blue); }
SchemeColour System(SystemColour colour) { return SchemeColour::System(colour); }

std::vector<std::pair<std::string, SchemeColour>> Named(const EditorColours& c) {
  return {{"background", c.background}, {"description", c.description}, {"modifierText", c.modifierText},
          {"keyLabel", c.keyLabel},     {"frameCaption", c.frameCaption}, {"keyFace", c.keyFace},
          {"keyInk", c.keyInk},         {"downKeyFace", c.downKeyFace},   {"downKeyInk", c.downKeyInk}};
}

TEST(ChooseEditorColoursTest, WithoutHighContrastTheDesignsColours) {
  const EditorColours colours = ChooseEditorColours(false);
  EXPECT_EQ(colours.background, Design(kEditorBackground));
  EXPECT_EQ(colours.description, Design(kDescriptionColour));
  EXPECT_EQ(colours.modifierText, Design(kModifierTextColour));
  EXPECT_EQ(colours.keyLabel, Design(kKeyLabelColour));
  EXPECT_EQ(colours.frameCaption, SchemeColour::Design(0, 0, 0));
  // The key that is down is grey like the others: its sunken edges show it.
  EXPECT_EQ(colours.keyFace, Design(kEditorBackground));
  EXPECT_EQ(colours.downKeyFace, Design(kEditorBackground));
}

// A high-contrast theme guarantees its colours in pairs: each text on its
// own background. A fixed colour of the design could vanish on it.
TEST(ChooseEditorColoursTest, InHighContrastOnlySystemColoursEachTextOnItsOwnGround) {
  const EditorColours colours = ChooseEditorColours(true);
  for (const auto& [name, colour] : Named(colours)) {
    EXPECT_TRUE(colour.system.has_value()) << name << " keeps a colour of the design";
  }
  EXPECT_EQ(colours.background, System(SystemColour::Window));
  for (const SchemeColour& text : {colours.description, colours.modifierText, colours.keyLabel, colours.frameCaption}) {
    EXPECT_EQ(text, System(SystemColour::WindowText));
  }
  EXPECT_EQ(colours.keyFace, System(SystemColour::ButtonFace));
  EXPECT_EQ(colours.keyInk, System(SystemColour::ButtonText));
  // The key that is down is filled, not only sunken.
  EXPECT_EQ(colours.downKeyFace, System(SystemColour::Highlight));
  EXPECT_EQ(colours.downKeyInk, System(SystemColour::HighlightText));
}

}  // namespace
}  // namespace hoplark::editor
