// Texts drawn into a place of their own, and the ones that did not fit it.
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <utility>

#include "platform/qt/host_state.h"
#include "platform/qt/text_fit.h"

namespace {


void Note(const QString &text)
{
  if (!text.isEmpty() && !HostState().clippedTexts.contains(text))
    HostState().clippedTexts << text;
}

} // namespace

namespace backend {

void DrawPlacedText(QPainter &painter, const QRect &area, int flags, const QString &text)
{
  painter.drawText(area, flags, text);
  const QRect needed = painter.boundingRect(area, flags, text);
  // A wrapped text is cut when it needs more lines than the place holds.
  const int lineHeight = QFontMetrics(painter.font()).height();
  if (needed.width() > area.width() ||
      ((flags & Qt::TextWordWrap) && needed.height() > std::max(area.height(), lineHeight)))
    Note(text);
}

void NoteUnfitText(const QString &text) { Note(text); }

QStringList TakeClippedTexts() { return std::exchange(HostState().clippedTexts, QStringList()); }

} // namespace backend
