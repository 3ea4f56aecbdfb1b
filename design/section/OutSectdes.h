// OutSectdes: the working state of the section design engine, the part of
// every design item that holds one evaluation of a concrete section at one
// location and one design case, and the per-location result records the
// design items fill.
//
// Before every analysis the engine makes a working copy of the section
// turned to the compression face of the moment (PrepareWorkingSection) and
// sets the strain profile of a trial neutral axis (SetStrainProfile). For a
// trial depth it then integrates the concrete (CalcConcreteCompression)
// under one of three concrete models, evaluates the layers
// (ProcessAllLayers) and folds them into the section totals
// (AccumulateSectionTotals): `sectionForce` is the net axial force
// (compression positive) and `sectionMoment` the moment of the forces
// about the compression face (a compression force below the face lowers
// it), so at equilibrium of a beam `sectionMoment` is its moment capacity.
//
// Units: N, mm, N mm, MPa; strains plain, compression positive; layer forces
// in kN in the layer records. One evaluation of a trial neutral axis
// allocates nothing. The routines post no message; results stay in the
// members until the next evaluation.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "design/section/SectionData.h"

class OutSectdes : public SectionData {
public:
    explicit OutSectdes(CDruxDoc* document);
    ~OutSectdes() override;

    void ResetResults() override = 0;
    // The engine stores nothing: the item that owns the results writes them.
    void Serialize(Archive& ar) override {}

    // ------------------------------------------------------------ working section (WorkingSection.cpp)
    // The working copy of the elements and layers with depths from the
    // compression face (the top when `isSagging` is 1), its centroid and
    // moduli, the prestress moment, the deepest and shallowest layer and
    // the depth of the extreme tension steel.
    void PrepareWorkingSection();
    // From a design point's section build to the end of its checks the
    // tendon layers, their tendons, the prestress input and the concrete
    // grades stay as they are: the developed share of each layer and the
    // grade's modulus at a case's strength are then worked out once for
    // the point instead of once for every working section or trial of its
    // checks. The hold ends with the guard.
    // A hold made empty holds nothing until Hold; Release (or the end of
    // the guard) ends it.
    struct PointInputHold {
        OutSectdes* section = nullptr;
        PointInputHold() = default;
        explicit PointInputHold(OutSectdes* s) { Hold(s); }
        ~PointInputHold() { Release(); }
        void Hold(OutSectdes* s) {
            Release();
            section = s;
            section->ForgetPointValues();
            section->pointInputHeld_ = true;
        }
        void Release() {
            if (!section) return;
            section->pointInputHeld_ = false;
            section->ForgetPointValues();
            section = nullptr;
        }
        PointInputHold(const PointInputHold&) = delete;
        PointInputHold& operator=(const PointInputHold&) = delete;
    };
    void ForgetPointValues();
    // One straight strain line from `topStrain` at the face to zero at the
    // neutral axis (uniform `topStrain` when dn is 0); in design cases 0 and
    // 1 the face strain is the ultimate strain limited by the steel.
    void SetStrainProfile(double neutralAxisDepth);
    // Row r of a two-dimensional table whose rows hold at least n values
    // one after the other (the strain profile, the stress zones), or null:
    // the trials of a search read and write these rows many times each,
    // and one range test for the row serves all its values. Where it is
    // null the table's own At gives the same values.
    [[gnu::always_inline]] static const double* TableRow(const MultiDimArray<double>& table, int r, int n) {
        if (!table.allocated || table.ndims != 2 || static_cast<unsigned>(r) >= static_cast<unsigned>(table.extents[0]) ||
            table.extents[1] < n || table.strides[1] != 1)
            return nullptr;
        return table.data + static_cast<long long>(r) * table.strides[0];
    }
    [[gnu::always_inline]] static double* TableRow(MultiDimArray<double>& table, int r, int n) {
        return const_cast<double*>(TableRow(std::as_const(table), r, n));
    }
    // Segment r of the strain profile: its top depth and strain and its
    // bottom depth and strain.
    [[gnu::always_inline]] void ProfileSegment(int r, double& top, double& topStrain, double& bottom,
                                               double& bottomStrain) const {
        if (const double* row = TableRow(strainProfile, r, 4)) {
            top = row[0], topStrain = row[1], bottom = row[2], bottomStrain = row[3];
        } else {
            top = strainProfile.Get(r, 0), topStrain = strainProfile.Get(r, 1);
            bottom = strainProfile.Get(r, 2), bottomStrain = strainProfile.Get(r, 3);
        }
    }
    // Fixes the neutral-axis depth of the next evaluation and its strain
    // profile.
    void SetNeutralAxisDepth(double dn) {
        neutralAxisDepth = dn;
        SetStrainProfile(dn);
    }

    // ------------------------------------------------------------ strain plane (SectionStrainPlane.cpp), column design
    // One evaluation under the plane through (depth1, strain1) and
    // (depth2, strain2): the concrete, the layers and the section totals.
    // The face strain goes into `topStrain` and the zero-strain depth into
    // `neutralAxisDepth`; a uniform plane takes `analysisDepth` as the
    // concrete's neutral-axis depth (10 D gives the whole section under the
    // stress of its strain) and strains every layer alike. The design
    // case's strain limits are not applied: the plane is the caller's. 0
    // (nothing evaluated) for two equal depths, values that are not finite,
    // or a plane whose compression grows below the face (turn the section).
    int AnalyseStrainPlane(double depth1, double strain1, double depth2, double strain2, double analysisDepth);

