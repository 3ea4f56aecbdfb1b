// The choice lists a catalogue item made during one update pass of its
// item list (see CGridDataItemList::GetUpdatePass): several items ask for
// the same lists while every item updates, and the tables they are made
// from do not change then. Outside a pass every list is made afresh. A copy
// starts empty.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "document/GridDataItemList.h"

namespace defitem {

class PassListMemo {
public:
    PassListMemo() = default;
    PassListMemo(const PassListMemo&) {}
    PassListMemo& operator=(const PassListMemo&) {
        Forget();
        return *this;
    }

    // The list of key made in the owner's current pass, made by make the
    // first time it is asked for.
    template <typename Make>
    std::string Get(const CGridDataItemList* owner, int key, Make make) {
        const unsigned long long now = owner ? owner->GetUpdatePass() : 0;
        if (now == 0) return make();
        if (now != pass || owner != list) {
            Forget();
            pass = now;
            list = owner;
        }
        for (const auto& [k, text] : lists)
            if (k == key) return text;
        lists.emplace_back(key, make());
        return lists.back().second;
    }

private:
    void Forget() {
        lists.clear();
        pass = 0;
        list = nullptr;
    }

    unsigned long long pass = 0;
    const CGridDataItemList* list = nullptr;
    std::vector<std::pair<int, std::string>> lists;
};

// The key of a size list of a type row, with or without its none line.
inline int SizeListKey(short type, bool withNone) { return 1000000 + 2 * type + (withNone ? 1 : 0); }

}  // namespace defitem
