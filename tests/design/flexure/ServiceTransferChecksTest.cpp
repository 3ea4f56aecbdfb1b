// The stress checks of the section engine and the service and transfer
// checks of the flexural design, on the flexural-design item of a frame
// made by File > New > Frame with the shipped standard files: a 300 x 600
// pretensioned section (1000 mm2 at 500, 1000 kN at service, 1200 kN at
// transfer) and a 1000 x 250 reinforced slab (1000 mm2 of 16 mm bars at
// 200).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "defaults/concrete/InConcreteDataSet.h"
#include "design/OutFramedes.h"
#include "document/ErrorList.h"
#include "document/frame/FrameDoc.h"
#include "platform/StringTable.h"
#include "tests/app/NewFrameCommand.h"
#include "tests/design/section/SectionTestSupport.h"

namespace service_transfer_checks_test {

using namespace sectiontest;

class ServiceTransferChecks : public newframecommand::NewFrameCommandTest {
protected:
    OutFramedes* Frame() {
        if (s_) return s_;
        doc_ = FrameOfSpans(6, 2);
        if (!doc_) return nullptr;
        s_ = doc_->GetOutFramedes();
        return s_;
    }
    // The grade of the section: f'c at its modulus, for design and as the
    // mean (one Ec, as AS 3600 cl. 3.1.2 and the shipped grades give it), so
    // that no check takes a modulus of the shipped grade the fixture replaces.
    void Grade(float fc, float modulus) {
        ConcretePropertySet* g = s_->GetConcreteGrades();
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->GetGradeCount(), s_->concreteRow);
        g->designModulus.At(s_->concreteRow) = modulus;
        g->meanModulus.At(s_->concreteRow) = modulus;
        g->characteristicStrength.At(s_->concreteRow) = fc;
        s_->characteristicStrength = fc;
    }
    void Clear(int code) {
        s_->elementCount = 0;
        s_->layerCount = 0;
        s_->designCode = static_cast<short>(code);
        s_->concreteModel = 2;
        s_->results.Resize(1, 4, 2);
        s_->results.FillDefault();
        s_->faceResults.Resize(1, 4, 2);
        s_->faceResults.FillDefault();
        s_->designNotes.Resize(1, 4, 19);
        s_->designNotes.FillDefault();
        s_->curvatures.Resize(1, 1, 4, 6);
        s_->curvatures.FillDefault();
        s_->itemComments.FillDefault();
        s_->designActions.FillDefault();
        s_->noValueRows.FillDefault();
        s_->designParamA = s_->designParamB = s_->designParamWork = 0.0f;
        s_->transferParam = 1.0f;
        s_->axialLoad = 0.0f;
        s_->designValueJ = 0.0f;
        s_->currentCase = s_->referenceCase = 0;
        s_->currentAction = s_->firstAction = 1;
        s_->secondAction = 2;
        s_->stripCount = 1;
        s_->widthBasis = 0;
        s_->minClearSpacing = 25.0f;
        s_->minClearSpacingFactor = 1.0f;
        s_->barSpacingLimits[1][0] = 25.0f;
        s_->barSpacingLimits[1][1] = 1.0f;
        s_->clauseTexts.FillDefault();
    }
    // The pretensioned section; the design layers hold no area.
    void Prestressed(int code) {
        Clear(code);
        Grade(40.0f, 32000.0f);
        s_->sectionDepth = 600.0f;
        AddTrapezium(*s_, 0.0f, 600.0f, 300.0f, 300.0f);
        AddLayer(*s_, 50.0f, 0.0f).barDiameter = 16.0f;
        AddLayer(*s_, 550.0f, 0.0f).barDiameter = 16.0f;
        s_->layers.At(1).minBarDiameter = s_->layers.At(2).minBarDiameter = 16.0f;
        SectionLayer& t = AddLayer(*s_, 500.0f, 1000.0f, 1860.0f, 195000.0f, kPretensionedTendonLayer);
        t.serviceForce = 1000.0f;
        t.transferForce = 1200.0f;
        t.steelStrainLimit = 1.0f;
        t.steelPeakStrain = t.steelUltimateStrain = 0.035f;
        s_->tendonLayerCount = 1;
        s_->grossArea = 180000.0f;
        s_->grossCentroidDepth = 300.0f;
        s_->grossInertia = 300.0f * 600.0f * 600.0f * 600.0f / 12.0f;
        s_->grossTopModulus = s_->grossBottomModulus = s_->grossInertia / 300.0f;
        s_->prestressType = 'Y';
        s_->transferStrength = 25.0f;
        for (int f = 0; f < 2; ++f) s_->results.At(0, 1, f).sectionWidth() = 300.0f;
    }
    // The reinforced slab strip.
    void Slab(int code, float crackWidth = 0.3f) {
        Clear(code);
        Grade(32.0f, 30000.0f);
        s_->sectionDepth = 250.0f;
        AddTrapezium(*s_, 0.0f, 250.0f, 1000.0f, 1000.0f);
        AddLayer(*s_, 50.0f, 0.0f).barDiameter = 16.0f;
        SectionLayer& b = AddLayer(*s_, 200.0f, 1000.0f);
        b.barDiameter = b.maxBarDiameter = b.minBarDiameter = 16.0f;
        b.barArea = 200.0f;
        b.barCount = 5.0f;
        s_->tendonLayerCount = 0;
        s_->grossArea = 250000.0f;
        s_->grossCentroidDepth = 125.0f;
        s_->grossInertia = 1000.0f * 250.0f * 250.0f * 250.0f / 12.0f;
        s_->grossTopModulus = s_->grossBottomModulus = s_->grossInertia / 125.0f;
        s_->prestressType = 'N';
        s_->crackWidthLimit = crackWidth;
        for (int c = 0; c < 2; ++c) {
            SectionResultRecord& r = s_->results.At(0, 1, c);
            r.sectionWidth() = 1000.0f;
            r.dTens() = 200.0f;
            r.finalKu() = 0.2f;
        }
        s_->designActions.At(1, 1) = 60.0e6f;
        s_->designActions.At(2, 1) = s_->designActions.At(3, 1) = 40.0e6f;
        s_->designActions.At(19, 1) = s_->designActions.At(20, 1) = 25.0e6f;
    }
    void Service(float m, float reference) {
        s_->stressCheckMoment = m;
        s_->referenceMoment = reference;
        s_->designCase = 9;
        s_->CheckServiceStresses(&s_->curvatures, 1, 1, 1, 0);
    }
    void Transfer(float m, float reference, float design) {
        s_->stressCheckMoment = m;
        s_->referenceMoment = reference;
        s_->designMoment = design;
        s_->designCase = 2;
        s_->CheckTransferStresses(1, 1, 1);
    }
    CStr Note(int slot) const { return s_->designNotes.Get(0, 1, slot); }
    SectionResultRecord& Rec(int c) { return s_->results.At(0, 1, c); }

    CFrameDoc* doc_ = nullptr;
    OutFramedes* s_ = nullptr;
};

// ------------------------------------------------------------------ service stresses

