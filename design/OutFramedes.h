// The flexural design of a frame ("Flexural Design", 21740): for every
// design strip (0 the column strip, 1 the middle strip) and calculation
// point, the section designed at ultimate for the point's two design
// actions, with the reinforcement each face needs. It is a section design
// engine itself: it drives the working section of OutSectanal, whose
// result records (`results`, [strip - 1][point][case 0/1]) and notes
// (`designNotes`) it keeps, and adds the arrays of the frame's design.
//
// The frame-file record: the result records, the four-dimensional
// curvatures, the face results, the layer summaries, the notes, the hinge
// table (from file version 6003), the support points (from 6300) and the
// base's calculated flag.
//
// Units: N and mm inside the engine and in `designActions` (moments in
// N mm); the result records hold kN m.
#pragma once

#include "design/section/OutSectanal.h"
#include <functional>
#include <memory>
#include <vector>

#include "design/flexure/FlexuralRecords.h"
#include "design/flexure/reports/ReportRecords.h"
#include "foundation/MultiDimArray.h"

class OutFrame;
class OutXLocation;

class OutFramedes : public OutSectanal {
public:
    explicit OutFramedes(CDruxDoc* document);
    ~OutFramedes() override;
    void ResetResults() override;
    void Serialize(Archive& ar) override;
    // The text report of an output-tree node (caption id) of the "Flexural
    // Design", "Column Strip" or "Middle Strip" branch (the first entry of
    // the context): null while the item is not calculated, else the
    // container of the node's tables, empty where the node has none.
    CGlyph* BuildTable(PrintViewState* view, int captionId, std::vector<int>* context) override;
    // The graphic report of a report type (the view id of its output-tree
    // node): null while the item is not calculated, else the container of
    // the type's charts.
    CGlyph* BuildGraphic(PrintViewState* view, int reportType, std::vector<int>* context) override;

    // The design settings of the input copied into the section description
    // (after every read and before a calculation).
    void ReloadDesignSettings();

    // ------------------------------------------------------------ the calculation (flexure/FlexuralCalculation.cpp)
    // The ultimate design of every design point of every strip and span,
    // after the calculation points, the frame analysis and the tendon
    // forces; a frame designed for earthquakes follows the capacity rules
    // of its plastic hinges. False, the item left not calculated, when the
    // capacity rules do not cover the frame or an engine step fails (its
    // messages posted).
    bool CalculateFlexuralDesign();
    // The design actions of a point from the frame's envelopes (N mm).
    void FillDesignActions(short strip, short location);
    // The frame analysis and the calculation points of the document (null
    // without them). From the start of a design run to its end the
    // document's output items stay as they are: while the run's hold lasts
    // they are those found when it began, instead of being looked up for
    // every design point.
    OutFrame* FrameAnalysis() const;
    OutXLocation* Locations() const;
    class OutputItemsHold {
    public:
        explicit OutputItemsHold(OutFramedes& design);
        ~OutputItemsHold();
        OutputItemsHold(const OutputItemsHold&) = delete;
        OutputItemsHold& operator=(const OutputItemsHold&) = delete;

    private:
        OutFramedes& design_;
        bool opened_;
    };

    // ------------------------------------------------------------ earthquake rules (flexure/EarthquakeRules.cpp)
    // The sign of the frame's span moments at the span hinge bounds (-1 or
    // 1), kept in `predominantSign`.
    short CalcPredominantSign();
    // The support-face and span-face minimum capacities of a span from its
    // hinge capacities (N mm).
    void CalcEarthquakeMinimumCapacities(short strip, short span);
    // The check flag (k 8) of the span's hinges: the face area provided at
    // the hinge does not pass the area its design recorded by more than
    // 10 mm2.
    void CheckHingeReinforcement(short strip, short span);
    // Sets `inHingeRegion` when the location lies at a hinge or within 2 D
    // of an end hinge.
    void MarkHingeRegion(short strip, short span, short location);
    // M raised to the minimum capacity and to 1.05 times the other moments
    // of its sign.
    void RaiseToGoverningMoment(float* moment);
    // The largest moment of the other sign among rows 7 to 9 (7 to 15) of
    // action 2; false when there is none.
    bool FindOppositeActionMoment(float* moment);
    // M = 1.05 x value when M has the value's sign and |M| <= 1.05 |value|;
    // the sign of value.
    int ApplyOverstrengthFactor(float value, float* moment);

