/*
 * Supplies the HTML texts that the dialogs show, chosen by index. The descriptions are bare
 * fragments, which the New dialog appends between DescriptionHead and DescriptionTail; the licence
 * page has its own HTML and BODY tags and is appended alone. No state is kept, and the returned
 * texts are string literals that last for the whole run, so a caller must not free them.
 */
#include "dialogs/documents.h"

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header give these two arrays the external linkage that other files need.
const char DescriptionHead[] = "<HTML><BODY bgcolor=\"white\" text=\"black\">";
const char DescriptionTail[] = "</BODY></HTML>";

const char *DialogDocument(int index)
{
  // With N fractal types the descriptions use indexes 0 to N - 1 and the licence N, so the licence
  // label moves up by itself when a type is added.
  switch (index) {
  case BarnsleyJ1:
    return "<b>Barnsley's Julia type 1 set</b><p><br><font color=blue size=-1>z[0] = pixel;<p><b>if</b> "
           "(<i>Re</i>&nbsp;(z[n]) &#8805; 0) &nbsp;z[n+1] = (z[n] - 1)&middot;c;<br><b>else</b> "
           "&nbsp;z[n+1] = (z[n] + 1)&middot;c;</font><p><br>";
  case BarnsleyM1:
    return "<b>Barnsley's Mandelbrot type 1 set</b><p><br><font color=blue size=-1>c = pixel;<br>z[0] = "
           "pixel + &#948;z;<p><b>if</b> (<i>Re</i>&nbsp;(z[n]) &#8805; 0) &nbsp;z[n+1] = (z[n] - "
           "1)&middot;c;<br><b>else</b> &nbsp;z[n+1] = (z[n] + 1)&middot;c;</font><p><br>";
  case Julia:
    return "<b>Classic Julia set fractal</b><p><br><font color=blue size=-1>z[0] = pixel;<p>z[n+1] = "
           "z[n]<sup>2</sup> + c;</font><p><br>";
  case Julia4:
    return "<b>4<sup>th</sup> power Julia set fractal</b><p><br><font color=blue size=-1>z[0] = "
           "pixel;<p>z[n+1] = z[n]<sup>4</sup> + c;</font><p><br>";
  // The pixel supplies c here and the start is shifted by a delta; in the Julia entries the pixel
  // is the start instead.
  case Mandelbrot:
    return "<b>Classic Mandelbrot set fractal</b><p><br><font color=blue size=-1>c = pixel;<br>z[0] = "
           "pixel + &#948;z;<p>z[n+1] = z[n]<sup>2</sup> + c;</font><p><br>";
  case Manowar:
    return "<b>Manowar complex fractal</b><p><br><font color=blue size=-1>c = z1[0] = pixel;<br>z[0] = "
           "pixel + &#948;z;<p>z[n+1] = z[n]<sup>2</sup> + z1[n] + c;<br>z1[n+1] = z[n];</font><p><br>";
  case ManowarJ:
    return "<b>Manowar Julia type fractal</b><p><br><font color=blue size=-1>z[0] = pixel;<p>z[n+1] = "
           "z[n]<sup>2</sup> + z1[n] + c;<br>z1[n+1] = z[n];</font><p><br>";
  // The order of the two formulas matters: c[n+1] uses the z[n+1] just computed, while z1 in the
  // Manowar entries takes the old z[n].
  case Spider:
    return "<b>Spider complex fractal</b><p><br><font color=blue size=-1>c[0] = pixel;<br>z[0] = pixel + "
           "&#948;z;<p>z[n+1] = z[n]<sup>2</sup> + c[n];<br>c[n+1] = c[n]/2 + z[n+1];</font><p><br>";
  // The licence page carries the two paragraphs of the LICENSE file word for
  // word: the copyright line with the grant and its condition, and the
  // disclaimer. The mail link is its only link.
  case LicensePageIndex:
    return "<HTML><BODY bgcolor=\"#dddddd\"><CENTER><H3>License conditions:</H3></CENTER><HR><P><BR>"
           "Copyright (c) 2026 <A HREF=\"mailto:feedback@kovra.invalid\">The Kovra developers</A><BR>"
           "Permission is hereby granted, free of charge, to any person obtaining a copy of this software "
           "and associated documentation files (the \"Software\"), to deal in the Software without "
           "restriction, including without limitation the rights to use, copy, modify, merge, publish, "
           "distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the "
           "Software is furnished to do so, subject to the following conditions: The above copyright "
           "notice and this permission notice shall be included in all copies or substantial portions of "
           "the Software."
           "<P><BR>"
           "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
           "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR "
           "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR "
           "ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, "
           "ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE "
           "SOFTWARE."
           "<P></BODY></HTML>";
  // An index out of range, or a type added without a case of its own, ends here. The result is a
  // valid pointer and not null, so it can be appended unchecked.
  default:
    return "";
  }
}

