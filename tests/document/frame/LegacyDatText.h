// Hand-made legacy frame text files (".dat") for the tests that open
// them: a reinforced flat slab of 8000 mm spans on 400 mm columns under
// AS3600 ("AS1"), in the token layout of the version asked for, section by
// section in the reader's order.
#pragma once

#include <string>
#include <vector>

namespace legacydat {

// A layer profile point of the first strip: the layer's slot, the place
// (support and distance from it), the fall of a taper ending there and the
// size of the step there.
struct DepthPoint {
    int slot = 3;
    float column = 1, distance = 0, fall = 0, step = 0;
};

// A concrete element of the legacy layout: a type code (first digit 1 solid,
// 2 void; third digit 1 trapezoidal, else circular), the group, the ends,
// the top depth and the section (depth and the four widths).
struct LegacyElement {
    int code = 101;
    int members = 1;
    float groupLeft = 0, groupRight = 0;
    int leftColumn = 1;
    float leftDistance = 0, depthTop = 0;
    int rightColumn = 1;
    float rightDistance = 0;
    float depth = 0, widths[4] = {0, 0, 0, 0};
};

// The layers' section of one strip as the legacy program wrote it: the
// depth points of the slots, no width points, the 13 unused shorts, the
// elements and the 13 slots. Slots 3 and 4 are the slab of the default
// file (generated, extreme depths 0 and 250); a user layer up to the depth
// given takes slot 1 when that depth is not 0.
inline std::string LayersSection(const std::vector<DepthPoint>& points = {},
                                 const std::vector<LegacyElement>& elements = {}, float userLayerDepth = 0) {
    std::string t;
    auto num = [](float v) {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    for (int n = 1; n <= 13; ++n) {
        int m = 0;
        for (const DepthPoint& p : points) m += p.slot == n ? 1 : 0;
        t += std::to_string(m) + "\n";
        for (const DepthPoint& p : points)
            if (p.slot == n)
                t += "0," + std::to_string(n) + "," + num(p.column) + "," + num(p.distance) + "," + num(p.fall) + "," +
                     num(p.step) + "\n";
    }
    for (int n = 1; n <= 13; ++n) t += n < 13 ? "0," : "0\n";
    for (int n = 1; n <= 13; ++n) t += n < 13 ? "0," : "0\n";
    t += std::to_string(elements.size()) + "\n";
    for (size_t k = 0; k < elements.size(); ++k) {
        const LegacyElement& e = elements[k];
        t += std::to_string(k + 1) + "," + std::to_string(e.code) + "," + std::to_string(e.members) + "," +
             num(e.groupLeft) + "," + num(e.groupRight) + "," + std::to_string(k + 1) + "," +
             std::to_string(e.leftColumn) + "," + num(e.leftDistance) + "," + num(e.depthTop) + ",0," +
             std::to_string(e.rightColumn) + "," + num(e.rightDistance) + ",0\n";
    }
    t += std::to_string(elements.size()) + "\n";
    for (size_t k = 0; k < elements.size(); ++k) {
        const LegacyElement& e = elements[k];
        t += std::to_string(k + 1) + "," + num(e.depth);
        for (float w : e.widths) t += "," + num(w);
        t += "\n";
    }
    for (int k = 1; k <= 13; ++k) {
        if (k == 1 && userLayerDepth != 0) t += "1,0," + num(userLayerDepth) + ",500,500,500,500\n";
        else if (k == 3) t += "0,0,0,3500,3500,3500,3500\n";
        else if (k == 4) t += "0,0,250,3500,3500,3500,3500\n";
        else t += "2,0,0,0,0,0,0\n";
    }
    return t;
}

// What a hand-made file holds; the defaults make a reinforced flat slab of
// three 8000 mm spans on 400 mm columns under AS3600 ("AS1").
struct DatFile {
    std::string version = "5.5";
    std::string code = "AS1";
    int spans = 3;
    std::string member = "S";
    std::string reinforcement = "N";
    int loadCaseToken = 0;     // load cases: value + 5
    float leftEnd = 200.0f;    // tail token 27
    float rightEnd = 250.0f;   // tail token 28
    float transverseWidth = 0; // of support 1 and 2, with a depth of 500
    short stiffnessCode = 1;
    short buildingType = 2;    // 2 gives "Office"
    int group1Rows = 6;
    int group9Rows = 0;
    std::string blankField;    // put in place of the project name's field
    // The layers' section above version 4.6 (one strip); empty gives the
    // slab's two generated layers and nothing else.
    std::string layers;
};

inline int Hundredths(const std::string& version) { return static_cast<int>(std::stof(version) * 100.0f + 0.5f); }

inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The file's text, section by section in the reader's order.
inline std::string Text(const DatFile& f) {
    const double v = std::stod(f.version);
    const int h = Hundredths(f.version);
    std::string t = "\"Y\"," + Quoted(f.version) + ",\"a\",\"b\",\"P-17\",";
    t += f.blankField.empty() ? Quoted("Slab L3") : f.blankField;
    t += "," + Quoted(f.member) + "," + Quoted(f.reinforcement) + ",\"I\",1," + Quoted(f.code) + ",\"c\",\"B\"\n";
    t += std::to_string(f.loadCaseToken) + ",\"Y\",0.75,\"d\",\"Y\"," + std::to_string(f.spans) + ",32,0,40,30,25,0\n";
    t += "0,0,0,100,\"e\",\"e\",\"e\",\"e\",\"e\",0,0,0,5,0\n";
    if (static_cast<double>(std::stof(f.version)) > 4.2) t += "\"AS3600\",\"Default\",\"0\",\"Y\",\"0\",0,0,0,1,0\n";
    if (v >= 5.0) t += "0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    // Spans: length, depth, design width, beam depth, beam widths, ...
    for (int s = 1; s <= f.spans; ++s) {
        t += "8000,250,7000,0,0,0,0,0,7000,7000,0";
        for (int k = 12; k <= 31; ++k) t += ",0";
        t += "\n";
    }
    // Columns: 400 x 400 above and below, 3000 high; the transverse beams.
    for (int i = 1; i <= f.spans + 1; ++i) {
        const bool beam = f.transverseWidth > 0 && i <= 2;
        t += "400,400,3000,400,400,3000," + std::string(beam ? std::to_string(f.transverseWidth) + ",500" : "0,0") +
             ",0,7000,\"N\"\n";
    }
    // Drop panels: none; stiffness 100.
    for (int i = 1; i <= f.spans + 1; ++i) t += "0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0,0\n";
    // The tail.
    t += std::to_string(f.stiffnessCode) + ",0,1.1,1.2,0,1.25,1.5,\"f\"," + std::to_string(f.buildingType) +
         ",\"g\",0,1.5,1.6,1.15,1.3,0.9,1.15,0.85,1.0,1.1,0,0.8,0.7,0.9,1.2,0," + std::to_string(f.leftEnd) + "," +
         std::to_string(f.rightEnd) + "\n";
    // The load tables.
    auto rows = [&](int n) {
        std::string r = std::to_string(n) + "\n";
        for (int k = 1; k <= n; ++k) {
            // Values 10 and 11 are the factors of the wind and earthquake
            // cases, which the file leaves empty.
            for (int value = 1; value <= 16; ++value)
                r += (value > 1 ? "," : "") + std::to_string(value == 10 || value == 11 ? 0 : k * 100 + value);
            r += "\n";
        }
        return r;
    };
    if (v < 4.2 - 1e-9 || (std::stof(f.version) < 4.2)) {
        for (int g = 1; g <= 10; ++g) {
            for (int value = 1; value <= 13; ++value) t += (value > 1 ? "," : "") + std::to_string(g * 100 + value);
            t += "\n";
        }
    } else if (static_cast<double>(std::stof(f.version)) < 4.299) {
        t += "0,0,0,150,2,0,0,0\n";
        for (int g = 1; g <= 7; ++g) t += rows(g == 1 ? 2 : 0);
    } else {
        t += "1.0,1.5,0,160,1,200,0,0,0,2,3,0.4,0,0,55,22,28,25,30,0,0,0,2,1\n";
        for (int g = 1; g <= 10; ++g) t += rows(g == 1 ? f.group1Rows : g == 9 ? f.group9Rows : 0);
    }
    if (v >= 5.0) {
        t += "1,0,89,0.5,0.3,1.2,0,0,250,40,0,0,0";
        t += static_cast<double>(std::stof(f.version)) < 5.43 ? ",0,0\n" : ",89,0,0,78,0.6\n";
        t += "300,100,350,120,4,6,5,7,0.25,0.35,0,0.45,40,45\n";
    }
    // Loads: per member a slot, the title, the largest counts, the cases.
    for (int s = 1; s <= f.spans; ++s) t += (s > 1 ? ",0" : "0");
    t += "\n\"loads\"\n2\n0\n1\n1\n0\n";
    t += "\"SW\",0,0,0,0,0\n\"DL\",0,1,0,0,0\n1,0,2,4000,4\n\"LL\",0,0,1,0,0\n2,1000,15\n";
    // Below 4.299 the file leaves out the wind and earthquake cases.
    const int blocks = f.loadCaseToken + 5 - (h < 430 ? 2 : 0);
    for (int k = 4; k <= blocks; ++k) t += "\"X\",0,0,0,0,0\n";
    // Above 4.9, per member the span table's three values of one strip.
    if (h > 490)
        for (int s = 1; s <= f.spans; ++s) t += "1,2,3\n";
    // Reinforcement: no layers, the span rows, the general rows.
    if (h >= 419) {
        t += "0\n";
        for (int s = 1; s <= f.spans; ++s) t += "3500,3500,3500,3500,0.75,0.75,0.75,0.85\n";
    }
    if (h >= 429)
        for (int k = 0; k < 6; ++k) t += h >= 460 ? "3,12,0,110,0,2\n" : "3,12,0,110,0\n";
    // The layers' section, from version 4.61 on.
    if (h > 460) t += f.layers.empty() ? LayersSection() : f.layers;
    return t;
}

// A 5.5 file whose layers' section holds a user layer above the slab up to
// -150, a solid trapezoidal element over span 2 and a void circular one in
// span 1, and two profile points of the slab: a step of 50 at support 1 +
// 2000 and a step of 30 at support 2 + 3000.
inline std::string LayersElementsAndPoints() {
    DatFile f;
    LegacyElement rib;
    rib.code = 101;
    rib.members = 2;
    rib.groupLeft = 600;
    rib.groupRight = 600;
    rib.leftColumn = 2;
    rib.leftDistance = 1000;
    rib.depthTop = 250;
    rib.rightColumn = 2;
    rib.rightDistance = 7000;
    rib.depth = 300;
    rib.widths[0] = 200;
    rib.widths[1] = 200;
    rib.widths[2] = 150;
    rib.widths[3] = 150;
    LegacyElement duct;
    duct.code = 200;
    duct.leftColumn = 1;
    duct.leftDistance = 500;
    duct.depthTop = 50;
    duct.rightColumn = 1;
    duct.rightDistance = 7500;
    duct.depth = 100;
    f.layers = LayersSection({{3, 1, 2000, 0, 50}, {3, 2, 3000, 0, 30}}, {rib, duct}, -150);
    return Text(f);
}

}  // namespace legacydat
