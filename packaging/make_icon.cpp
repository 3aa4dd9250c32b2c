// kovra-make-icon SIZE FILE.png: the program's icon for a desktop theme, the
// window icon scaled up by a whole factor so every pixel stays a sharp block.
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "resources/icon101_16.xpm"
#include "resources/icon101_32.xpm"

int main(int argc, char **argv)
{
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  // The drawn icon whose side divides the size: 48 is three times 16.
  const char *const *picture = size % 32 == 0 ? icon101_32_xpm : icon101_16_xpm;
  const QImage icon = QImage(picture).convertToFormat(QImage::Format_ARGB32);
  if (size <= 0 || size % icon.width() != 0) {
    std::fprintf(stderr, "Usage: kovra-make-icon SIZE FILE.png (SIZE a multiple of 16 or 32)\n");
    return 64;
  }
  const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!scaled.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "Could not write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
