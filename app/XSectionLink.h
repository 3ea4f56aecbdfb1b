// Installs what the cross-section document needs of the layers above it:
// the writer of its results XML, the reader of the preferences record in
// its oldest files, and the snap-grid interval of the user settings.
#pragma once

namespace app_xsection {

void Install();

}  // namespace app_xsection
