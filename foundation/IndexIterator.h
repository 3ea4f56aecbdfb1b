// A random-access iterator over a list that is read by index: it holds the
// list and an index, and gives what (*list)[index] gives (a reference to an
// element, or a value such as a text view).
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>

template <class List, class Reference>
class IndexIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_cvref_t<Reference>;
    using difference_type = std::ptrdiff_t;
    using reference = Reference;
    using pointer = std::conditional_t<std::is_reference_v<Reference>,
                                       std::add_pointer_t<std::remove_reference_t<Reference>>, void>;

    IndexIterator() = default;
    IndexIterator(List* list, size_t index) : list_(list), index_(index) {}
    // An iterator of a list reads as one of the same list held const.
    template <class OtherList, class OtherReference>
        requires(std::is_const_v<List> && !std::is_const_v<OtherList> && std::is_same_v<const OtherList, List>)
    IndexIterator(const IndexIterator<OtherList, OtherReference>& other) : list_(other.list_), index_(other.index_) {}

    reference operator*() const { return (*list_)[index_]; }
    pointer operator->() const
        requires std::is_reference_v<Reference>
    {
        return std::addressof((*list_)[index_]);
    }
    reference operator[](difference_type n) const { return (*list_)[index_ + static_cast<size_t>(n)]; }
    IndexIterator& operator++() { ++index_; return *this; }
    IndexIterator operator++(int) { IndexIterator was = *this; ++index_; return was; }
    IndexIterator& operator--() { --index_; return *this; }
    IndexIterator operator--(int) { IndexIterator was = *this; --index_; return was; }
    IndexIterator& operator+=(difference_type n) { index_ += static_cast<size_t>(n); return *this; }
    IndexIterator& operator-=(difference_type n) { index_ -= static_cast<size_t>(n); return *this; }
    friend IndexIterator operator+(IndexIterator it, difference_type n) { return it += n; }
    friend IndexIterator operator+(difference_type n, IndexIterator it) { return it += n; }
    friend IndexIterator operator-(IndexIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const IndexIterator& a, const IndexIterator& b) {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const IndexIterator& a, const IndexIterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const IndexIterator& a, const IndexIterator& b) { return a.index_ <=> b.index_; }

private:
    template <class, class>
    friend class IndexIterator;
    List* list_ = nullptr;
    size_t index_ = 0;
};
