/*
 * Turns a view and its iteration image into the text of one HTML page. The coordinates and
 * parameter come straight from the view, while the two rates combine its calculation time with the
 * sum of the image's counts. The rows depend on their order: row 0 opens the table that row 13
 * closes, and the rows between rely on HTML's implied end tags.
 */
#include "dialogs/information_document.h"

#include <cstdio>

#include "dialogs/number_text.h"

uint64_t SumImageCounts(const IterationImage &image, int side)
{
  if (side < 0)
    side = 0;
  // Together with the check for a negative side, this bounds the loop at MaxImageSide squared
  // counts; a side of 0 or less sums to 0.
  if (side > MaxImageSide)
    side = MaxImageSide;
  uint64_t sum = 0;
  for (int i = 0; i < side * side; i++)
    sum += image.counts[i];
  return sum;
}

int FormatCalcTime(uint32_t t, char *buffer, size_t size)
{
  // Each unit is taken from the remainder of the larger one: 3723456 ms gives 1 hour, 2 minutes, 3
  // seconds and 45 hundredths, "1:02:03.45". The last digit is cut, not rounded.
  unsigned long hours = t / 3600000u;
  unsigned long minutes = (t % 3600000u) / 60000u;
  unsigned long seconds = (t % 60000u) / 1000u;
  unsigned long hundredths = (t % 1000u) / 10u;
  int length = snprintf(buffer, size, "%lu:%.2lu:%.2lu.%.2lu", hours, minutes, seconds, hundredths);
  return length < 0 ? 0 : length;
}

// prefix followed by value with 14 significant digits.
static void NumberRow(char *row, const char *prefix, double value)
{
  char number[40];
  FormatGeneral(value, 14, number, sizeof number);
  snprintf(row, InformationRowSize, "%s%s", prefix, number);
}

void BuildInformationDocument(const FractalView &view, const IterationImage &image, int side,
                              InformationDocument &document)
{
  char(*rows)[InformationRowSize] = document.rows;
  bool perturbation = UsesPerturbation(view.type);
  // A type outside the table gives an empty name instead of an access beyond its end.
  const char *name = view.type >= 0 && view.type < FractalTypeCount ? fractalTypeTable[view.type].name : "";

  snprintf(rows[0], InformationRowSize, "%s", "<HTML><BODY bgcolor=\"white\"><TABLE BORDER=0 WIDTH=100%>");
  snprintf(rows[1], InformationRowSize, "%s", "<tr><td><b>Fractal:</b><td>");
  snprintf(rows[2], InformationRowSize, "%s", name);
  NumberRow(rows[3], "<tr><td><p><br><b>Re(z):</b><td><p><br>", view.x0);
  NumberRow(rows[4], "<tr><td><b>...</b><td>", view.x0 + view.size);
  // Stored y runs opposite to the imaginary part, so the far edge comes first to list the smaller
  // value: y0 = -2 with size 4 prints -2, then 2.
  NumberRow(rows[5], "<tr><td><b>Im(z):</b><td>", -(view.y0 + view.size));
  NumberRow(rows[6], "<tr><td><b>...</b><td>", -view.y0);
  NumberRow(rows[7],
            perturbation ? "<tr><td><p><br><b>Re(\xCE\xB4z):</b><td><p><br>"
                         : "<tr><td><p><br><b>Re(c):</b><td><p><br>",
            view.paramRe);
  NumberRow(rows[8], perturbation ? "<tr><td><b>Im(\xCE\xB4z):</b><td>" : "<tr><td><b>Im(c):</b><td>",
            view.paramIm);

  char time[32];
  FormatCalcTime(view.calcTime, time, sizeof time);
  snprintf(rows[9], InformationRowSize, "<tr><td><p><br><b>Calc. time:</b><td><p><br>%s", time);

  uint64_t sum = SumImageCounts(image, side);
  snprintf(rows[10], InformationRowSize, "<tr><td><b>Iterations:</b><td>%llu",
           static_cast<unsigned long long>(sum));
  uint32_t t = view.calcTime;
  if (t == 0) {
    snprintf(rows[11], InformationRowSize, "%s", "<tr><td><b>Iter./sec:</b><td>-");
    snprintf(rows[12], InformationRowSize, "%s", "<tr><td><b>Pixels/sec:</b><td>-");
  } else {
    // Multiplying before dividing keeps short passes meaningful: 300 iterations in 400 ms give 750
    // per second, where whole seconds would give a division by 0.
    uint64_t iterationRate = sum * 1000u / t;
    uint32_t pixels = static_cast<uint32_t>(side > 0 ? side : 0);
    uint32_t pixelRate = pixels * pixels * 1000u / t;
    snprintf(rows[11], InformationRowSize, "<tr><td><b>Iter./sec:</b><td>%llu",
             static_cast<unsigned long long>(iterationRate));
    snprintf(rows[12], InformationRowSize, "<tr><td><b>Pixels/sec:</b><td>%lu",
             static_cast<unsigned long>(pixelRate));
  }
  snprintf(rows[13], InformationRowSize, "%s", "</TABLE></BODY></HTML>");
}
