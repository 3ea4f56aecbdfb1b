// Printing on the window side: the print dialog and the printer, the
// default printer without a dialog, the print preview and PDF files. Each
// lays the view's glyph tree out on the device and prints it page by page
// (a progress dialog shows "Page k/n"; its Cancel stops the job).
#pragma once

#include <QString>
#include <functional>

#include "graphics/PrintJob.h"

class QPagedPaintDevice;
class QPrintPreviewDialog;
class QWidget;

class QtPrintPort : public PrintPort {
public:
    explicit QtPrintPort(QWidget* parent) : parent_(parent) {}

    bool PrintView(PrintViewState& view, PrintMode mode, const std::string& jobName) override;

    // Prints the tree on a paged device whose painter is not yet begun.
    static PrintJobResult PrintOn(QPagedPaintDevice& device, int resolution, PrintViewState& view, bool showProgress,
                                  QWidget* parent);

    // The default printer of a direct print writes this PDF file instead
    // (machines without a printer, and the tests); empty: the printer.
    static void SetDirectOutputFile(const QString& path);
    static QString DirectOutputFile();
    // The print set-up of the run: the printer and page that direct prints
    // use from then on (the default printer until it is run). False when
    // cancelled, or when there is no printer (it says so).
    static bool RunSetup(QWidget* parent, const QString& title);
    // The path of the next PDF, instead of asking with the file dialog.
    static void SetNextPdfPath(const QString& path);
    // Called when a preview dialog has been laid out (tests read its pages
    // and close it).
    static void SetPreviewShownHook(std::function<void(QPrintPreviewDialog&)> hook);
    // The pages of the last job or preview.
    static int LastPageCount();

private:
    bool PrintDialog(PrintViewState& view, const std::string& jobName);
    bool PrintDirect(PrintViewState& view, const std::string& jobName);
    bool Preview(PrintViewState& view, const std::string& jobName);
    bool SavePdf(PrintViewState& view, const std::string& jobName);

    QWidget* parent_;
};
