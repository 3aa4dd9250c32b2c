// The dialog templates of the program, by number.
#pragma once

#include "platform/dialog.h"
#include "resources/control_ids.h"

extern const DialogTemplate newFractalTemplate;   // 111
extern const DialogTemplate optionsTemplate;      // 109
extern const DialogTemplate informationTemplate;  // 112
extern const DialogTemplate aboutTemplate;        // 105
extern const DialogTemplate zoomColorTemplate;    // 108

// The template with this number, or null.
const DialogTemplate *FindDialogTemplate(int id);
