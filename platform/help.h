// Help: the help document kovra.htm, installed with the program, opened at
// a topic anchor in the user's browser. Each request starts one viewer.
#pragma once

// The document is looked for in $KOVRA_HELP (a file), beside the program, in
// the installed data folder seen from the program's folder (../share/kovra/
// in the usual layout), and in $KOVRA_SOURCE_DIR/resources/ and the source
// tree's resources/; if none has it, the one beside the program is named
// anyway. When the desktop has no viewer for it (no browser), the program
// shows the document in a help window of its own, at the anchor. False if
// neither can show it.
bool ShowHelp(const char *anchor);

// The seam: gets the full URL ("file:///.../kovra.htm#main"); returns whether
// the viewer started (false: the program's own help window shows the URL).
// Null restores the backend's launcher.
using HelpLauncher = bool (*)(const char *url);
HelpLauncher SetHelpLauncher(HelpLauncher launcher);
