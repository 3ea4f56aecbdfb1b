#include "reports/ReportComments.h"

#include <algorithm>
#include <functional>

#include "document/CommentList.h"
#include "graphics/Glyph.h"
#include "graphics/TextGlyph.h"

namespace reportcomments {

// Depth first, parents before children, children in order; stops when the
// visitor answers true.
bool Walk(CGlyph* g, const std::function<bool(CGlyph*)>& visit) {
    if (!g) return false;
    if (visit(g)) return true;
    for (int i = 0; i < g->GetChildCount(); ++i)
        if (Walk(g->GetChild(i), visit)) return true;
    return false;
}

int DepthOf(const CGlyph* g) {
    int d = 0;
    for (const CGlyph* p = g->GetParent(); p; p = p->GetParent()) ++d;
    return d;
}

}  // namespace reportcomments

using namespace reportcomments;

bool GetCommentAnchor(int* itemId, int* depth, std::vector<int>* path, int index, CGlyph* parent, int viewNode) {
    path->clear();
    *itemId = -1;
    *depth = -1;
    path->push_back(index);
    for (CGlyph* g = parent; g; g = g->GetParent()) {
        path->push_back(g->GetIndexInParent());
        if (*itemId < 0 && g->GetItemId() >= 0) {
            *itemId = g->GetItemId();
            *depth = DepthOf(g);
        }
    }
    if (*itemId < 0) {
        if (viewNode < 0) return false;
        path->back() = 0;
        path->push_back(viewNode);
    }
    std::reverse(path->begin(), path->end());
    return true;
}

void AddCommentGlyphs(CGlyph* root, CommentList& comments, PrintViewState* view, bool textView) {
    if (!root) return;
    for (int e = 0; e < comments.GetCount(); ++e) {
        const CommentEntry* entry = comments.GetAt(e);
        const std::vector<int>& stored = entry->GetPath();
        if (stored.empty() || stored.back() <= 0) continue;
        std::vector<int> search = stored;
        const int depth = entry->GetDepth();
        if (textView && depth > 0) search.erase(search.begin(), search.begin() + std::min<size_t>(depth, search.size()));
        if (search.empty()) continue;
        search.back() -= 1;  // the glyph just before the comment's place
        const int itemId = entry->GetItemId();
        CGlyph* match = nullptr;
        Walk(root, [&](CGlyph* g) {
            // The topmost glyph of the chain that carries the item id.
            int k = -1;
            std::vector<const CGlyph*> chain;
            for (const CGlyph* p = g; p; p = p->GetParent()) chain.insert(chain.begin(), p);
            for (size_t i = 0; i < chain.size(); ++i)
                if (chain[i]->GetItemId() == itemId) {
                    k = static_cast<int>(i);
                    break;
                }
            if (k < 0) return false;
            std::vector<int> own;
            g->GetIndexPath(own);
            const std::vector<int> mine(own.begin() + std::min<size_t>(k + 1, own.size()), own.end());
            const size_t from = static_cast<size_t>(std::max(depth, 0)) + 1;
            if (from > search.size()) return false;
            const std::vector<int> wanted(search.begin() + from, search.end());
            if (mine != wanted || mine.empty()) return false;
            match = g;
            return true;
        });
        if (!match || !match->GetParent()) continue;
        auto* comment = new CCommentGlyph(view);
        comment->SetAnchor(itemId, depth, stored);
        for (const std::string& line : entry->GetLines()) comment->AddLine(line, 0, false);
        CGlyph* parent = match->GetParent();
        if (!parent->InsertChild(comment, stored.back())) parent->AddChild(comment);
    }
}

std::vector<std::string> SplitCommentText(const std::string& text) {
    std::string t;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        t += text[i];
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = t.find('\n'); nl != std::string::npos; nl = t.find('\n', start)) {
        lines.push_back(t.substr(start, nl - start));
        start = nl + 1;
    }
    lines.push_back(t.substr(start));
    return lines;
}

