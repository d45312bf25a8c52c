#pragma once
#include <string>
#include <vector>

namespace qv {

// Appends to files every file (not sub-folder) directly inside folder whose name matches filter, as
// folder + "/" + name, sorted by name. A missing or unreadable folder, or an empty name, adds nothing.
void expandFolder(const std::string &folder, const std::string &filter, std::vector<std::string> &files);

}  // namespace qv
