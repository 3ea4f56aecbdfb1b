// The design-code document (kind 259): the parameters of one design
// standard in the seven design-code items 17 to 23, with its tree "Default
// Data". The file is ".kdc" (standard files ".kds"); see DefaultsDocument.h
// for its layout and lifecycle.
#pragma once

#include <memory>

#include "defaults/documents/DefaultsDocument.h"
#include "defaults/documents/DefaultsTrees.h"

class CDesignCodeDataItemList;

class CDesignCodeDoc : public CDefaultsDocument {
public:
    CDesignCodeDoc();
    CDesignCodeDoc(const CDesignCodeDoc& other);
    CDesignCodeDoc& operator=(const CDesignCodeDoc& other);
    ~CDesignCodeDoc() override;

    static CDruxDoc* CreateObject() { return new CDesignCodeDoc(); }

    bool DoSave(const std::string& path, bool replace = true) override;
    int GetDefaultItemId() override { return 17; }
    // Rebinds and refreshes a shown tree; the modified flag stays.
    void OnDataChanged() override;
    void CopyFrom(CDruxDoc* other) override;
    CDruxDoc* Clone() override;
    std::string GetFileExtension() const override { return ".kdc"; }
    CTreeDoc* GetFileTree() override { return tree_.get(); }

    // "" the default file of the user configuration; "*SAVED*" (any case)
    // the design code of the main window's current document. False after a
    // failure, and the document has been closed and deleted.
    bool LoadCodeFile(const std::string& path);
    // The items become clones of the source's design-code items; the tree
    // and the modified flag stay.
    void LoadFromFrameDoc(CDruxDoc* source);
    CDesignCodeDataItemList* GetDesignCodeItemList() const;
    CDesignCodeTreeDoc* GetTreeDoc() const { return tree_.get(); }
    void RefreshInputTree();

private:
    std::unique_ptr<CDesignCodeTreeDoc> tree_;
};