CCommentGlyph* InsertComment(CGlyph* after, CommentList& comments, const std::vector<std::string>& lines,
                             int viewNode) {
    if (!after || !after->GetParent()) return nullptr;
    CGlyph* parent = after->GetParent();
    const int index = after->GetIndexInParent() + 1;
    int itemId = -1, depth = -1;
    std::vector<int> path;
    if (!GetCommentAnchor(&itemId, &depth, &path, index, parent, viewNode)) return nullptr;
    auto* comment = new CCommentGlyph(after->GetView());
    comment->SetAnchor(itemId, depth, path);
    for (const std::string& line : lines) comment->AddLine(line, 0, false);
    if (!parent->InsertChild(comment, index)) parent->AddChild(comment);
    comments.Insert(itemId, depth, path, lines);
    return comment;
}

bool EditComment(CCommentGlyph* comment, CommentList& comments, const std::vector<std::string>& lines) {
    if (!comment) return false;
    CommentEntry* entry = comments.Find(comment->GetAnchorItemId(), comment->GetAnchorDepth(), comment->GetAnchorPath());
    if (!entry) return false;
    entry->SetLines(lines);
    comment->ClearLines();
    for (const std::string& line : lines) comment->AddLine(line, 0, false);
    return true;
}

bool RemoveComment(CCommentGlyph* comment, CommentList& comments) {
    if (!comment || !comment->GetParent()) return false;
    comments.Remove(comment->GetAnchorItemId(), comment->GetAnchorDepth(), comment->GetAnchorPath());
    CGlyph* parent = comment->GetParent();
    parent->RemoveChild(comment->GetIndexInParent());
    return true;
}

void RemoveAllComments(CGlyph* root, CommentList& comments) {
    comments.RemoveAll();
    std::vector<CCommentGlyph*> found;
    Walk(root, [&](CGlyph* g) {
        if (auto* c = dynamic_cast<CCommentGlyph*>(g)) found.push_back(c);
        return false;
    });
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (CGlyph* parent = (*it)->GetParent()) parent->RemoveChild((*it)->GetIndexInParent());
}

CCommentGlyph* FindSelectedComment(CGlyph* root) {
    CCommentGlyph* found = nullptr;
    Walk(root, [&](CGlyph* g) {
        auto* c = dynamic_cast<CCommentGlyph*>(g);
        if (c && c->IsSelected() && c->IsLeaf()) found = c;
        return found != nullptr;
    });
    return found;
}

CGlyph* FindSelectedGlyph(CGlyph* root) {
    CGlyph* found = nullptr;
    Walk(root, [&](CGlyph* g) {
        if (g->IsSelected() && g->IsLeaf()) found = g;
        return found != nullptr;
    });
    return found;
}

CCommentGlyph* SelectNextComment(CGlyph* root, bool next) {
    std::vector<CGlyph*> order;
    Walk(root, [&](CGlyph* g) {
        order.push_back(g);
        return false;
    });
    const int n = static_cast<int>(order.size());
    int start = next ? -1 : n;
    for (int i = 0; i < n; ++i)
        if (order[i]->IsSelected() && order[i]->IsLeaf()) {
            start = i;
            if (next) break;
        }
    for (CGlyph* g : order)
        if (g->IsLeaf()) g->SetSelected(false);
    for (int i = next ? start + 1 : start - 1; i >= 0 && i < n; i += next ? 1 : -1)
        if (auto* c = dynamic_cast<CCommentGlyph*>(order[i]); c && c->IsLeaf()) {
            c->SetSelected(true);
            return c;
        }
    return nullptr;
}

std::vector<CommentEntry*> FindExcludedComments(CGlyph* root, CommentList& comments) {
    std::vector<const CommentEntry*> shown;
    std::vector<CGlyph*> stack;
    if (root) stack.push_back(root);
    while (!stack.empty()) {
        CGlyph* g = stack.back();
        stack.pop_back();
        if (auto* c = dynamic_cast<CCommentGlyph*>(g))
            if (const CommentEntry* e = comments.Find(c->GetAnchorItemId(), c->GetAnchorDepth(), c->GetAnchorPath()))
                shown.push_back(e);
        for (int i = 0; i < g->GetChildCount(); ++i) stack.push_back(g->GetChild(i));
    }
    std::vector<CommentEntry*> excluded;
    for (int i = 0; i < comments.GetCount(); ++i) {
        CommentEntry* e = comments.GetAt(i);
        if (e && std::find(shown.begin(), shown.end(), e) == shown.end()) excluded.push_back(e);
    }
    return excluded;
}
