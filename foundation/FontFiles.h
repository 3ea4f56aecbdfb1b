// TrueType font files: the names in a font file's naming table, and the file
// of an installed font face (for the DXF export, which names the font files
// of its text styles).
//
// The file of an installed face is the one the window side's font lookup
// (fontconfig) gives as the best match for it. Without a window side, the
// installed fonts are the TrueType files (".ttf") below the usual font
// folders: $XDG_DATA_HOME/fonts, ~/.fonts, the "fonts" folder of every
// $XDG_DATA_DIRS entry (default /usr/local/share and /usr/share).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The names a font file gives; each at most 1023 bytes.
struct TrueTypeNames {
    std::string fullName;   // the family (the file's full-name record is not read)
    std::string copyright;  // name id 0
    std::string trademark;  // name id 7
    std::string family;     // name id 1
};

// Reads the naming table of a TrueType (version 1.0) file. The first
// non-empty record of each name id wins; 8-bit records are taken up to
// their first zero byte, Unicode and Windows records (UTF-16) are converted
// to UTF-8. Tables and strings outside the file are not read. False, with
// out untouched, for a file that cannot be read or is no TrueType 1.0 file;
// otherwise out is filled and the result tells whether a family was found.
bool ReadTrueTypeNames(const std::string& file, TrueTypeNames* out);
// The same over the bytes of a font file held in memory. The bytes are
// untrusted: every offset and length is checked against the buffer before
// it is read, and a table that does not fit is not read.
bool ReadTrueTypeNamesFromBytes(const uint8_t* data, size_t size, TrueTypeNames* out);
// The Windows version the program runs on: 0, not a known Windows.
int GetWindowsVersion();

// Finds the installed font whose display name ("<full name> (TrueType)")
// begins with the face name, ignoring case, in the order of the display
// names; gives its display name and its file name (without folder) and
// returns 1; 0 when none (or the face is empty), with both outputs empty.
int FindTrueTypeFontFile(const std::string& face, std::string& displayName, std::string& fileName);
// As FindTrueTypeFontFile, giving the font file's full path.
int FindTrueTypeFontPath(const std::string& face, std::string& displayName, std::string& path);

// The folders searched for installed fonts, in order.
std::vector<std::string> TrueTypeFontFolders();
// Replaces the folders (tests); an empty list returns to the usual ones.
void SetTrueTypeFontFoldersForTesting(const std::vector<std::string>& folders);
