// The main window's paint handler: the image square goes straight into the
// frame buffer; only an inactive window is painted through the window system.
#include "app/main_window.h"

#include "display/max_iter_color.h"
#include "display/palette.h"
#include "display/render.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "platform/gx.h"
#include "platform/paint.h"
#include "store/settings.h"
#include "store/zoom_selection.h"

namespace {

constexpr uint32_t NoticeColour = 0x0000FFFF; // yellow

// Blackens only the part that needs painting but centres the text in the whole image square, so
// the notice keeps its place whichever part is repainted. It ends the paint itself, so the caller
// must not.
void PaintInactiveNotice(const ProgramContext &program, WindowHandle window, PaintInfo &info)
{
  FillRect(info.dc, info.paint, GetStockBrush(StockBrush::Black));
  SetBkMode(info.dc, BackgroundMode::Transparent);
  SetTextColor(info.dc, NoticeColour);
  const LayoutRect &image = program.layout.ImageRect;
  const Rect square = {image.left, image.top, image.right, image.bottom};
  DrawText(info.dc, "Reactivate to update screen", -1, square, DT_CENTER | DT_VCENTER);
  EndPaint(window, info);
}

// Gathers view, settings, selection and layout for one rendering. The image and the palette go in
// as pointers, not copies, so the record is built anew for each paint and used at once.
RenderInput CurrentRenderInput(const ProgramContext &program)
{
  RenderInput in = {};
  in.image = &program.currentImage;
  in.maxIter = program.currentView.maxIter;
  in.palette = &palette;
  in.relief = settings.Relief.on == 1;
  in.reliefDepth = settings.Relief.depth;
  // Depends on the current palette and the view's limit as well as the setting, so it is worked
  // out at each paint.
  in.maxIterColor = MaxIterColor(settings.MIColor.mode, settings.MIColor.index, palette,
                                 program.currentView.maxIter);
  in.selection.active = program.selection.active != 0;
  in.selection.x0 = program.selection.x0;
  in.selection.y0 = program.selection.y0;
  in.selection.x1 = program.selection.x1;
  in.selection.y1 = program.selection.y1;
  in.selection.colour = settings.ZSColor;
  in.imageSide = program.layout.ImageSide;
  in.imageTop = program.layout.ImageTop;
  in.imageScreenTop = program.layout.ImageScreenTop;
  return in;
}

} // namespace

void PaintMainWindow(const ProgramContext &program, WindowHandle window)
{
  PaintInfo info;
  if (!BeginPaint(window, info))
    return;
  const LayoutRect paint = {info.paint.left, info.paint.top, info.paint.right, info.paint.bottom};
  // The frame buffer is the whole screen's, so only the active window may write to it.
  if (GetActiveWindow() != window) {
    PaintInactiveNotice(program, window, info);
    return;
  }
  // Valid before any pixel is written: a row finished meanwhile invalidates anew.
  EndPaint(window, info);

  const RenderInput in = CurrentRenderInput(program);
  // Rows count from the top of the image, not of the window, and end lies one past the last.
  const RowRange rows = RenderRowRange(paint, program.layout.ImageSide, program.layout.ImageTop);
  // The area to paint misses the image, so the frame buffer need not be opened.
  if (rows.end <= rows.first)
    return;
  void *base = GXBeginDraw();
  if (!base) {
    // EndPaint has already marked the area as painted, so without this the rows would stay stale.
    // ImageTop turns image rows back into window rows: with ImageTop 26, rows 10 to 20 become 36
    // to 46.
    const Rect retry = {0, rows.first + program.layout.ImageTop, program.layout.ImageSide, rows.end + program.layout.ImageTop};
    InvalidateRect(window, &retry, false);
    return;
  }
  // The pitches come from the display's properties, so the renderer can step between pixels and
  // lines whatever the memory layout.
  const FrameBuffer frameBuffer = {static_cast<uint8_t *>(base), program.displayProperties.cbxPitch,
                                   program.displayProperties.cbyPitch};
  RenderImage(in, frameBuffer, paint);
  GXEndDraw();
}
