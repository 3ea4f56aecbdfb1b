// An edit shows its value rounded (1/8" in feet-inch, 1/16" in inches, a
// few decimals elsewhere). A dialog accepted without touching a field gives
// back the value it was shown with, exactly; a field the user typed into
// gives what was typed. The dialogs run through the dialog port, the
// script playing the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/UnitContext.h"
#include "foundation/UnitConverter.h"
#include "foundation/UnitFormat.h"
#include "platform/Ports.h"
#include "tests/ui/SiUnitsFixture.h"
#include "ui/DlgBase.h"
#include "ui/XSectionDialogs.h"

namespace unitfieldtest {

// One edit per unit kind the dialogs show, each exchanged by DDX.
class UnitFieldsDialog : public CDlgBase {
public:
    explicit UnitFieldsDialog(const std::vector<std::pair<int, float>>& fields) : CDlgBase(100, nullptr) {
        for (size_t i = 0; i < fields.size(); ++i) {
            const int id = 10 + static_cast<int>(i);
            AddControl(id, DlgControl::edit, "", static_cast<int>(i), 0);
            AddUnitLabel(fields[i].first, id);
            values.push_back(fields[i].second);
        }
        AddControl(kIdOk, DlgControl::button, "OK", static_cast<int>(fields.size()), 0);
    }
    void DoDataExchange(DlgExchange& dx) override {
        for (size_t i = 0; i < values.size(); ++i) DDX_UnitFloat(dx, 10 + static_cast<int>(i), values[i]);
    }
    std::vector<float> values;
};

class UnitFieldExactness : public uitest::SiUnitsTest {
protected:
    void SetUp() override {
        SiUnitsTest::SetUp();
        CUnitFormatProvider::TempFormatFromImperial();
    }
    // The dialog run modally, the script typing the texts given (field id,
    // text) and pressing OK.
    static int RunTyping(CDlgBase& d, const std::vector<std::pair<int, std::string>>& typed) {
        DialogPort::SetScript([typed](CDlgBase& dlg) {
            for (const auto& [id, text] : typed) {
                dlg.SetFocusItem(id);
                dlg.OnSetFocus(id);
                dlg.SetItemTextFromWindow(id, text);
                dlg.OnKillFocus(id);
            }
            dlg.OnOK();
        });
        return d.DoModal();
    }
};

struct Field {
    const char* what;
    int unit;      // the Imperial unit the field shows
    float value;   // stored, internal units
    bool rounds;   // the text shown reads back as another value
};

// Internal units: mm, kN, kN m, MPa, kN/m, kPa, mm2, kg/m3 ... Values as a
// frame stores them: 500 mm square, 40 mm cover, 10 m to the end, concrete
// of 32 MPa, 450 kN, 123.4 kN m.
const Field kFields[] = {
    {"width, ft-in", 691, 500.0f, true},          // 1'-7 5/8" reads 498.45 mm
    {"distance to end, ft-in", 691, 10000.0f, true},  // 32'-9 3/4" reads 10001.25 mm
    {"cover, in", 692, 40.0f, true},              // 1 5/8" reads 41.275 mm
    {"bar spacing, in", 692, 150.0f, true},
    {"concrete strength, psi", 660, 32.0f, false},
    {"steel stress, ksi", 662, 500.0f, false},
    {"force, kip", 733, 450.0f, false},
    {"moment, kip ft", 737, 123.4f, false},
    {"line load, kip/ft", 731, 12.3f, false},
    {"area load, psf", 732, 2.5f, false},
    {"area, in2", 683, 314.159f, false},
    {"density, pcf", 701, 24.0f, false},
    {"temperature", 671, 21.3f, false},
};

TEST_F(UnitFieldExactness, OkOnUntouchedFieldsKeepsEveryStoredValueExactly) {
    std::vector<std::pair<int, float>> fields;
    for (const Field& f : kFields) fields.emplace_back(f.unit, f.value);
    UnitFieldsDialog d(fields);
    std::vector<std::string> shown;
    DialogPort::SetScript([&](CDlgBase& dlg) {
        for (size_t i = 0; i < fields.size(); ++i) shown.push_back(dlg.GetItemText(10 + static_cast<int>(i)));
        dlg.OnOK();
    });
    ASSERT_EQ(d.DoModal(), kIdOk);
    ASSERT_EQ(shown.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = kFields[i];
        // The fixture shows the fault where there is one: the text alone
        // gives another value.
        float reread = 0.0f;
        ASSERT_TRUE(UnitConverter::ParseValue(f.unit, shown[i], reread)) << f.what << " " << shown[i];
        if (f.rounds) EXPECT_NE(reread, f.value) << f.what << " " << shown[i];
        EXPECT_EQ(d.values[i], f.value) << f.what << " shown as " << shown[i];
    }
}

TEST_F(UnitFieldExactness, ATypedFieldStoresWhatWasTyped) {
    // Hand conversions: 1 in = 25.4 mm, 1 kip = 4.44822 kN, 1 psi =
    // 0.00689476 MPa. (Typing again the very text shown is no change: the
    // field keeps the value it was shown with.)
    struct Case {
        int unit;
        float stored;
        const char* typed;
        float expected;
    };
    const Case cases[] = {
        {691, 500.0f, "1'-8\"", 20.0f * 25.4f},
        {691, 10000.0f, "32'-10\"", (32.0f * 12.0f + 10.0f) * 25.4f},
        {692, 40.0f, "2", 2.0f * 25.4f},
        {692, 40.0f, "1 5/8", 1.625f * 25.4f},
        {733, 450.0f, "100", 444.822f},
        {660, 32.0f, "5000", 5000.0f * 0.00689476f},
        {662, 500.0f, "60", 60.0f * 6.89476f},
    };
    for (const Case& c : cases) {
        UnitFieldsDialog d({{c.unit, c.stored}, {c.unit, c.stored}});
        ASSERT_EQ(RunTyping(d, {{10, c.typed}}), kIdOk) << c.typed;
        EXPECT_NEAR(d.values[0], c.expected, 1e-4 * c.expected) << c.typed;
        // The field beside it, untouched, keeps its value.
        EXPECT_EQ(d.values[1], c.stored) << c.typed;
    }
}

TEST_F(UnitFieldExactness, ATextTheDialogSetsItselfIsReadAsItsText) {
    // 500 and 498 mm both show 1'-7 5/8": a text the dialog copies into a
    // field is that text's value, not the value the field had before.
    UnitFieldsDialog d({{691, 498.0f}});
    DialogPort::SetScript([](CDlgBase& dlg) {
        const std::string text = dlg.GetItemText(10);
        dlg.SetItemText(10, "");
        dlg.SetItemText(10, text);
        dlg.OnOK();
    });
    ASSERT_EQ(d.DoModal(), kIdOk);
    EXPECT_NEAR(d.values[0], 19.625f * 25.4f, 1e-3f);
}

class UnitFieldExactnessSi : public uitest::SiUnitsTest {};

TEST_F(UnitFieldExactnessSi, SiFieldsReadAsBefore) {
    UnitFieldsDialog d({{694, 500.0f}, {694, 40.0f}, {694, 250.0f}});
    DialogPort::SetScript([](CDlgBase& dlg) {
        EXPECT_EQ(dlg.GetItemText(10), "500");
        dlg.SetItemTextFromWindow(11, "45");
        dlg.SetItemTextFromWindow(12, "2.5");  // a typed decimal stays
        dlg.OnOK();
    });
    ASSERT_EQ(d.DoModal(), kIdOk);
    EXPECT_EQ(d.values[0], 500.0f);
    EXPECT_EQ(d.values[1], 45.0f);
    EXPECT_EQ(d.values[2], 2.5f);

    CDlgRect rect;
    DialogPort::SetScript([](CDlgBase& dlg) {
        dlg.SetItemTextFromWindow(CDlgRect::kWidth, "498");
        dlg.OnOK();
    });
    ASSERT_EQ(rect.DoModal(), kIdOk);
    EXPECT_EQ(rect.width, 498);
    EXPECT_EQ(rect.height, 500);
}

}  // namespace unitfieldtest
