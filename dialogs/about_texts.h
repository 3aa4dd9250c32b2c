// Texts of the About dialog that are not part of its template.
#pragma once

// The box a tap on the licence page's mail link brings up.
constexpr const char *FeedbackText = "Please let me know what you think of this program...";
constexpr const char *FeedbackCaption = "E-mail me!";
