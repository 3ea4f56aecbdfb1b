// A text that copies share: a drop-down list is set once for a grid column
// and copied to every cell of it, and items are copied whole when they are
// read or cloned, so each copy holds the one string instead of its own.
// The text never changes once made; assigning gives the copy a new one.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>

class SharedText {
public:
    SharedText() = default;
    // Implicit both ways: a string is given and read where one was before.
    SharedText(std::string text)
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text ? text : "")) {}

    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }
    const char* c_str() const { return str().c_str(); }
    bool empty() const { return !text_; }
    std::size_t size() const { return str().size(); }
    std::size_t find(const std::string& s, std::size_t pos = 0) const { return str().find(s, pos); }
    std::size_t rfind(const std::string& s, std::size_t pos = std::string::npos) const {
        return str().rfind(s, pos);
    }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == (b ? b : ""); }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& t) { return out << t.str(); }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text_;
};