    // ------------------------------------------------------------ neutral-axis depth (NeutralAxisSolver.cpp)
    // The neutral-axis depth of axial equilibrium with `axialLoad`, from the
    // start depth in `neutralAxisDepth` (raised to 0.05 D): 1 within the
    // tolerance, 0 otherwise (above the squash capacity, with the section
    // left at uniform strain and a depth of 10 D; or unconverged, with the
    // best trial evaluated). The three modes go to the layer loop; the
    // factor scales the concrete of every trial. The trials are rows 1 to
    // 200 of `curvePoints`: 1 the force (kN), 3 the depth, 4 the concrete
    // force, 5 the layer force (kN); column 2 is the caller's.
    int SolveNeutralAxisDepth(int mode1, int mode2, int mode3, float forceFactor);
    // One trial at dn: strain profile, concrete times the factor, layers,
    // totals and the axial-load moment; recorded in row `row` when above 0.
    void EvaluateTrialDepth(double dn, int mode1, int mode2, int mode3, float forceFactor, int row);
    // `neutralAxisDepth` by Lagrange interpolation over rows 1 to count - 1
    // of `curvePoints` (column 2 the moment, 3 the depth) at 1.0025 times
    // `designMomentMagnitude`; a row whose moment another row shares drops
    // out. Always 1.
    int InterpolateNeutralAxisDepth(int count);
    // `neutralAxisDepth` for trial k of a moment search over rows 1 to
    // k - 1 of `curvePoints` (column 2 the capacity, 3 the depth), aimed at
    // 1.0025 times `designMomentMagnitude`: interpolated between the
    // nearest pair of rows that bracket it, else the secant through the
    // last two rows;
    // false (the depth unchanged) with fewer than two rows or capacities
    // within 1 N mm of each other.
    bool NextTrialDepth(int k);
    // The depth of the resultant of the layer tension below the neutral
    // axis of the last evaluation; the depth of the deepest layer when
    // there is none.
    float TensionResultantDepth() const;

    // ------------------------------------------------------------ concrete above a depth (ConcreteProperties.cpp)
    // Area, first and second moment, centroid and own second moment of the
    // working concrete above `stressBlockDepth`.
    void CalcConcreteProperties();
    void AddUpperQuadrantPart(const short* element);
    void AddLowerQuadrantPart(const short* element);
    // A search over many depths of one working section (the bisection for
    // the neutral axis of a cracked section) reads the same elements at
    // every depth: the plan holds what CalcConcreteProperties reads of each
    // element and works out from it alone, its place, weight and widths,
    // and a trapezium's three terms of the sums when the depth lies at or
    // below its bottom. CalcConcretePropertiesBy gives CalcConcreteProperties'
    // values bit for bit while the working elements are those the plan was
    // made from; whoever changes them makes the plan again.
    struct ConcreteAbovePlan {
        enum Form : short { kTrapezium, kUpperQuadrant, kLowerQuadrant, kCircle, kNone };
        struct Element {
            short index = 0;
            Form form = kNone;
            float topY = 0.0f, bottomY = 0.0f, centreY = 0.0f, sign = 0.0f;
            float b1 = 0.0f, b2 = 0.0f;  // a trapezium's widths at its top and bottom
            // A trapezium wholly above the depth: its terms of the sums
            // (none when it has no width at either end).
            bool whole = false;
            double wholeArea = 0.0;
            float wholeFirst = 0.0f, wholeSecond = 0.0f;
        };
        std::vector<Element> elements;  // the elements in order, those left out not among them (the room is kept)
        // Every element a trapezium.
        bool TrapeziaOnly() const;
    };
    void PlanConcreteAbove(ConcreteAbovePlan& plan) const;
    void CalcConcretePropertiesBy(const ConcreteAbovePlan& plan);
    // Of a plan of trapezia only: the area and first moment of
    // CalcConcretePropertiesBy alone, bit for bit, with the centroid and
    // the weight of the last element it leaves (which a later evaluation
    // that finds no area or no element keeps); the second moments are not
    // worked out. The trials of a search that read no more take it; its
    // last evaluation takes CalcConcretePropertiesBy.
    void ConcreteAreaAndFirstMomentBy(const ConcreteAbovePlan& plan);
    ConcreteAbovePlan concreteAbovePlan_;

    // ------------------------------------------------------------ circular parts, bands, layer queries (CircularParts.cpp)
    // The compressed part of a quadrant above `stressBlockDepth` under the
    // uniform stress `stressIntensity` x f'c: `elementForce` and
    // `elementCentroid` (height above the neutral axis).
    void AddUpperQuadrantForce(const short* element);
    void AddLowerQuadrantForce(const short* element);
    // Appends to `stressZones` the piece of strain segment `segment` whose
    // strain lies in (lowerStrain, upperStrain], as band `band`.
    void ClipStrainSegmentToBand(float upperStrain, float lowerStrain, short segment, short band, short* count);
    float GetDeepestSteelDepth(float includeDeepest) const;
    float GetExtremeTensileStrain(int trialLayer = 0) const;

    // ------------------------------------------------------------ concrete resultant (ConcreteCompression.cpp)
    // The concrete force and moment of the current neutral-axis depth and
    // strain profile into `sectionForce`, `sectionMoment`, `compressionArea`
    // and `compressionForce`; it clears the layer sums first.
    void CalcConcreteCompression();
    // The quadratic coefficient b, the initial slope a and the intensity
    // alpha of the concrete curve of the design case; sets `serviceFactor`.
    void CalcConcreteCurveParameters(float* b, float* a, float* alpha);
    void GetElementSign(short element);
    // The force of a linear zone from zero stress at topDepth to the stress
    // at bottomDepth; `sectionForce` and `sectionMoment` hold that zone alone.
    float CalcConcreteTensionForce(float stress, float topDepth, float bottomDepth);
    // sectionMoment += the transformed centroid depth x `axialLoad`.
    void AddAxialLoadMoment();
    // A quarter-circle strip from the centre line to `integrationLevel`
    // (measured from it, upward) of the parabola model's zone row.
    void IntegrateCircleStrip(short zone);
    // The same in the curve model for a zone kind, the circle centre lying
    // centreHeight above the neutral axis.
    void IntegrateCircleStripCurve(short zoneKind, double centreHeight);

    // ------------------------------------------------------------ slice integrals (ConcreteSlices.cpp)
    // A slice of width sliceWidthTop + sliceWidthSlope y, y from its edge to
    // `integrationLevel`, under the stress shape of row `slice` of
    // `stressZones`: `integrationArea`, `integrationForce`, `integrationMoment`.
    void IntegrateSliceStress(short slice);
    // The same from the reference level to `integrationLevel` for a law of
    // the curve model (0 uniform, 1 the nonlinear law, 2 linear); the
    // difference of two evaluations is the sub-slice between them.
    void IntegrateSliceStressByLaw(float law);

