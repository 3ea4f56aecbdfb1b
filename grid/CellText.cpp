#include "grid/CellText.h"

#include <cctype>
#include <cmath>

#include "document/GridDataItemList.h"
#include "foundation/MyUtil.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "input/geometry/InColumnsDataSet.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"
#include "platform/Text.h"

namespace celltext {

constexpr int kNumberLimitMessage = 21506;
constexpr size_t kMaxFormulaLength = 255;
constexpr int kColumnsItemId = 2;

const std::vector<std::string>& BlockedFragments() {
    static const std::vector<std::string> table = {
        "~",       "!",    "<",    ">",     "==",       "!=",     "&",      "|",     "?:",    "?:",
        "atan2",   "ce",   "cosh", "det",   "do",       "fa",     "oo",     "fr",    "gam",   "int",
        "int",     "od",   "po",   "pro",   "sig",      "sinh",   "tanh",   "vec",   "AVG",   "CORR",
        "cou",     "cum",  "inv",  "no",    "ran",      "rep",    "ss",     "tr",    "tt",    "va",
        "bill",    "da",   "me",   "te",    "ER",       "FORECAST", "AR",   "MA",    "MI",    "MS",
        "STD",     "SUM",  "EXACT", "FIND", "NUM",      "LE",     "REGEX",  "REPEAT", "RIGHT", "IF",
        "AND",     "OR",   "DB",   "DURATION", "EFFECT", "FV",    "PMT",    "IRR",   "PV",    "SYD",
        "XIRR",    "XNPV", "YIELD", "HOUR", "MONTH",    "SE",     "COL",    "INIT",  "ROW",   "EIGEN",
        "FFT",     "LINFIT", "LS", "MMUL"};
    return table;
}

// A recursive-descent reader of the arithmetic the number cells take.
class ExpressionReader {
public:
    explicit ExpressionReader(const std::string& text) : s_(text) {}

    bool Read(double& result) {
        if (!Expression(result)) return false;
        SkipBlanks();
        return pos_ == s_.size() && std::isfinite(result);
    }

private:
    void SkipBlanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    bool Peek(char c) {
        SkipBlanks();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    bool PeekPower() {
        SkipBlanks();
        return pos_ + 1 < s_.size() && s_[pos_] == '*' && s_[pos_ + 1] == '*';
    }
    bool Expression(double& v) {
        if (!Term(v)) return false;
        for (;;) {
            if (Peek('+')) {
                ++pos_;
                double r = 0;
                if (!Term(r)) return false;
                v += r;
            } else if (Peek('-')) {
                ++pos_;
                double r = 0;
                if (!Term(r)) return false;
                v -= r;
            } else {
                return true;
            }
        }
    }
    bool Term(double& v) {
        if (!Unary(v)) return false;
        for (;;) {
            if (PeekPower()) return false;  // cannot happen: Power takes it
            if (Peek('*')) {
                ++pos_;
                double r = 0;
                if (!Unary(r)) return false;
                v *= r;
            } else if (Peek('/')) {
                ++pos_;
                double r = 0;
                if (!Unary(r)) return false;
                if (r == 0.0) return false;
                v /= r;
            } else {
                return true;
            }
        }
    }
    bool Unary(double& v) {
        if (++depth_ > 200) return false;
        bool ok;
        if (Peek('-')) {
            ++pos_;
            ok = Unary(v);
            v = -v;
        } else if (Peek('+')) {
            ++pos_;
            ok = Unary(v);
        } else {
            ok = Power(v);
        }
        --depth_;
        return ok;
    }
    bool Power(double& v) {
        if (!Primary(v)) return false;
        if (PeekPower()) {
            pos_ += 2;
            double e = 0;
            if (!Unary(e)) return false;  // the exponent groups from the right
            v = std::pow(v, e);
            if (!std::isfinite(v)) return false;
        }
        return true;
    }
    bool Primary(double& v) {
        if (Peek('(')) {
            ++pos_;
            if (++depth_ > 200) return false;
            bool ok = Expression(v);
            --depth_;
            if (!ok || !Peek(')')) return false;
            ++pos_;
            return true;
        }
        return Number(v);
    }
    bool Number(double& v) {
        SkipBlanks();
        size_t start = pos_;
        bool digits = false;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            ++pos_;
            digits = true;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                ++pos_;
                digits = true;
            }
        }
        if (!digits) return false;
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            size_t e = pos_ + 1;
            if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
            if (e < s_.size() && std::isdigit(static_cast<unsigned char>(s_[e]))) {
                pos_ = e;
                while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            } else {
                return false;
            }
        }
        const std::string number = s_.substr(start, pos_ - start);
        size_t used = 0;
        double d = StrToDoubleC(number.c_str(), &used);
        if (used != number.size()) return false;
        v = d;
        return true;
    }

    const std::string& s_;
    size_t pos_ = 0;
    int depth_ = 0;
};

