// Driving what the desktop adds in a test, as the mouse and keyboard would:
// the wheel, the right and middle buttons and Ctrl+click through the desktop
// window (device screen coordinates, as in test_driver.h), keys typed into
// the help window. Used with test_driver.h.
#pragma once

// One wheel event with Qt's angle delta (120 a notch, positive away from the
// user). A burst is posted once the wheel has been still for a moment: pump.
void TestWheel(int x, int y, int angleDelta);
// Presses the right (true) or middle (false) button at the first point,
// moves in steps to the second and releases it there.
void TestOtherButtonDrag(bool right, int x0, int y0, int x1, int y1, int steps);
// A left click with Ctrl held.
void TestControlClick(int x, int y);

// A key with modifiers (Qt's codes) typed into the help window, where it has
// the keyboard; false if there is no help window.
bool TestPressHelpWindowKeys(int qtKey, int qtModifiers);