    // ------------------------------------------------------------ capacity design (flexure/CapacityDesign.cpp)
    // Whether the earthquake capacity design covers the frame's code,
    // member type and risk (defitem::EarthquakeCapacityDesign: ACI 318-05
    // Chapter 21, IS 13920:1993 for beams), every strip and span of it.
    bool EarthquakeDesignCovered() const;
    // The points at the faces of the span's left and right joints (the
    // support faces; the end design points where a support has no face),
    // -1 where the span has no joint (a cantilever's free end).
    void JointFacePoints(short span, int faces[2]) const;
    // The design of a point for the moments of one sign (N mm): the
    // largest design moment of the sign among its two records, with that
    // record's final capacity and ku; found false when it has none.
    struct SignedDesign {
        bool found = false;
        float moment = 0.0f, capacity = 0.0f, ku = 0.0f;
    };
    SignedDesign DesignOfSign(short strip, short location, int sign) const;
    // The larger of the point's two final capacities (N mm).
    float LargestFaceCapacity(short strip, short location) const;
    // From the span's first design: the hinge search table of each hinge
    // zone, the three searches, the hinges' capacities (N mm), areas and
    // check faces, and the joint faces' reverse-face minimums.
    void FindSpanHinges(short strip, short span);
    // The minimum capacity of the reverse face at the location: the span
    // face's, or at a joint face its share of the face's capacity when that
    // is larger.
    float JointFaceReverseMinimum(short span, short location) const;
    // At a joint face of the span, the strengths of its designed section
    // for both signs (N mm), kept in jointFaceStrength.
    void NoteJointFaceStrengths(short strip, short span, short location);
    // At a joint face whose reverse face fell short of its share of the
    // final capacity of the other face: the share raised and the point's
    // records cleared for its design again (true).
    bool RaiseJointFaceReverseMinimum(short strip, short span, short location);
    // The end hinges' capacities raised to the joint faces' final
    // capacities where those grew; true when one did.
    bool RaiseHingeCapacities(short strip, short span);
    // The hinge reinforcement check of the span: the check flags (k 8) of
    // its hinges. The warning of a span whose bars break the capacity rules
    // is the laid bars' (CheckLaidCapacityRules).
    void ReportHingeChecks(short strip, short span);
    // After the reinforcement layout: the capacity rules of every span of
    // every strip held against the strengths (the areas, where the rules
    // are areas) of the bars the layout laid, `laid`(strip, x, face) the
    // area (mm2) laid on a face (0 top, 1 bottom) across x, negative where
    // the layout laid no bars there (a mesh). The areas are kept, the
    // larger of every round's, in `laidAreas` for the next design to take;
    // the findings in `laidRuleChecks`. True when every span meets the
    // rules; `settled` false when a kept area grew.
    bool CheckLaidCapacityRules(const std::function<double(short, float, int)>& laid, bool* settled);
    // The warning of each span the last check found breaking the rules.
    void ReportLaidCapacityRules(int rounds);
    // The bars laid are forgotten: the next design takes its own areas only.
    void ForgetLaidBars();
    // The strengths (N mm) of the point's section with the areas top and
    // bottom on its design layers, [0 hogging, 1 sagging]; the working
    // section is left with the areas.
    void FaceAreaStrengths(short strip, short span, short location, float top, float bottom, float out[2]);
    // The findings of the laid bars' check of a span.
    struct LaidRuleCheck {
        short strip = 0, span = 0;
        // At the joint faces [face 0 left, 1 right]: the areas laid (mm2)
        // [0 top, 1 bottom] and their strengths (N mm) [0 hogging, 1 sagging].
        float faceArea[2][2] = {{0, 0}, {0, 0}};
        float faceStrength[2][2] = {{0, 0}, {0, 0}};
        // The least ratio at a joint face of the reverse face to the face in
        // tension under the predominant sign (of strengths, or of areas
        // where the rules are areas), and along the span the least ratio of
        // each face (0 the predominant sign's, 1 the other) to the largest
        // at the joint faces; the rules' shares of each.
        float reverseShare = 0.0f, sectionShare[2] = {0.0f, 0.0f};
        float reverseWanted = 0.0f, sectionWanted[2] = {0.0f, 0.0f};
        // The point where each least section ratio was found.
        short sectionPoint[2] = {0, 0};
        bool met = true;
    };
    std::vector<LaidRuleCheck> laidRuleChecks;
    // Whether the frame's capacity rules are shares of steel areas (IS
    // 13920:1993 cl. 6.2.3 and 6.2.4), applied as floors of the faces'
    // areas on top of the strength shares.
    bool CapacityRulesAreAreas() const;
    // The area floors of a point of the span (mm2): each face's area at
    // least the span's floor, and at a joint face the reverse face's at
    // least that face's floor; the working section takes the steel added.
    void ApplyAreaFloors(short strip, short span, short location);
    // From the span's final design: the floors the areas at its joint
    // faces ask for (the reverse face `eqMinReverseFace` of the face's
    // steel in tension under the predominant sign; along the span that
    // face `eqMinSupportFace` and the reverse face `eqMinSpanFaceOfHinge`
    // of the larger of those); true when a point of
    // the span falls short of them, so that the span is designed again.
    bool RaiseAreaFloors(short strip, short span);

