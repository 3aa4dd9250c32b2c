/*
 * Builds the picture for the desktop window in screen.shown, apart from the device's own
 * screen.pixels. ComposeShownScreen copies the pixels across, keeps screen.composing set while the
 * helpers draw, and returns a pointer into that same array. The helpers read the front window and
 * the menu bar record anew on each call and keep no state of their own. With the display blanked,
 * neither bar is drawn.
 */
#include "platform/device/shown_screen.h"

#include <cstring>

#include "platform/device/controls.h"
#include "platform/device/display.h"
#include "platform/device/menu_bar.h"
#include "platform/device/screen.h"
#include "platform/device/window_table.h"

namespace device {

namespace {

constexpr int InputPanelWidth = 24;

int TextLength(const char *text) { return static_cast<int>(std::strlen(text)); }

void DrawNavigationBar(const Region &clip)
{
  FillScreen(clip, Rect{0, 0, ScreenWidth, NavigationBarHeight}, 0x007C2C14);
  // The program's own icon stands at the left of the bar.
  const int iconTop = (NavigationBarHeight - 16) / 2;
  Host().DrawProgramIcon(clip, Rect{4, iconTop, 4 + 16, iconTop + 16}, 16);
  const PlatformWindow *front = FrontWindow();
  // Without a front window the bar shows just its colour and the icon.
  if (!front)
    return;
  // The title runs from column 24 up to 210: 4 past the icon's right edge and 7 short of the
  // button box, which begins at 240 - 26 + 3 = 217.
  const Rect title{24, 0, ScreenWidth - NavigationBarHeight - 4, NavigationBarHeight};
  DrawPlacedText(clip, Host().FixedFontOf(FixedFont::Title), 0x00FFFFFF, title, TextPlace{false, true, false},
                 front->text, TextLength(front->text));
  const Rect box{ScreenWidth - NavigationBarHeight + 3, 4, ScreenWidth - 4, NavigationBarHeight - 4};
  if (front->doneButton) {
    Host().DrawSmoothEllipse(0x00FFFFFF, clip, box, 1.5);
    Host().DrawTextInBox(Host().FixedFontOf(FixedFont::TitleSmall), 0x00FFFFFF, clip, box,
                         TextPlace{true, true, false}, "ok", 2);
  } else {
    // The close box: a cross of the box's middle, its corners' pixels.
    const int left = box.left + 5, top = box.top + 4, right = box.right - 6, bottom = box.bottom - 5;
    Host().DrawSmoothLine(0x00FFFFFF, clip, left, top, right, bottom, 1.5);
    Host().DrawSmoothLine(0x00FFFFFF, clip, right, top, left, bottom, 1.5);
  }
}

// The input panel button: a small keyboard at the right of the bar.
void DrawInputPanelButton(const Region &clip)
{
  // With these sizes the frame covers columns 219 to 236 and rows 302 to 313.
  const int left = ScreenWidth - InputPanelWidth + 3, top = MenuBarTop + 8;
  const int right = ScreenWidth - 3, bottom = top + 12; // past the frame's last column and row
  FillScreen(clip, Rect{left + 1, top + 1, right - 1, bottom - 1}, 0x00FFFFFF);
  DrawFrame(clip, Rect{left, top, right, bottom}, 0x00000000);
  // The keys are single pixels three columns apart, at 222, 225, 228, 231 and 234.
  for (int x = left + 3; x < right - 2; x += 3)
    FillScreen(clip, Rect{x, top + 4, x + 1, top + 5}, 0x00000000);
  FillScreen(clip, Rect{left + 4, top + 8, right - 5, top + 9}, 0x00000000);
}

void DrawMenuBar(const Region &clip, const MenuBar &bar)
{
  FillScreen(clip, Rect{0, MenuBarTop, ScreenWidth, ScreenHeight}, 0x00D6D6D6);
  FillScreen(clip, Rect{0, MenuBarTop, ScreenWidth, MenuBarTop + 1}, 0x00808080);
  const HostFont font = Host().FixedFontOf(FixedFont::Bar);
  for (int i = 0; i < bar.count; i++) {
    const BarButton &b = bar.buttons[i];
    const bool enabled = (b.state & TBSTATE_ENABLED) != 0;
    const Rect cell{b.left, MenuBarTop + 1, b.right, ScreenHeight};
    if (b.style & TBSTYLE_SEP) {
      // A separator is one column in the middle of its cell: a cell from 40 to 48 gets its line at
      // 43.
      const int x = (cell.left + cell.right - 1) / 2;
      FillScreen(clip, Rect{x, cell.top + 4, x + 1, cell.bottom - 3}, 0x00A0A0A0);
      continue;
    }
    // A disabled button gets no highlight, even while the stylus holds it.
    if (bar.pressed == i && enabled)
      FillScreen(clip, Rect{cell.left + 1, cell.top + 2, cell.right - 1, cell.bottom - 2}, 0x00D0B0A0);
    if (b.own) {
      const uint32_t ink = enabled ? 0x00000000 : 0x008C8C8C;
      const bool dropDown = (b.style & TBSTYLE_DROPDOWN) != 0;
      const Rect text{cell.left + 6, cell.top, cell.right - (dropDown ? 14 : 6), cell.bottom};
      DrawPlacedText(clip, font, ink, text, TextPlace{false, true, false}, b.text, TextLength(b.text));
      if (dropDown) {
        // y is the arrow's base. The cell spans rows 295 to 320, so the base lies at 309 and the
        // tip at 305: the arrow points up.
        const int x = cell.right - 11, y = (cell.top + cell.bottom - 1) / 2 + 2;
        const Point arrow[3] = {{x, y}, {x + 6, y}, {x + 3, y - 4}};
        Host().FillPolygon(ink, clip, arrow, 3);
      }
      continue;
    }
    // An index outside the bar's pictures draws nothing instead of reading past the images in use.
    if (b.image < 0 || b.image >= bar.imageCount)
      continue;
    const BarImage &picture = bar.images[b.image];
    Host().DrawToolbarPicture(clip, picture.bitmap, picture.index, !enabled, cell);
  }
  if (!(bar.flags & SHCMBF_HIDESIPBUTTON))
    DrawInputPanelButton(clip);
}

} // namespace

const uint32_t *ComposeShownScreen()
{
  Screen &screen = TheDevice().screen;
  // The copy has to come first: it overwrites the whole array, the bars of the last call included.
  std::memcpy(screen.shown, screen.pixels, sizeof screen.shown);
  const Region clip = RegionOf(Rect{0, 0, ScreenWidth, ScreenHeight});
  screen.composing = true;
  if (Blanked()) {
    FillScreen(clip, Rect{0, 0, ScreenWidth, ScreenHeight}, 0x00000000);
  } else {
    DrawNavigationBar(clip);
    // Without a bar record the bottom rows keep the device's own pixels.
    if (const MenuBar *bar = BarRecord(ShownMenuBar()))
      DrawMenuBar(clip, *bar);
  }
  screen.composing = false;
  return &screen.shown[0][0];
}

} // namespace device