    // ------------------------------------------------------------ transformed section (TransformedSection.cpp)
    void CalcTransformedProperties(int useInitialModulus);
    // What CalcTransformedProperties leaves: the transformed section, the
    // concrete's own properties and the members its parts set.
    struct TransformedValues {
        float area = 0.0f, centroidDepth = 0.0f, inertia = 0.0f, compressionModulus = 0.0f, tensionModulus = 0.0f;
        float steelCapacity = 0.0f, layerModulusFactor = 1.0f, layerSteelFactor = 1.0f;
        double concreteArea = 0.0;
        float concreteFirstMoment = 0.0f, concreteSecondMoment = 0.0f, concreteInertia = 0.0f, concreteCentroid = 0.0f;
        float elementSign = 0.0f, elementRadius = 0.0f, segmentAngle = 0.0f;
    };
    TransformedValues KeptTransformedValues() const;
    void PutTransformedValues(const TransformedValues& v);
    // The stresses of the layers under the prestress alone, on the working
    // section made for the sense of `designMoment`. `prepared`: the working
    // section is as PrepareWorkingSection made it for the present sense,
    // which it then keeps for the same sense. `uncracked`, when given, is
    // what CalcTransformedProperties(0) left at the full depth of the
    // working section as it stands (the check's own uncracked section),
    // which is then not worked out again unless the working section is
    // turned to the other face for the sense of `designMoment`: every
    // depth of the stresses is then measured from that face.
    void CalcPrestressLayerStresses(float modeA, int modeB, float modeC, bool prepared = false,
                                    const TransformedValues* uncracked = nullptr);

    // ------------------------------------------------------------ trial plans (LayerLoop.cpp)
    // Over the trials of one search (a neutral-axis solve, a pass of the
    // cracked-section search, the layers of an uncracked stress state) the
    // working layers, the design case, the section and its concrete stay as
    // they are: only the neutral axis and the strain of the face move. A
    // plan keeps what each trial would otherwise work out again from those
    // inputs alone: each layer's factors, prestress, prestrain and
    // decompression, the prestress sums of the case, a tendon's curve
    // constants, its developed share and the last values of its curve, the
    // concrete curve's parameters and the open ducts. Each is worked out by
    // the routine an unplanned trial uses, when a trial first asks for it,
    // so that a planned trial gives an unplanned one's values bit for bit.
    // The layers are planned for the strip, span and point of the guard;
    // the layer loop of any other goes unplanned. A plan holds from its
    // guard's start to its end, and a guard within another's adds nothing:
    // whoever changes a layer, the design case or the concrete between two
    // trials ends the guard first (the cracked-section search ends each
    // pass's before it adds steel).
    class TrialPlanGuard {
    public:
        TrialPlanGuard(OutSectdes& section, int strip, int span, int point);
        ~TrialPlanGuard();
        TrialPlanGuard(const TrialPlanGuard&) = delete;
        TrialPlanGuard& operator=(const TrialPlanGuard&) = delete;

    private:
        OutSectdes& section_;
        bool opened_;
    };

    // ------------------------------------------------------------ layers (LayerLoop.cpp)
    // Every working layer at the current strain profile: strain, stress and
    // force into the layer sums.
    void ProcessAllLayers(int strip, int span, int point, float concreteStressScale);
    // ProcessLayer of every layer in turn, each layer's working stress the
    // stress it gives; a layer of the plan with every input of one before
    // it takes that layer's outcome, as in ProcessAllLayers.
    void ProcessEachLayer(int strip, int span, int point, int noTensionTotals, float concreteStressScale);
    // A loop of ProcessLayer over the layers of a section without tendons
    // (whose layers go unplanned, each taking the prestress sums of the
    // case first) that changes no layer's force or depth: the sums are made
    // once, when the guard begins, and serve every layer until it ends. A
    // section with tendons, or a loop within another's, is left as it is.
    class LayerLoopSums {
    public:
        explicit LayerLoopSums(OutSectdes& section);
        ~LayerLoopSums();
        LayerLoopSums(const LayerLoopSums&) = delete;
        LayerLoopSums& operator=(const LayerLoopSums&) = delete;

    private:
        OutSectdes& section_;
        bool opened_;
    };
    // The tendon layers of the working section ready for a stress check:
    // each tendon's stress at decompression is its prestress in the design
    // case (-F/A, tension negative); the bars decompress at 0. `prepared`
    // and `uncracked` as for CalcPrestressLayerStresses. A check that reads
    // no layer's stress change (`stressChangeRead` false) needs no stress
    // at decompression: given its uncracked section and no metal deck, the
    // engine is left as the set-up leaves it but for the layers' stresses
    // at decompression (and the strain of the last layer evaluated, which
    // every evaluation sets before it reads it), which are not worked out.
    void SetUpTendonLayers(short strip, short spanIndex, short location, bool prepared = false,
                           const TransformedValues* uncracked = nullptr, bool stressChangeRead = true);
    // One layer: its strain (plane, prestrain, decompression, shrinkage and
    // the pre-existing strain), its position against the concrete, its law,
    // the concrete it displaces and its share of the totals; *stress the
    // layer's stress. noTensionTotals leaves the tension totals alone.
    void ProcessLayer(int strip, int span, int point, short layer, float* stress, int noTensionTotals,
                      float concreteStressScale);
    // The layer totals folded into sectionForce and sectionMoment.
    int AccumulateSectionTotals();
    // The concrete stress of the section's concrete model at a strain (at
    // the depth `layerLevel`); never negative.
    float GetDisplacedConcreteStress(float strain, float scale) const;
    // The constants of the curve model's concrete stress at a strain (with
    // the concrete of the last trial they came from) and its stress.
    struct DisplacedCurve {
        bool known = false, valid = false;
        bool elastic = false;  // the elastic service concrete instead (ElasticServiceConcrete)
        float scale = 0.0f, intensity = 0.0f, factor = 0.0f, modulus = 0.0f;
        double peak = 0.0;
        double e1 = 0.0, fcd = 0.0, k = 0.0;
        // The constants of the engine's present concrete at the scale.
        bool Holds(const OutSectdes& s, float withScale) const;
    };
    DisplacedCurve DisplacedCurveOf(float scale) const;
    static float DisplacedCurveStress(const DisplacedCurve& c, float strain);
    // The same at a layer of the working section: at the layer's own depth,
    // whatever layer was evaluated last.
    float DisplacedConcreteStressAtLayer(const SectionLayer& w);
    // The strain of the profile at `layerLevel`.
    float GetProfileStrainAtLayer(short layer) const;
    // The stress laws of the layer kinds at `layerStrain` (compression
    // positive), with `layerYieldStress`, `layerModulusFactor` and
    // `layerSteelFactor` set for the layer. Bars and mesh: elastic-plastic,
    // or with strain hardening (the strain clamped to the layer's limit and
    // written back) when the design data limit the strain and include it.
    void CalcBarStress(short layer, float* stress);
    // Fibre strips: elastic up to rupture, nothing beyond.
    void CalcFrpStress(short layer, float* stress) const;
    // Every other kind: elastic-perfectly plastic, no development factor.
    void CalcElasticPlasticStress(short layer, float* stress) const;
    // Metal decks: the sheet's force limited by the shear bond over the
    // length to the deck's end (partial interaction), into the deck parts.
    void CalcDeckStress(short layer, float* stress);
    // The profile of a deck sheet: its thickness, flat parts (width, level,
    // count) and inclined parts (top level, height, width factor, count);
    // levels in mm above the bottom of the profile.
    struct DeckProfile {
        struct Flat {
            float width, level, count;
        };
        struct Web {
            float top, height, factor, count;
        };
        float thickness = 0.0f;
        std::vector<Flat> flats;
        std::vector<Web> webs;
    };
    // The profile of the layer's sheet from the decking tables (false
    // without a decking item or sheet).
    bool ReadDeckProfile(short layer, DeckProfile* profile);
    // The forces of the profile's parts under the strain strainSlope x level
    // + strainOffset, the steel elastic-perfectly plastic at
    // `layerYieldStress`: the negative and the positive group (area, force,
    // moment about the compression face, lever) and their sums.
    void CalcDeckLayerForces(short layer, const DeckProfile& profile, float strainSlope, float strainOffset);
    // Bonded tendons (strip, span and point locate the section; p the stress
    // of the tendon's own prestress): the law of the design code with the
    // development clamp in tension and compression.
    void CalcBondedTendonStress(float strip, int span, float point, short layer, float p, float* stress);
    void CalcTendonStressEC2(int strip, int point, short layer, float p, float* stress);
    void CalcTendonStressBS(int strip, int point, short layer, float p, float* stress);
    void CalcTendonStressPowerFormula(int strip, int point, short layer, float p, float* stress);
    void CalcTendonStressLinear(int strip, int point, short layer, float p, float* stress);
    // Unbonded tendons: the prestress raised by the design code's increase,
    // never more tensile than the bonded law or the proof stress.
    void CalcUnbondedTendonStress(float strip, int span, float point, short layer, float p, float* stress);