    // ------------------------------------------------------------ plastic-hinge search (flexure/HingeSearch.cpp)
    // The hinge of a span and hinge case within locationRangeStart ..
    // locationRangeEnd from `hingeSearchTable`: from the strip's span hinge
    // point both ways, or from one end of the range to the other; then its
    // code (0: the hinge ductility rules apply, 4: they do not).
    void SearchSpanHinge(short strip, short hingeCase, short span);
    void SearchHingeDescending(short strip, short hingeCase, short span);
    void SearchHingeAscending(short strip, short hingeCase, short span);
    // One candidate point i of a search started at e; best the smallest
    // ratio T0/T1 so far; the distance rule measures from referenceX.
    void EvaluateHingeCandidate(short strip, short hingeCase, short span, short i, double* best, short e,
                                float referenceX, int distanceRule);
    // K = T1 / (b d^2) of the point, 0 for a section without width or depth.
    float HingeStiffness(int location) const;
    void SetHingeCode(short strip, short hingeCase, short span);

    // ------------------------------------------------------------ section widths (flexure/SectionWidths.cpp)
    // The least width between the design layers (minWidth of case 0) and
    // the widths at the top and bottom design layers (sectionWidth of cases
    // 0 and 1), the smaller positive one where a layer lies on an edge.
    // outlineCurrent: the shapes' outline was rebuilt after their last
    // change (a section just built at the point, whose shapes nothing has
    // changed since: its outline is the same, bit for bit), and is not
    // rebuilt again.
    void CalcSectionWidths(short strip, short location, bool outlineCurrent = false);
    // The widths are those of the outline and the four levels they are
    // measured at alone: the outline they were last found on (each line's
    // ends and solid flag, each arc's centre, radius, quadrant and solid
    // flag, bit for bit), its levels and the three widths are kept, and a
    // point whose outline and levels are those kept takes the kept widths.
    // Any change of the section or its design layers changes the outline
    // or a level and so measures afresh.
    struct KeptSectionWidths {
        bool known = false;
        std::vector<double> outline;
        float levels[4] = {};
        float minWidth = 0.0f, topWidth = 0.0f, bottomWidth = 0.0f;
    };
    KeptSectionWidths keptSectionWidths_;
    std::vector<double> widthOutline_;  // the outline of the point being measured (the room is kept)
    // The AS3600 shrinkage and temperature reinforcement of the design data
    // for the section, less the developed bars it has (mm2, never negative).
    float CalcShrinkageTemperatureSteel();
    // A slab's designed point raised to that steel: the shortfall goes to
    // the design layer of the first action's tension face (its face result
    // with it). Beams are left as designed.
    void AddShrinkageTemperatureSteel(short strip, short location);

    // ------------------------------------------------------------ design actions (flexure/DesignActions.cpp)
    // Which action is designed first, the governing moment of the first and
    // a moment of the other sign for the second where one exists.
    void OrderDesignActions();
    // Row 1 of an action replaced by the most adverse frame moment within the
    // shift length of the design code on either side of the location.
    void ShiftDesignMoment(short action, short envelope, short span, short location, short strip);
    // The shift length (mm) of the basis, 0 for none.
    float MomentShiftLength(short basis);

