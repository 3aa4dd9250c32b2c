// How the main window shows the rows a calculation hands over: copied into
// currentImage and repainted on the GUI thread, several in one call when they
// come faster than a screen shows them.
#pragma once

#include "engine/calculation.h"

// Shows the row, or keeps a copy of it to show with the rows after it (see
// PassRowHandOver). Task thread; one calculation at a time.
void ShowCalculatedRow(const PassRowHandOver &row);

// Shows every row kept back, in order. Task thread.
void ShowKeptRows();