    // ------------------------------------------------------------ shrinkage and section utilities (ShrinkageCurvature.cpp)
    // Adds the curvature of shrinkage (restrained by the steel when the
    // section is uncracked) to `curvature`; the increment, signed by the
    // moment, into `curvatures`[caseIndex][strip - 1][location][0].
    void CalcShrinkageCurvature(short location, short strip, short caseIndex);
    // The curvature of the profile's gradient across the section (the part
    // of the shrinkage curvature that does not depend on the steel) as
    // `curvatureIncrement`, signed by the moment into
    // `curvatures`[caseIndex][strip - 1][location][0].
    void StoreShrinkageGradientCurvature(short location, short strip, short caseIndex);
    // The tensile stress restrained shrinkage leaves at the tension face.
    float CrackingReduction(short spanIndex, short strip, short location);
    // The centroid of the steel below mid-depth, pretensioned tendons by
    // their development.
    float TensionSteelCentroidDepth() const;
    // The summed width of the trapezia at a working depth (an element's
    // top does not count it, its bottom does; voids subtract).
    void GetSectionWidthAt(float depth, float* width) const;
    // `pointTableArea`: the trapezium between two rows of `pointTable`
    // (column 1 the ordinate, 2 the abscissa).
    void PointTableArea(int first, int second);
    // The tendon stress routine of the design code.
    void CalcTendonLayerStress(float modeA, int modeB, float modeC, short layer, float initialStress,
                               float* stress);
    // The shrinkage factor of the profile at a working depth.
    float ShrinkageProfileAt(float depth) const;

    // ------------------------------------------------------------ crack control (CrackControl.cpp)
    // The largest tension bar diameter (mm) the AS3600 family and Eurocode 2
    // allow for crack control at the steel stress (MPa) and the section's
    // crack width; 0 when no bar size meets it.
    float MaxCrackControlBarDiameter(const float& stress) const;
    float MaxCrackControlBarDiameterEC2(const float& stress) const;
    // The crack-control limits at service: the largest bar spacing (always
    // written), for some codes the largest bar diameter, and for the BS 8110
    // family the crack width. steelValue is the tension steel stress (MPa),
    // for the BS 8110 family the tension-face strain. 1 when a limit was
    // found; `devBarDiameter` takes the chosen tension layer's diameter.
    int CalcCrackControlSpacing(float* maxSpacing, float* maxBarDiameter, const float* steelValue,
                                float* crackWidth);
    // The average strain at the tension face for the crack width of the BS
    // 8110 family (BS 8110-2:1985 cl. 3.8.3 eq. 13) from the strain e1 of
    // the cracked section there: e1 less the stiffening of the concrete in
    // tension between the cracks; 0 or less where the section does not
    // crack.
    double BritishMeanStrain(double e1) const;

    // ------------------------------------------------------------ result and table members
    MultiDimArray<SectionResultRecord> results;  // [strip - 1][location][face 0/1]
    MultiDimArray<double> curvatures;            // [case][strip - 1][location][0]
    MultiDimArray<double> pieceForces;           // [1] upper, [2] lower half of a circle
    MultiDimArray<double> pointTable;
    MultiDimArray<double> stressZones;   // [row from 1][1 strain a, 2 strain b, 3 kind, 4 top depth, 5 bottom depth]
    MultiDimArray<float> elementLevels;  // [1] bottom, [2] top of the compressed part, above the neutral axis
    MultiDimArray<double> curvePoints;   // [302][6]
    // The rows of `curvePoints` below which every row written since it was
    // last cleared lies (so that a solve clears only those).
    int curveRowsInUse = 302;
    // `curvePoints` all zero again, by clearing the rows in use.
    void ClearCurvePoints();
    MultiDimArray<CStr> clauseTexts;     // [11]

