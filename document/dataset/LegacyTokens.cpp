// The token readers of the legacy text frame file: comma-separated tokens
// on text lines, consumed one at a time across line ends.
#include <vector>

#include "document/dataset/FrameDataSets.h"
#include "foundation/MyUtil.h"
#include "platform/Archive.h"

void FrameDataSets::ReadLegacyLine(Archive& ar) {
    if (!tokenBuffer.empty()) return;
    std::string line;
    if (!ar.ReadString(line)) ar.Fail(ArchiveException::badIndex, "legacy file: no line left");
    std::vector<std::string> tokens;
    // A line too long (0) or with a stray quote (-1) gives no tokens.
    if (CMyUtil::SplitCommaText(tokens, line) < 0) ar.Fail(ArchiveException::badIndex, "legacy file: bad line");
    for (std::string& t : tokens) tokenBuffer.push_back(std::move(t));
}

namespace legacy_tokens {

// The next token of the buffer, a new line read when it is empty; a line
// that yields no tokens cannot be used.
std::string NextToken(FrameDataSets& sets, Archive& ar) {
    sets.ReadLegacyLine(ar);
    std::deque<std::string>& buffer = sets.GetTokenBuffer();
    if (buffer.empty()) ar.Fail(ArchiveException::badIndex, "legacy file: empty line");
    std::string token = std::move(buffer.front());
    buffer.pop_front();
    return token;
}

}  // namespace legacy_tokens

std::string FrameDataSets::ReadLegacyString(Archive& ar) {
    const std::string token = legacy_tokens::NextToken(*this, ar);
    if (token.size() < 2 || token.front() != '"' || token.back() != '"')
        ar.Fail(ArchiveException::badIndex, "legacy file: text expected");
    return token.substr(1, token.size() - 2);
}

float FrameDataSets::ReadLegacyFloat(Archive& ar) {
    const std::string token = legacy_tokens::NextToken(*this, ar);
    float value = 0.0f;
    if (CMyUtil::ParseFloat(token, &value) != 1) ar.Fail(ArchiveException::badIndex, "legacy file: number expected");
    return value;
}

short FrameDataSets::ReadLegacyShort(Archive& ar) {
    const std::string token = legacy_tokens::NextToken(*this, ar);
    short value = 0;
    if (CMyUtil::ParseShort(token, &value) != 1) ar.Fail(ArchiveException::badIndex, "legacy file: integer expected");
    return value;
}
