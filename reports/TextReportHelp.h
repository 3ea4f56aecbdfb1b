// The help topic of a text report: chosen by the output-tree node it shows
// (a "Text" node by its parent) and, for the nodes that appear in several
// branches, by the branch above it.
#pragma once

#include <string>

class CTreeDoc;

namespace textreporthelp {

// The marker of the help file's start page.
inline const char* const kContents = "#contents";

// The topic for the node: a page name, kContents, or empty when the node
// opens no help.
std::string TopicForNode(const CTreeDoc& tree, int item);

}  // namespace textreporthelp