    // ------------------------------------------------------------ ultimate design (flexure/UltimateDesign.cpp)
    // The place of a design point that its compression note is made
    // under: 1 the left support's negative-moment zone, 2 the right
    // support's, 3 the span between them.
    short CompressionNotePlace(short span, short location) const;
    // After a design (caseOfRecord 0 or 1) at a point: the compression steel
    // the engine added for the neutral-axis limit (compressionSteelArea) is
    // kept in the point's record and, when it is the largest of its place
    // so far, recorded for the span's notes with its face and point.
    void NoteCompressionSteel(short strip, short span, short location, int caseOfRecord);
    // The design of one design point for its first and, when it bends the
    // section the other way, its second action; the design layers raised to
    // their minimums. False when an engine step failed.
    bool DesignUltimateAtPoint(short hingeCase, short span, short location, short strip, short firstAct,
                               short secondAct);
    // The design of the point's section for the action in `designMoment`
    // (case 0 when action is `currentAction`, else 1).
    bool DesignSectionForAction(short hingeCase, short span, short location, short strip, short action);
    // The phi of a design's record: the engine's, or where it left none the
    // design phi, held at 0.64 (AS3600-2009, AS5100) or 0.65 (AS3600-2018)
    // with low-ductility tension bars.
    float RecordedPhi(float enginePhi) const;

    // ------------------------------------------------------------ minimum bonded reinforcement (flexure/MinimumReinforcementHooks.cpp)
    float MinReinforcementByArea(short spanIndex, short strip) override;
    float MinBondedReinforcement(short strip, short spanIndex, float stress, float width, float unused,
                                 float* requiredArea) override;
    float MinReinforcementForTensionForce(short unusedA, short unusedB, float stress, float width,
                                          float* requiredArea) override;
    // 1 when `locationX` lies in the negative-moment region at either end of
    // the span: a sixth of the longer adjacent clear span from the column
    // face (half the column along the frame and its capital depth).
    int IsInSupportRegion(short span);
    // `supportRegionLength` (and `clearSpan`) of the support at the left or
    // right end of the span; a cantilever is wholly the region of its
    // support.
    void CalcLeftSupportRegion(short span);
    void CalcRightSupportRegion(short span);
    // The concrete area below the cut (from the compression face), mm2.
    float TensionAreaBelowCut(float cut);
    // The column next to the section: the span's left one up to mid-span.
    short ColumnBesideSection(short span);
    bool IsTwoWaySlab() const;
    bool AgreesWithPredominantSign() const;
    bool OpposesPredominantSign() const;
    // The area the bar-spacing rule adds: bars at the code's maximum spacing
    // across the width against the bars and area provided.
    float BarSpacingRule(float width, float provided, float barsPresent, bool forTension);

