// The page loop of printing and print preview. The view's glyph tree is laid
// out once on the printer to learn its height, which gives the page count;
// then every page of the job's range is drawn on its own clipping context
// over the page, with the report header and footer of that page. The
// device (a printer, a PDF file, the preview, or a recorder in tests) is
// behind a small interface, so the loop itself runs without a window.
#pragma once

#include <string>

#include "graphics/DrawTarget.h"

class PrintViewState;

// The pages a job draws into.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // The target of the page being drawn (device units of the page).
    virtual DrawTarget& PageTarget() = 0;
    // Moves to the next page; false ends the job (the device failed).
    virtual bool NewPage() { return true; }
    // The user's abort (the progress dialog's Cancel).
    virtual bool IsCancelled() const { return false; }
    // Told before a page is drawn ("Page %d/%d").
    virtual void OnPage(int page, int pageCount) {}
};

struct PrintJobResult {
    int pageCount = 0;     // pages of the laid-out document
    int pagesPrinted = 0;  // pages drawn
    bool cancelled = false;
    std::string stopMessage;  // printing could not go on (a column wider than the paper)
};

// Pages of a document h device units high on pages H high: at least one,
// and no blank page after a document that fills its last page exactly.
int PrintPageCount(int documentHeight, int pageHeight);

// Prints the view's root glyph on the device, pages fromPage to toPage
// (0xFFFF: to the last). The view is left unzoomed and not printing. A
// stop or a print warning is shown through the user-interface port.
PrintJobResult PrintGlyphTree(PrintViewState& view, PrintDevice& device, int fromPage = 1, int toPage = 0xFFFF);

// How a print is asked for: the print dialog, the default printer without
// a dialog (the command line's print), the preview, or a PDF file the user
// chooses.
enum class PrintMode { kDialog, kDirect, kPreview, kPdf };

// Printing on a real device: the window side's printers, preview and PDF
// writer. The built-in port has no printer and says so (message 33382).
class PrintPort {
public:
    virtual ~PrintPort() = default;
    // Prints the view's glyph tree; false when nothing was printed (no
    // printer, the user cancelled a dialog, the job failed).
    virtual bool PrintView(PrintViewState& view, PrintMode mode, const std::string& jobName) = 0;
};
PrintPort& Printing();
// Null puts the built-in port back.
void SetPrintPort(PrintPort* port);
