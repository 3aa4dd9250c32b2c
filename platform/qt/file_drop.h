// Files dropped on the desktop window become an open request (file_drop.cpp).
#pragma once

class QWidget;

namespace backend {

void AcceptFileDrops(QWidget *window);

} // namespace backend