// The frame's moment M is taken about the gross centroid (300), where the
// frame's axial force acts; the stresses are those of the transformed
// section, whose centroid lies at 305.50. By hand on that section: the
// tendon 1000 kN at 500 is 194.50 below its centroid, and the moment of the
// loads is M + P e = 100e6 + 1e6 x 200 = 300e6, so the moment about the
// transformed centroid is 300e6 - 1e6 x 194.50 = 105.5e6 (M + P x 5.50):
// top 5.403 + 105.5e6 x 305.50 / 5.5981e9 = 11.160, bottom 5.403 -
// 105.5e6 x 294.50 / 5.5981e9 = -0.147 (within the cracking limit
// -0.1 sqrt(40) = -0.63, so uncracked).
TEST_F(ServiceTransferChecks, AnUncrackedPrestressedSectionAtService) {
    ASSERT_NE(Frame(), nullptr);
    for (int code : {1, 2, 3, 5, 8, 10, 14}) {
        Prestressed(code);
        Service(100.0e6f, 300.0e6f);
        EXPECT_NEAR(s_->stressCheckArea, 185093.75, 1.0) << code;
        EXPECT_NEAR(s_->transformedCentroidDepth, 305.50, 0.01) << code;
        EXPECT_NEAR(s_->stressCheckInertia, 5.5981e9, 0.0005e9) << code;
        EXPECT_NEAR(s_->serviceTopStress, 11.160, 0.002) << code;
        EXPECT_NEAR(s_->serviceBottomStress, -0.147, 0.002) << code;
        EXPECT_NEAR(s_->prestressForce / s_->stressCheckArea, 5.403, 0.001) << code;
        EXPECT_NEAR(s_->crackedCompressionStress, 11.160, 0.002) << code;  // uncracked: smax = s1
        EXPECT_TRUE(Note(8).IsEmpty()) << code;
        EXPECT_EQ(s_->crackedFlag, 'Y');
    }
}

TEST_F(ServiceTransferChecks, TheTensionClassMarkersOfEachCode) {
    ASSERT_NE(Frame(), nullptr);
    struct Case {
        int code;
        const char* marker;
        const char* compression;  // slot 8, null: not asserted
    };
    const Case cases[] = {
        {1, "1", nullptr},  {14, "1", nullptr}, {0, "2", nullptr},  {4, "2", nullptr},
        {9, "2", nullptr},  {11, "2", nullptr}, {13, "2", nullptr}, {3, "3", "BS8110 cl.4.3.4.2"},
        {10, "1", nullptr}, {5, "3", "SABS 0100 cl.5.3.2.2.1"},     {8, "3", "IS 1343 cl.22.8.1"},
    };
    // About the transformed centroid 200e6 + 1e6 x 5.50 = 205.5e6: top
    // 5.403 + 205.5e6 x 305.50 / 5.5981e9 = 16.618, bottom 5.403 -
    // 205.5e6 x 294.50 / 5.5981e9 = -5.408. Where the code's minimum bonded
    // reinforcement adds bars to the empty layers (at 50 and 550), the
    // stresses are those of the section with them, each area a at n = 200 000
    // / 32 000: A = 185 093.75 + 5.25 a, Q and S likewise, yt = Q / A,
    // I = S - yt^2 A, top = P / A + (M + P (yt - 300)) yt / I.
    auto hand = [](double top, double bottom) {
        const double n = 200000.0 / 32000.0, np = 195000.0 / 32000.0;
        double a = 300.0 * 600.0, q = a * 300.0, s = 300.0 * 600.0 * 600.0 * 600.0 / 3.0;
        for (const auto& [area, depth] : {std::pair{1000.0 * (np - 1.0), 500.0},
                                          std::pair{top * (n - 1.0), 50.0}, std::pair{bottom * (n - 1.0), 550.0}}) {
            a += area;
            q += area * depth;
            s += area * depth * depth;
        }
        const double yt = q / a, inertia = s - yt * yt * a, mt = 200.0e6 + 1.0e6 * (yt - 300.0);
        return std::pair{1.0e6 / a + mt * yt / inertia, 1.0e6 / a - mt * (600.0 - yt) / inertia};
    };
    EXPECT_NEAR(hand(0.0, 0.0).first, 16.618, 0.0005);
    EXPECT_NEAR(hand(0.0, 0.0).second, -5.408, 0.0005);
    int withBars = 0;
    for (const Case& c : cases) {
        Prestressed(c.code);
        Service(200.0e6f, 300.0e6f);
        const auto [top, bottom] = hand(s_->layers.Get(1).steelArea, s_->layers.Get(2).steelArea);
        withBars += s_->layers.Get(1).steelArea + s_->layers.Get(2).steelArea > 0.0f;
        EXPECT_NEAR(s_->serviceTopStress, top, 0.003) << c.code;
        EXPECT_NEAR(s_->serviceBottomStress, bottom, 0.003) << c.code;
        EXPECT_EQ(std::string(Note(3).c_str()), c.marker) << c.code;
        EXPECT_EQ(s_->designValueJ, 1.0f) << c.code;
        if (c.compression) EXPECT_EQ(std::string(Note(8).c_str()), c.compression) << c.code;
    }
    EXPECT_GT(withBars, 0);  // some file adds bonded bars here (CSA A23.3)
    // The elastic neutral axis of the stresses (the cracked analysis then
    // moves the depth it reports).
    Prestressed(1);
    s_->stressCheckMoment = 200.0e6f;
    s_->referenceMoment = 500000.0f;  // too small to run the cracked analysis
    s_->designCase = 9;
    s_->CheckServiceStresses(&s_->curvatures, 1, 1, 1, 0);
    EXPECT_NEAR(s_->elasticNeutralAxis, 452.7, 0.1);  // 600 - 5.408 x 600 / (16.618 + 5.408)
}

// A worse class already in the slot stays.
TEST_F(ServiceTransferChecks, AWorseClassOfTheSpanStays) {
    ASSERT_NE(Frame(), nullptr);
    Prestressed(3);
    s_->designNotes.At(0, 1, 3) = "3";
    s_->stressCheckMoment = 100.0e6f;
    s_->referenceMoment = 300.0e6f;
    s_->designCase = 9;
    s_->CheckServiceStresses(&s_->curvatures, 1, 1, 1, 0);
    EXPECT_EQ(std::string(Note(3).c_str()), "3");
    Prestressed(1);
    s_->designNotes.At(0, 1, 3) = "2";
    Service(200.0e6f, 300.0e6f);  // "1" by its stress
    EXPECT_EQ(std::string(Note(3).c_str()), "2");
}

// ------------------------------------------------------------------ transfer stresses

// At transfer (Ec 25 298, n = 7.708) the transformed section of 186 708 mm2
// has its centroid 307.19 below the top, 7.19 below the gross centroid; a
// hogging frame moment of 148.62e6 about the gross centroid is, with the
// 1200 kN acting there, 148.62e6 - 1.2e6 x 7.19 = 140.0e6 about the
// transformed centroid: top 6.427 - 140e6 / 1.8421e7 = -1.173, bottom
// 6.427 + 140e6 / 1.9325e7 = 13.672.
constexpr float kTransferMoment = -148.622e6f;

