// Help: the help document kovra.htm, installed with the program, opened at
// a topic anchor in the program's own help window (never another program).
#pragma once

// The document is looked for in $KOVRA_HELP (a file), beside the program, in
// the installed data folder seen from the program's folder (../share/kovra/
// in the usual layout), and in $KOVRA_SOURCE_DIR/resources/ and the source
// tree's resources/; if none has it, the one beside the program is named
// anyway. False if the document cannot be read.
bool ShowHelp(const char *anchor);

// The seam: gets the full URL ("file:///.../kovra.htm#main") before the help
// window; returns whether it took the request (false: the help window shows
// the URL). Null: every request goes to the help window.
using HelpLauncher = bool (*)(const char *url);
HelpLauncher SetHelpLauncher(HelpLauncher launcher);
