// A plain document for the document kinds whose own document class is not
// part of the program yet: it keeps the bytes of its file unchanged, so
// that such a file opens, shows its windows, and is written back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/DruxDoc.h"

class CGenericDoc : public CDruxDoc {
public:
    explicit CGenericDoc(int kind) : kind_(kind) {}

    void Serialize(Archive& ar) override;
    int GetTemplateId() const override { return kind_; }
    std::string GetFileExtension() const override;
    int GetDefaultItemId() override;
    int GetTileMode() override { return 0; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    // The factory of each kind for the document-type registry.
    static CDruxDoc* CreateFrame();
    static CDruxDoc* CreateCrossSection();
    static CDruxDoc* CreateGraphicInput();
    static CDruxDoc* CreateMaterials();
    static CDruxDoc* CreateDesignCode();
    static CDruxDoc* CreateColumn();

private:
    int kind_;
    std::vector<uint8_t> bytes_;
};