TEST_F(ServiceTransferChecks, TransferStressesAndTheTensionHookOfAci) {
    ASSERT_NE(Frame(), nullptr);
    Prestressed(1);
    Transfer(kTransferMoment, 100.0e6f, 250.0e6f);
    EXPECT_NEAR(s_->ecEffective, 25298.0, 1.0);
    EXPECT_NEAR(s_->stressCheckArea, 186708.0, 2.0);
    EXPECT_NEAR(s_->transferTopStress, -1.173, 0.002);
    EXPECT_NEAR(s_->transferBottomStress, 13.672, 0.002);
    EXPECT_NEAR(s_->prestressForce / s_->stressCheckArea, 6.427, 0.001);
    EXPECT_GE(s_->crackedCompressionStress, 13.672f - 0.002f);
    // 14 221.7 x 1.1729 / (0.6 x 2 x 413) on the top (tension) layer.
    EXPECT_NEAR(s_->layers.Get(1).steelArea, 33.66, 0.05);
    EXPECT_NEAR(Rec(0).minTopArea(), 33.66, 0.05);  // value 33: the hogging minimum
    EXPECT_EQ(Rec(0).minBottomArea(), 0.0f);
    EXPECT_EQ(std::string(Note(0).c_str()), "1");
    EXPECT_TRUE(Note(1).IsEmpty());  // -1.173 > -0.25 sqrt(25)
    EXPECT_TRUE(Note(2).IsEmpty());
    EXPECT_EQ(s_->crackedFlag, 'Y');
    EXPECT_EQ(Rec(0).tensionStressChange(), s_->transferValue);
}

TEST_F(ServiceTransferChecks, TheElasticNeutralAxisAtTransfer) {
    ASSERT_NE(Frame(), nullptr);
    Prestressed(1);
    s_->stressCheckMoment = -140.0e6f;
    s_->referenceMoment = 100000.0f;  // no steel for tension at transfer
    s_->designMoment = 250.0e6f;
    s_->designCase = 2;
    s_->CheckTransferStresses(1, 1, 1);
    EXPECT_EQ(s_->layers.Get(1).steelArea, 0.0f);
    EXPECT_NEAR(s_->transformedCompressionModulus, 1.9325e7, 0.0005e7);
    EXPECT_NEAR(s_->transformedTensionModulus, 1.8421e7, 0.0005e7);
}

TEST_F(ServiceTransferChecks, TransferCompressionMarkersOfEachCode) {
    ASSERT_NE(Frame(), nullptr);
    struct Case {
        int code;
        const char* slot2;
        const char* slot0;
    };
    const Case cases[] = {
        {0, "AS3600 cl.8.1.4.2", "1"}, {9, "AS3600 cl.8.1.6.2", "1"},  {11, "AS3600 cl.8.1.6.2", "1"},
        {13, "AS5100 cl.8.1.6.2", "1"}, {3, "BS 8110 cl.4.3.5.1", "BS 8110 cl.4.3.5.2"},
        {5, "SABS 0100 cl.5.3.2.3.1", "SABS 0100 cl.5.3.2.3.2"}, {1, "", "1"}, {10, "", "1"}, {14, "", "1"},
        {4, "", "1"},
    };
    for (const Case& c : cases) {
        Prestressed(c.code);
        Transfer(kTransferMoment, 100.0e6f, 250.0e6f);
        EXPECT_EQ(std::string(Note(2).c_str()), c.slot2) << c.code;
        EXPECT_EQ(std::string(Note(0).c_str()), c.slot0) << c.code;
        EXPECT_TRUE(Note(1).IsEmpty()) << c.code;
    }
    // Eurocode 2 takes the modulus at transfer by EN 1992-1-1 cl. 3.1.3(3),
    // (fcm(t) / fcm)^0.3 of the mean strengths: fcm(t) = 25 + 8 = 33, fcm
    // 48, Ec = 32 000 x (33 / 48)^0.3 = 28 597.7; n = 195 000 / 28 597.7 =
    // 6.8187, A = 180 000 + 5.8187 x 1000 = 185 818.7, centroid 6.263 below
    // the gross one, so 148.622e6 - 1.2e6 x 6.263 = 141.107e6 about it; I =
    // 5.4e9 + 180 000 x 6.263^2 + 5818.7 x 193.74^2 = 5.6255e9, Z 1.83681e7
    // (top) and 1.91513e7 (bottom), P / A = 6.458: top 6.458 - 7.682 =
    // -1.224, bottom 6.458 + 7.368 = 13.826.
    Prestressed(2);
    Transfer(kTransferMoment, 100.0e6f, 250.0e6f);
    EXPECT_NEAR(s_->ecEffective, 28597.7, 2.0);
    EXPECT_NEAR(s_->transferTopStress, -1.224, 0.002);
    EXPECT_NEAR(s_->transferBottomStress, 13.826, 0.002);
    EXPECT_TRUE(Note(2).IsEmpty());
    // A frame without prestress gets no transfer markers.
    Prestressed(0);
    s_->prestressType = 'N';
    Transfer(kTransferMoment, 100.0e6f, 250.0e6f);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(Note(slot).IsEmpty()) << slot;
}

// No moment at transfer about the gross centroid, where the 1200 kN acts.
// At f'ci 10 the AS3600 modulus is 16 000 (n = 12.19): the transformed
// section of 191 188 mm2 has its centroid at 311.70, 11.70 below the gross
// one, and I = 5.4e9 + 180 000 x 11.70^2 + 11 188 x 188.30^2 = 5.8213e9, so
// the force's moment about it, 1.2e6 x 11.70 = 14.044e6, compresses the top:
// top 6.277 + 14.044e6 x 311.70 / 5.8213e9 = 7.029, bottom 6.277 -
// 14.044e6 x 288.30 / 5.8213e9 = 5.581. No tension markers (the signs
// cannot differ), the compression marker where the stress passes the
// limit 0.5 f'ci = 5.
TEST_F(ServiceTransferChecks, NoMomentAtTransfer) {
    ASSERT_NE(Frame(), nullptr);
    Prestressed(0);
    s_->transferStrength = 10.0f;  // 0.5 f'ci = 5 < P/A
    s_->stressCheckMoment = 0.0f;
    s_->referenceMoment = 0.0f;
    s_->designMoment = 250.0e6f;
    s_->designCase = 2;
    s_->CheckTransferStresses(1, 1, 1);
    EXPECT_NEAR(s_->stressCheckArea, 191188.0, 2.0);
    EXPECT_NEAR(s_->transferTopStress, 7.029, 0.002);
    EXPECT_NEAR(s_->transferBottomStress, 5.581, 0.002);
    EXPECT_TRUE(Note(0).IsEmpty());
    EXPECT_TRUE(Note(1).IsEmpty());
    EXPECT_EQ(std::string(Note(2).c_str()), "AS3600 cl.8.1.4.2");
}

// ------------------------------------------------------------------ cracked section and crack control