void ShowNumberLimitMessage() { plat::Ui().MessageBox(LoadStr(kNumberLimitMessage), plat::MsgOk); }

InColumnsDataSet* ColumnsOf(CGridDataItemList* list) {
    return list ? dynamic_cast<InColumnsDataSet*>(list->GetItem(kColumnsItemId, 0)) : nullptr;
}

std::string Trimmed(std::string s) {
    CMyUtil::TrimSpaces(s);
    return s;
}

}  // namespace celltext

bool CheckExpressionText(std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& fragment : celltext::BlockedFragments()) {
        std::string f = fragment;
        for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find(f) != std::string::npos) return false;
    }
    std::string out;
    for (char c : text) {
        if (c == '^') out += "**";
        else out += c;
    }
    text = out;
    return true;
}

bool RoundCellNumber(int row, int col, float value, float& out, int decimals, const CellErrorCallback& onError,
                     int mode) {
    if (CMyUtil::RoundToDecimals(value, &out, decimals, mode)) return true;
    if (onError) onError(row, col);
    celltext::ShowNumberLimitMessage();
    return false;
}

bool PrepareNumberText(std::string& text, int unit, int row, int col, const CellErrorCallback& onError) {
    if (!CheckExpressionText(text)) return false;
    if (CUnitFormat::IsLengthUnit(unit)) {
        std::string copy = text.substr(0, celltext::kMaxFormulaLength);
        if (UnitConverter::ConvertExpressionUnits(copy, unit)) text = copy;
    }
    size_t first = text.find_first_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first);
    if (text.empty()) text.assign(1, '0');
    if (text[0] != '=') text.insert(text.begin(), '=');
    float value = 0.0f;
    switch (CMyUtil::ParseFloat(text.substr(1), &value)) {
    case 0:
        celltext::ShowNumberLimitMessage();
        return false;
    case 1: {
        float rounded = 0.0f;
        return RoundCellNumber(row, col, value, rounded, 4, onError, 0);
    }
    default: return true;
    }
}

void StripLeadingApostrophe(std::string& text) {
    if (!text.empty() && text[0] == '\'') text.erase(0, 1);
}

bool EvaluateExpression(const std::string& text, double& result) {
    std::string body = text;
    if (!body.empty() && body[0] == '=') body.erase(0, 1);
    celltext::ExpressionReader reader(body);
    double v = 0;
    if (!reader.Read(v)) return false;
    result = v;
    return true;
}

