/*
 * Checks the licence page in two ways: its words against the LICENSE file in the source tree, and
 * its raw HTML for the frame, the mail link and the paragraph break. Both sides of the word
 * comparison pass through PlainText, so line breaks and markup cannot make them differ.
 */
#include "dialogs/documents.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// The page's text without tags, with runs of white space made single.
std::string PlainText(const char *html)
{
  std::string out;
  bool inTag = false;
  for (const char *p = html; *p; p++) {
    if (*p == '<') {
      inTag = true;
      // A tag leaves a blank so that the words around it stay apart: "a<BR>b" becomes "a b".
      out += ' ';
    } else if (*p == '>') {
      inTag = false;
    } else if (!inTag) {
      out += *p;
    }
  }
  std::string squeezed;
  for (char c : out) {
    bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    // The empty check also drops leading blanks.
    if (blank && (squeezed.empty() || squeezed.back() == ' '))
      continue;
    squeezed += blank ? ' ' : c;
  }
  while (!squeezed.empty() && squeezed.back() == ' ')
    squeezed.pop_back();
  return squeezed;
}

std::string ReadLicense()
{
  const char *root = getenv("KOVRA_SOURCE_DIR");
  // Without the variable the path depends on the working directory. A file that cannot be opened
  // yields an empty string, which the caller asserts against.
  std::string path = std::string(root ? root : "../..") + "/LICENSE";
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

TEST(LicensePage, CarriesTheLicenseConditionsWordForWord)
{
  std::string license = ReadLicense();
  ASSERT_FALSE(license.empty()) << "LICENSE not found";
  // Everything after the title line, as running text.
  std::string body = PlainText(license.substr(license.find('\n') + 1).c_str());
  std::string page = PlainText(DialogDocument(LicensePageIndex));
  // The page's heading supplies these first words; the file's own title line was cut off above.
  std::string expected = "License conditions: " + body;
  EXPECT_EQ(page, expected);
}

TEST(LicensePage, FrameAndOneMailLink)
{
  std::string page = DialogDocument(LicensePageIndex);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(page.rfind("<HTML><BODY bgcolor=\"#dddddd\"><CENTER><H3>License conditions:</H3></CENTER><HR><P><BR>", 0), 0u);
  EXPECT_EQ(page.substr(page.size() - 17), "<P></BODY></HTML>");
  size_t link = page.find("<A HREF=\"mailto:");
  ASSERT_NE(link, std::string::npos);
  EXPECT_EQ(page.find("<A ", link + 1), std::string::npos);
  // Two paragraphs between the frame's head and tail.
  size_t start = page.find("<HR><P><BR>") + 11;
  // The start lies past the frame's own <P><BR>, so one separator means two paragraphs.
  size_t separators = 0;
  for (size_t at = page.find("<P><BR>", start); at != std::string::npos; at = page.find("<P><BR>", at + 1))
    separators++;
  EXPECT_EQ(separators, 1u);
}

} // namespace
