// Process-wide values fixed at start and only read afterwards, so that every
// part of the program takes them from one place.
#pragma once

#include <cstdint>
#include <string>

// The web page from which the program is downloaded (the main frame's
// download command, the update notice and the check-for-update page link to
// it). Set by the build with DRUX_DOWNLOAD_PAGE.
const std::string& DownloadPageAddress();

// The separator between the user name and the folder on each line of the
// network-use configuration file: ";".
const std::string& NetConfigSeparator();

// The folder, inside a project's folder, that holds the project's defaults
// files: "Defaults/" (ends with its separator, so the file title follows it
// directly).
const std::string& ProjectDefaultsFolderName();

// The title of a project's defaults files: "Default" (with ".kmc" for the
// materials and ".kdc" for the design code).
const std::string& ProjectDefaultsFileTitle();

// The id of the program's own process, read once at the first call (the
// names of automatic backup files carry it).
uint32_t ProgramProcessId();
