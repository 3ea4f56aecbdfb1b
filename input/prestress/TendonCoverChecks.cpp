// The cover checks of the adopted profile: the silent span check, the
// height violation met while the number of tendons is recalculated, and
// the interactive checks of an edited height or cover with the
// cover-violation prompt.
#include <cstdio>
#include <cstdlib>

#include "foundation/MyUtil.h"
#include "input/prestress/InPrestressDataSet.h"
#include "input/prestress/TendonCoverPrompt.h"
#include "platform/Ports.h"
#include "platform/StringTable.h"

namespace tendoncover {

namespace {
CoverPromptPort* installedCoverPrompt = nullptr;
}  // namespace

int HeadlessCoverPrompt::Ask(const Prompt& prompt) {
    prompts.push_back(prompt);
    if (answers.empty()) return 0;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

HeadlessCoverPrompt& DefaultHeadlessCoverPrompt() {
    static HeadlessCoverPrompt port;
    return port;
}

CoverPromptPort& CoverPrompt() {
    return installedCoverPrompt ? *installedCoverPrompt : DefaultHeadlessCoverPrompt();
}

void SetCoverPrompt(CoverPromptPort* port) { installedCoverPrompt = port; }

}  // namespace tendoncover

namespace tendoncoverchecks {

constexpr int kOverrideQuestion = 21353;
constexpr int kHeightHeadingBase = 14165;  // + 2k: the height column of point k
constexpr int kCoverHeadingBase = 14166;   // + 2k: the cover column of point k

}  // namespace tendoncoverchecks

void InPrestressDataSet::CheckSpanProfileCovers(short tendon, short strip, short span, int strict,
                                                int skipTendonEnds, float tolerance) {
    const bool first = skipTendonEnds == 1 && span == firstSpan.Get(tendon, strip);
    const bool last = skipTendonEnds == 1 && span == lastSpan.Get(tendon, strip);
    if (!first) {
        CheckPointCover(tendon, strip, span, 1, strict, tolerance);
        CheckPointCover(tendon, strip, span, 2, strict, tolerance);
    }
    if (!last) {
        CheckPointCover(tendon, strip, span, 4, strict, tolerance);
        CheckPointCover(tendon, strip, span, 5, strict, tolerance);
    }
    const short type = spanRecords.Get(tendon, strip, span).profileType;
    for (short k : {3, 6, 7})
        if (IsProfilePointInUse(type, k)) CheckPointCover(tendon, strip, span, k, strict, tolerance);
}

void InPrestressDataSet::ResolveHeightViolation(short tendon, short span, short strip, short* mode, short* keep,
                                                short point) {
    if (mode && *mode != 1) {
        const int answer = plat::Ui().MessageBox(LoadStr(tendoncoverchecks::kOverrideQuestion),
                                                 plat::MsgYesNo | plat::MsgIconQuestion);
        if (answer == plat::IdYes) {
            *mode = 4;
            return;
        }
        *mode = 3;
        if (keep) *keep = 0;
    }
    CheckPointCover(tendon, strip, span, point, 0, 0.0f);
    UpdateSpanDrapes(tendon, strip, span);
    CalcSpanEndSlopes(tendon, strip, span);
}

std::string InPrestressDataSet::BuildCoverPromptText(short tendon, short strip, short span, int heading) {
    const std::string tip = CMyUtil::LoadTipText(heading);
    char text[1024];
    if (GetStripCount() == 2) {
        const std::string stripName = LoadStr(strip == 1 ? 33021 : 33022);
        std::snprintf(text, sizeof text, "%s %s %d, %s %d, %s, %s,\n\n%s!", LoadStr(33058).c_str(),
                      LoadStr(33020).c_str(), tendon, LoadStr(21346).c_str(), span, stripName.c_str(), tip.c_str(),
                      LoadStr(33023).c_str());
    } else {
        std::snprintf(text, sizeof text, "%s %s %d, %s %d, %s,\n\n%s!", LoadStr(33058).c_str(),
                      LoadStr(33020).c_str(), tendon, LoadStr(21346).c_str(), span, tip.c_str(),
                      LoadStr(33023).c_str());
    }
    return text;
}

void InPrestressDataSet::AskCoverViolation(short tendon, short strip, short span, int heading) {
    tendoncover::Prompt prompt;
    prompt.text = BuildCoverPromptText(tendon, strip, span, heading);
    prompt.choices = {LoadStr(33581), LoadStr(33582), LoadStr(33583)};
    prompt.picture = tendoncover::kPromptPicture;
    const int answer = tendoncover::CoverPrompt().Ask(prompt);
    // Closing the prompt never accepts a value that violates the cover.
    coverPromptChoice = answer >= tendoncover::kSetToAllowable && answer <= tendoncover::kResetToPrevious
                            ? answer
                            : tendoncover::kResetToPrevious;
}

int InPrestressDataSet::CheckCoverAgainstAllowable(short tendon, short strip, short span, short point) {
    coverPromptChoice = 0;
    if (point < 1 || point > 7) return 1;
    const TendonSpanRecord& r = spanRecords.Get(tendon, strip, span);
    const int i = point - 1;
    const float minimum = r.ductOffset[i] + r.allowableCover[i];
    if (minimum - 0.1f > r.profileCover[i])
        AskCoverViolation(tendon, strip, span, tendoncoverchecks::kCoverHeadingBase + 2 * point);
    return 1;
}

float InPrestressDataSet::GetMinimumCoverForHeight(short tendon, short strip, short span, short point) {
    const TendonSpanRecord& r = spanRecords.Get(tendon, strip, span);
    const int i = point - 1;
    const bool tendonStart = span == firstSpan.Get(tendon, strip) && (point == 1 || point == 2);
    const bool tendonEnd = span == lastSpan.Get(tendon, strip) && (point == 4 || point == 5);
    if (tendonStart || tendonEnd) return r.ductOffset[i] + topCover.Get(tendon, strip);
    return r.ductOffset[i] + r.allowableCover[i];
}

float InPrestressDataSet::GetImpliedCover(short tendon, short strip, short span, short point) {
    const TendonSpanRecord& r = spanRecords.Get(tendon, strip, span);
    const int i = point - 1;
    const short orientation = profileOrientation.Get(tendon);
    const float depth = GetSpanMaxDepth(span);
    float height = r.profileHeight[i];
    const int face = GetPointNearFace(orientation, point);
    if (point == 3 && orientation == 1) height += r.parabolaValue;
    float cover = 0.0f;
    if (face == 1) cover = (depth - r.concreteLevels[i][0]) - height;
    else if (face == 2) cover = height - (depth - r.concreteLevels[i][1]);
    if (point == 3 && orientation == 0) cover -= r.parabolaValue;
    return cover;
}

int InPrestressDataSet::CheckHeightAgainstAllowable(short tendon, short strip, short span, short point) {
    ApplyAdoptedHeight(tendon, strip, span, point);
    coverPromptChoice = 0;
    if (point < 1 || point > 7) return 1;
    const float cover = GetImpliedCover(tendon, strip, span, point);
    const float minimum = GetMinimumCoverForHeight(tendon, strip, span, point);
    if (minimum - 0.1f > cover)
        AskCoverViolation(tendon, strip, span, tendoncoverchecks::kHeightHeadingBase + 2 * point);
    return 1;
}
