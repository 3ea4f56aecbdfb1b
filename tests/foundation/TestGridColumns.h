#pragma once

#include <vector>

#include "foundation/UnitFormat.h"

// Grids a test gives columns in the unit formats. When the test ends they
// are gone again, table and units both: a test grid left behind in the
// formats would be stored with every frame saved later and dropped on
// reading, so that a file no longer reads back as it was written.
class TestGridColumns {
public:
    // The formats are made first: making one fills the table with every
    // grid's default count, which the table saved here must already hold.
    TestGridColumns() : saved_((CUnitFormatProvider::GetFormatInUse(), CUnitFormat::GetGridColumnTable())) {}
    TestGridColumns(const TestGridColumns&) = delete;
    TestGridColumns& operator=(const TestGridColumns&) = delete;
    ~TestGridColumns() {
        for (int gridId : added_) {
            if (saved_.count(gridId)) continue;
            for (CUserDefinedFormat* format : {CUnitFormatProvider::GetFormatInUse(), CUserDefinedFormat::GetTempFormat(),
                                               CUserDefinedFormat::GetDocumentFormat(),
                                               CUserDefinedFormat::GetUserDefinedFormat()})
                if (format) format->SetGridColumnCount(gridId, 0);
        }
        CUnitFormat::SetGridColumnTable(saved_);
    }

    // Gives the grid its columns in the format in use.
    CUserDefinedFormat* Add(int gridId, int count) {
        CUserDefinedFormat* format = CUnitFormatProvider::GetFormatInUse();
        format->SetGridColumnCount(gridId, count);
        added_.push_back(gridId);
        return format;
    }

private:
    GridColumnTable saved_;
    std::vector<int> added_;
};
