#include "input/geometry/InGeneralDataSet.h"
#include "document/dataset/FrameItemDataSet.h"

#include <cstdio>

#include "document/dataset/NewFrameSettings.h"
#include "document/DruxDoc.h"
#include "document/dataset/FrameDataSets.h"
#include "foundation/XmlWriter.h"
#include "input/geometry/InBeamsDataSet.h"
#include "input/geometry/InSpansDataSet.h"
#include "input/loads/InLoadsDataSet.h"
#include "input/prestress/InPrestressDataSet.h"
#include "platform/Archive.h"

InGeneralDataSet::InGeneralDataSet() { id = 0; }

InGeneralDataSet::InGeneralDataSet(const NewFrameSettings& settings, FrameDataSets* owner) : InGeneralDataSet() {
    itemList = owner;
    prestressed = settings.prestressed ? 'Y' : 'N';
    reinTypeIdx = settings.prestressed ? 2 : 0;
    panelType = settings.externalPanel ? 1 : 0;
    // The beams input is shown for the beam systems.
    const short system = settings.structuralSystem;
    memberType = (system == 6 || system == 7 || system == 8) ? 1 : 0;
    numOfStrips = 1;
}

CGridDataItem* InGeneralDataSet::Clone(CGridDataItemList* owner) const {
    auto* copy = new InGeneralDataSet(*this);
    copy->SetItemList(owner ? owner : itemList);
    return copy;
}

bool InGeneralDataSet::GetCellValuePointer(CellValueRef& value, int col, int row, int gridId, int sub,
                                           DocView* view) {
    if (gridId != 0 || col != 0) return false;
    switch (row) {
    case 0: value = CellValueRef(&designerName); return true;
    case 1: value = CellValueRef(&projectName); return true;
    case 2: value = CellValueRef(&projectNumber); return true;
    case 3: value = CellValueRef(&frameDescription); return true;
    case 4: value = CellValueRef(&designCodeFileIdx); return true;
    case 5: value = CellValueRef(&materialFileIdx); return true;
    default: return false;
    }
}

void InGeneralDataSet::CollectMaterialUsage(std::vector<MaterialUsage>& usage) {
    MaterialUsage concrete;
    concrete.itemId = 26;  // the concrete table of the materials
    concrete.gridId = 26;
    usage.push_back(concrete);
}

void InGeneralDataSet::Serialize(Archive& ar) {
    if (IsStoringXml(ar)) return;
    if (ar.IsStoring()) {
        ar << stripWidthType << numOfStrips << memberType << panelType;
        ar << std::string(designerName.c_str()) << std::string(projectName.c_str())
           << std::string(projectNumber.c_str()) << std::string(frameDescription.c_str());
        ar << designCodeFileIdx << materialFileIdx << reinTypeIdx << static_cast<int32_t>(designCodeIdx)
           << stripTypeIdx << selfWeightDefinition << bonded << prestressed << concreteType;
        return;
    }
    short widthType, strips, member, panel;
    ar >> widthType >> strips >> member >> panel;
    std::string texts[4];
    for (std::string& t : texts) ar >> t;
    short codeFile, materialFile, reinType, stripType, selfWeight, bond, prestress, concrete;
    int32_t code = 0;
    ar >> codeFile >> materialFile >> reinType >> code >> stripType >> selfWeight >> bond >> prestress >> concrete;
    if (strips == 0 || strips < -2 || strips > 2 || (prestress != 'Y' && prestress != 'N'))
        ar.Fail(ArchiveException::badIndex);
    stripWidthType = widthType;
    numOfStrips = strips;
    memberType = member;
    panelType = panel;
    designerName = texts[0].c_str();
    projectName = texts[1].c_str();
    projectNumber = texts[2].c_str();
    frameDescription = texts[3].c_str();
    designCodeFileIdx = codeFile;
    materialFileIdx = materialFile;
    reinTypeIdx = reinType;
    designCodeIdx = code;
    stripTypeIdx = stripType;
    selfWeightDefinition = selfWeight;
    bonded = bond;
    prestressed = prestress;
    concreteType = concrete;
}

