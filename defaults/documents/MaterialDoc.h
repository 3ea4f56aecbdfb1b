// The materials document (kind 232): the material items 24 to 40 (concrete
// table, bars, meshes, FRP, metal decking, strands, bars and wires with
// their anchorages and ducts) and the materials tree. The file is ".kmc"
// (standard files ".ksm"); see DefaultsDocument.h for its layout and
// lifecycle.
#pragma once

#include <string>

#include "defaults/documents/DefaultsDocument.h"
#include "defaults/documents/DefaultsTrees.h"

class CMaterialDataItemList;

class CMaterialDoc : public CDefaultsDocument {
public:
    CMaterialDoc();
    CMaterialDoc(const CMaterialDoc& other);
    CMaterialDoc& operator=(const CMaterialDoc& other);
    ~CMaterialDoc() override;

    static CDruxDoc* CreateObject() { return new CMaterialDoc(); }

    // The base save; then, while the configuration names no materials
    // template folder, the saved file's folder becomes it; else, while it
    // names no default materials file, a file saved after that becomes it.
    bool OnSaveDocument(const std::string& path) override;
    bool DoSave(const std::string& path, bool replace = true) override;
    int GetDefaultItemId() override { return 24; }
    void CopyFrom(CDruxDoc* other) override;
    CDruxDoc* Clone() override;
    std::string GetFileExtension() const override { return ".kmc"; }
    CTreeDoc* GetFileTree() override { return GetMaterialsTreeDoc(); }

    // "" the default file of the user configuration. False after a failure,
    // and the document has been closed and deleted.
    bool LoadMaterialFile(const std::string& path);
    // The items and the materials tree become copies of the source's; the
    // "Defaults" branch is disabled.
    void LoadFromFrameDoc(CDruxDoc* source);
    CMaterialDataItemList* GetMaterialItemList() const;
    // The code id (10100 + the code) the concrete table of an old file
    // takes its properties from; -1 until set; never stored.
    int GetDesignCodeId() const { return designCodeId_; }
    void SetDesignCodeId(int id) { designCodeId_ = id; }
    void RefreshInputTree();
    const std::string& GetSavedPath() const { return savedPath_; }

private:
    int designCodeId_ = -1;
    std::string savedPath_;
};
