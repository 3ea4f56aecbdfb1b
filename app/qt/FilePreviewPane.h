// The preview beside the file list of File > Open: a "Preview" check box
// and a read-only text of the selected file's summary (FilePreviewText),
// emptied when a folder is selected or the box is cleared.
#pragma once

class QFileDialog;

void AttachFilePreview(QFileDialog& dialog);
