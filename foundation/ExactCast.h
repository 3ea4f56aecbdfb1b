// dynamic_cast for the lookups made many times a calculation: an object
// whose type is exactly the one asked for is answered by comparing type
// identities alone; any other object by dynamic_cast itself. The answer is
// the dynamic_cast's in every case.
#pragma once

#include <typeinfo>

template <class T, class Base>
T* ExactCast(Base* p) {
    if (!p) return nullptr;
    if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
    return dynamic_cast<T*>(p);
}
