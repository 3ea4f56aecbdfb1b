// The print switches of the command line ("/p", "/pt"): the opened file's
// composed report, calculated first when its results are not current,
// printed straight to the printer, with the printing lines in the message
// window.
#pragma once

class CDruxDoc;

namespace commandlineprint {

// Prints the document's report; false, with the aborted line, when its
// calculation or the printing failed.
bool PrintDocumentReport(CDruxDoc* doc);
// Gives the application its report printer for the print switches.
void Install();

}  // namespace commandlineprint