    // ------------------------------------------------------------ working members of one evaluation
    float deepestBarDepth = 0.0f;
    float shallowestBarDepth = 0.0f;
    float compressionFaceStress = 0.0f;
    float tensionFaceStress = 0.0f;
    float serviceBottomStress = 0.0f;
    float serviceTopStress = 0.0f;
    float transferBottomStress = 0.0f;
    float transferTopStress = 0.0f;
    double compressionArea = 0.0;
    double integrationArea = 0.0;
    float elementForce = 0.0f;
    double integrationForce = 0.0;
    float parabolaCoefficient = 0.0f;  // b of a e + b e^2
    // The exponent of the ultimate parabola-rectangle (ParabolaExponent);
    // 2 but under Eurocode 2 above fck 50, set by CalcConcreteCompression.
    double parabolaExponent_ = 2.0;
    double integrationLevel = 0.0;
    float stressBlockDepth = 0.0f;
    double integrationMoment = 0.0;
    float pointTableArea = 0.0f;
    float concreteModulus = 0.0f;  // a, the initial slope of the concrete curve
    float stressIntensity = 0.0f;  // alpha
    float serviceFactor = 0.0f;
    float elementSign = 0.0f;
    // The side-slope form of a trapezium's width; the integrators here take
    // the width at the neutral axis and its slope instead.
    float trapezoidWidthKind = 0.0f;
    float trapezoidWidthSquareTerm = 0.0f;
    float trapezoidWidthConstant = 0.0f;
    double neutralAxisDepth = 0.0;
    float sectionMoment = 0.0f;
    float deckNegativeMoment = 0.0f;
    float deckPositiveMoment = 0.0f;
    float deckNegativeArea = 0.0f;
    float deckNegativeForce = 0.0f;
    float deckPositiveArea = 0.0f;
    float deckPositiveForce = 0.0f;
    float deckMoment = 0.0f;
    float elementRadius = 0.0f;
    float elementCentroid = 0.0f;
    double tensionGradient = 0.0;
    float deckArea = 0.0f;
    float deckForce = 0.0f;
    float plateauDepth = 0.0f;
    int isSagging = 1;
    float deckNegativeLever = 0.0f;
    float deckPositiveLever = 0.0f;
    float sectionForce = 0.0f;
    float maxSteelDepth = 0.0f;
    float layerForceTotal = 0.0f;   // the force of all layers
    float layerMomentTotal = 0.0f;  // and its moment about the face
    float tensionForce = 0.0f;      // the tension resultant below the neutral axis
    float tensionMoment = 0.0f;     // and its moment
    float axialLoad = 0.0f;
    float curvature = 0.0f;
    float curvatureIncrement = 0.0f;
    float layerYieldStress = 0.0f;
    float transformedArea = 0.0f;
    float transformedInertia = 0.0f;
    float transformedCentroidDepth = 0.0f;
    float compressionSteelArea = 0.0f;
    float prestressMoment = 0.0f;
    float sectionModulus = 0.0f;
    float finalTensionSteelDepth = 0.0f;
    short sectionMode = 0;
    float crackingReductionFactor = 0.0f;
    // The curve zone being integrated: its peak stress, strain slope and
    // strain at the neutral axis, the five coefficients of its stress
    // function and the width of the slice (at the reference level, slope).
    double nonlinearPeakStress = 0.0;
    double nlDenominatorSlope = 0.0;
    double zoneNeutralAxisStrain = 0.0;
    double nlA0 = 0.0;
    double nlA1 = 0.0;
    double nlA2 = 0.0;
    double nlP0 = 0.0;
    double nlP1 = 0.0;
    double subSliceWidthSlope = 0.0;
    double subSliceWidthTop = 0.0;
    float stressCheckMoment = 0.0f;
    float designMomentMagnitude = 0.0f;
    float trialCompressionArea = 0.0f;
    float concreteStressAtLayer = 0.0f;
    float elasticNeutralAxis = 0.0f;
    float tensionSteelDepth = 0.0f;
    float neutralAxisRatio = 0.0f;
    float effectiveDepth = 0.0f;
    float compressionForce = 0.0f;
    float strengthReductionFactor = 0.0f;
    int crackedFlag = 'Y';
    float tendonAreaFactor = 1.0f;
    float tendonForceFactor = 1.0f;
    int uncrackedState = 0;
    // The trial of the neutral-axis search and the slope of its last secant
    // step (mm or strain per kN).
    short solverTrial = 0;
    float secantSlope = 0.0f;

    // ------------------------------------------------------------ members of the working section and its queries
    float grossTopModulus = 0.0f;
    float grossBottomModulus = 0.0f;
    float compressionFaceModulus = 0.0f;
    float tensionFaceModulus = 0.0f;
    float compressionFirstMoment = 0.0f;
    float compressionSecondMoment = 0.0f;
    float compressionCentroidDepth = 0.0f;
    float compressionInertia = 0.0f;
    float elementCentreOffset = 0.0f;
    float segmentAngle = 0.0f;
    float transformedCompressionModulus = 0.0f;
    float transformedTensionModulus = 0.0f;
    float steelTensileCapacity = 0.0f;
    float designMoment = 0.0f;  // signed; its sign decides `isSagging` in the prestress stresses
    float serviceNeutralAxisDepth = 0.0f;
    float compressionLayersOnly = 0.0f;
    // The layer being evaluated.
    float layerStrain = 0.0f;
    float layerLevel = 0.0f;
    float layerModulusFactor = 1.0f;
    float layerSteelFactor = 1.0f;
    float displacedConcreteStress = 0.0f;
    float compressionLayerForce = 0.0f;
    // The layer totals of a trial besides the sums above (layerForceTotal and
    // layerMomentTotal every layer, tensionForce and tensionMoment the tension
    // counted by the design rule): every tension layer, the tension below
    // mid-depth (tendons below the neutral axis), the compressed layers'
    // moment, and the prestress of the case over all layers (N, N mm).
    float fullTensionForce = 0.0f;
    float fullTensionMoment = 0.0f;
    float lowerTensionForce = 0.0f;
    float compressionLayerMoment = 0.0f;
    float prestressForceSum = 0.0f;
    float prestressMomentSum = 0.0f;
    float compressionSteelForce = 0.0f;
    float leverArm = 0.0f;
    float profileCurvature = 0.0f;
    // 1: tendon layers are left out and the section's steel factor is used.
    short excludeTendons = 0;
    // 1.0 in design case 0: layers in tension are left out.
    float tensionLayersOff = 0.0f;
    // The strength of the bars as they stand, every bar at the strain of
    // its own depth: a bar layer on the compressed side that the strain
    // line puts in tension keeps its tension (the ultimate design leaves
    // such a layer out above its design tension layer, and takes a
    // compression-face layer of bars larger than its design size at the
    // design bar's centre). The earthquake capacity design's strengths of
    // the bars provided set it while they are solved.
    bool everyBarAtItsStrain = false;
    // The strain profile of the pre-existing load case (top, bottom, the
    // moment sign it had).
    float preExistingStrainTop = 0.0f;
    float preExistingStrainBottom = 0.0f;
    int preExistingMomentSign = 1;
    // The parts of a metal deck in compression and in tension.
    float deckCompressionArea = 0.0f;
    float deckCompressionForce = 0.0f;
    float deckCompressionDepth = 0.0f;
    float deckTensionArea = 0.0f;
    float deckTensionForce = 0.0f;
    float deckTensionDepth = 0.0f;
    // Slots 5 to 8 say "1" when a layer lies outside the concrete: 5 a
    // tendon below the section, 6 a tendon above its compression face, 7
    // another layer below, 8 another layer above.
    MultiDimArray<CStr> layerFlags{CStr(), 9};
    // The slice integrals.
    float sliceWidthTop = 0.0f;
    float sliceWidthSlope = 0.0f;
    double nlLinearGradient = 0.0;

