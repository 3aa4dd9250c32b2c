// Driving the desktop's pointer in a test, through the desktop window as the
// mouse would: the wheel, the right and middle buttons, Ctrl+click. Device
// screen coordinates, as in test_driver.h; used with it.
#pragma once

// One wheel event with Qt's angle delta (120 a notch, positive away from the
// user). A burst is posted once the wheel has been still for a moment: pump.
void TestWheel(int x, int y, int angleDelta);
// Presses the right (true) or middle (false) button at the first point,
// moves in steps to the second and releases it there.
void TestOtherButtonDrag(bool right, int x0, int y0, int x1, int y1, int steps);
// A left click with Ctrl held.
void TestControlClick(int x, int y);
