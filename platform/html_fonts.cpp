#include "platform/html_fonts.h"

namespace {

// A tag's name in lower case: up to its first blank, without its '>'.
std::string TagName(const std::string &tag)
{
  std::string name;
  for (size_t i = 1; i < tag.size() && tag[i] != ' '; i++) {
    const char c = tag[i];
    if (c != '>')
      name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

} // namespace

// Qt's reader ends a <font> at the next paragraph, where the handheld's
// viewer carries it on to its </font>: the font is closed before each
// paragraph inside it and opened again after.
std::string CarryFontsAcrossParagraphs(const std::string &html)
{
  std::string out;
  out.reserve(html.size() + 64);
  std::string openFont;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      out += html[i++];
      continue;
    }
    const size_t end = html.find('>', i);
    if (end == std::string::npos) {
      out += html.substr(i);
      break;
    }
    const std::string tag = html.substr(i, end - i + 1);
    const std::string name = TagName(tag);
    if (name == "font") {
      openFont = tag;
      out += tag;
    } else if (name == "/font") {
      openFont.clear();
      out += tag;
    } else if (name == "p" && !openFont.empty()) {
      out += "</font>" + tag + openFont;
    } else {
      out += tag;
    }
    i = end + 1;
  }
  return out;
}
