// Opening the files the desktop names (platform/open_requests.h): on the
// command line, dropped on the window, or handed over by a second start.
// A view is opened as Open opens the file its chooser gave (loaded into
// currentView, then computed and pushed onto the history), a palette as Load
// palette loads it (recoloured at once), with the same messages when that
// fails. In one request the palettes come first, in their order, then the
// last view; earlier views are passed over.
//
// Requests are opened when the main window is idle: no task runs and no
// dialog, box or chooser of the main window is up. One that arrives while a
// task runs waits for the task's end (WM_TASK_DONE); one that arrives while a
// dialog or box is up waits until the main window has finished with it.
// Main thread only.
#pragma once

#include <string>

#include "app/program_context.h"

// A path whose name ends in ".kvp" (any case) is a palette; any other a view.
bool NamesPalette(const std::string &path);

// Open's and Load palette's steps after their choosers, for a given path. A
// path too long for the program's name buffer cannot be opened: "Could not
// open file!", as the chooser reports it.
bool OpenViewFile(ProgramContext &program, const char *path);
bool LoadPaletteFile(ProgramContext &program, const char *path);

// WM_OPEN_FILES, and the end of a task: opens the waiting requests while the
// main window is idle. A request whose view starts a calculation ends the
// round; the next waits for that calculation's end.
void OpenWaitingFiles(ProgramContext &program);

// Held while the main window handles a message: a request that comes inside
// (a dialog's or box's own message loop) waits, and is posted again once
// the outermost message has been handled.
struct MainWindowMessageScope {
  explicit MainWindowMessageScope(ProgramContext &program);
  ~MainWindowMessageScope();
  MainWindowMessageScope(const MainWindowMessageScope &) = delete;
  MainWindowMessageScope &operator=(const MainWindowMessageScope &) = delete;

private:
  ProgramContext &program;
};