TEST_F(ServiceTransferChecks, TheCrackControlBarStressOfTheSlab) {
    ASSERT_NE(Frame(), nullptr);
    // The elastic cracked section with n = 6.667: kd = 45.4, fs = M / (As (d - kd / 3)).
    const double n = 200000.0 / 30000.0, rho = 1000.0 / (1000.0 * 200.0);
    const double k = std::sqrt(2.0 * rho * n + rho * rho * n * n) - rho * n;
    const double kd = k * 200.0;
    const double fs = 40.0e6 / (1000.0 * (200.0 - kd / 3.0));
    const double fsp = 25.0e6 / (1000.0 * (200.0 - kd / 3.0));
    ASSERT_NEAR(kd, 45.4, 0.1);
    ASSERT_NEAR(fs, 216.4, 0.1);
    for (int code : {0, 1, 2, 4, 9, 10, 11, 12, 13, 14}) {
        Slab(code);
        s_->CheckCrackControl(1, 1, 1, 1, 2);
        s_->CheckPermanentCrackControl(1, 1, 1, 1, 2);
        SectionResultRecord& r = Rec(0);
        EXPECT_NEAR(r.serviceSteelStress(), fs, fs * 0.025) << code;
        EXPECT_NEAR(r.permanentGroup().values[6], fsp, fsp * 0.025) << code;
        EXPECT_NEAR(r.serviceNeutralAxisDepth(), kd, kd * 0.08) << code;
        EXPECT_EQ(s_->layers.Get(2).steelArea, 1000.0f) << code;  // no steel added for 0.3 mm
        float sp = 0.0f, d = 0.0f, w = 0.0f;
        float stress = r.serviceSteelStress();
        s_->CalcCrackControlSpacing(&sp, &d, &stress, &w);
        EXPECT_EQ(r.crackBarSpacing(), sp) << code;
        EXPECT_EQ(r.crackBarDiameter(), code == 2 || code == 0 || code == 4 || code == 9 || code == 11 ||
                                                code == 13
                                            ? d
                                            : 0.0f)
            << code;
        stress = r.permanentGroup().values[6];
        s_->CalcCrackControlSpacing(&sp, &d, &stress, &w);
        EXPECT_EQ(r.permanentCrackBarSpacing(), sp) << code;
        EXPECT_TRUE(Note(17).IsEmpty()) << code;
        // The tension face of the short-term moment takes them too.
        EXPECT_EQ(s_->faceResults.Get(0, 1, 1).crackBarSpacing, r.crackBarSpacing()) << code;
    }
}

// The BS 8110 family gives its limits from the strain of the tension face
// of the last captured analysis.
TEST_F(ServiceTransferChecks, TheBritishFamilyStoresTheLimitsOfTheTensionStrain) {
    ASSERT_NE(Frame(), nullptr);
    for (int code : {3, 5, 6, 7, 8}) {
        Slab(code);
        s_->CheckCrackControl(1, 1, 1, 1, 2);
        SectionResultRecord& r = Rec(0);
        ASSERT_LT(r.serviceOppositeFaceStrain(), 0.0) << code;
        float t = static_cast<float>(-r.serviceOppositeFaceStrain());
        float sp = 0.0f, d = 0.0f, w = 0.0f;
        EXPECT_EQ(s_->CalcCrackControlSpacing(&sp, &d, &t, &w), 1) << code;
        EXPECT_EQ(r.crackBarSpacing(), sp) << code;
        EXPECT_GT(sp, s_->MinimumCrackSpacing(16.0f)) << code;
        // The width of the spacing found, at most the design width (equal to
        // it where the limiting distance gives the spacing).
        EXPECT_GT(w, 0.0f) << code;
        EXPECT_LE(w, 0.3f + 1e-4f) << code;
    }
}

// AS 3600-2009 (code 9), the slab above at a short-term moment of 70 kN m:
// the cracked section's kd = 45.4 does not depend on the moment, so
// fs = 70e6 / (1000 x (200 - 45.4 / 3)) = 378.6 MPa, above the 360 MPa of
// Table 8.6.1(B)'s closest spacing (50 mm), where no spacing holds (0 <
// the 41 mm the 16 mm bars need). Each round takes the stress 2 % lower:
// 378.6 x 0.98 = 371.1, x 0.98 = 363.7, x 0.98 = 356.4 MPa, the first
// within 360, whose spacing 300 - (356.4 - 160) x 50 / 40 = 54.5 mm holds
// the 41 mm. So the rounds end at most 360 MPa, and after at most four of
// them (the cracked analysis's step may pass a target by one more round),
// above 378.6 x 0.98^5 = 342.2 MPa.
TEST_F(ServiceTransferChecks, TheCrackControlLoopAddsSteelUntilTheSpacingIsMet) {
    ASSERT_NE(Frame(), nullptr);
    Slab(9, 0.2f);
    s_->designActions.At(2, 1) = s_->designActions.At(3, 1) = 70.0e6f;
    ASSERT_EQ(s_->MinimumCrackSpacing(16.0f), 41.0f);
    s_->CheckCrackControl(1, 1, 1, 1, 2);
    SectionResultRecord& r = Rec(0);
    EXPECT_LE(r.serviceSteelStress(), 360.0f);
    EXPECT_GT(r.serviceSteelStress(), 378.6f * 0.98f * 0.98f * 0.98f * 0.98f * 0.98f);  // at most 4 rounds
    EXPECT_GE(r.crackBarSpacing(), 41.0f);
    // Table 8.6.1(B) at the stress the rounds end on.
    EXPECT_NEAR(r.crackBarSpacing(), 300.0f - (r.serviceSteelStress() - 160.0f) * 50.0f / 40.0f, 0.01f);
    EXPECT_GT(s_->layers.Get(2).steelArea, 1000.0f);
    EXPECT_EQ(std::string(Note(17).c_str()), LoadStr(14424));
    EXPECT_EQ(std::string(s_->itemComments.Get(9).c_str()), LoadStr(14424));
    EXPECT_EQ(s_->designParamWork, 0.0f);  // the final analysis ran without a target
    EXPECT_EQ(s_->designCase, 9);

    // Without crack control: 0 stored, no comment; the permanent check still
    // asks for the code's limit.
    Slab(0, -1.0f);
    s_->CheckCrackControl(1, 1, 1, 1, 2);
    s_->CheckPermanentCrackControl(1, 1, 1, 1, 2);
    EXPECT_EQ(Rec(0).crackBarSpacing(), 0.0f);
    EXPECT_EQ(Rec(0).crackBarDiameter(), 0.0f);
    EXPECT_TRUE(Note(17).IsEmpty());
    EXPECT_EQ(Rec(0).permanentCrackBarSpacing(), 300.0f);
}

