#include "foundation/MultiDimArray.h"

template class MultiDimArray<float>;
template class MultiDimArray<double>;
template class MultiDimArray<short>;
template class MultiDimArray<int>;
template class MultiDimArray<char>;
template class MultiDimArray<CStr>;
