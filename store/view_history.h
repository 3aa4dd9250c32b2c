// The ring of the last ten finished views with their images.
//
// Stepping back and forward shows a stored view without recalculating it; an
// aborted calculation falls back to the entry shown. The ring also keeps three
// small pieces of user interface in step with its state: the status text
// naming the fractal type, the enabling of Save, Info, Recalculate, Back and
// Forward, and the Back and Forward counts in their tooltips.
//
// A stored view holds every field of FractalView except arithmetic: the number
// format is never written into the ring nor copied out of it, so stepping
// through the history leaves the format in effect unchanged.
#pragma once

#include <cstdint>

#include "engine/fractal_view.h"
#include "platform/window_handle.h"

constexpr int HistorySize = 10;

// Tooltip buffers, terminator included; they start as "Back (   )" and
// "Forward (   )" and are rewritten in place.
constexpr int BackTooltipSize = 12;
constexpr int ForwardTooltipSize = 14;

// What the history needs of the main window. Filled in by the main window (a
// test fills it with recorders); a null member is skipped.
struct HistoryHost {
  // Replaces the whole text of the status line.
  void (*setStatusText)(const char *text);
  // Enables or disables the toolbar button with this command id.
  void (*enableButton)(int command, bool enable);
  // Clears the zoom selection's active flag.
  void (*cancelSelection)();
  // Invalidates ImageRect of the window without erasing the background.
  void (*invalidateImage)(WindowHandle window);
  // Paints the window's invalid parts at once.
  void (*updateWindow)(WindowHandle window);
  // The toolbar shows these buffers themselves (BackTooltipSize and
  // ForwardTooltipSize characters), so rewriting them changes the tooltips.
  char *backTooltip;
  char *forwardTooltip;
};

struct ViewHistory {
  FractalView views[HistorySize];
  IterationImage images[HistorySize];
  WindowHandle window; // the main window, repainted after a step
  int32_t count;       // stored views, 0..10
  int32_t current;     // entry shown
  int32_t oldest;
  int32_t newest;
  HistoryHost host;    // set by Init; all null (nothing reached) before

  // Empties the ring, keeps the window and the host, updates the toolbar.
  // Always succeeds.
  bool Init(WindowHandle mainWindow, const HistoryHost &host);
  // Appends view and image after the current entry, discarding any newer
  // ones and, when the ring is full, the oldest. Paints nothing.
  void Push(const FractalView &view, const IterationImage &image);
  // Overwrites the current entry's maxIter, calcTime and image.
  void ReplaceCurrent(const FractalView &view, const IterationImage &image);
  // Show the previous or next entry in the live view and image; nothing
  // happens at the oldest or newest entry.
  void StepBack(FractalView &view, IterationImage &image);
  void StepForward(FractalView &view, IterationImage &image);
  // Puts the current entry back into the live view and image, or clears the
  // image when the ring is empty. Leaves the status line alone.
  void RestoreCurrent(FractalView &view, IterationImage &image);
  // Shows the next entry's image, from the newest wrapping to the oldest.
  // GUI thread: the slideshow task runs it through a synchronous GUI call.
  void SlideshowStep(IterationImage &image);
  // "Fractal type: %s" of the current entry, or the start hint.
  void ShowStatus();
  void UpdateToolbar();

private:
  // The live view and image from the entry a step has just made current,
  // then the repaint, status and toolbar in their order.
  void ShowSteppedEntry(FractalView &view, IterationImage &image);
};
