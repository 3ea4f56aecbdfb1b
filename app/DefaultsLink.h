// The shell's side of the defaults documents and the user configuration:
// the services the start-up and the commands use (reading and writing the
// user configuration, loading the default files into new defaults
// documents) and the shell the defaults documents ask for the main window
// (tree panel, buttons, child frames, undo, the views' opener, the file
// dialog of the default files).
#pragma once

struct AppServices;

namespace app_defaults {

void InstallServices(AppServices& services);
// Installs the defaults documents' shell and their services to the frame
// (once).
void InstallShell();

}  // namespace app_defaults