    // ------------------------------------------------------------ service and transfer checks (flexure/ServiceTransferChecks.cpp)
    // The checks of a design point after its ultimate design, in order: crack
    // control at short-term and permanent service, the characteristic,
    // pre-existing and construction stresses where their loads reach the
    // point, and the transfer check.
    void CheckServiceAndTransferAtPoint(short location, short strip, short span);
    // The engine's stress check of an analysis kind: the transfer check for
    // kinds 2 and 17, the service check for every other kind.
    enum class StressCheck { Transfer, Service };
    static StressCheck StressCheckOfKind(int kind);
    void RunStressCheck(int kind, short span, short location, short strip, short curvatureCase);
    // The engine's results of the last short-term or permanent service
    // analysis into the point's record of the case (0 when action is the
    // reference action, else 1).
    void StoreShortTermServiceResults(short action, short referenceAction, short strip, short location);
    void StorePermanentServiceResults(short action, short referenceAction, short strip, short location);
    // Crack control at short-term and at permanent service: the largest bar
    // spacing and diameter for the design crack width, tension steel added
    // by lowering the steel-stress target until the spacing can be met.
    void CheckCrackControl(short location, short strip, short span, short action, short alternativeAction);
    // A reinforced section of the AS3600 family uncracked under its
    // short-term service moment, which crack control leaves unchecked.
    bool UncrackedReinforcedAS(const SectionResultRecord& r) const;
    void CheckPermanentCrackControl(short location, short strip, short span, short action, short alternativeAction);
    // The point's case for a crack-control check whose design moment is in
    // row momentRow of the design actions (the reference moment in the next
    // row): moments, capacity of the face, case and depths set; the neutral
    // axis depth the analyses start from is returned.
    float SetUpCrackControlCase(short momentRow, short location, short strip, short action, short alternativeAction);
    // The smallest bar spacing the bar rules allow for the bar diameter.
    float MinimumCrackSpacing(float barDiameter) const;
    // Whether `area` of tension steel in the deepest working layer can be
    // laid across the beam's bar width as bars of one preferred size that
    // are at most `largestBar` in diameter and whose centre spacing lies
    // between the bar rules' smallest and `largestSpacing` (AS 3600:2018
    // cl. 8.6.1, Tables 8.6.1(A) and (B) both).
    bool AS3600BeamBarsMeetTables(float area, float largestBar, float largestSpacing, short strip, short location);
    void CheckCharacteristicStresses(short location, short strip, short span, short firstAct, short secondAct);
    void CheckPreExistingStresses(short location, short strip, short span, short firstAct, short secondAct);
    void CheckConstructionStresses(short location, short strip, short span, short firstAct, short secondAct);
    // The curvature of a deflection analysis kind (13 to 16, set in
    // `designCase`) into `curvatures`[case][strip - 1][location][1 .. 4].
    void CalcDeflectionCurvature(short location, short strip, short span, short firstAct, short secondAct,
                                 short deflectionCase);
    // The curvatures of the four deflection analysis kinds at a point for
    // every deflection pattern (the frame analysis' deflection combinations).
    void CalcPointDeflectionCurvatures(short location, short strip, short span, int patterns);