TEST_F(ServiceTransferChecks, APrestressedSectionWithinItsTensionLimitIsNotChecked) {
    ASSERT_NE(Frame(), nullptr);
    Prestressed(9);
    s_->crackWidthLimit = 0.2f;
    s_->designActions.At(1, 1) = 200.0e6f;
    s_->designActions.At(2, 1) = 100.0e6f;
    s_->designActions.At(3, 1) = 300.0e6f;
    s_->CheckCrackControl(1, 1, 1, 1, 2);
    EXPECT_EQ(s_->designValueJ, 0.0f);
    EXPECT_EQ(Rec(0).crackBarSpacing(), 0.0f);
    EXPECT_EQ(Rec(0).crackBarDiameter(), 0.0f);
    EXPECT_TRUE(Note(17).IsEmpty());
}

TEST_F(ServiceTransferChecks, TheBritishFamilyAnalysesAReinforcedSectionAsKind18First) {
    ASSERT_NE(Frame(), nullptr);
    Slab(3);
    s_->CheckCrackControl(1, 1, 1, 1, 2);
    EXPECT_EQ(s_->designCase, 18);
    EXPECT_GT(Rec(0).crackBarSpacing(), 0.0f);
    Slab(7);
    s_->CheckCrackControl(1, 1, 1, 1, 2);
    EXPECT_EQ(s_->designCase, 9);
}

// A section that never reaches the spacing: twenty rounds, then the final
// analysis of kind 9 (with the first analyses of kinds 9 and 18, 23 in all).
TEST_F(ServiceTransferChecks, TheBritishLoopStopsAfterTwentyRounds) {
    ASSERT_NE(Frame(), nullptr);
    Slab(3);
    s_->minClearSpacing = 999.0f;
    s_->stressCheckRuns = 0;
    s_->CheckCrackControl(1, 1, 1, 1, 2);
    EXPECT_EQ(s_->stressCheckRuns, 23);
    EXPECT_EQ(s_->designCase, 9);
    EXPECT_LT(Rec(0).crackBarSpacing(), 999.0f);
    EXPECT_EQ(std::string(Note(17).c_str()), LoadStr(14424));
    // A spacing met at once takes no round.
    Slab(3);
    s_->minClearSpacing = 10.0f;
    s_->minClearSpacingFactor = 0.1f;
    s_->maxAggregateSize = 0.0f;
    s_->stressCheckRuns = 0;
    s_->CheckCrackControl(1, 1, 1, 1, 2);
    EXPECT_EQ(s_->stressCheckRuns, 2);
    EXPECT_TRUE(Note(17).IsEmpty());
}

TEST_F(ServiceTransferChecks, TheStressChangeLimitOfTheCrackedAnalysis) {
    ASSERT_NE(Frame(), nullptr);
    // 10 MPa or less: no limit.
    Slab(1);
    s_->designParamWork = 10.0f;
    Service(40.0e6f, 40.0e6f);
    EXPECT_EQ(s_->layers.Get(2).steelArea, 1000.0f);
    EXPECT_NEAR(s_->transferValue, 216.4, 216.4 * 0.025);
    // Below 1 MPa the limit is not held to 0.8 fy; from 1 MPa it is.
    Slab(1);
    s_->designParamWork = 0.5f;
    Service(40.0e6f, 40.0e6f);
    EXPECT_EQ(s_->stressChangeLimit, 0.5f);
    Slab(1);
    s_->designParamWork = 450.0f;
    Service(40.0e6f, 40.0e6f);
    EXPECT_EQ(s_->stressChangeLimit, 400.0f);
    // A small excess adds 5 mm2 at a time.
    Slab(1);
    s_->designParamWork = 0.998f * 216.0f;
    Service(40.0e6f, 40.0e6f);
    const float added = s_->layers.Get(2).steelArea - 1000.0f;
    EXPECT_GE(added, 5.0f);
    EXPECT_LE(added, 15.0f);  // a step or two of 5 mm2 (the 1/200 rule), not the excess ratio
    EXPECT_LE(s_->transferValue, s_->stressChangeLimit);
    EXPECT_EQ(s_->workingLayers.Get(2).steelArea, s_->layers.Get(2).steelArea);
    // The design layers' stress-change limit of the design data.
    Slab(1);
    s_->designParamA = 180.0f;
    Service(40.0e6f, 40.0e6f);
    EXPECT_LE(s_->transferValue, 180.0f);
    EXPECT_GT(s_->layers.Get(2).steelArea, 1100.0f);
    EXPECT_EQ(std::string(Note(4).c_str()), "180");
}

TEST_F(ServiceTransferChecks, TooMuchTensionSteelEndsTheAnalysisWithItsMessage) {
    ASSERT_NE(Frame(), nullptr);
    Slab(1);
    s_->grossArea = 35000.0f;  // 3 % is 1050 mm2
    s_->designParamWork = 150.0f;
    s_->stressCheckMoment = s_->referenceMoment = 40.0e6f;
    s_->designCase = 9;
    s_->SetUpConcreteProperties();
    s_->isSagging = 1;
    s_->PrepareWorkingSection();
    s_->topStrain = 0.0003;
    s_->neutralAxisDepth = 45.0;
    float limit = 0.0f;
    EXPECT_EQ(s_->AnalyseCrackedSection(&limit, 1, 1, 1), 0);
    EXPECT_GT(s_->layers.Get(2).steelArea, 1050.0f);
    const CErrorList& messages = doc_->GetOutputItemList()->GetErrorList();
    ASSERT_GE(messages.GetCount(), 1);
    const CError& e = *messages.GetAt(messages.GetCount() - 1);
    EXPECT_EQ(e.msgId, 14416);
    EXPECT_EQ(e.isWarning, 0);
    EXPECT_NE(e.GetText().find(LoadStr(21735)), std::string::npos);
}

// A moment beyond the section without a stress-change limit: one step of
// steel (the 1/200 rule, at least 5 mm2), analysed once more, no message.
TEST_F(ServiceTransferChecks, AnOverloadedSectionWithoutALimitGetsOneStep) {
    ASSERT_NE(Frame(), nullptr);
    Slab(1);
    const int before = doc_->GetOutputItemList()->GetErrorList().GetCount();
    Service(300.0e6f, 300.0e6f);
    EXPECT_NEAR(s_->layers.Get(2).steelArea, 1005.0f, 0.01f);
    EXPECT_EQ(doc_->GetOutputItemList()->GetErrorList().GetCount(), before);
}

TEST_F(ServiceTransferChecks, NoWorkingMomentConvergesAtOnce) {
    ASSERT_NE(Frame(), nullptr);
    Slab(1);
    s_->stressCheckMoment = s_->referenceMoment = 0.0f;
    s_->designCase = 9;
    s_->SetUpConcreteProperties();
    s_->PrepareWorkingSection();
    s_->topStrain = 0.0;
    s_->neutralAxisDepth = 0.0;
    float limit = 0.0f;
    EXPECT_EQ(s_->AnalyseCrackedSection(&limit, 1, 1, 1), 1);
    EXPECT_EQ(s_->curvature, 0.0f);
    EXPECT_EQ(s_->layers.Get(2).steelArea, 1000.0f);
}

