// A user past the first start: the user configuration names copies of the
// design-code and materials files shipped beside the program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "defaults/documents/DefaultProvider.h"
#include "platform/Files.h"

namespace shippeddefaults {

// Copies the shipped files (the design code of the file name given) into
// the folder and writes a configuration that names them; the values stay
// set for the run.
inline void Configure(const std::string& folder, const std::string& code = "AS3600-2018") {
    const std::string codes = std::string(DRUX_BINARY_DIR) + "/DefaultCodes/";
    const std::string materials = std::string(DRUX_BINARY_DIR) + "/DefaultMaterials/";
    CDefaultProvider::ResetValues();
    CDefaultProvider::SetDesignCodeTemplateDirectory(codes);
    CDefaultProvider::SetMaterialsTemplateDirectory(materials);
    ASSERT_TRUE(plat::CopyFile(codes + code + ".kds", folder + "Mine.kdc"));
    ASSERT_TRUE(plat::CopyFile(materials + "Standard Materials.ksm", folder + "Mine.kmc"));
    CDefaultProvider::SetDesignCodeFilePath(folder + "Mine.kdc");
    CDefaultProvider::SetMaterialsFilePath(folder + "Mine.kmc");
    CDefaultProvider::WriteUserConfiguration();
}

// Back to a home without a configuration.
inline void Forget() {
    plat::RemoveFile(CDefaultProvider::GetUserConfigurationFilePath());
    CDefaultProvider::ResetValues();
}

}  // namespace shippeddefaults
