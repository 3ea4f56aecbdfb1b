// The summary the File > Open dialog shows of the selected file, read from
// the file's head without opening the document: design-code and materials
// files (standard and user files), frame files with their stored preview
// lines in the length unit of the unit system in use. A head that cannot
// be read gives "Illegal Format" (or the file error's own message for a
// frame file); column and cross-section files show their name, version and
// date of saving, nothing when unreadable or of the other kind; other kinds
// give nothing.
#pragma once

#include <string>

std::string FilePreviewText(const std::string& path);
