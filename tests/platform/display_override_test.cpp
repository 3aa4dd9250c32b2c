/*
 * Checks how ParseDisplayOverride turns a comma-separated list of key=value settings into an
 * EmulatedDisplay. One table pairs accepted texts with the resulting size, pitches, depth, format
 * and escape flag, so a setting that spills into a field it does not name shows up. The other
 * table holds texts that must be refused, after which the caller's object has to hold the defaults
 * and not what was in it before.
 */
#include <gtest/gtest.h>

#include "display/palette.h"
#include "platform/display_override.h"

namespace {

struct OverrideCase {
  const char *text;
  uint32_t width, height;
  int32_t xPitch, yPitch, bpp;
  uint32_t format;
  bool escape;
};

TEST(DisplayOverride, AcceptedTextsChangeOnlyWhatTheyName)
{
  // Null and empty text give the plain defaults, and the other rows are read against them. A
  // number given for format replaces the whole format word: 0x480 carries the 565 layout and the
  // inverted bit 0x400, and inverted=0 then clears the latter.
  const OverrideCase cases[] = {
      {nullptr, 240, 320, 2, 480, 16, kfDirect565, true},
      {"", 240, 320, 2, 480, 16, kfDirect565, true},
      {"format=444,bpp=12", 240, 320, 2, 480, 12, kfDirect444, true},
      {"format=555,inverted=1", 240, 320, 2, 480, 16, kfDirect555 | kfDirectInverted, true},
      {"format=0x400", 240, 320, 2, 480, 16, kfDirectInverted, true},
      {"format=0x480,inverted=0", 240, 320, 2, 480, 16, kfDirect565, true},
      // The row pitch follows the width unless it is given.
      {"size=320x240", 320, 240, 2, 640, 16, kfDirect565, true},
      {"size=320x240,ypitch=480", 320, 240, 2, 480, 16, kfDirect565, true},
      {"xpitch=640,ypitch=-2", 240, 320, 640, -2, 16, kfDirect565, true},
      {"escape=0", 240, 320, 2, 480, 16, kfDirect565, false},
      {"bpp=8", 240, 320, 2, 480, 8, kfDirect565, true},
  };
  for (const OverrideCase &c : cases) {
    EmulatedDisplay display{};
    ASSERT_TRUE(ParseDisplayOverride(c.text, display)) << (c.text ? c.text : "(null)");
    const GXDisplayProperties &p = display.properties;
    EXPECT_EQ(p.cxWidth, c.width) << c.text;
    EXPECT_EQ(p.cyHeight, c.height) << c.text;
    EXPECT_EQ(p.cbxPitch, c.xPitch) << c.text;
    EXPECT_EQ(p.cbyPitch, c.yPitch) << c.text;
    EXPECT_EQ(p.cBPP, c.bpp) << c.text;
    EXPECT_EQ(p.ffFormat, c.format) << c.text;
    EXPECT_EQ(display.powerEscapeSupported, c.escape) << c.text;
  }
}

TEST(DisplayOverride, MalformedTextLeavesTheDefaults)
{
  const char *const texts[] = {
      "colour=565",       // unknown key
      "format=56a",       // neither a layout nor a number
      "bpp=sixteen",
      "bpp=16x",
      "size=240",         // no height
      "size=0x320",
      "size=x320",
      "xpitch=3",         // would misalign the 16-bit pixels
      "inverted=yes",
      "format",           // no value
      "format=565,,bpp=16",
      "format=565,",
  };
  for (const char *text : texts) {
    EmulatedDisplay display{};
    // A depth the defaults do not have, so the comparison below fails if a refused text merely
    // leaves the object alone.
    display.properties.cBPP = 99;
    EXPECT_FALSE(ParseDisplayOverride(text, display)) << text;
    const EmulatedDisplay defaults = DefaultEmulatedDisplay();
    EXPECT_EQ(display.properties.cBPP, defaults.properties.cBPP) << text;
    EXPECT_EQ(display.properties.ffFormat, defaults.properties.ffFormat) << text;
    EXPECT_EQ(display.properties.cxWidth, defaults.properties.cxWidth) << text;
  }
}

} // namespace
