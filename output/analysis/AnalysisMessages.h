// The messages of the frame analysis (string ids), in one place for every
// step of the run.
#pragma once

namespace analysis_msg {

inline constexpr int kUnstable = 14328;             // a pivot of the factorisation is too small
inline constexpr int kSignChange = 14329;           // a linear load changes sign on a member
inline constexpr int kLoadReversed = 14330;
inline constexpr int kNoLength = 14331;
inline constexpr int kUnknownLoad = 14332;
inline constexpr int kMemberInconsistent = 14333;   // a member's joints or length are not consistent
inline constexpr int kNotRestrained = 14334;        // a joint no member touches
// A transfer, pre-existing, construction or deflection combination holds a
// moment/shear envelope (or moving-load) case.
inline constexpr int kEnvelopeInStageCombination = 14993;
inline constexpr int kAnalysisNotSetUp = 76400;     // the points or the member table are missing
inline constexpr int kStiffnessStep = 76401;        // "Stiffness analysis" of a strip
inline constexpr int kLoadCaseStep = 76402;         // "Load cases" of a strip
inline constexpr int kCancelled = 76404;
// The steps of a frame's Calculate before and after the strips' analysis.
inline constexpr int kPointsStep = 76460;         // "Calculation points"
inline constexpr int kPropertiesStep = 76461;     // "Frame properties"
inline constexpr int kTendonsStep = 76462;        // "Tendon forces and actions"
inline constexpr int kCombinationsStep = 76463;   // "Envelopes and load combinations"
inline constexpr int kDesignStep = 76464;         // "Flexural design" of a strip
inline constexpr int kBeamShearStep = 76465;      // "Beam shear design"
inline constexpr int kDeflectionStep = 76466;     // "Deflections"
inline constexpr int kPunchingStep = 76467;       // "Punching shear check"
inline constexpr int kLayoutStep = 76468;         // "Reinforcement layout"
inline constexpr int kDetailStep = 76470;         // "Detailed reinforcement"

}  // namespace analysis_msg
