// The viewer's HTML as a reader that ends a <font> at the next paragraph
// should see it (html_fonts.cpp): a <font> carried on over the paragraphs
// inside it, as the handheld's viewer does.
#pragma once

#include <string>

std::string CarryFontsAcrossParagraphs(const std::string &html);
