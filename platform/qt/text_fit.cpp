// The texts that did not fit their place, kept for the tests.
#include <QStringList>

#include <utility>

#include "platform/qt/host_state.h"
#include "platform/qt/text_fit.h"

namespace backend {

void NoteUnfitText(const QString &text)
{
  if (!text.isEmpty() && !HostState().clippedTexts.contains(text))
    HostState().clippedTexts << text;
}

QStringList TakeClippedTexts() { return std::exchange(HostState().clippedTexts, QStringList()); }

} // namespace backend
