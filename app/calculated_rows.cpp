#include "app/calculated_rows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/main_window.h"
#include "app/status_line.h"
#include "engine/fractal_view.h"
#include "engine/layout.h"
#include "platform/clock.h"
#include "platform/gui_calls.h"
#include "platform/window.h"

namespace {

// Each synchronous call to the GUI thread costs two thread wake-ups, as much
// as the row's repaint itself; rows that are ready one after the other are
// therefore shown together, though never later than a screen refresh after
// the last call.
constexpr uint32_t KeepAtMostMs = 16;

// A copy of a row kept back. Owned by the task thread; the GUI thread reads
// the rows only inside the synchronous call that shows them.
struct KeptRow {
  PassRowHandOver row;
  std::string nextStatus;
  bool hasStatus;
};

KeptRow kept[MaxImageSide];
uint16_t keptCounts[MaxImageSide][MaxImageSide];
int keptCount = 0;
uint32_t lastShownTick = 0;

struct RowsToShow {
  const KeptRow *rows;
  int count;
};

// In the order of a single row's hand-over, row after row.
void ShowRowsOnGui(void *context)
{
  const RowsToShow &show = *static_cast<const RowsToShow *>(context);
  WindowHandle window = GetParent(statusLine);
  for (int i = 0; i < show.count; i++) {
    const PassRowHandOver &row = show.rows[i].row;
    std::memcpy(currentImage.counts + row.j * row.n, row.counts, sizeof *row.counts * static_cast<size_t>(row.n));
    const Rect rect = {row.left, row.top, row.right, row.bottom};
    InvalidateRect(window, &rect, false);
    UpdateWindow(window);
    if (show.rows[i].hasStatus)
      SetStatusLineText(show.rows[i].nextStatus.c_str());
  }
}

void ShowRows(const KeptRow *rows, int count)
{
  RowsToShow show = {rows, count};
  RunOnGuiThread(ShowRowsOnGui, &show);
  lastShownTick = GetTickCount();
}

// Only rows of an image's width fit the copies.
bool Keep(const PassRowHandOver &row)
{
  if (row.n < 0 || row.n > MaxImageSide || keptCount >= MaxImageSide)
    return false;
  KeptRow &copy = kept[keptCount];
  std::copy(row.counts, row.counts + row.n, keptCounts[keptCount]);
  copy.row = row;
  copy.row.counts = keptCounts[keptCount];
  copy.row.nextStatus = nullptr;
  copy.hasStatus = row.nextStatus != nullptr;
  copy.nextStatus = copy.hasStatus ? row.nextStatus : "";
  keptCount++;
  return true;
}

} // namespace

void ShowCalculatedRow(const PassRowHandOver &row)
{
  if (keptCount == 0 && !row.nextReady) {
    // The common case of slow rows: shown at once, no copy.
    const KeptRow single = {row, row.nextStatus ? row.nextStatus : "", row.nextStatus != nullptr};
    ShowRows(&single, 1);
    return;
  }
  if (!Keep(row)) {
    ShowKeptRows();
    const KeptRow single = {row, row.nextStatus ? row.nextStatus : "", row.nextStatus != nullptr};
    ShowRows(&single, 1);
    return;
  }
  if (!row.nextReady || GetTickCount() - lastShownTick >= KeepAtMostMs)
    ShowKeptRows();
}

void ShowKeptRows()
{
  if (keptCount == 0)
    return;
  ShowRows(kept, keptCount);
  keptCount = 0;
}
