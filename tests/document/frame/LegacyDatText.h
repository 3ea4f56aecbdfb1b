// Hand-made legacy frame text files (".dat") for the tests that open
// them: a reinforced flat slab of 8000 mm spans on 400 mm columns under
// AS3600 ("AS1"), in the token layout of the version asked for, section by
// section in the reader's order.
#pragma once

#include <string>

namespace legacydat {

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
    // The layers' section: no layers.
    t += "0,0\n";
    return t;
}

}  // namespace legacydat
