/*
 * Keeps finished views and their images in a ring addressed by three indices: oldest and newest
 * bound the stored entries, and current is the one shown. Push adds an entry and can move all
 * three, while the steps and the slideshow move only current. Images are copied in and out whole.
 * The functions that move current end by refreshing the toolbar, except Push, which leaves buttons
 * and tooltips as they were. Init has to run first, since it sets the indices and the host
 * callbacks.
 */
#include "store/view_history.h"

#include <cstdio>
#include <cstring>

#include "store/commands.h"

namespace {

constexpr int StatusTextSize = 256;

int NextIndex(int32_t index)
{
  return index + 1 == HistorySize ? 0 : index + 1;
}

int PreviousIndex(int32_t index)
{
  return index == 0 ? HistorySize - 1 : index - 1;
}

// Every field but arithmetic, which belongs to the live view alone.
void CopyViewWithoutArithmetic(FractalView &to, const FractalView &from)
{
  // Copied field by field because assigning the whole struct would carry arithmetic across too. A
  // field added to FractalView needs its own line here to reach the history.
  to.x0 = from.x0;
  to.y0 = from.y0;
  to.size = from.size;
  to.paramRe = from.paramRe;
  to.paramIm = from.paramIm;
  to.type = from.type;
  to.maxIter = from.maxIter;
  to.calcTime = from.calcTime;
}

void CopyImage(IterationImage &to, const IterationImage &from)
{
  std::memcpy(to.counts, from.counts, sizeof to.counts);
}

void SetStatusText(const HistoryHost &historyHost, const char *text)
{
  if (historyHost.setStatusText)
    historyHost.setStatusText(text);
}

void EnableButton(const HistoryHost &historyHost, int command, bool enable)
{
  if (historyHost.enableButton)
    historyHost.enableButton(command, enable);
}

void InvalidateImage(const HistoryHost &historyHost, WindowHandle window)
{
  if (historyHost.invalidateImage)
    historyHost.invalidateImage(window);
}

void UpdateMainWindow(const HistoryHost &historyHost, WindowHandle window)
{
  if (historyHost.updateWindow)
    historyHost.updateWindow(window);
}

void CancelSelection(const HistoryHost &historyHost)
{
  if (historyHost.cancelSelection)
    historyHost.cancelSelection();
  EnableButton(historyHost, IDM_ZOOM, false);
}

} // namespace

bool ViewHistory::Init(WindowHandle mainWindow, const HistoryHost &host)
{
  this->host = host;
  window = mainWindow;
  // With equal indices the ring may be empty or hold one entry; only count tells the two apart.
  // The slots are not cleared: the first Push overwrites slot 0.
  count = 0;
  newest = 0;
  oldest = 0;
  current = 0;
  UpdateToolbar();
  return true;
}

void ViewHistory::Push(const FractalView &view, const IterationImage &image)
{
  if (count != 0) {
    // The first view goes into slot 0, where current already points; later ones go one slot
    // further. After a step back that slot holds a newer entry, which is overwritten, and setting
    // newest to current drops the rest.
    current = NextIndex(current);
    if (current == oldest)
      oldest = NextIndex(oldest); // the ring was full: drop the oldest view
  }
  newest = current;
  // Entries from oldest to current, with ten added to stay positive across the wrap. Oldest 0 and
  // current 3 give 14, then 4; a full ring with oldest 3 and current 2 gives 10 and stays.
  count = current - oldest + 11;
  if (count > 10)
    count -= 10;
  CopyViewWithoutArithmetic(views[current], view);
  CopyImage(images[current], image);
}

void ViewHistory::ReplaceCurrent(const FractalView &view, const IterationImage &image)
{
  views[current].maxIter = view.maxIter;
  views[current].calcTime = view.calcTime;
  CopyImage(images[current], image);
}

void ViewHistory::StepBack(FractalView &view, IterationImage &image)
{
  // Also covers the empty ring, where the indices are all 0.
  if (current == oldest)
    return;
  current = PreviousIndex(current);
  ShowSteppedEntry(view, image);
}

void ViewHistory::StepForward(FractalView &view, IterationImage &image)
{
  if (current == newest)
    return;
  current = NextIndex(current);
  ShowSteppedEntry(view, image);
}

void ViewHistory::ShowSteppedEntry(FractalView &view, IterationImage &image)
{
  CopyViewWithoutArithmetic(view, views[current]);
  CancelSelection(host);
  CopyImage(image, images[current]);
  // Has to come before UpdateMainWindow, which paints only the parts already invalid.
  InvalidateImage(host, window);
  ShowStatus();
  UpdateMainWindow(host, window);
  UpdateToolbar();
}

void ViewHistory::RestoreCurrent(FractalView &view, IterationImage &image)
{
  if (count != 0) {
    CopyViewWithoutArithmetic(view, views[current]);
    CopyImage(image, images[current]);
  } else {
    // The live view keeps its values here; only the picture is cleared.
    std::memset(image.counts, 0, sizeof image.counts);
  }
  InvalidateImage(host, window);
  UpdateMainWindow(host, window);
  UpdateToolbar();
}

void ViewHistory::SlideshowStep(IterationImage &image)
{
  // Only current and the image change; the live view is not passed in and keeps its values. With a
  // single entry the same image is shown again.
  current = current == newest ? oldest : NextIndex(current);
  CopyImage(image, images[current]);
  InvalidateImage(host, window);
  ShowStatus();
  UpdateMainWindow(host, window);
  UpdateToolbar();
}

void ViewHistory::ShowStatus()
{
  if (count == 0) {
    SetStatusText(host, "Press \"New\" button to start...");
    return;
  }
  // The calculation refuses types outside the table, but a file that also
  // carries an unknown number format completes without computing and would
  // store its type here: name no type rather than read past the table.
  const int32_t type = views[current].type;
  const char *name = type >= 0 && type < FractalTypeCount ? fractalTypeTable[type].name : "";
  char text[StatusTextSize];
  std::snprintf(text, sizeof text, "Fractal type: %s", name);
  SetStatusText(host, text);
}

void ViewHistory::UpdateToolbar()
{
  EnableButton(host, IDM_SAVE, count > 0);
  EnableButton(host, IDM_INFO, count > 0);
  EnableButton(host, IDM_RECALC, count > 0);
  EnableButton(host, IDM_FORWARD, current != newest);
  EnableButton(host, IDM_BACK, current != oldest);
  // Steps left in this direction, 0 to 9; adding ten keeps the difference from going negative:
  // current 1 and oldest 8 give 3.
  if (host.backTooltip)
    std::snprintf(host.backTooltip, BackTooltipSize, "Back (%d)",
                  (current - oldest + 10) % 10);
  if (host.forwardTooltip)
    std::snprintf(host.forwardTooltip, ForwardTooltipSize, "Forward (%d)",
                  (newest - current + 10) % 10);
}