// A working moment the section cannot reach (the other sign, steel that
// never yields): 100 trials, the nearest trial adopted and the location
// kept for the design's warning.
TEST_F(ServiceTransferChecks, AnUnsettledAnalysisKeepsItsLocation) {
    ASSERT_NE(Frame(), nullptr);
    Slab(1);
    for (int i = 1; i <= 2; ++i) s_->layers.At(i).yieldStrength = 1.0e7f;
    s_->locationX = 3000.0f;
    s_->stressCheckMoment = 40.0e6f;
    s_->referenceMoment = -40.0e6f;
    s_->designCase = 5;
    s_->SetUpConcreteProperties();
    s_->isSagging = 1;
    s_->PrepareWorkingSection();
    s_->topStrain = 0.0003;
    s_->neutralAxisDepth = 45.0;
    s_->elasticNeutralAxis = 45.0f;
    s_->crackedFlag = 'Y';
    float limit = 0.0f;
    EXPECT_EQ(s_->AnalyseCrackedSection(&limit, 1, 1, 1), 1);
    EXPECT_FALSE(s_->clauseTexts.Get(2).IsEmpty());
    EXPECT_GT(s_->neutralAxisDepth, 0.0);
    // The first such location stays.
    const std::string first = s_->clauseTexts.Get(2).c_str();
    s_->locationX = 5000.0f;
    s_->topStrain = 0.0003;
    s_->neutralAxisDepth = 45.0;
    s_->AnalyseCrackedSection(&limit, 1, 1, 1);
    EXPECT_EQ(std::string(s_->clauseTexts.Get(2).c_str()), first);
}

// ------------------------------------------------------------------ captures and the other analyses

