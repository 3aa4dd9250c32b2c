// Fixed texts that did not fit their place (text_fit.cpp): the device tells
// the host of each (NoteUnfitText), and the tests read them back.
#pragma once

#include <QString>
#include <QStringList>

namespace backend {

// A text the device found wider than its place, or wrapped onto more lines
// than it holds.
void NoteUnfitText(const QString &text);
// The texts that did not fit since the last call, each once, in order.
QStringList TakeClippedTexts();

} // namespace backend
