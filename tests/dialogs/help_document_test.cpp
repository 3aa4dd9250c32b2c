// The help document has a section for every topic the screens open.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/help_topics.h"
#include "dialogs/options_values.h"

namespace {

// Returns an empty string when the file cannot be opened, which the test reports as a missing
// document.
std::string ReadHelpDocument()
{
  const char *root = getenv("KOVRA_SOURCE_DIR");
  std::string path = std::string(root ? root : "../..") + "/resources/kovra.htm";
  FILE *file = fopen(path.c_str(), "rb");
  if (!file)
    return "";
  std::string text;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, n);
  fclose(file);
  return text;
}

// Words of running text in a piece of HTML, tags left out.
int WordCount(const std::string &html)
{
  int words = 0;
  bool inTag = false, inWord = false;
  for (char c : html) {
    if (c == '<')
      inTag = true;
    // A tag ends a word, so "a<b>b</b>" counts as two. The opening bracket sets the flag before
    // this test and the closing one clears it after, so neither is counted.
    const bool letter = !inTag && c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '>';
    if (letter && !inWord)
      words++;
    inWord = letter;
    if (c == '>')
      inTag = false;
  }
  return words;
}

TEST(HelpDocument, EveryTopicHasItsOwnSectionWithText)
{
  const std::string document = ReadHelpDocument();
  ASSERT_FALSE(document.empty()) << "resources/kovra.htm not found";
  const char *topics[] = {HelpMain,
                          HelpNewFractal,
                          OptionsHelpAnchor(OptionsPageDrawing),
                          OptionsHelpAnchor(OptionsPageCalculation),
                          OptionsHelpAnchor(OptionsPageMiscellaneous),
                          HelpZoomColor,
                          HelpInformation,
                          HelpAbout};
  for (const char *topic : topics) {
    // The closing quote is part of the search, so a topic does not match a longer id that merely
    // begins with it.
    const std::string id = std::string("id=\"") + topic + "\"";
    const size_t at = document.find(id);
    ASSERT_NE(at, std::string::npos) << "no section for #" << topic;
    EXPECT_EQ(document.find(id, at + 1), std::string::npos) << "#" << topic << " twice";
    // The section runs from its heading to the next one, or to the end of
    // the body.
    const size_t start = document.find('>', at) + 1;
    // Any later id ends the section, whatever element carries it. The cut leaves the start of that
    // element's tag in the section, but WordCount skips it as an unclosed tag.
    size_t end = document.find(" id=\"", start);
    if (end == std::string::npos)
      end = document.find("</body>", start);
    // If neither a further id nor the end of the body is found, the section runs to the end of the
    // document.
    const std::string section = document.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_GE(WordCount(section), 25) << "#" << topic << " says too little";
  }
}

} // namespace