    // ------------------------------------------------------------ deflection by the code (flexure/DeflectionByCode.cpp)
    // The section values a reinforced member's deflection by its code
    // takes. Depths are from the compression face of the sense: 0 sagging
    // (the top face), 1 hogging (the bottom face).
    struct CodeDeflectionSense {
        double z = 0.0;          // Ig / yt of the tension face, mm3
        double mcr = 0.0;        // the code's cracking moment, N mm
        double icr = 0.0, x = 0.0;          // fully cracked transformed section at Ec: mm4, neutral axis mm
        double icrLong = 0.0, xLong = 0.0;  // the same at the long-term modulus
        double ast = 0.0, asc = 0.0;        // tension and compression steel, mm2
        double d = 0.0, dc = 0.0;           // their depths, mm
        double b = 0.0, bw = 0.0;           // width at the compression face and at the tension steel, mm
        double rho = 0.0, rhoC = 0.0;       // Ast / (b d), Asc / (b d)
        double shrinkCracked = 0.0;         // S / I of the cracked long-term section, 1/mm, sagging positive
    };
    struct CodeDeflectionSection {
        bool valid = false;
        double ec = 0.0;          // Ec of the service cases, MPa
        double ecLong = 0.0;      // Ec / (1 + phi), MPa
        double phi = 0.0;         // the creep coefficient of the long-term case
        double shrinkage = 0.0;   // the shrinkage strain of the long-term case
        double es = 200000.0;     // the tension steel's modulus, MPa
        double h = 0.0;           // overall depth, mm
        double ig = 0.0;          // gross section about its centroid, mm4
        double shrinkUncracked = 0.0;  // S / Ig of the gross section, 1/mm, sagging positive
        CodeDeflectionSense sense[2];
    };
    // The deflection method of the frame: each code's own for a frame
    // without prestress (the member's effective second moment of AS 3600,
    // ACI 318, CSA A23.3 and IS 456, the curvatures of EN 1992-1-1 and
    // BS 8110-2 section by section); false: the curvatures of the section
    // analyses.
    bool UsesCodeDeflectionMethod() const;
    // Whether ApplyCodeDeflectionMethod will put its own curvatures in
    // place of those of the section analyses of the deflection kinds 13 to
    // 16 at every point of the span, so that those analyses need not be made
    // (see everyDeflectionCurvatureCheck). Decided before the span is
    // designed, from what Apply tests after.
    bool CodeDeflectionReplacesSpanCurvatures(short strip, short span);
    // Set for the span being designed.
    bool deflectionChecksLeftOut_ = false;
    // The section values of the point, from the section of the design; the
    // curvatures of the point where the code takes them section by section.
    void StoreCodeDeflectionSection(short location, short strip, short span, int patterns);
    // The curvatures of the span's points by the member's effective second
    // moment of the code and its long-term deflection.
    void ApplyCodeDeflectionMethod(short strip, short span, int patterns);
    // The critical section of the span for the effective second moment:
    // the point of its largest sagging short-term moment (of a span that
    // sags nowhere its least hogging one; of a cantilever the largest
    // moment at all) under the deflection pattern's combination `mode`.
    int CodeDeflectionCriticalPoint(const OutFrame& frame, short strip, int mode, int first, int last,
                                    bool cantilever) const;
    // Whether ApplyCodeDeflectionMethod reads the cracked sections of the
    // point: the span's end points and its critical sections of every
    // pattern, by a method of the member's effective second moment.
    bool CodeDeflectionReadsPoint(short location, short strip, short span, int patterns);
    // The points CodeDeflectionReadsPoint found for a span of this
    // calculation (forgotten as each calculation starts).
    struct CodeDeflectionReadPoints {
        bool known = false, everyPoint = false;
        short strip = 0, span = 0;
        int patterns = 0, first = 0, last = 0;
        int critical[3] = {0, 0, 0};
        int criticalCount = 0;
    };
    CodeDeflectionReadPoints codeDeflectionReadPoints_;
    // The second moment of the cracked, linear-elastic transformed section
    // of the working section at the modulus ec, and its neutral-axis depth.
    double LinearCrackedInertia(double ec, double* depth);
    // Where the search of each sense and the two moduli the deflection
    // sections take last found the axis (a fraction of the depth): the
    // next search starts there.
    struct CrackedAxisStart {
        short sagging = 0;
        double ec = 0.0, ratio = 0.0;
    };
    CrackedAxisStart crackedAxisStarts_[4] = {{1, 0.0, 0.0}, {1, 0.0, 0.0}, {0, 0.0, 0.0}, {0, 0.0, 0.0}};
    // The curvature of the working section under the moment m (N mm, its
    // magnitude) by BS 8110-2:1985 cl. 3.6: the larger of the uncracked
    // section's and the cracked section's with the concrete in tension
    // stressed triangularly to fct at the tension steel; modulus ec.
    double TensionStiffenedCurvature(double m, double ec, double fct, double d, double ig);
    std::vector<CodeDeflectionSection> codeDeflectionSections;  // [strip - 1][point]
    // The long-term deflection of a span as a multiple of the immediate
    // deflection of its sustained load, [pattern][strip - 1][span]: 1 + kcs
    // (AS 3600), 1 + lambda (ACI 318, CSA A23.3); 0 where the code takes
    // the long-term curvatures themselves.
    MultiDimArray<double> longTermMultipliers{0.0, 1, 1, 1};
    int codeDeflectionStride = 0;                               // points + 1
    // The curvature of the code methods integrated between the points,
    // [pattern][strip - 1][point p][case 1..4][k]: k 0 and 1 the area and
    // first moment about p over the part of the segment from p to p + 1 next
    // to p, 2 and 3 those of the part of the segment from p - 1 next to p
    // (its first moment about p - 1), 4 and 5 whether each is set; the
    // deflections integrate these in place of a straight line between the
    // points' curvatures.
    MultiDimArray<double> curvatureSegments{0.0, 1, 1, 1, 1, 6};

    // The transfer check of the point (prestressed frames) and the second
    // transfer analysis, whose curvature goes to `curvatures`[0][..][..][5].
    void CheckTransferAtPoint(short location, short strip, short span);

