// A value shared by copies until one of them changes it.
#pragma once

#include <memory>

// What p points at, made this holder's own: a new value when there is
// none, a copy while others share it.
template <class T>
T& OwnCopy(std::shared_ptr<T>& p) {
    if (!p)
        p = std::make_shared<T>();
    else if (p.use_count() > 1)
        p = std::make_shared<T>(*p);
    return *p;
}
