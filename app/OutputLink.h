// What the output items ask of the floors above them: the text glyph that
// a report builder returns when its item has nothing for the report asked.
#pragma once

namespace app_output {
void Install();
}
