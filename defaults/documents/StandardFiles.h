// The standard defaults files the program ships: one design-code file
// (".kds") for each offered design code and one materials file (".ksm"),
// written when the program is built from the plain tables in
// resources/defaults/ (design_codes.tsv, materials.tsv), which name every
// value with the clause or table of the standard it comes from. They go
// into the "DefaultCodes" and "DefaultMaterials" folders beside the
// program.
#pragma once

#include <string>
#include <vector>

namespace defdoc {

// Writes the files into outFolder/DefaultCodes and outFolder/
// DefaultMaterials; false (with the reasons) when a table cannot be read or
// names a cell that does not exist.
bool WriteStandardFiles(const std::string& tableFolder, const std::string& outFolder,
                        std::vector<std::string>& problems);

}  // namespace defdoc
