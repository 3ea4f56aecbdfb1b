// The design comments of the deflections of one load pattern, as both
// deflection reports show them: one text block per span that has comments
// ("Design Comments:-", then "    -  " and each comment; headed "Span n"
// when asked), and the report ids by which the text report of a pattern
// tells the charts of the same composed report that it shows them.
#pragma once

class CGlyph;
class OutDeflect;
class PrintViewState;

namespace frameresults {

// The blocks appended to parent; false (nothing appended) when the pattern
// has no comment.
bool AddDeflectionComments(OutDeflect& item, PrintViewState* view, CGlyph* parent, bool withSpanHeadings,
                           short pattern);

// The id of the text report of the deflections ("Deflections") and those of
// the pattern nodes ("All Spans Loaded ", "Even Spans Loaded", "Odd Spans
// Loaded").
constexpr int kDeflectionTextReport = 21486;
constexpr int kDeflectionPatternReports[3] = {33867, 33868, 33869};

}  // namespace frameresults
