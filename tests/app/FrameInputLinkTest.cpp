// What the shell gives the frame's input: the New Frame dialog's
// metal-decking lists from the current materials document's decking item
// (the design width rounded to whole sheets of the chosen thickness), and
// the import of a defaults file, which refuses what it cannot load.
#include <gtest/gtest.h>

#include <memory>

#include "app/FrameInputLink.h"
#include "app/MainFrame.h"
#include "defaults/DefaultItemFrame.h"
#include "defaults/decking/DefMetalDecking.h"
#include "foundation/UnitContext.h"
#include "foundation/UnitFormat.h"
#include "grid/GeometryViews.h"
#include "platform/Ports.h"
#include "tests/defaults/items/ItemTestSupport.h"
#include "tests/document/FrameDocTestSupport.h"
#include "ui/NewFrameDialog.h"

namespace frameinputlink_test {

using D = CNewFrameDialog;

class FrameInputLink : public framedoctest::FrameDocFixture {
protected:
    void SetUp() override {
        FrameDocFixture::SetUp();
        defitem::InstallItemFactories();
        CUnitFormatProvider::TempFormatFromSI();
                materials = std::make_unique<itemtest::DefaultsDoc>(232);
        GetMainFrame()->SetCurrentDoc(232, materials.get());
        app_frameinput::Install();
    }
    void TearDown() override {
        GetMainFrame()->SetCurrentDoc(232, nullptr);
        TheNewFrameDeckingSource() = NewFrameDeckingSource();
        TheGeneralViewServices() = GeneralViewServices();
        FrameDocFixture::TearDown();
    }
    static void Type(D& d, int id, const std::string& text) {
        d.SetFocusItem(id);
        d.SetItemTextFromWindow(id, text);
        d.PreTranslateMessage(kDlgTabDown);
    }
    std::unique_ptr<itemtest::DefaultsDoc> materials;
};

TEST_F(FrameInputLink, TheDialogTakesTheCurrentMaterialsDeckingAndRoundsTheDesignWidth) {
    auto* decking = dynamic_cast<DefMetalDecking*>(materials->GetDataItem(30, 0));
    ASSERT_NE(decking, nullptr);
    decking->suppliers.At(0).name = "Acme Deck";
    decking->AddSheet(-1, 30, 0);
    decking->suppliers.At(0).sheets.At(0).designation = "AD-60";
    decking->AddProfileRow(-1, 607, 0, 0);
    decking->suppliers.At(0).profiles.At(0).properties.At(0).width = 600.0f;
    decking->suppliers.At(0).profiles.At(0).properties.At(0).nominalSize = "1.0";

    for (float panel : {4000.0f, 2800.0f}) {
        SCOPED_TRACE(panel);
        D d;
        d.OnInitDialog();
        ASSERT_EQ(d.GetComboCount(D::kSupplier), 1);
        EXPECT_EQ(d.FindControl(D::kSupplier)->items[0], "Acme Deck");
        EXPECT_EQ(d.GetComboSelection(D::kSupplier), 0);
        ASSERT_EQ(d.GetComboCount(D::kSheet), 1);
        EXPECT_EQ(d.GetComboSelection(D::kSheet), -1);
        d.SelectComboFromWindow(D::kSystem, 3);  // one-way slab & walls
        Type(d, D::kPanelWidth, std::to_string(static_cast<int>(panel)));
        Type(d, D::kDesignWidth, "2500");
        d.CheckItem(D::kMetalDecking, true);
        d.OnCommand(D::kMetalDecking);
        EXPECT_EQ(d.GetComboSelection(D::kSheet), 0);
        EXPECT_EQ(d.GetComboSelection(D::kThickness), 0);
        EXPECT_FLOAT_EQ(d.GetValue(D::kDesignWidth), panel > 3000.0f ? 3000.0f : 2500.0f);
    }
}

TEST_F(FrameInputLink, ADefaultsFileThatCannotBeImportedIsRefused) {
    const GeneralViewServices& services = TheGeneralViewServices();
    ASSERT_TRUE(services.importDefaultsFile);
    EXPECT_FALSE(GetMainFrame()->ImportDefaultsFile(230, "any.kdc"));  // not a defaults kind
    // No current document to import into.
    GetMainFrame()->SetCurrentDoc(232, nullptr);
    EXPECT_FALSE(services.importDefaultsFile(259, "missing.kdc"));
}

}  // namespace frameinputlink_test