    // ------------------------------------------------------------ reports (flexure/reports/UltimateTable.cpp)
    // The "Ultimate" report (caption 13361) of a strip: per span a table of
    // 13 columns with 3 header rows, then the span's design comments.
    void BuildUltimateTable(std::vector<flexreport::Block>& out, int captionId, short strip);
    // The design comments of a span row, of the kinds in order; null when
    // every text is empty.
    std::unique_ptr<flexreport::TextBlock> BuildDesignComments(short strip, short spanRow, const std::vector<int>& kinds,
                                                               bool withSpanHeading);
    // A span's table of the reports: 3 header rows over the data rows,
    // margins of 1, 1, 0, 0 characters.
    static flexreport::Block NewSpanTable(int columns, int dataRows);
    // The span's table titled "Span n" (and the strip) appended, followed
    // by the span's comments of the kinds when it has any (the report then
    // recorded under its caption); without comments the table's bottom
    // margin is 1 character.
    void AppendSpanTable(std::vector<flexreport::Block>& out, flexreport::Block block, short strip, short span,
                         const std::vector<int>& commentKinds, int captionId, const std::string& stripTitle);
    // 1 when any span row of the frame has a comment of one of the kinds.
    int HasDesignComments(short strip, const std::vector<int>& kinds);
    // ------------------------------------------------------------ chart values (flexure/reports/UltimateChartValues.cpp)
    // The ultimate chart's values at a point for the wanted sign of the
    // design moment (-1 or +1), from the case whose design moment has that
    // sign (case 1 when case 0's has not): minimum moment, design moment,
    // initial and final capacity (kN m), each with the sign of the case's
    // design moment; the design moment 0 when case 1 was taken and both
    // cases bend the same way.
    void GetCapacityCurveValues(short strip, short location, int wantedSign, float out[4]) const;
    // The initial and final ku of the same case, with the sign opposite to
    // its design moment's.
    void GetNeutralAxisCurveValues(short strip, short location, int wantedSign, float out[2]) const;
    // ------------------------------------------------------------ reports (flexure/reports/ServiceTransferTables.cpp)
    // The service reports of a strip for a load kind (0 short-term service,
    // 1 permanent, 2 pre-existing, 3 characteristic, 4 construction): a note
    // on the section the stresses are of, then per span a table of 16
    // columns (load kinds 0 and 1, with the crack-control columns) or 13,
    // then the span's service comments (load kinds 0 and 1).
    void BuildServiceTable(std::vector<flexreport::Block>& out, int captionId, short strip, int loadKind);
    // The "Transfer Prestress" report (caption 13365) of a strip: the note,
    // then per span a table of 10 columns, one row a point, then the span's
    // transfer comments.
    void BuildTransferTable(std::vector<flexreport::Block>& out, int captionId, short strip);
    // 1 when a service table shows a point's second design case: moments of
    // the two cases (p, q) or modified moments (u, v) of opposite signs, or
    // the second case the larger.
    static int NeedsSecondRow(float p, float q, float u, float v);
    // ------------------------------------------------------------ reports (flexure/reports/ReinforcementTable.cpp)
    // The input groups of the reinforcement: top and bottom design zones,
    // user-defined top, bottom and general entries, metal decks.
    static constexpr int kInputGroups = 6;
    // The layers of the designed section of a point as groups (two
    // consecutive layers of one source at one depth summed) into
    // `layerSummaries`; groups past the last written keep what they held.
    void BuildLayerSummaries(short strip, short location);
    // The area (mm2) and depth (mm) of an input entry's layer (group 0..5,
    // number from 1) or a tendon's at a point: 0 and 0 where it has none,
    // the last group that matches where several do.
    void GetEntryLayer(short strip, int location, int group, int number, float* area, float* depth) const;
    void GetTendonLayer(short strip, int location, int tendon, float* area, float* depth) const;
    // The "Reinforcement" report (caption 413) of a strip: per span a table
    // of the location and, for each entry and tendon the span's points
    // hold, its area and depth.
    void BuildReinforcementTable(std::vector<flexreport::Block>& out, int captionId, short strip);
    // The report column units are the section engine's
    // (OutSectanal::GetColumnUnitId), shared with the design comments.

