// Grid line references of the supports: sequences, uniqueness, renumbering
// after supports are inserted or removed, lookup from a text, labels, and
// location texts "reference;distance".
#include <cctype>
#include <set>
#include <vector>

#include "document/DocumentHost.h"
#include "document/DruxDoc.h"
#include "foundation/AlphabeticNum.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "input/geometry/InColumnsDataSet.h"

namespace column_refs {

constexpr int kFrameDocKind = 229;
constexpr int kColumnsItem = 2;
// A first reference longer than this is no sequence.
constexpr int kLongestSequenceStart = 3;

bool IsLettersOnly(const std::string& text) {
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Base 26 with A = 1.
int LettersToNumber(const std::string& text) {
    try {
        return AlphabeticNum(text).LettersToNumber();
    } catch (const AlphabeticNumError&) {
        return -1;
    }
}

// The text read as a 16-bit number; false when it is none.
bool ReadShort(const std::string& text, short* out) { return CMyUtil::ParseShort(text, out) == 1; }

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trimmed(const std::string& text) {
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
    return text.substr(a, b - a);
}

class ActiveSupports : public SupportReferenceSource {
public:
    std::string GetGridReference(int supportIndex) const override {
        InColumnsDataSet* columns = GetActiveColumnsDataSet();
        return columns ? columns->GetGridReference(supportIndex) : std::string();
    }
    int FindColumnIndex(const std::string& text) const override {
        InColumnsDataSet* columns = GetActiveColumnsDataSet();
        return columns ? columns->FindColumnIndex(text) : -1;
    }
};

}  // namespace column_refs

InColumnsDataSet* GetActiveColumnsDataSet() {
    CDruxDoc* doc = DocHost().GetCurrentDoc(column_refs::kFrameDocKind);
    return doc ? dynamic_cast<InColumnsDataSet*>(doc->GetDataItem(column_refs::kColumnsItem, 0)) : nullptr;
}

const SupportReferenceSource& ActiveFrameSupportReferences() {
    static const column_refs::ActiveSupports source;
    return source;
}

std::string InColumnsDataSet::GetGridReference(int support) const {
    const int n = GetSupportCount();
    if (support < 0 || support > n + 1) return std::string();
    if (support == 0) return "0";
    if (support == n + 1) return std::to_string(support);
    return gridReference.Get(support).c_str();
}

std::string InColumnsDataSet::GetColumnLabel(int support) const {
    const std::string number = std::to_string(support);
    const int n = GetSupportCount();
    const std::string reference = gridReference.Get(support).c_str();
    if (support != 0 && support != n + 1 && number != reference) return number + " - " + reference;
    return number;
}

short InColumnsDataSet::ParseColumnReference(const std::string& text) const {
    const std::string t = column_refs::Trimmed(text);
    if (t.size() > 1 && t[0] == '#') {
        short n = 0;
        return column_refs::ReadShort(t.substr(1), &n) ? n : short(-1);
    }
    return static_cast<short>(FindColumnIndex(t));
}

int InColumnsDataSet::FindColumnIndex(const std::string& text) const {
    using namespace column_refs;
    const int n = GetSupportCount();
    if (text.size() >= 2 && text[0] == '#') {
        short number = 0;
        if (ReadShort(text.substr(1), &number) && number >= 0 && number <= n) return number;
    }
    for (int i = 1; i <= n; ++i)
        if (EqualNoCase(text, gridReference.Get(i).c_str())) return i;

    // In a sequence the labels just before the first and just after the
    // last support name the two ends of the frame.
    bool isNumeric = true;
    if (!GetGridReferenceScheme(&isNumeric, n)) return -1;
    int t = 0, first = 0, last = 0;
    if (isNumeric) {
        short tn = 0, fn = 0, ln = 0;
        if (!ReadShort(text, &tn) || !ReadShort(gridReference.Get(1).c_str(), &fn) ||
            !ReadShort(gridReference.Get(n).c_str(), &ln))
            return -1;
        t = tn;
        first = fn;
        last = ln;
    } else {
        if (!IsLettersOnly(text)) return -1;
        t = LettersToNumber(text);
        first = LettersToNumber(gridReference.Get(1).c_str());
        last = LettersToNumber(gridReference.Get(n).c_str());
    }
    if (t >= 0 && (first == t + 1 || t == last + 1)) return t - first + 1;
    return -1;
}

bool InColumnsDataSet::ParseColumnLocation(const std::string& text, bool columnOnly, int unitId, int* column,
                                           float* distance, int* partCount) const {
    std::vector<std::string> parts;
    CMyUtil::SplitString(parts, text, ";");
    if (parts.size() > 2) return false;
    if (parts.empty()) parts.push_back("0");
    // A failed lookup (-1) counts as beyond the last support.
    const unsigned limit = static_cast<unsigned>(GetSupportCount() + 1);
    int c = 0;
    float d = 0.0f;
    bool ok = false;
    if (parts.size() == 2) {
        c = ParseColumnReference(parts[0]);
        if (static_cast<unsigned>(c) <= limit) ok = UnitConverter::ParseToBase(unitId, parts[1], d);
    } else if (columnOnly) {
        c = ParseColumnReference(parts[0]);
        if (static_cast<unsigned>(c) <= limit) {
            d = 0.0f;
            ok = true;
        }
    } else {
        ok = UnitConverter::ParseToBase(unitId, parts[0], d);
        if (ok) c = 0;
    }
    if (!ok) return false;
    if (column) *column = c;
    if (distance) *distance = d;
    if (partCount) *partCount = static_cast<int>(parts.size());
    return true;
}

bool InColumnsDataSet::GetGridReferenceScheme(bool* isNumeric, int count) const {
    using namespace column_refs;
    bool numeric = true;
    const std::string first = gridReference.Get(1).c_str();
    bool result = false;
    if (first.empty() || static_cast<int>(first.size()) > kLongestSequenceStart) {
        result = false;
    } else if (short f = 0; ReadShort(first, &f)) {
        result = true;
        for (int i = 1; i <= count; ++i)
            if (std::string(gridReference.Get(i).c_str()) != std::to_string(f + i - 1)) {
                numeric = false;
                result = false;
                break;
            }
    } else {
        numeric = false;
        if (IsLettersOnly(first)) {
            result = true;
            AlphabeticNum label(first);
            for (int i = 1; i <= count; ++i, ++label) {
                const std::string ref = gridReference.Get(i).c_str();
                if (!IsLettersOnly(ref) || !EqualNoCase(ref, label.GetText())) {
                    result = false;
                    break;
                }
            }
        }
    }
    if (isNumeric) *isNumeric = numeric;
    return result;
}

bool InColumnsDataSet::HasDuplicateGridReference(const std::string& probe) const {
    const int n = GetSupportCount();
    std::set<std::string> seen;
    for (int i = 1; i <= n; ++i) {
        const std::string ref = gridReference.Get(i).c_str();
        if (ref.empty() || !seen.insert(ref).second) return true;
    }
    if (probe.empty()) return false;
    return seen.count(probe) > 0;
}

void InColumnsDataSet::RenumberGridReferences(int at, int count, bool inserting, int oldSupportCount) {
    using namespace column_refs;
    bool isNumeric = true;
    const bool isConsecutive = GetGridReferenceScheme(&isNumeric, oldSupportCount);
    short oldFirst = 1;
    if (isNumeric && !ReadShort(gridReference.Get(1).c_str(), &oldFirst)) oldFirst = 1;

    if (inserting)
        gridReference.InsertSlices(0, at, count);
    else
        gridReference.RemoveSlices(0, at, count);

    const int n = GetSupportCount();
    int last = n;
    if (!isConsecutive && inserting) last = at + count - 1;
    if (isConsecutive && !isNumeric) {
        AlphabeticNum label(gridReference.Get(1).c_str());
        label += at - 1;
        for (int j = at; j <= last; ++j, ++label) gridReference.At(j) = label.GetText().c_str();
    } else {
        int start = 0;
        bool write = true;
        if (!isNumeric) {
            write = inserting && !isConsecutive;
            start = 1;
        } else {
            short first = 1;
            start = ReadShort(gridReference.Get(1).c_str(), &first) ? first : 1;
            if (at == 1 && oldFirst == 1) start = 1;
        }
        if (write)
            for (int j = at; j <= last; ++j) gridReference.At(j) = CStr(start + j - 1);
    }
    if (HasDuplicateGridReference(std::string()))
        for (int i = 1; i <= n; ++i) gridReference.At(i) = CStr(i);
}
