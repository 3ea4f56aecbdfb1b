#include "input/prestress/TendonRecords.h"

#include <type_traits>

void TendonSpanRecord::Serialize(Archive& ar) {
    Fields([&ar](auto&... v) {
        static_assert(Archive::FieldBytes<std::remove_reference_t<decltype(v)>...>() == kArchiveMinBytes);
        if (ar.IsStoring())
            ar.WriteFields(v...);
        else
            ar.ReadFields(v...);
    });
}