    // ------------------------------------------------------------ members, in declared order
    MultiDimArray<FaceResultRecord> faceResults{FaceResultRecord{}, 0, 0, 0};  // [strip - 1][point][face]
    MultiDimArray<LayerSummary> layerSummaries{LayerSummary{}, 0, 0, 0};      // [strip - 1][point][group]
    MultiDimArray<int16_t> supportLocations{int16_t(0), 1, 1, 2};              // [strip - 1][support][first, last]
    // The reverse-face minimum capacities of the span being designed at
    // its left and right joint faces (N mm).
    float jointFaceReverseMin[2] = {0.0f, 0.0f};
    // The final strengths of its left and right joint faces' sections,
    // [face][0 hogging, 1 sagging] (N mm).
    float jointFaceStrength[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    // The same with the bars the layout laid there in the round before (the
    // larger of those and the design's areas), 0 before a layout.
    float jointFaceLaidStrength[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    // The bars the reinforcement layout laid (mm2), [strip - 1][point][face
    // 0 top, 1 bottom], the larger of every round's of the calculation; 0
    // where it laid none. Not stored with the file: a calculation's own.
    MultiDimArray<float> laidAreas{0.0f, 0, 0, 0};
    // The area floors of the span being designed (mm2): the reverse face's
    // at its left and right joint faces, and every face's along it.
    float reverseAreaFloor[2] = {0.0f, 0.0f};
    float spanAreaFloor = 0.0f, reverseSpanAreaFloor = 0.0f;
    short locationRangeEnd = 0;
    short locationRangeStart = 0;
    short elementIndex = 0;
    float minHingeCapacity = 0.0f;        // N mm
    float supportFaceMinCapacity = 0.0f;  // N mm
    float spanFaceMinCapacity = 0.0f;     // N mm
    MultiDimArray<int32_t> carriedActionFlags{0, 3};  // [action]
    MultiDimArray<float> designActions{0.0f, 23, 3};  // [row][action], N mm
    // 1 where the envelope of a row held no value at the point (a load kind
    // "none" there, which the later checks skip).
    MultiDimArray<int32_t> noValueRows{0, 23, 3};
    MultiDimArray<float> hingeSearchTable{0.0f, 0, 0};  // [point][value]
    float minClearSpacing = 0.0f;
    float minClearSpacingFactor = 0.0f;
    short actionRowsMode = 1;
    // [strip - 1][span][hinge case 1..3][k 0..8]: k 0 the hinge's point, 1
    // and 2 the areas of its design (tension bottom, top), 4 its capacity
    // (N mm), 5 its code (4: the hinge rules do not apply), 6 the side
    // flag, 7 the area reached there, 8 the check flag.
    MultiDimArray<float> hingeTable{0.0f, 0, 0, 0, 0};

    // The state of the design point the engine is designing.
    short currentAction = 1;
    short firstAction = 1;
    short secondAction = 2;
    short designMode = 0;      // 0 ordinary, 2 a carried action, other values analysis only
    short designStage = 0;     // -1 and 0 ultimate, 1 and 2 earthquake capacity, 3 and above others
    short predominantSign = 0;
    short hingeRequirement = 4;  // 4: no plastic-hinge requirement
    int inHingeRegion = 0;
    float designLayerArea = 0.0f;
    float capacity = 0.0f;         // phi Mu, N mm
    float tensionDepth = 0.0f;     // mm
    double extremeFibreStrain = 0.0;
    double analysisNeutralAxisDepth = 0.0;
    short earthquakeDesign = 0;
    short tendonKindFlag = 0;
    float frameLength = 0.0f;
    short momentShiftBasis = 0;
    char leftEndDuctilityCheck = 'Y';
    char rightEndDuctilityCheck = 'Y';
    float maxStressChangePrestressed = 0.0f;
    float maxStressChangeReinforced = 0.0f;
    float maxIeffRatio = 0.0f;
    float minStrengthLimitFactor = 0.0f;
    float clearSpan = 0.0f;             // mm
    float supportRegionLength = 0.0f;   // mm
    float lastRequiredArea = 0.0f;      // of the bar-spacing rule, mm2
    // The engine stress checks run since the counter was last cleared.
    int stressCheckRuns = 0;
    // Crack control's rounds that lower the steel-stress target are skipped
    // while the code's rule read at the target shows they cannot meet it
    // (false: every round analysed, for comparison).
    bool skipUnmetCrackControlRounds = true;
    // The cracked sections of the code's member deflection method are
    // searched for at the points its member values read (the span's ends
    // and critical sections) alone (true: at every point, for comparison).
    bool everyCodeDeflectionSearch = false;
    // The member deflection methods put their own curvatures in place of
    // those of the section analyses of the deflection kinds, which are then
    // not made (true: made at every point, for comparison).
    bool everyDeflectionCurvatureCheck = false;
    // The design comments of the item: slot 9 crack control.
    MultiDimArray<CStr> itemComments{CStr(), 11};

private:
    // The items of an output hold (OutputItemsHold).
    bool outputItemsHeld_ = false;
    OutFrame* heldFrame_ = nullptr;
    OutXLocation* heldLocations_ = nullptr;
};
