// A small read-only XML document tree for the XML files the program reads
// (exchange documents, project files). The files come from outside, so the
// parser takes no document type declarations (and with them no entity
// definitions and no external entities), and bounds the size of the file,
// the depth of nesting and the number of nodes.
//
// What the tree holds:
// - The document node (type document, name "#document") has as children,
//   in document order: the XML declaration when there is one (a processing
//   instruction named "xml"), comments and processing instructions, and the
//   root element.
// - Elements are named as written, prefix included ("dx:druxOutput"); no
//   namespace processing is done. Their attributes are kept in order.
// - Text that is only white space (space, tab, CR, LF) is not kept: the
//   indentation between elements makes no nodes. Other text is one text node
//   ("#text") per run between markup, with CDATA sections and character
//   references merged into it. Comments are nodes ("#comment"); processing
//   instructions are nodes named by their target.
// - Text() of a node is the text of all its descendant text nodes joined in
//   document order, without the white space at both ends.
// All texts are UTF-8, whatever encoding the file declares.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class XmlNode {
public:
    enum Type { document, element, text, comment, processingInstruction };

    XmlNode(Type type, std::string name) : type_(type), name_(std::move(name)) {}
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    Type GetType() const { return type_; }
    bool IsElement() const { return type_ == element; }
    // Element name, processing-instruction target, or "#document", "#text",
    // "#comment".
    const std::string& GetName() const { return name_; }
    // The data of a text, comment or processing-instruction node as written.
    const std::string& GetValue() const { return value_; }

    size_t GetChildCount() const { return children_.size(); }
    // Null outside 0..count-1.
    const XmlNode* GetChild(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const XmlNode* GetParent() const { return parent_; }
    // The first child element of the name; null when none.
    const XmlNode* FindChildElement(const std::string& name) const;

    // Descendant text joined, trimmed of white space at both ends.
    std::string Text() const;

    const std::vector<std::pair<std::string, std::string>>& GetAttributes() const { return attributes_; }
    // Null when the element has no attribute of the name.
    const std::string* GetAttribute(const std::string& name) const;

private:
    friend class XmlDocument;
    friend struct XmlTreeBuilder;
    void AppendText(std::string& out) const;

    Type type_;
    std::string name_;
    std::string value_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::vector<std::unique_ptr<XmlNode>> children_;
    XmlNode* parent_ = nullptr;
};

class XmlDocument {
public:
    struct Limits {
        size_t maxBytes = 64u * 1024u * 1024u;  // size of the file
        int maxDepth = 256;                     // nesting of elements
        size_t maxNodes = 2000000;              // nodes of every kind
    };

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Reads and parses a file. False when the file cannot be read, is too
    // large, is not well-formed XML, holds a document type declaration or
    // exceeds a limit; the tree is then empty and GetError says why.
    bool LoadFile(const std::string& path);
    bool LoadFile(const std::string& path, const Limits& limits);
    // Parses a text held in memory, under the same rules.
    bool LoadText(const std::string& xml);
    bool LoadText(const std::string& xml, const Limits& limits);

    // The document node (no children before a successful load).
    const XmlNode& GetDocumentNode() const { return *root_; }
    // The root element; null before a successful load.
    const XmlNode* GetRootElement() const;

    // Why the last load failed ("" after a success), and the line it failed
    // on (0 when not known).
    const std::string& GetError() const { return error_; }
    int GetErrorLine() const { return errorLine_; }

private:
    bool Fail(const std::string& why, int line = 0);

    std::unique_ptr<XmlNode> root_;
    std::string error_;
    int errorLine_ = 0;
};
