// What the persistence tests share: a temporary folder, the registry file
// inside it, a recording message box handler and a known live state.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "display/palette.h"
#include "engine/fractal_view.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "store/settings.h"

struct ShownBox {
  WindowHandle owner;
  std::string text;
  bool hasCaption;
  uint32_t flags;
};

// The live view and image the persistence code reads and writes.
inline FractalView currentView;
inline IterationImage currentImage;

inline std::vector<ShownBox> shownBoxes;
inline std::vector<std::string> statusTexts;

inline int RecordBox(WindowHandle owner, const char *text, const char *caption, uint32_t flags)
{
  shownBoxes.push_back({owner, text, caption != nullptr, flags});
  return IDOK;
}

inline void RecordStatus(const char *text)
{
  statusTexts.push_back(text);
}

inline char windowTag;
inline WindowHandle const testWindow = reinterpret_cast<WindowHandle>(&windowTag);

class StoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    fileFaults = {};
    shownBoxes.clear();
    statusTexts.clear();
    SetMessageBoxHandler(RecordBox);
    registryPath = folder.File("registry.reg");
    setenv("KOVRA_REGISTRY", registryPath.c_str(), 1);
    palette.count = MaxPaletteColors;
    std::memcpy(palette.entries, defaultPalette, sizeof palette.entries);
    palette.offset = 0;
    settings = {};
    currentView = {};
  }
  void TearDown() override
  {
    fileFaults = {};
    SetMessageBoxHandler(nullptr);
    unsetenv("KOVRA_REGISTRY");
  }

  // Exactly one error box with this text, owned by the test window.
  void ExpectOneErrorBox(const char *text)
  {
    ASSERT_EQ(shownBoxes.size(), 1u) << "expected \"" << text << "\"";
    EXPECT_EQ(shownBoxes[0].text, text);
    EXPECT_EQ(shownBoxes[0].owner, testWindow);
    EXPECT_FALSE(shownBoxes[0].hasCaption);
    EXPECT_EQ(shownBoxes[0].flags, MB_ERRORBOX);
  }

  TempFolder folder;
  std::string registryPath;
};

// Bytes written as a list of numbers, for files with binary contents.
inline std::string Bytes(std::initializer_list<int> values)
{
  std::string s;
  for (int v : values)
    s.push_back(static_cast<char>(v));
  return s;
}
