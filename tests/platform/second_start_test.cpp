/*
 * Checks the text a second start sends to a running one, and the names from which both reach the
 * same socket. A request is built with RaiseRequestOf and read back with ReadRaiseRequest, then
 * malformed requests are read on their own. DisplayNameOf reduces the platform and its display
 * variables to one name, and SocketNameEnd joins such a name with others, escaping what is not
 * plain. The functions are called directly with fixed input, so no socket is opened.
 */
#include "platform/second_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(SecondStartMessages, ARequestCarriesItsFilesWholeAndInOrder)
{
  const std::vector<std::string> files = {"/home/me/one view.kvf", "/tmp/ä.kvp", "/x"};
  const std::string request = RaiseRequestOf(files);
  // The s suffix keeps the zeros inside the literal; as a plain C string it would end at the first
  // one, after "one view.kvf".
  EXPECT_EQ(request, "raise\n/home/me/one view.kvf\0/tmp/ä.kvp\0/x\0"s);
  // Starts filled, so the comparison below also proves that reading replaces the old contents
  // instead of appending to them.
  std::vector<std::string> read = {"left from before"};
  ASSERT_TRUE(ReadRaiseRequest(request, read));
  EXPECT_EQ(read, files);
  EXPECT_EQ(RaiseRequestOf({}), "raise\n");
}

TEST(SecondStartMessages, ReadingTakesOnlyEndedNamesOfARaiseRequest)
{
  struct Case {
    std::string request;
    bool raise;
    std::vector<std::string> files;
  } cases[] = {
      {"raise\n", true, {}},
      {"raise\n\0\0/a\0"s, true, {"/a"}},   // empty names are left out
      {"raise\n/a\0/b"s, true, {"/a"}},     // a name without its end is not taken
      {"raise", false, {}},
      {"", false, {}},
      {"Raise\n/a\0"s, false, {}},
      {"hello raise\n/a\0"s, false, {}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> files;
    EXPECT_EQ(ReadRaiseRequest(c.request, files), c.raise) << c.request;
    EXPECT_EQ(files, c.files) << c.request;
  }
}

TEST(SecondStartMessages, TheDisplayIsTheServerWithoutItsScreenOrTheWaylandSocket)
{
  struct Case {
    const char *platform, *display, *wayland, *name;
  } cases[] = {
      {"xcb", ":0", nullptr, "x11:0"},
      {"xcb", ":0.1", nullptr, "x11:0"},
      {"xcb", "host.example.org:10.0", nullptr, "x11host.example.org:10"},
      {"xcb", "host.example.org:10", nullptr, "x11host.example.org:10"},
      {"xcb", "host.example.org", nullptr, "x11host.example.org"}, // a dot before any colon stays
      {"xcb", nullptr, "wayland-1", "x11"},
      {"wayland", ":0", "wayland-1", "wayland-wayland-1"},
      {"wayland-egl", nullptr, nullptr, "wayland-wayland-0"},
      {"wayland", nullptr, "", "wayland-wayland-0"},
      {"offscreen", ":0", "wayland-1", "offscreen"},
      {"way", nullptr, nullptr, "way"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(DisplayNameOf(c.platform, c.display, c.wayland), c.name) << c.platform << " " << c.name;
}

TEST(SecondStartMessages, TheSocketsNameKeepsOnlyPlainCharacters)
{
  EXPECT_EQ(SocketNameEnd("KovraClass", "Kovra", "x11:0", nullptr), "KovraClass-Kovra-x11_3a0");
  // Escaping goes byte by byte: Ü is C3 9C in UTF-8 and becomes _c3_9c, the blank becomes _20.
  EXPECT_EQ(SocketNameEnd("A b", "Ü/.", "offscreen", "run 7"), "A_20b-_c3_9c_2f_2e-offscreen-run_207");
  // Null counts as empty, and the three separators stay even with nothing between them.
  EXPECT_EQ(SocketNameEnd(nullptr, nullptr, "", ""), "---");
}

} // namespace