    // The short-term service section of a reinforced member of an AS 3600
    // edition, whose concrete is linear elastic in compression.
    bool ElasticServiceConcrete() const;
    // The ultimate curve of the British family and IS 456: their design
    // parabola-rectangle, the curve (k n - n^2) / (1 + (k - 2) n) with k = 2.
    bool CurveShapeIsParabola() const;

private:
    // Adds a part of the concrete above the limit, weighted by `elementSign`:
    // its area, the depth of its centroid and its own second moment.
    void AddConcretePart(double area, double centroid, double ownInertia);
    // The three terms a part adds to the sums at the weight w.
    static void ConcretePartTerms(double w, double area, double centroid, double ownInertia, double* areaTerm,
                                  float* firstTerm, float* secondTerm);
    // The integration of one piece of a trapezium, duct or circle over one
    // zone and its accumulation (ConcreteCompression.cpp).
    void IntegrateParabolaModel();
    void IntegrateCurveModel();
    void IntegrateBlockModel();
    // Every element over one zone row, heights measured from the reference
    // depth (the neutral axis, or the top of a given tension zone).
    void IntegrateElementsOverZone(short zone, double reference, bool curve);
    void AccumulatePiece(double sign, double force, double momentAboutReference, double area, double reference);
    // The force and moment about the neutral axis of a piece on the
    // parabola's zone under Table 3.1's exponent n != 2 (EN 1992-1-1 above
    // fck 50), integrated numerically over t from low to high: the fibre
    // at the height level(t) (t itself when none is given), width(t) wide
    // per unit of t.
    void PowerParabolaPiece(short zone, const std::function<double(double)>& width, double low, double high,
                            double* force, double* moment, const std::function<double(double)>& level = {}) const;
    void IntegrateTrapeziumPieceParabola(short zone, double sign, double widthAtReference, double widthSlope,
                                         double low, double high, double reference);
    void IntegrateTrapeziumPieceCurve(short zone, double sign, double widthAtReference, double widthSlope,
                                      double low, double high, double reference);
    // The force, moment and area of a trapezium piece under the curve of
    // zone `zone`, without adding them to the section.
    void IntegrateTrapeziumCurveSums(short zone, double widthAtReference, double widthSlope, double low, double high,
                                     double* forceSum, double* momentSum, double* areaSum);
    void IntegrateCirclePiece(short zone, bool curve, double sign, double radius, double centreHeight, double low,
                              double high, double reference);
    // The piece of an element's height range [low, high] inside a zone; false
    // when they overlap by no more than 0.00001.
    bool ClipToZone(short zone, double reference, double* low, double* high) const;
    // The constants of the curve model's zones in the design case: the
    // intensity, the peak stress and strain and the curve's k (valid when
    // the peak stress and strain are above 0).
    struct CurveZoneConstants {
        bool valid = false;
        double alpha = 1.0, fcm = 0.0, e1 = 0.0, k = 0.0;
    };
    CurveZoneConstants CurveZoneConstantsOfCase() const;
    // Sets the curve coefficients of a zone row of the curve model.
    void SetCurveZoneCoefficients(short zone, const CurveZoneConstants& constants);
    // The concrete tension at the tension face for the tension zones.
    float TensionZoneStress(bool curve);
    float TensileStrengthForTension();
    // The tension zone of the curve or parabola model applies.
    bool UsesConcreteTension() const;
    // The law stress of the curve model at a strain (compression).
    double CurveStressAtStrain(double strain) const;
    // The first-form law of a layer: E x strain held within the strength,
    // times the layer's development fraction of its sign.
    // The tension clamp of the bonded laws: development factor D (at most 1)
    // against the law's plateau S.
    void ClampTendonTension(int strip, int point, short layer, float p, float plateau, float* stress);
    void ClampTendonCompression(short layer, float p, float* stress) const;
    // prestressForceSum and prestressMomentSum of the design case.
    void SumCasePrestress();
    // Set while ProcessAllLayers runs: the sums are those of the loop.
    bool prestressSumsOfLoop_ = false;
    // The last value worked out for a key, kept with the key's bytes (a
    // floating-point key matches to the bit); a key has no padding.
    template <typename Key, typename Value>
    struct LastValueMemo {
        static_assert(std::is_trivially_copyable_v<Key>, "the key is compared by its bytes");
        bool known = false;
        Key key{};
        Value value{};
        template <typename Compute>
        Value Get(const Key& k, Compute compute) {
            if (!known || std::memcmp(&key, &k, sizeof(Key)) != 0) {
                value = compute();
                key = k;
                known = true;
            }
            return value;
        }
    };
    static constexpr int kMemoLayers = 32;
    // The developed share of a frame tendon layer at the section, worked
    // out once per working section (every trial neutral axis asks it
    // again); PrepareWorkingSection forgets it, unless the point's input
    // is held (PointInputHold).
    float SectionPrestressDevelopment(int strip, int point, short layer);
    bool pointInputHeld_ = false;
    // The concrete modulus of a service or transfer case: the grade's mean
    // modulus at the case's strength (or the section's own), kept while the
    // point's input is held.
    struct CaseModulusKey {
        std::uint32_t strengthBits, sectionModulusBits;
        int row, codeAndTransfer;  // the design code * 2, + 1 at transfer
    };
    static_assert(sizeof(CaseModulusKey) == 4 * sizeof(int));
    LastValueMemo<CaseModulusKey, float> caseModulusMemo_;
    // The strip and point, and the tendon and the bits of the location,
    // each pair in one word: the key is made in registers and compared as
    // it was stored (a key of four 4-byte fields, stored one field at a
    // time and read back as two 8-byte words, waits for its stores on every
    // look-up).
    struct DevelopmentKey {
        std::uint64_t stripAndPoint, tendonAndX;
        static DevelopmentKey Of(int strip, int point, int tendon, float x) {
            auto pair = [](std::uint32_t low, std::uint32_t high) {
                return static_cast<std::uint64_t>(low) | static_cast<std::uint64_t>(high) << 32;
            };
            return DevelopmentKey{pair(static_cast<std::uint32_t>(strip), static_cast<std::uint32_t>(point)),
                                  pair(static_cast<std::uint32_t>(tendon), std::bit_cast<std::uint32_t>(x))};
        }
    };
    static_assert(sizeof(DevelopmentKey) == 2 * sizeof(std::uint64_t));
    LastValueMemo<DevelopmentKey, float> developmentMemo_[kMemoLayers];
    // The last value of each tendon layer's power-formula curve: trials
    // whose neutral axis lies far below the section give the layer the same
    // strain again and again.
    struct CurveKey {
        double eps, E, Q, R, Kf;
    };
    static_assert(sizeof(CurveKey) == 5 * sizeof(double));
    LastValueMemo<CurveKey, double> curveMemo_[kMemoLayers];
    // The last value of the curve over all layers: the tendons of a strip
    // often share their steel and profile, so a trial gives the next layer
    // the strain the last one had.
    LastValueMemo<CurveKey, double> sharedCurveMemo_;
    // The layers' working values kept over the prestress layer stresses of
    // the tendon set-up, and the stresses found, four floats a layer (the
    // room is kept from one set-up to the next).
    std::vector<float> setUpLayerValues_;

