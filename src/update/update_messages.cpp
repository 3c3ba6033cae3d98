#include "update/update_messages.h"

namespace hoplark::update {
namespace {

// Message texts break lines with a carriage return alone.
constexpr std::string_view kParagraphBreak = "\r\r";

}  // namespace

std::string VersionQuestionText(VersionQuestionOpening opening, std::string_view programName,
                                std::string_view version) {
  std::string text(opening == VersionQuestionOpening::YouCurrentHave ? "You current have "
                                                                     : "You currently have ");
  text.append(programName).append(" version ").append(version).append(kParagraphBreak);
  text.append(
      "Your web browser should be pointing to information showing the most recent updates.  "
      "If there is a later version of the program with updates or new features that you would like, "
      "you are encouraged to download and install that version before continuing.");
  text.append(kParagraphBreak);
  text.append(
      "Select 'Yes' if you are satisfied with the version you have and wish to continue "
      "now.  Select 'No' if you do not have the latest version and wish to download "
      "and install the latest version before your continue.");
  return text;
}

std::string BrowserMessageText(std::string_view historyAddress) {
  std::string text(
      "An error occured trying to launch your web browser.  This problem is likely because "
      "your system does not have a default web browser set up, or "
      "you are not connected to the Internet.  It is recommended you try to correct the "
      "problem and then try again.  Otherwise, you will need to manually launch your browser "
      "and/or connect to the Internet and then go to ");
  text.append(historyAddress);
  return text;
}

}  // namespace hoplark::update
