#include "platform/html_fonts.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlFonts, AFontIsCarriedOverTheParagraphsInsideIt)
{
  struct Case {
    const char *html, *carried;
  } cases[] = {
      {"<p>plain</p>", "<p>plain</p>"},
      {"<font size=2>a<p>b</p></font><p>c", "<font size=2>a</font><p><font size=2>b</p></font><p>c"},
      {"<FONT COLOR=red>a<P ALIGN=center>b</FONT>", "<FONT COLOR=red>a</font><P ALIGN=center><FONT COLOR=red>b</FONT>"},
      // The font of the paragraph is the last one opened.
      {"<font a>1<font b>2<p>3", "<font a>1<font b>2</font><p><font b>3"},
      // Only <p> itself: <pre>, <param> and a closing </p> are no paragraph.
      {"<font a><pre>x</pre><param></p>", "<font a><pre>x</pre><param></p>"},
      // A name runs to the first blank: "<font\tsize=2>" is no font.
      {"<font\tsize=2><p>", "<font\tsize=2><p>"},
      {"<font a>x</font ><p>y", "<font a>x</font ><p>y"},
      // A tag without its end is left as it is.
      {"<font a>x<p", "<font a>x<p"},
      {"a > b <font a>é<p>ü", "a > b <font a>é</font><p><font a>ü"},
      {"", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CarryFontsAcrossParagraphs(c.html), c.carried) << c.html;
}

} // namespace