    // ------------------------------------------------------------ the values a trial plan keeps
    // The values of a layer in a trial that the layer, the design case and
    // the section give, whatever the neutral axis (ProcessLayer).
    struct LayerCaseValues {
        float modulusFactor = 1.0f, steelFactor = 1.0f, yieldStress = 0.0f;
        float modulus = 0.0f;
        // The factor of a tendon's stress after its law (CSA's phi_p at
        // ultimate), 1 otherwise.
        float stressFactor = 1.0f;
        // A tendon's stress (tension negative) and strain of its own
        // prestress in the case; `prestressed` when it has an area.
        bool prestressed = false;
        float p = 0.0f, prestrain = 0.0f;
        // The decompression strain of the concrete at the layer, with the
        // unbonded rule applied (a strain of the prestrain's sign counts
        // none), and the shrinkage strain of the case.
        float decompression = 0.0f, shrinkage = 0.0f;
        bool unbondedRule = false;
        int prestrainSign = 0;
        // The strain of the pre-existing load at the layer, for a layer
        // placed after it.
        bool preExisting = false;
        float existing = 0.0f;
        // The rules of a layer in tension that its place and kind call for:
        // the compression-face bar of a larger size than its design size
        // taken at the design bar's centre, a bar shallower than the design
        // tension layer at ultimate, the floor of a low-ductility bar.
        bool barCentre = false, shallowCut = false, lowDuctility = false;
    };
    LayerCaseValues LayerCaseValuesOf(const SectionLayer& w, short layer) const;
    // The same into c.
    void SetLayerCaseValues(LayerCaseValues& c, const SectionLayer& w, short layer) const;
    // The rules of LayerCaseValues that the layer's place in the section
    // decides (barCentre, shallowCut).
    void SetLayerPlaceRules(LayerCaseValues& c, const SectionLayer& w, short layer) const;
    // The constants of a tendon's power-formula curve in the case, from the
    // layer and the factors of its trial.
    struct PowerCurve {
        float E = 0.0f, fy = 0.0f, yieldStrain = 0.0f, limit = 0.0f;
        bool shifted = false;  // the design curve of a factored case: the curve shifted by the factor
        float shift = 0.0f, shiftStrain = 0.0f;
        double Q = 0.0, R = 0.0, Kf = 0.0;
    };
    PowerCurve PowerCurveOf(const SectionLayer& w, float modulusFactor, float yieldStress, float steelFactor) const;
    static double PowerCurveLaw(const PowerCurve& c, double eps);
    // The last strain a curve was worked out for and its value.
    struct KnownCurveValue {
        bool known = false;
        std::uint64_t epsBits = 0;
        double value = 0.0;
    };
    // A tendon layer the plan evaluates by its power formula.
    struct PlannedTendon {
        PowerCurve curve;
        int group = 0;  // the first layer of the same curve constants
        KnownCurveValue last;
        bool developmentKnown = false;
        float development = 0.0f;
    };
    // Where a layer's depth lies on the one segment of the strain profile
    // of the trials: the share of the segment's depth above it.
    struct ProfilePlace {
        bool known = false;
        double level = 0.0, top = 0.0, bottom = 0.0, ratio = 0.0;
    };
    // What the evaluation of a layer inside the section in a trial left:
    // its working values, the layer members after it and the force and
    // stress it added to the totals. `loop` numbers the layer loop.
    struct LayerOutcome {
        std::uint64_t loop = 0;
        float workingStrain = 0.0f, planeStrain = 0.0f, workingStress = 0.0f;
        float level = 0.0f, strain = 0.0f, displaced = 0.0f;
        float stress = 0.0f, force = 0.0f;
    };
    struct LayerPlan {
        LayerCaseValues values;
        bool power = false;
        PlannedTendon tendon;
        ProfilePlace place;
        // An earlier layer of the loop whose every input this layer shares
        // (tendons of one profile side by side): its outcome in a trial is
        // this layer's. 0 for none, below 0 not yet looked for.
        int twin = -1;
        LayerOutcome outcome;
        bool planned = false;  // the values above are those of the layer
        // The layer has every input of the layer before it (SameTrialInputs),
        // found as it was planned.
        bool likePrevious = false;
    };
    // The profile's strain at `layerLevel` (GetProfileStrainAtLayer), the
    // place of the level on a one-segment profile kept.
    float ProfileStrainAtPlace(ProfilePlace& place) const;
    // An open duct of the plan's concrete.
    struct PlannedDuct {
        float centreDepth = 0.0f, barCount = 0.0f;
        double half = 0.0, width = 0.0;
        // At the previous duct's depth with its height: the same piece of
        // every zone.
        bool sameAsPrevious = false;
    };
    struct ConcretePlan {
        float b = 0.0f, a = 0.0f, alpha = 0.0f, serviceFactor = 0.0f;
        CurveZoneConstants zones;
        std::vector<PlannedDuct> ducts;  // the open ducts within the section, in layer order
    };
    struct TrialPlan {
        bool active = false;
        int strip = 0, span = 0, point = 0;
        bool layersPlanned = false;
        int layersInUse = 0;
        std::vector<LayerPlan> layers;  // [layer], from 1 (the room is kept)
        std::vector<KnownCurveValue> groupValues;
        std::uint64_t loop = 0;  // the layer loops of the plan so far
        bool concretePlanned = false;
        ConcretePlan concrete;
        // The displaced concrete of the curve model.
        DisplacedCurve displaced;
    };
    TrialPlan plan_;
    // The concrete of the plan's trials, planned when a trial first asks for
    // it; null when no plan holds.
    ConcretePlan* PlannedConcrete() {
        if (!plan_.active) return nullptr;
        return plan_.concretePlanned ? &plan_.concrete : PlanConcrete();
    }
    ConcretePlan* PlanConcrete();
    // The open ducts within the section, in layer order, into `ducts`.
    void CollectOpenDucts(std::vector<PlannedDuct>& ducts) const;
    std::vector<PlannedDuct> openDucts_;  // those of an unplanned trial (the room is kept)
    // The layer plan of the loop at (strip, span, point) (its layers [1] to
    // [layersInUse]); null when no plan holds for it, and for a section
    // without tendons, whose layers are worked out as quickly unplanned.
    LayerPlan* PlannedLayers(int strip, int span, int point);
    // The start of the plan's layers: the prestress sums, and room for each
    // layer, planned when the loop first comes to it.
    LayerPlan* BeginLayerPlan(int layersInUse);
    // The plan of a layer the loop comes to for the first time.
    LayerPlan& PlanLayer(LayerPlan* planned, short layer);
    void ProcessLayerWith(const LayerCaseValues& values, LayerPlan* planned, SectionLayer& w, int strip, int span,
                          int point, short layer, float* stress, int noTensionTotals, float concreteStressScale);
    // ProcessLayer of a layer of the plan.
    [[gnu::noinline]] void ProcessPlannedLayer(LayerPlan* planned, int strip, int span, int point, short layer,
                                               float* stress, int noTensionTotals, float concreteStressScale);
    // A layer's force and stress (a layer other than a deck) into the layer
    // totals at `layerLevel`.
    void AddLayerToTotals(const SectionLayer& w, float force, float stress, int noTensionTotals);
    // A layer's tension into the tension totals at `layerLevel`.
    void AddTensionToTotals(float tension, bool tendon);
    // Two layers alike in every input of a trial: all their fields but the
    // tendon's number (its developed share is compared apart), the name and
    // the values a trial writes.
    static bool SameTrialInputs(const SectionLayer& a, const SectionLayer& b);
    // The twin of a planned layer (LayerPlan::twin), looked for when the
    // layer loop first comes to it.
    void FindTwin(LayerPlan* planned, short layer);
    // The twin's outcome of this loop as the layer's own.
    void TakeTwinOutcome(const LayerPlan& planned, const LayerOutcome& outcome, SectionLayer& w,
                         int noTensionTotals = 0);
    // The developed share the tension clamp of a bonded tendon takes.
    float TensionDevelopment(int strip, int point, short layer);
    void ClampTendonTensionBy(float development, short layer, float p, float plateau, float* stress);
    // The power-formula stress of a tendon layer at `layerStrain`, its curve
    // values remembered by the plan's tendon when one is given.
    void PowerFormulaStress(const PowerCurve& c, PlannedTendon* planned, int strip, int point, short layer, float p,
                            float* stress);
    // The curve's value at a strain, remembered for the layer and for the
    // layers of one steel (the last value of each).
    double CurveValueOfLayer(const PowerCurve& c, double eps, short layer);
};