void InGeneralDataSet::SerializePreview(Archive& ar) {
    if (ar.IsLoading()) ar.Fail(ArchiveException::writeOnly);
    auto* sets = GetDataSets();
    InSpansDataSet* spans = sets ? sets->GetSpansDataSet() : nullptr;
    InLoadsDataSet* loads = sets ? sets->GetLoadsDataSet() : nullptr;
    InPrestressDataSet* prestress = sets ? sets->GetPrestressDataSet() : nullptr;
    InBeamsDataSet* beams = sets ? sets->GetBeamsDataSet() : nullptr;

    CStr country, description, materialCountry, materialDescription;
    GetItemText(country, 17, 0, 1, 17, 0);
    GetItemText(description, 17, 0, 2, 17, 0);
    GetItemText(materialCountry, 24, 0, 0, 24, 0);
    GetItemText(materialDescription, 24, 0, 1, 24, 0);
    const std::string code = std::string(country.c_str()) + ":- " + description.c_str();
    const std::string material = std::string(materialCountry.c_str()) + ":- " + materialDescription.c_str();
    const short codeNumber = GetFrameItemShort(17, 0, 0, 17, 0);
    const short tendons = (prestress && GetPrestressedIndicator() == 'Y') ? prestress->tendonCount : 0;
    short downBeam = -2;
    if (memberType != 0) {
        const int first = spans ? 1 - spans->leftCantilever : 1;
        downBeam = (beams && beams->beamWidthAtSlab.Get(first) > 0.0f) ? 1 : 0;
    }
    const short spanCount = spans ? spans->numOfSpans : 0;
    const short left = spans ? spans->leftCantilever : 0;
    const short right = spans ? spans->rightCantilever : 0;
    const float length = spans ? spans->GetRowEnd(spans->GetLastRow()) - spans->GetRowStart(0) : 0.0f;
    const short building = loads ? loads->buildingTypeIdx : 2053;

    CDruxDoc* doc = ar.GetDocument();
    if (doc && doc->IsXmlMode()) {
        MyXMLUtil::WriteStartTag(ar, "previewData", doc->GetXmlIndent());
        doc->IncXmlIndent();
        const int level = doc->GetXmlIndent();
        MyXMLUtil::WriteElement(ar, "designerName", std::string(designerName.c_str()), level);
        MyXMLUtil::WriteElement(ar, "projectName", std::string(projectName.c_str()), level);
        MyXMLUtil::WriteElement(ar, "projectNumber", std::string(projectNumber.c_str()), level);
        MyXMLUtil::WriteElement(ar, "frameDescription", std::string(frameDescription.c_str()), level);
        MyXMLUtil::WriteElement(ar, "designCodeIdx", static_cast<int16_t>(codeNumber), level);
        MyXMLUtil::WriteElement(ar, "codeDescription", code, level);
        MyXMLUtil::WriteElement(ar, "material", material, level);
        MyXMLUtil::WriteElement(ar, "reinTypeIdx", static_cast<int16_t>(reinTypeIdx), level);
        MyXMLUtil::WriteElement(ar, "numOfTendons", static_cast<int16_t>(tendons), level);
        MyXMLUtil::WriteElement(ar, "downBeam", static_cast<int16_t>(downBeam), level);
        MyXMLUtil::WriteElement(ar, "stripTypeIdx", static_cast<int16_t>(stripTypeIdx), level);
        MyXMLUtil::WriteElement(ar, "numOfSpans", static_cast<int16_t>(spanCount), level);
        MyXMLUtil::WriteElement(ar, "leftCantilever", static_cast<int16_t>(left), level);
        MyXMLUtil::WriteElement(ar, "rightCantilever", static_cast<int16_t>(right), level);
        MyXMLUtil::WriteElement(ar, "frameLength", length, level);
        MyXMLUtil::WriteElement(ar, "buildingTypeIdx", static_cast<int16_t>(building), level);
        doc->DecXmlIndent();
        MyXMLUtil::WriteEndTag(ar, "previewData", doc->GetXmlIndent());
        return;
    }
    ar << std::string(designerName.c_str()) << std::string(projectName.c_str())
       << std::string(projectNumber.c_str()) << std::string(frameDescription.c_str());
    ar << codeNumber << code << material << reinTypeIdx << tendons << downBeam << stripTypeIdx << spanCount << left
       << right << length << building;
}

void InGeneralDataSet::ReadPreviewLines(Archive& ar, std::vector<std::string>& lines) {
    if (ar.IsStoring()) ar.Fail(ArchiveException::readOnly);
    lines.clear();
    std::string designer, project, number, description, code, material;
    short codeNumber, reinType, tendons, downBeam, stripType, spans, left, right, building;
    float length;
    ar >> designer >> project >> number >> description >> codeNumber >> code >> material >> reinType >> tendons >>
        downBeam >> stripType >> spans >> left >> right >> length >> building;
    // The labelled lines of the open-file preview; the labels are added by
    // the general data's own preview texts.
    char buf[64];
    lines.push_back(designer);
    lines.push_back(project);
    lines.push_back(number);
    lines.push_back(description);
    lines.push_back(code);
    lines.push_back(material);
    std::snprintf(buf, sizeof buf, "%d", tendons);
    lines.push_back(buf);
    std::snprintf(buf, sizeof buf, "%d", spans);
    lines.push_back(buf);
    std::snprintf(buf, sizeof buf, "%d", building > 2090 ? building - 50 : building);
    lines.push_back(buf);
}
