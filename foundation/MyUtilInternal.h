// Helpers shared by the CMyUtil implementation files; not for other callers.
#pragma once

#include <string>

namespace myutil_detail {

// The message with its first "%s" replaced by the argument (no printf on
// texts from the string table).

// InsertBeforeChars without the length limit.
std::string InsertSeparators(const std::string& text, char fill, const std::string& before,
                             const std::string& after);

// Facts of the user-interface language: its locale id (for the clipboard)
// and whether it writes its words without blanks.
int UiLanguageLocaleId();
bool UiLanguageNoSpaces();

}  // namespace myutil_detail