bool ParseClipboardText(const std::string& text, int rowLimit, int columnLimit,
                        std::vector<std::vector<std::string>>& rows) {
    rows.clear();
    std::vector<std::string> lines;
    CMyUtil::SplitString(lines, text, "\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    const std::string delimiters = "\t\r\n";
    auto isDelimiter = [&](char c) { return delimiters.find(c) != std::string::npos; };
    for (const std::string& line : lines) {
        // Only as many rows as the target takes are split.
        if (rowLimit > 0 && static_cast<int>(rows.size()) >= rowLimit) break;
        std::vector<std::string> cells;
        size_t pos = 0;
        if (!line.empty() && isDelimiter(line[0])) {
            const char lead = line[0];
            while (pos < line.size() && line[pos] == lead) {
                cells.emplace_back();
                ++pos;
            }
        }
        bool lastEndedAtTab = false;
        while (pos < line.size()) {
            while (pos < line.size() && isDelimiter(line[pos])) ++pos;  // runs between tokens
            if (pos >= line.size()) break;
            if (columnLimit > 0 && static_cast<int>(cells.size()) >= columnLimit) break;
            size_t end = pos;
            while (end < line.size() && !isDelimiter(line[end])) ++end;
            cells.push_back(line.substr(pos, end - pos));
            lastEndedAtTab = false;
            if (end < line.size()) {
                const char d = line[end];
                size_t run = 0;
                while (end + run < line.size() && line[end + run] == d) ++run;
                for (size_t k = 1; k < run; ++k) cells.emplace_back();
                lastEndedAtTab = d == '\t';
                pos = end + run;
            } else {
                pos = end;
            }
        }
        if (lastEndedAtTab) cells.emplace_back();
        if (columnLimit > 0 && static_cast<int>(cells.size()) > columnLimit) cells.resize(columnLimit);
        rows.push_back(std::move(cells));
    }
    return true;
}

void FitTabListColumnWidths(const std::string& choices, std::string& widths,
                            const std::function<int(const std::string&)>& textWidth) {
    std::vector<std::string> parts;
    if (CMyUtil::SplitString(parts, widths, ",") < 2) return;
    std::vector<int> w;
    for (const std::string& p : parts) {
        short v = 0;
        if (CMyUtil::ParseShort(p, &v) != 1) return;
        w.push_back(v);
    }
    std::vector<std::string> lines;
    if (CMyUtil::SplitString(lines, choices, "\n") < 2) return;
    std::vector<std::vector<std::string>> table;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        CMyUtil::SplitString(fields, line, "\t");
        if (fields.size() != w.size()) return;
        table.push_back(std::move(fields));
    }
    for (size_t c = 0; c < w.size(); ++c) {
        if (w[c] <= 0) continue;
        int widest = 0;
        for (const auto& fields : table) widest = std::max(widest, textWidth ? textWidth(fields[c]) : 0);
        w[c] = widest + 10;
    }
    std::string out;
    for (size_t c = 0; c < w.size(); ++c) {
        if (c) out += ",";
        out += FormatC("%d", w[c]);
    }
    widths = out;
}

bool ParseColumnLocation(CGridDataItemList* list, const std::string& text, int distanceUnit, int& column,
                         float& distance, int& parts) {
    std::vector<std::string> pieces;
    int n = CMyUtil::SplitString(pieces, text, ";");
    if (n < 1 || n > 2) return false;
    const std::string reference = celltext::Trimmed(pieces[0]);
    int index = -1;
    if (InColumnsDataSet* columns = celltext::ColumnsOf(list)) {
        index = columns->FindColumnIndex(reference);
    } else {
        short v = 0;
        if (!reference.empty() && CMyUtil::ParseShort(reference, &v) == 1 && v >= 0) index = v;
    }
    if (index < 0) return false;
    float d = 0.0f;
    if (n == 2 && !UnitConverter::ParseValue(distanceUnit, celltext::Trimmed(pieces[1]), d)) return false;
    column = index;
    if (n == 2) distance = d;
    parts = n;
    return true;
}

std::string GetColumnGridReference(CGridDataItemList* list, int column) {
    if (InColumnsDataSet* columns = celltext::ColumnsOf(list)) return columns->GetGridReference(column);
    return column >= 0 ? FormatC("%d", column) : std::string();
}
