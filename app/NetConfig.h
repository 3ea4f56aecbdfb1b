// Network-use configuration: when one installation serves several people,
// each user name gets a folder of its own. The table is kept for the whole
// program in the text file "default.knc" beside the program: one line per
// user, "USER;folder", in order of the upper-case user names.
#pragma once

#include <map>
#include <string>

class CNetConfig {
public:
    virtual ~CNetConfig() = default;

    // Sets the folder of a user (stored in upper case); nothing when either
    // is empty.
    static void SetFolder(const std::string& user, const std::string& folder);
    static void Clear();
    static int GetCount();
    // The entry at a position in table order; outputs unchanged outside.
    static void GetEntry(int index, std::string& user, std::string& folder);
    // The folder of the current user, or the program folder when the user
    // has none; ends with a separator when it has 4 or more characters.
    static std::string GetUserFolder();
    // The same for a login name (any case).
    static std::string GetFolderOf(const std::string& user);
    // Whether the table can be saved: the folder and the file are writable.
    // With messages, a refusal is shown.
    static bool CanWrite(bool showMessages);
    // 2 read, 1 corrupt (reported; the file is kept), 0 cannot be opened.
    static int Load();
    // 1 written, 0 not.
    static int Save();

    // The folder that holds "default.knc" (the program folder unless set).
    static std::string GetConfigFolder();
    static void SetConfigFolder(const std::string& folder);
    // Forget the table and read it again on the next GetUserFolder.
    static void Reset();

private:
    static std::map<std::string, std::string>& Table();
};
