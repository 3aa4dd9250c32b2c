// One copy of the program per user (single_instance.cpp).
#pragma once

namespace backend {

void ListenForSecondStart(const char *className, const char *title);
bool FindOtherCopy(const char *className, const char *title);
bool RaiseOtherCopy();
void StopListening();

} // namespace backend
