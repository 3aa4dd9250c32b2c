// The toolbar pictures and the program's icon (images.cpp).
#pragma once

#include <QImage>

namespace backend {

QImage StandardToolbarImage(int index);
QImage ProgramToolbarImage(int index);
QImage ProgramIcon(int size);

} // namespace backend