inline void OutSectdes::ClampTendonTensionBy(float development, short layer, float p, float plateau, float* stress) {
    const SectionLayer& w = workingLayers.At(layer);
    const float L = std::min(1.0f, development);
    float s = *stress;
    if (L < 1.0f && p > s) {
        if (w.kind == kPretensionedTendonLayer)
            s = std::max(s, p + L * (s - p));
        else
            s = std::max(s, -L * plateau);
    }
    *stress = s;
}

inline void OutSectdes::PowerFormulaStress(const PowerCurve& c, PlannedTendon* planned, int strip, int point,
                                           short layer, float p, float* stress) {
    auto curve = [&](double eps) {
        if (!planned) return CurveValueOfLayer(c, eps, layer);
        // The last value of the layers of this curve, then the layer's own.
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(eps);
        KnownCurveValue& shared = plan_.groupValues[static_cast<size_t>(planned->group)];
        if (shared.known && shared.epsBits == bits) return shared.value;
        KnownCurveValue& own = planned->last;
        if (!own.known || own.epsBits != bits) own = KnownCurveValue{true, bits, PowerCurveLaw(c, eps)};
        shared = own;
        return own.value;
    };
    float e = layerStrain;
    if (e <= 0.0f) {
        if (e < -c.limit) e = -c.limit;
        layerStrain = e;
        float s;
        if (c.shifted) {
            const double shifted = static_cast<double>(e) + c.shiftStrain;
            s = static_cast<float>(curve(shifted) - c.shift);
        } else {
            s = static_cast<float>(curve(e));
        }
        s = std::max(s, -c.fy);
        *stress = s;
        float development;
        if (planned) {
            if (!planned->developmentKnown) {
                planned->development = TensionDevelopment(strip, point, layer);
                planned->developmentKnown = true;
            }
            development = planned->development;
        } else {
            development = TensionDevelopment(strip, point, layer);
        }
        ClampTendonTensionBy(development, layer, p, c.fy, stress);
        return;
    }
    *stress = e > c.yieldStrain ? c.fy : c.E * e;
    ClampTendonCompression(layer, p, stress);
}
