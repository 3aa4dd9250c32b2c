/*
 * Turns a view and its picture options into key and text pairs for a PNG's text chunks.
 * MakeViewTexts fills the caller's ViewTexts through Add, which stores the string and its key, and
 * a last pass sets the chunk pointers once the strings are in place. Copying a filled ViewTexts
 * leaves the copy's chunks pointing into the source.
 */
#include "picture/view_texts.h"

#include <charconv>

namespace {

std::string NumberText(double value)
{
  char text[64];
  // The shortest form of a double needs at most 24 characters, so 64 leave ample room; to_chars
  // writes no terminator, hence the string built from result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

const char *ArithmeticName(uint8_t arithmetic)
{
  switch (arithmetic) {
  case Fixed32:
    return "fixed32";
  case Fixed64:
    return "fixed64";
  case Floating:
    return "floating";
  default:
    // Null makes MakeViewTexts write the raw number instead of a name.
    return nullptr;
  }
}

void Add(ViewTexts &t, const char *key, std::string value)
{
  // No bounds check here: nine fixed entries plus two optional ones make 11, within MaxViewTexts
  // (12). Recount before adding more.
  t.values[t.count] = std::move(value);
  t.chunks[t.count] = {key, nullptr};
  t.count++;
}

} // namespace

void MakeViewTexts(const FractalView &view, const char *software, int antialias, bool smooth,
                   ViewTexts &t)
{
  t.count = 0;
  const char *format = ArithmeticName(view.arithmetic);
  Add(t, "Software", software);
  // The type indexes the table unchecked.
  Add(t, "Fractal type", fractalTypeTable[view.type].name);
  Add(t, "Number format", format ? format : std::to_string(view.arithmetic));
  Add(t, "x0", NumberText(view.x0));
  Add(t, "y0", NumberText(view.y0));
  Add(t, "Size", NumberText(view.size));
  Add(t, "Parameter re", NumberText(view.paramRe));
  Add(t, "Parameter im", NumberText(view.paramIm));
  Add(t, "Iteration limit", std::to_string(view.maxIter));
  if (antialias > 1)
    Add(t, "Anti-aliasing", std::to_string(antialias) + "x" + std::to_string(antialias));
  if (smooth)
    Add(t, "Colouring", "smooth");
  // The strings no longer move: point the chunks at them.
  for (int i = 0; i < t.count; i++)
    t.chunks[i].text = t.values[i].c_str();
}
