// Fixed texts in a place of their own (text_fit.cpp): drawn as
// QPainter::drawText draws them, and remembered for the tests when they do
// not fit the place (wider than it, or wrapped onto more lines than it holds).
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace backend {

void DrawPlacedText(QPainter &painter, const QRect &area, int flags, const QString &text);
// A text the device found did not fit its place.
void NoteUnfitText(const QString &text);
// The texts that did not fit since the last call, each once, in order.
QStringList TakeClippedTexts();

} // namespace backend
