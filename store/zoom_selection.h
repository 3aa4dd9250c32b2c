// The zoom selection: a square marked on the image with the stylus, moved with
// the cursor keys and zoomed into with the Zoom button.
//
// The handlers below change the selection (and, for Zoom, the view) and report
// what the main window has to do next in a ZoomEffects record; they use no
// window service themselves. ApplyZoomEffects carries a record out through a
// ZoomHost in the one order the main window relies on.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "store/view_history.h"

// x are image columns (the image starts at client x 0), y are client rows
// (image row = y - imageTop). While active: a square of at least one pixel
// inside the image, x0 <= x1, y0 <= y1. The corners keep their last values
// when active is cleared.
struct ZoomSelection {
  int32_t x0;
  int32_t y0;
  int32_t x1; // inclusive
  int32_t y1; // inclusive
  int32_t active;
};

// The geometry of the image square in the main window.
struct ZoomLayout {
  int imageSide;
  int imageTop; // client row of image row 0
};

// ImageSide and ImageTop as the main window measured them.
ZoomLayout ZoomLayoutOf(const ImageLayout &layout);

// A stylus message's point in client coordinates.
struct StylusPoint {
  int x;
  int y;
};

enum class ZoomButton : uint8_t { Unchanged, Enable, Disable };
enum class ZoomHistoryStep : uint8_t { None, ShowStatus, StepBack, StepForward };

// What a handler asks of the main window. All false/None/Unchanged: nothing.
struct ZoomEffects {
  ZoomButton zoomButton;    // the IDM_ZOOM toolbar button
  bool repaint;             // invalidate ImageRect without erasing, then update
  ZoomHistoryStep history;  // ViewHistory::ShowStatus, StepBack or StepForward
  bool startCalculation;    // StartCalculation with pushToHistory set
};

// The main window's side of ApplyZoomEffects; a null member is skipped.
struct ZoomHost {
  void (*enableButton)(int command, bool enable);
  void (*repaintImage)();
  void (*showStatus)();
  void (*stepBack)();
  void (*stepForward)();
  void (*startCalculation)();
};

// Carries the effects out in this order: Zoom button, repaint, history step,
// calculation start.
void ApplyZoomEffects(const ZoomEffects &effects, const ZoomHost &host);

// Stylus down: ignored while a task runs or the history is empty; inside the
// image it starts a new one-pixel selection at the point; it repaints either way.
ZoomEffects ZoomStylusDown(ZoomSelection &sel, StylusPoint point, const ZoomLayout &layout,
                           int32_t historyCount, bool taskRunning);

// Stylus move and lift: grows the square to the right and downwards from its
// first corner, clipped at the image edges; points above or left of the
// anchor, or at or below the image's bottom edge, change nothing.
ZoomEffects ZoomStylusMove(ZoomSelection &sel, StylusPoint point, const ZoomLayout &layout,
                           int32_t historyCount);

// Double tap: cancels the selection whatever the state.
ZoomEffects ZoomDoubleTap(ZoomSelection &sel);

// Key down: with a selection the arrow keys move it by one pixel inside the
// image; without one Left and Right step through the history. Enter shows the
// status either way. Everything is ignored while a task runs.
ZoomEffects ZoomKeyDown(ZoomSelection &sel, uintptr_t key, const ZoomLayout &layout,
                        bool taskRunning);

// The view of the selected square: corner at its top-left pixel, size covering
// its pixels. type, parameter, maxIter and arithmetic are left alone.
void ZoomIntoSquare(const ZoomSelection &sel, FractalView &view, const ZoomLayout &layout);

// The Zoom command: nothing unless a selection was ever started (y0 at or
// below imageTop). Otherwise the new view, the selection cleared, the quick
// preview from the history's current image into image, and the calculation
// to start.
ZoomEffects ZoomCommand(ZoomSelection &sel, FractalView &view, const ViewHistory &history,
                        IterationImage &image, bool quickZoom, const ZoomLayout &layout);

// Fills image with the selected square of the history's current image,
// enlarged by nearest neighbour, or with zeros when quickZoom is off. Returns
// whether to repaint: false, with nothing done, while the history is empty.
bool QuickZoomPreview(const ViewHistory &history, IterationImage &image, int x0, int y0, int x1,
                      int y1, bool quickZoom, const ZoomLayout &layout);
