// The results block of the frame file and the XML results file beside it.

#include <exception>
#include <memory>

#include "document/DocumentHost.h"
#include "document/dataset/FrameDataSets.h"
#include "document/dataset/NewFrameSettings.h"
#include "document/frame/FrameDoc.h"
#include "foundation/MyUtil.h"
#include "input/prestress/TendonProf.h"
#include "model/FrameModel.h"
#include "design/OutBeamShear.h"
#include "output/OutDeflect.h"
#include "design/OutDetrebar.h"
#include "design/OutDetreinf.h"
#include "output/OutEframe.h"
#include "output/OutFrame.h"
#include "design/OutFramedes.h"
#include "output/OutPrestact.h"
#include "output/OutPrestressForces.h"
#include "design/OutPunchShear.h"
#include "output/OutXLocation.h"
#include "platform/Archive.h"
#include "platform/Files.h"

namespace {

// Stored results count from files of this version on (and only from files
// of the program's own version).
constexpr int kFirstResultsVersion = 6125;

// Reads the tendon profiles and then the output items. A failure in the
// tendon profiles ends the load; one in the items is consumed and leaves the
// results not valid.
void ReadResultRecords(Archive& ar, TendonProf& profile, const COutputDataItemList& items, CDruxDoc& doc) {
    profile.Serialize(ar);
    try {
        for (int i = 0; i < items.GetCount(); ++i)
            if (OutputDataItem* item = items.GetAt(i)) item->Serialize(ar);
    } catch (...) {
        doc.SetResultsValid(false);
    }
}

}  // namespace

std::string CFrameDoc::MakeResultsFileName(const std::string& framePath) {
    const size_t sep = framePath.find_last_of("/\\");
    const size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    const size_t dot = framePath.find_last_of('.');
    // Only a "." inside the file name, after its first character, starts an
    // extension.
    if (dot != std::string::npos && dot > nameStart)
        return framePath.substr(0, dot) + "_" + framePath.substr(dot + 1) + "_output.xml";
    return framePath + "_output.xml";
}

bool CFrameDoc::WriteResultsXmlFile(const std::string& path, const std::function<void(Archive&)>& writeXml) {
    if (!writeXml) return false;
    // The report is made in memory first: a writer that fails or gives
    // nothing leaves the file as it was (never an empty file).
    Archive xml(Archive::store, path);
    try {
        writeXml(xml);
    } catch (const std::exception&) {
        return false;
    }
    if (xml.Bytes().empty()) return false;
    if (plat::FileExists(path) && CMyUtil::IsPathReadOnly(path, std::string()) != 0) plat::SetReadOnly(path, false);
    std::unique_ptr<Archive> ar = CMyUtil::OpenArchiveForStore(path, false);
    if (!ar) return false;
    ar->Write(xml.Bytes().data(), xml.Bytes().size());
    if (!CMyUtil::WriteArchive(*ar)) return false;
    CMyUtil::SetReadOnly(path, true);
    return true;
}

void CFrameDoc::WriteResultsXml(const std::string& framePath) {
    // Without a report builder there is no report to write.
    FrameFileHooks& hooks = FrameFileHooksRef();
    if (!hooks.writeResultsXml || framePath.empty()) return;
    const std::string xmlPath = MakeResultsFileName(framePath);
    if (DocHost().GetSaveOutputXml() == 0 && !plat::FileExists(xmlPath)) return;
    const bool inputOnly = !m_resultsStored;
    WriteResultsXmlFile(xmlPath, [this, &hooks, inputOnly](Archive& xml) { hooks.writeResultsXml(*this, xml, inputOnly); });
}

void CFrameDoc::SerializeResults(Archive& ar) {
    if (ar.IsStoring()) {
        int32_t flag = (IsResultsValid() && DocHost().GetSaveOutputData() != 0 && m_pTendonProf) ? 1 : 0;
        // The results are written into memory first: a failure in an item
        // then stores no results at all (flag 0) instead of a flag 1 with
        // cut-off items that would misplace everything after them.
        Archive block(Archive::store, ar.GetFilePath(), this);
        if (flag == 1) {
            EnsureOutputItems();
            m_pTendonProf->Serialize(block);  // a failure here fails the save
            try {
                for (int i = 0; i < m_outputItems.GetCount(); ++i)
                    if (OutputDataItem* item = m_outputItems.GetAt(i)) item->Serialize(block);
            } catch (...) {
                flag = 0;
                SetResultsValid(false);
            }
        }

        // The results XML file follows once the frame file is in place
        // (OnSaveDocument).
        m_resultsBlockWritten = true;
        m_resultsStored = flag == 1;

        ar << flag;
        if (flag == 1 && !block.Bytes().empty()) ar.Write(block.Bytes().data(), block.Bytes().size());
        return;
    }

    const int32_t flag = ar.ReadInt32();
    // Only 0 and 1 are ever written; any other value is a damaged file, and
    // taking it for "valid results" with nothing read would show results
    // that are not there.
    if (flag != 0 && flag != 1) ar.Fail(ArchiveException::badIndex, "results: bad flag");
    const int version = GetFileVersion();
    const bool counts = flag == 1 && version >= CMyUtil::GetProgramVersionNumber() && version >= kFirstResultsVersion;
    SetResultsValid(counts);
    if (flag == 0) return;

    if (counts && m_pTendonProf) EnsureOutputItems();
    if (counts && m_pTendonProf && m_outputItems.GetCount() > 0) {
        ReadResultRecords(ar, *m_pTendonProf, m_outputItems, *this);
        m_pTendonProf->RebuildPointLevels();
        // The geometry the stored results refer to.
        if (m_pModelMode1) m_pModelMode1->Recalculate();
        if (m_pModelMode5) m_pModelMode5->Recalculate();
        return;
    }
    // Results of another program version are never used; they are read
    // into throw-away items, so that the parts after them are found.
    ReadDroppedResults(ar);
    SetResultsValid(false);
}

void CFrameDoc::ReadDroppedResults(Archive& ar) {
    TendonProf profile(m_pDataSets, 1);
    // Items of every kind, in the document's order, that the document does
    // not point to.
    COutputDataItemList dropped;
    ForEachOutputItemKind([this, &dropped]<class Item>(Item*&) {
        auto item = std::make_unique<Item>(this);
        dropped.Add(item.get());
        item.release();
    });
    ReadResultRecords(ar, profile, dropped, *this);
}
