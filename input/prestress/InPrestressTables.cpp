// The layout of the six prestress tables as the data set registers it: the
// header sizes, the column pictures and corner titles, the row and column
// titles of the Details and Jacking Sequence tables and the choice lists.
#include <string>

#include "input/prestress/InPrestressDataSet.h"

namespace prestresstables {

std::string PictureList(const int* bitmaps, int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::to_string(i) + "\t#BMP(" + std::to_string(bitmaps[i]) + ")\n";
    return list;
}

constexpr int kOrientationPictures[] = {492, 503, 506, 510};
constexpr int kProfileTypePictures[] = {492, 495, 498, 501, 506, 504, 505, 510};
constexpr int kLeftAnchoragePictures[] = {513, 514, 515, 516};
constexpr int kRightAnchoragePictures[] = {517, 518, 519, 520};
constexpr int kSteelTypes = 21364;
constexpr int kPrestressTypes = 21363;
constexpr int kStacking = 21365;
constexpr int kMaterialPlaceholder = 21375;

}  // namespace prestresstables

void InPrestressDataSet::SetupGrids() {
    static SharedTables made;
    SetUpTablesOnce(made, [this] {
        using namespace prestresstables;
        SetHeaderCounts(16, 2, 1);
        SetHeaderCounts(113, 1, 2);
        SetGridBitmap(112, 266, 14165);
        SetGridBitmap(111, 265, 14150);
        SetGridBitmap(16, 263, 14110);
        SetGridBitmap(110, 264, 14132);
        SetRowTitles(113, 0, 13449, 1);
        SetColumnTitles(116, 0, 13475, 0);
        const int row = GetHeaderRowCount(16);
        const int col = GetHeaderColCount(16);
        auto list = [&](int field, const std::string& choices) { SetChoiceList(16, row, col + field, choices, false); };
        auto listById = [&](int field, int id) { SetChoiceListById(16, row, col + field, id, false); };
        list(0, PictureList(kOrientationPictures, 4));
        listById(1, kSteelTypes);
        listById(2, kMaterialPlaceholder);
        listById(3, kPrestressTypes);
        listById(4, kMaterialPlaceholder);
        listById(5, kMaterialPlaceholder);
        list(12, PictureList(kLeftAnchoragePictures, 4));
        list(16, PictureList(kRightAnchoragePictures, 4));
        listById(18, kStacking);
        SetChoiceList(110, GetHeaderRowCount(110), 1, PictureList(kProfileTypePictures, 8), false);
    });
}
