#include "document/Signature.h"

#include <cstdint>

#include "platform/Archive.h"

namespace {

int32_t StoredCode(char c) { return static_cast<int32_t>(static_cast<signed char>(c)) + 128; }

void RequireLoading(const Archive& ar) {
    if (!ar.IsLoading()) ar.Fail(ArchiveException::writeOnly);
}

}  // namespace

void CSignature::Write(Archive& ar, const std::string& text) {
    if (!ar.IsStoring()) ar.Fail(ArchiveException::readOnly);
    ar << static_cast<int32_t>(text.size());
    for (char c : text) ar << StoredCode(c);
}

bool CSignature::Verify(Archive& ar, const std::string& expected) {
    RequireLoading(ar);
    int32_t count = ar.ReadInt32();
    if (count < 0 || static_cast<size_t>(count) != expected.size()) return false;
    bool same = true;
    // Every character is read, so that the archive stands after the record
    // whatever the result.
    for (int32_t i = 0; i < count; ++i) {
        // Widened first: a damaged record may hold any 32-bit value.
        int64_t v = ar.ReadInt32();
        if (v - 128 != static_cast<signed char>(expected[static_cast<size_t>(i)])) same = false;
    }
    return same;
}

bool CSignature::Read(Archive& ar, std::string& text) {
    RequireLoading(ar);
    uint32_t count = ar.ReadUInt32();
    if (count > kMaxReadLength) return false;
    ar.RequireBytes(count, 4);
    std::string read;
    read.reserve(count);
    // Widened first: a damaged record may hold any 32-bit value.
    for (uint32_t i = 0; i < count; ++i)
        read.push_back(static_cast<char>(static_cast<int64_t>(ar.ReadInt32()) - 128));
    text = std::move(read);
    return true;
}
