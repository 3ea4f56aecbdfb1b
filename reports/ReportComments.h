// The user's comments in a report's glyph tree: where a comment placed under
// a glyph belongs (its anchor: the report item's id, the depth of that
// item's glyph and the positions from the root), putting the stored
// comments back into a rebuilt tree, and inserting, editing and removing
// one together with its record.
#pragma once

#include <string>
#include <vector>

class CCommentGlyph;
class CGlyph;
class CommentEntry;
class CommentList;
class PrintViewState;

// The anchor of a comment placed at child position index under parent:
// the nearest glyph from parent up that carries an item id gives the id and
// its depth (the root has depth 0). Without such a glyph: false when
// viewNode < 0, else item id -1, depth -1 and the path ending in 0 and the
// view node.
bool GetCommentAnchor(int* itemId, int* depth, std::vector<int>* path, int index, CGlyph* parent, int viewNode);

// Puts every stored comment whose place is found into the tree, right after
// the glyph just before its place. The text view drops the first depth
// indices of a stored path.
void AddCommentGlyphs(CGlyph* root, CommentList& comments, PrintViewState* view, bool textView);

// The lines of a comment dialog's text (CR LF as LF, split at LF).
std::vector<std::string> SplitCommentText(const std::string& text);

// Inserts a comment right after the glyph and records it; the new glyph,
// or null when the glyph has no parent or no anchor.
CCommentGlyph* InsertComment(CGlyph* after, CommentList& comments, const std::vector<std::string>& lines,
                             int viewNode);
// Replaces the lines of the comment and of its record.
bool EditComment(CCommentGlyph* comment, CommentList& comments, const std::vector<std::string>& lines);
// Removes the comment glyph and its record.
bool RemoveComment(CCommentGlyph* comment, CommentList& comments);
// Removes every record and every comment glyph of the tree.
void RemoveAllComments(CGlyph* root, CommentList& comments);
// The first selected comment glyph of the tree (depth first), or null.
CCommentGlyph* FindSelectedComment(CGlyph* root);
// The first selected leaf glyph of the tree (depth first), or null.
CGlyph* FindSelectedGlyph(CGlyph* root);
// Next (or Previous) comment: from the first (last) selected leaf, the
// selection is cleared and the walk goes on depth first after (before) it;
// the first comment glyph met is selected and returned, or null. With
// nothing selected the walk starts at the tree's start (end).
CCommentGlyph* SelectNextComment(CGlyph* root, bool next);
// The records of the list that no comment glyph of the tree shows (their
// place has left the report), in list order.
std::vector<CommentEntry*> FindExcludedComments(CGlyph* root, CommentList& comments);
