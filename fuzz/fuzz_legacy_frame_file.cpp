// Reads arbitrary bytes as a legacy frame text file (".dat") in both passes
// of the frame document, in the program's state past its first start (the
// shipped design code and materials configured and open), so that a file
// gets past its design-code choice to the data sets' sections. Every
// outcome must be a read frame or a refused file, never a crash, a hang or
// an allocation beyond the frame's limits.
//
// The design-code and materials files are read once: the choice of a file
// by its design code lists the files and loads the one chosen into the
// current defaults document, and a read of the same file into the same
// document again gives the same items.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/DefaultsLink.h"
#include "app/DruxApp.h"
#include "app/MainFrame.h"
#include "defaults/documents/DefaultProvider.h"
#include "document/DocumentHost.h"
#include "document/DocumentPorts.h"
#include "document/DruxRegistry.h"
#include "document/dataset/FrameDataSets.h"
#include "document/frame/FrameDoc.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Ports.h"
#include "platform/Settings.h"

namespace {

// The program's defaults port with the lists of files and the last file
// loaded into each current defaults document kept.
class KeptDefaultsPort : public FrameDefaultsPort {
public:
    explicit KeptDefaultsPort(FrameDefaultsPort& program) : program_(program) {}

    void ListDesignCodeFiles(std::vector<DefaultsFileRecord>& files,
                             std::vector<DefaultsFileRecord>& standardFiles) override {
        if (!codesListed_) program_.ListDesignCodeFiles(codeFiles_, standardCodeFiles_);
        codesListed_ = true;
        files = codeFiles_;
        standardFiles = standardCodeFiles_;
    }
    void ListMaterialsFiles(std::vector<DefaultsFileRecord>& files,
                            std::vector<DefaultsFileRecord>& standardFiles) override {
        if (!materialsListed_) program_.ListMaterialsFiles(materialsFiles_, standardMaterialsFiles_);
        materialsListed_ = true;
        files = materialsFiles_;
        standardFiles = standardMaterialsFiles_;
    }
    std::string GetDesignCodeFilePath() override { return program_.GetDesignCodeFilePath(); }
    std::string GetMaterialsFilePath() override { return program_.GetMaterialsFilePath(); }
    bool ReadDesignCodeFileHeader(const std::string& path) override { return program_.ReadDesignCodeFileHeader(path); }
    CDruxDoc* LoadCodeFile(const std::string& path) override { return Load(259, path, code_); }
    CDruxDoc* LoadMaterialFile(const std::string& path) override { return Load(232, path, materials_); }
    std::string GetDesignCodeFileTable(CDruxDoc* owner) override { return program_.GetDesignCodeFileTable(owner); }
    std::string GetMaterialsFileTable(CDruxDoc* owner) override { return program_.GetMaterialsFileTable(owner); }

private:
    struct Loaded {
        std::string path;
        CDruxDoc* doc = nullptr;
    };
    CDruxDoc* Load(int kind, const std::string& path, Loaded& last) {
        if (last.doc && last.path == path && DocHost().GetCurrentDoc(kind) == last.doc) return last.doc;
        last.doc = kind == 259 ? program_.LoadCodeFile(path) : program_.LoadMaterialFile(path);
        last.path = last.doc ? path : std::string();
        return last.doc;
    }

    FrameDefaultsPort& program_;
    bool codesListed_ = false, materialsListed_ = false;
    std::vector<DefaultsFileRecord> codeFiles_, standardCodeFiles_, materialsFiles_, standardMaterialsFiles_;
    Loaded code_, materials_;
};

// The folder of the running program, where the build writes the standard
// defaults files.
std::string ProgramFolder(const char* argv0) {
    std::string path = argv0 ? argv0 : "";
    char resolved[4096];
    const ssize_t n = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    if (n > 0) path.assign(resolved, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// A run of the program past its first start in a folder of its own: the
// document kinds and the program's services, the shipped design code and
// materials named by the user configuration and open as the current
// defaults documents.
void StartRun(const char* argv0) {
    const std::string program = ProgramFolder(argv0);
    char pattern[] = "/tmp/fuzz_legacy_frame_file.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return;
    static const std::string folder = std::string(made) + "/";
    // The run's folder goes when the fuzzer ends.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    plat::Settings::UseFile(folder + "settings.ini");
    DocServices().SetRuntimeDirectory(folder);
    GetMainFrame()->Reset();
    CDruxRegistry::Reset();
    CDRUXWApp::RegisterDocumentKinds();
    TheApp().Services() = AppServices();
    app_defaults::InstallServices(TheApp().Services());
    CDefaultProvider::ResetValues();
    CDefaultProvider::SetDesignCodeTemplateDirectory(program + "DefaultCodes/");
    CDefaultProvider::SetMaterialsTemplateDirectory(program + "DefaultMaterials/");
    if (plat::CopyFile(program + "DefaultCodes/AS3600-2018.kds", folder + "Mine.kdc") &&
        plat::CopyFile(program + "DefaultMaterials/Standard Materials.ksm", folder + "Mine.kmc")) {
        CDefaultProvider::SetDesignCodeFilePath(folder + "Mine.kdc");
        CDefaultProvider::SetMaterialsFilePath(folder + "Mine.kmc");
        CDefaultProvider::WriteUserConfiguration();
    }
    TheApp().EnsureDefaultsDocOpen(259);
    TheApp().EnsureDefaultsDocOpen(232);
    static KeptDefaultsPort kept(FrameDefaults());
    SetFrameDefaults(&kept);
}

}  // namespace

// The frame every input is read into: a frame of the default settings
// made once, of which each input gets a fresh copy (as an undo step copies
// a frame), so that no input sees what an earlier one read.
CFrameDoc* FreshFrame() {
    static CFrameDoc* made = [] {
        auto* doc = new CFrameDoc();
        doc->EnsureDataSets(false);
        doc->CreateOutputItems();
        return doc;
    }();
    return dynamic_cast<CFrameDoc*>(made->Clone());
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartRun(argc && *argc > 0 ? (*argv)[0] : nullptr);
    delete FreshFrame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::DefaultHeadlessUi().Reset();
    // The document checks the four leading bytes before the container reads.
    if (size < 4 || std::memcmp(data, "\"Y\",", 4) != 0) return 0;
    std::unique_ptr<CFrameDoc> frame(FreshFrame());
    if (!frame || !frame->GetDataSets()) return 0;
    CFrameDoc& doc = *frame;
    for (int pass : {1, 0}) {
        try {
            Archive ar(data + 4, size - 4, "fuzz.dat", &doc);
            doc.GetDataSets()->ReadLegacyFile(ar, pass);
        } catch (const std::exception&) {
            // A refused file: the document discards the frame.
            return 0;
        }
    }
    return 0;
}
