// An ordered list of texts held in one block of characters, with where each
// text begins and ends in it. A list of many short texts costs two blocks of
// memory instead of a string each, and a list read from a file takes the
// file's text records as they lie (their length fields stay between the
// texts in the block).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/IndexIterator.h"
#include "platform/Archive.h"

class TextList {
public:
    using const_iterator = IndexIterator<const TextList, std::string_view>;

    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts) {
        for (std::string_view t : texts) push_back(t);
    }
    explicit TextList(const std::vector<std::string>& texts) {
        size_t chars = 0;
        for (const std::string& t : texts) chars += t.size();
        block_.reserve(chars);
        bounds_.reserve(2 * texts.size());
        for (const std::string& t : texts) push_back(t);
    }
    // Reads count text records of the archive as Archive::ReadText reads
    // them, with the same failures: the records' bytes are kept as one block.
    static TextList ReadRecords(Archive& ar, uint64_t count) {
        TextList list;
        const std::string_view block = ar.ReadTextRecords(count, list.bounds_);
        list.block_.assign(block);
        return list;
    }

    size_t size() const { return bounds_.size() / 2; }
    bool empty() const { return bounds_.empty(); }
    std::string_view operator[](size_t i) const {
        return std::string_view(block_).substr(bounds_[2 * i], bounds_[2 * i + 1] - bounds_[2 * i]);
    }
    std::string_view at(size_t i) const {
        if (i >= size()) throw std::out_of_range("TextList::at");
        return (*this)[i];
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    void push_back(std::string_view text) {
        bounds_.push_back(block_.size());
        block_.append(text);
        bounds_.push_back(block_.size());
    }
    void clear() {
        block_.clear();
        bounds_.clear();
    }
    void swap(TextList& other) noexcept {
        block_.swap(other.block_);
        bounds_.swap(other.bounds_);
    }
    std::vector<std::string> ToStrings() const { return std::vector<std::string>(begin(), end()); }

    // Two lists are equal when they hold the same texts in the same order,
    // however their blocks are laid out.
    friend bool operator==(const TextList& a, const TextList& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

private:
    std::string block_;
    std::vector<size_t> bounds_;
};