TEST_F(ServiceTransferChecks, TheShortTermCapture) {
    ASSERT_NE(Frame(), nullptr);
    Slab(9);
    s_->topStrain = 0.0004;
    s_->elasticNeutralAxis = 99999.0f;
    s_->StoreShortTermServiceResults(1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(Rec(0).serviceOppositeFaceStrain(), 0.0004 - 250.0 * 0.0004 / 99999.0);
    s_->elasticNeutralAxis = 0.0f;
    s_->StoreShortTermServiceResults(1, 1, 1, 1);
    EXPECT_EQ(Rec(0).serviceOppositeFaceStrain(), 0.0);
    // The extra areas always go to case 0; an equal total leaves them.
    Rec(0).topSteelArea() = 100.0f;
    Rec(0).bottomSteelArea() = 800.0f;
    Rec(0).topTotalArea() = 0.0f;
    Rec(0).bottomTotalArea() = 900.0f;
    s_->layers.At(1).steelArea = 150.0f;
    s_->StoreShortTermServiceResults(2, 1, 1, 1);  // the record of case 1
    EXPECT_EQ(Rec(0).serviceExtraTopArea(), 50.0f);
    EXPECT_EQ(Rec(0).serviceExtraBottomArea(), 200.0f);
    EXPECT_EQ(Rec(1).serviceExtraTopArea(), 0.0f);
    EXPECT_EQ(Rec(1).topTotalArea(), 150.0f);
    EXPECT_EQ(Rec(1).bottomTotalArea(), 1000.0f);
    Rec(0).serviceExtraTopArea() = 7.0f;
    s_->StoreShortTermServiceResults(1, 1, 1, 1);  // top total now equal
    EXPECT_EQ(Rec(0).serviceExtraTopArea(), 7.0f);
    // The reference action 2 writes the second moment to face 1.
    Rec(1).crackedSecondMoment() = 1.5e8f;
    s_->StoreShortTermServiceResults(1, 2, 1, 1);
    EXPECT_EQ(s_->faceResults.Get(0, 1, 1).secondMomentOfArea, 1.5e8f);
}

TEST_F(ServiceTransferChecks, TheCharacteristicPreExistingAndConstructionChecks) {
    ASSERT_NE(Frame(), nullptr);
    Slab(1);
    s_->designActions.At(1, 2) = -30.0e6f;
    s_->designActions.At(21, 2) = s_->designActions.At(22, 2) = 30.0e6f;
    s_->designActions.At(17, 1) = s_->designActions.At(17, 2) = 20.0e6f;
    s_->designActions.At(18, 1) = s_->designActions.At(18, 2) = 35.0e6f;
    s_->faceResults.At(0, 1, 0).designCapacity = 1.0e6f;
    s_->faceResults.At(0, 1, 1).designCapacity = 2.0e6f;
    s_->currentAction = 2;
    s_->CheckCharacteristicStresses(1, 1, 1, 1, 2);
    EXPECT_NE(Rec(1).characteristicGroup().values[2], 0.0f);
    EXPECT_EQ(Rec(0).characteristicGroup().values[2], 0.0f);
    EXPECT_EQ(s_->capacity, 1.0e6f);  // row 22 has the sign of the first action
    s_->designActions.At(1, 1) = -60.0e6f;
    s_->CheckPreExistingStresses(1, 1, 1, 1, 2);
    EXPECT_EQ(s_->capacity, 2.0e6f);  // opposite sign: the second action
    EXPECT_NE(Rec(0).preExistingGroup().values[2], 0.0f);
    EXPECT_NEAR(Rec(0).preExistingGroup().values[6], 20.0e6 / (1000.0 * (200.0 - 45.4 / 3.0)), 3.0);
    s_->CheckConstructionStresses(1, 1, 1, 1, 2);
    SectionResultRecord::Group4& g = Rec(0).constructionGroup();
    EXPECT_NEAR(g.wide[1], g.wide[0] - 250.0 * g.wide[0] / g.values[5], 1e-12);
    EXPECT_EQ(Rec(1).constructionGroup().values[2], 0.0f);
}

TEST_F(ServiceTransferChecks, WhichStressCheckRunsForEachKind) {
    using SC = OutFramedes::StressCheck;
    for (int kind : {2, 17}) EXPECT_EQ(OutFramedes::StressCheckOfKind(kind), SC::Transfer) << kind;
    for (int kind : {5, 6, 7, 8, 9, 13, 14, 15, 16, 18}) EXPECT_EQ(OutFramedes::StressCheckOfKind(kind), SC::Service);
    ASSERT_NE(Frame(), nullptr);
    Prestressed(1);
    s_->stressCheckMoment = 100.0e6f;
    s_->referenceMoment = 300.0e6f;
    s_->serviceTopStress = s_->transferTopStress = -99.0f;
    s_->RunStressCheck(2, 1, 1, 1, 0);
    EXPECT_NE(s_->transferTopStress, -99.0f);
    EXPECT_EQ(s_->serviceTopStress, -99.0f);
    s_->transferTopStress = -99.0f;
    s_->RunStressCheck(9, 1, 1, 1, 0);
    EXPECT_EQ(s_->transferTopStress, -99.0f);
    EXPECT_NE(s_->serviceTopStress, -99.0f);
}

TEST_F(ServiceTransferChecks, DeflectionCurvaturesOfKinds13To16Only) {
    ASSERT_NE(Frame(), nullptr);
    for (int kind : {12, 13, 14, 15, 16, 17}) {
        Slab(1);
        s_->results.At(0, 1, 0).serviceNeutralAxisDepth() = 45.0f;
        s_->stressCheckMoment = s_->referenceMoment = 40.0e6f;
        s_->designCase = kind;
        s_->CalcDeflectionCurvature(1, 1, 1, 1, 2, 0);
        for (int slot = 0; slot < 6; ++slot) {
            const double c = s_->curvatures.Get(0, 0, 1, slot);
            if (slot == kind - 12 && kind >= 13 && kind <= 16) EXPECT_NE(c, 0.0) << kind;
            else EXPECT_EQ(c, 0.0) << kind << " " << slot;
        }
    }
}

// The tension-stiffening approaches on a cracked curvature of 1e-5 under
// 40 kNm (Ec 30 000, the slab's gross I).
TEST_F(ServiceTransferChecks, TheEffectiveCurvatureOfEachTensionStiffeningApproach) {
    ASSERT_NE(Frame(), nullptr);
    Slab(1);
    s_->isSagging = 1;
    s_->designCase = 13;
    s_->PrepareWorkingSection();
    const double ig = s_->grossInertia, ec = 30000.0, m = 40.0e6, kcr = 1.0e-5;
    auto run = [&](short model, float cracking) {
        s_->tensionStiffening = model;
        s_->ecInitial = 30000.0f;
        s_->stressCheckMoment = s_->referenceMoment = 40.0e6f;
        s_->crackingMoment = cracking;
        s_->prestressMoment = 0.0f;
        s_->crackingReductionFactor = 0.0f;
        s_->curvature = 1.0e-5f;
        s_->EffectiveCurvature(1, 1, 1);
        return static_cast<double>(s_->curvature);
    };
    const double uncracked = m / ec / ig;
    // Branson: Icr = M / kcr / Ec and Ieff = Icr + (Ig - Icr)(Mcr / M)^p, the
    // cube of ACI 318-05 cl. 9.5.2.3, AS 3600-2009 cl. 8.5.3.1 and CSA
    // A23.3-04 cl. 9.8.2.3 (the fourth power before, 0.0625, is Branson's
    // local form, which none of these codes writes), the fourth power for
    // the other codes.
    const double icr = m / kcr / ec;
    const int code = s_->designCode;
    const double power = code == 0 || code == 1 || code == 9 || code == 10 ? 0.125 : 0.0625;
    EXPECT_NEAR(run(0, 20.0e6f), m / (icr + (ig - icr) * power) / ec, 1e-10);
    EXPECT_NEAR(run(0, 60.0e6f), uncracked, 1e-11);  // never stiffer than uncracked
    // Eurocode: zeta = 1 - beta (Mcr / M)^2, beta halved for a bar of kind 0 or 2.
    const int kind = s_->workingLayers.Get(s_->deepestLayer).kind;
    const double beta = 0.25 * (kind == 0 || kind == 2 ? 0.5 : 1.0);
    EXPECT_NEAR(run(1, 20.0e6f), beta * uncracked + (1.0 - beta) * kcr, 1e-10);
    EXPECT_NEAR(s_->minStrengthFactor, 1.0 - beta, 1e-6);
    // Long-term shrinkage (case 16) halves beta once more.
    s_->designCase = 16;
    EXPECT_NEAR(run(1, 20.0e6f), 0.5 * beta * uncracked + (1.0 - 0.5 * beta) * kcr, 1e-10);
    s_->designCase = 13;
    // A cracking moment above the moment leaves the uncracked curvature,
    // not a weight below 0 on the cracked one.
    EXPECT_NEAR(run(1, 90.0e6f), uncracked, 1e-11);
    EXPECT_EQ(s_->minStrengthFactor, 0.0f);
    // The modified tensile modulus method and no tension stiffening keep it.
    EXPECT_EQ(run(2, 20.0e6f), static_cast<double>(1.0e-5f));
    EXPECT_EQ(run(3, 20.0e6f), static_cast<double>(1.0e-5f));
}

// The second transfer analysis (case 17) of a cracked section takes the
// effective curvature, unless the approach is the tensile modulus method (2)
// or none (3).
TEST_F(ServiceTransferChecks, TheChecksStiffenACrackedSection) {
    ASSERT_NE(Frame(), nullptr);
    auto transfer17 = [&](short model, float m) {
        Prestressed(1);
        s_->tensionStiffening = model;
        s_->stressCheckMoment = s_->referenceMoment = m;
        s_->designMoment = 250.0e6f;
        s_->designCase = 17;
        s_->CheckTransferStresses(1, 1, 1);
        return std::fabs(s_->curvature);
    };
    // The moments at which the transfer section cracks: its curvature with
    // no tension stiffening is many times the uncracked M / (Eci I)
    // (I = 300 x 600^3 / 12 = 5.4e9, Eci = 32 000 sqrt(25 / 40) = 25 298),
    // hogging 300 kN m and sagging 400 kN m.
    const double eci = 32000.0 * std::sqrt(25.0 / 40.0), ig = 300.0 * 600.0 * 600.0 * 600.0 / 12.0;
    const float hogging = -300.0e6f, sagging = 400.0e6f;
    for (float m : {hogging, sagging}) {
        const float none = transfer17(3, m);
        EXPECT_GT(none, 3.0 * std::fabs(m) / (eci * ig)) << m;  // cracked
        EXPECT_EQ(transfer17(2, m), none) << m;
        EXPECT_LT(transfer17(0, m), none) << m;
    }
    // Hogging puts the tendon beside the compression face, where its
    // prestress takes the cracking moment below 0: Eurocode's coefficient
    // is then 1, the cracked curvature.
    EXPECT_EQ(transfer17(1, hogging), transfer17(3, hogging));
    EXPECT_LT(transfer17(1, sagging), transfer17(3, sagging));

    // A deflection case of the cracked slab: Branson's curvature lies
    // between the uncracked and the cracked one. (The tensile modulus
    // method carries the concrete in tension in the analysis itself.)
    auto deflection = [&](short model) {
        Slab(1);
        s_->meanStrength = 32.0f;
        s_->tensionStiffening = model;
        s_->deflectionTensileFactor = 0.6f;
        s_->stressCheckMoment = s_->referenceMoment = 40.0e6f;
        s_->designCase = 13;
        s_->CheckServiceStresses(&s_->curvatures, 1, 1, 1, 0);
        EXPECT_NE(s_->uncrackedState, 1) << model;
        return s_->curvature;
    };
    const float cracked = deflection(3);
    const float branson = deflection(0);
    EXPECT_LT(branson, cracked);
    EXPECT_GT(branson, 40.0e6f / s_->ecEffective / s_->stressCheckInertia);
}

// The curvature at transfer (kind 17) of a section within its cracking
// limit is that of its uncracked section, and no strain search is run for
// it; a cracked section is searched, and so is every section under the
// tensile modulus method (model 2), whose search carries the concrete's
// tension. At M = 1000 N mm the prestress alone leaves both faces in
// compression (6.895 and 5.981 MPa, TheTransferCheckOfAPoint); at -300 kN m
// the section cracks (TheChecksStiffenACrackedSection).
TEST_F(ServiceTransferChecks, AnUncrackedSectionAtTransferTakesItsCurvatureWithoutASearch) {
    ASSERT_NE(Frame(), nullptr);
    auto searches = [&](short model, float m) {
        Prestressed(1);
        s_->tensionStiffening = model;
        s_->stressCheckMoment = s_->referenceMoment = m;
        s_->designMoment = 250.0e6f;
        s_->designCase = 17;
        const int before = s_->crackedSearchTally.searches;
        s_->CheckTransferStresses(1, 1, 1);
        return s_->crackedSearchTally.searches - before;
    };
    for (short model : {0, 1, 3}) {
        EXPECT_EQ(searches(model, 1000.0f), 0) << model;
        EXPECT_GT(std::fabs(s_->curvature), 0.0f) << model;
        EXPECT_EQ(searches(model, -300.0e6f), 1) << model;  // cracked
    }
    EXPECT_EQ(searches(2, 1000.0f), 1);
}

// The tendon layers are set up before either path: an uncracked section's
// stress change is measured from the layers' stresses under the prestress
// alone, not from 0. By hand for the pretensioned strand (1000 kN on
// 1000 mm2, Ep 195 000), with the compression face that of the design
// moment (none: the bottom, the strand 100 above it): the prestress gives
// the transformed section (185 094 mm2, centroid 305.50 below the top,
// so 600 - 305.50 = 294.50 above the bottom, the face every depth is
// measured from) a face strain of P / A x D / (D - 294.50) / Ec = 5.4027
// x 600 / 305.50 / 32 000 = 3.3158e-4 at the bottom, falling to 0 at the
// top; at the strand (1 - 100 / 600) x 3.3158e-4 = 2.7632e-4 of it undoes
// part of the prestrain -1000 / 195 000 = -5.1282e-3, so the strand
// stands at 195 000 x (-5.1282e-3 + 2.7632e-4) = -946.1 MPa at
// decompression, not at the -1000 of its force alone. From 0 the change
// would be about 990.
TEST_F(ServiceTransferChecks, AnUncrackedSectionMeasuresItsStressChangeFromThePrestress) {
    ASSERT_NE(Frame(), nullptr);
    Prestressed(1);
    s_->designMoment = 0.0f;
    Service(100.0e6f, 300.0e6f);
    const SectionLayer& t = s_->workingLayers.Get(3);
    EXPECT_NEAR(t.decompressionStress, -946.1f, 0.1f);
    EXPECT_LT(Rec(0).serviceSteelStress(), 100.0f);
    // The check goes on with its own section: the working stresses of the
    // uncracked state and the transformed section of the stresses.
    EXPECT_NEAR(s_->serviceTopStress, 11.160, 0.002);
    EXPECT_NEAR(s_->transformedCentroidDepth, 305.50, 0.01);
}

TEST_F(ServiceTransferChecks, TheTransferCheckOfAPoint) {
    ASSERT_NE(Frame(), nullptr);
    Prestressed(1);
    s_->designActions.At(4, 1) = kTransferMoment;
    s_->designActions.At(4, 2) = 100.0e6f;
    s_->designMoment = 250.0e6f;
    s_->CheckTransferAtPoint(1, 1, 1);
    EXPECT_NEAR(Rec(0).transferAxialStress(), 6.427, 0.001);
    EXPECT_NEAR(Rec(0).transferTopStress(), -1.173, 0.002);
    EXPECT_NEAR(Rec(0).transferBottomStress(), 13.672, 0.002);
    EXPECT_NEAR(Rec(0).extraTopTensionArea(), 33.66, 0.05);
    EXPECT_NEAR(Rec(0).topTotalArea(), 33.66, 0.05);
    EXPECT_EQ(Rec(1).topTotalArea(), Rec(0).topTotalArea());
    EXPECT_EQ(Rec(0).extraBottomTensionArea(), 0.0f);
    EXPECT_LT(Rec(0).crackedKd(), 100000.0f);
    EXPECT_EQ(Rec(0).transferCompressionFaceStrain(), Rec(1).transferCompressionFaceStrain());
    EXPECT_EQ(s_->curvatures.Get(0, 0, 1, 5), static_cast<double>(s_->curvature));
    EXPECT_EQ(s_->designCase, 17);

    // Uncracked at transfer: the full-prestress moment of all but nothing
    // about the gross centroid leaves P/A with the 1200 kN's moment about
    // the transformed centroid, 1.2e6 x 7.19 (top 6.895, bottom 5.981, as
    // with no moment at all), and the secondary-only moment of the analysis
    // balances the tendon's eccentric prestrain (1200 kN, 193 below the
    // centroid), so the strain is all but uniform: the moment is out of
    // reach of the profiles that compress the top. No strain profile of the
    // analysis carries it, so the section keeps its elastic state, that of
    // the stresses reported: by hand at Ec 25 298 the top strain 6.895 /
    // 25 298 = 2.7255e-4, the bottom 5.981 / 25 298 = 2.3642e-4, the depth
    // of zero stress 600 + 5.981 x 600 / (6.895 - 5.981) = 4526. (The
    // nearest trial of the search, at more than a hundred times the
    // section's depth, was none of these: a uniform strain in no
    // equilibrium with the moment.)
    Prestressed(1);
    s_->designActions.At(4, 1) = 1000.0f;
    s_->designActions.At(4, 2) = 210.0e6f;
    s_->CheckTransferAtPoint(1, 1, 1);
    EXPECT_NEAR(Rec(0).transferTopStress(), 6.895, 0.002);
    EXPECT_NEAR(Rec(0).transferBottomStress(), 5.981, 0.002);
    EXPECT_NEAR(Rec(0).crackedKd(), 4526.0, 0.005 * 4526.0);
    EXPECT_NEAR(Rec(0).transferCompressionFaceStrain(), 2.7255e-4, 0.001 * 2.7255e-4);
    EXPECT_NEAR(Rec(0).transferOppositeFaceStrain(), 2.3642e-4, 0.002 * 2.3642e-4);
    // A point that no tendon reaches, with no moment at transfer: no strain,
    // and the uniform elastic depth.
    Prestressed(1);
    s_->layers.At(3).transferForce = 0.0f;
    s_->designActions.At(4, 1) = 0.0f;
    s_->designActions.At(4, 2) = 0.0f;
    s_->CheckTransferAtPoint(1, 1, 1);
    EXPECT_EQ(Rec(0).crackedKd(), 99999.0f);
    EXPECT_EQ(Rec(0).transferOppositeFaceStrain(), 0.0);

    // A reinforced frame: only the second analysis, no record changed.
    Slab(1);
    s_->designActions.At(4, 1) = 10.0e6f;
    s_->designActions.At(4, 2) = 20.0e6f;
    const SectionResultRecord before0 = Rec(0), before1 = Rec(1);
    s_->CheckTransferAtPoint(1, 1, 1);
    EXPECT_EQ(Rec(0), before0);
    EXPECT_EQ(Rec(1), before1);
    EXPECT_NE(s_->curvatures.Get(0, 0, 1, 5), 0.0);
}

}  // namespace service_transfer_checks_test
