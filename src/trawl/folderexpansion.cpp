#include "folderexpansion.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "wildcard.h"

namespace qv {

void expandFolder(const std::string &folder, const std::string &filter, std::vector<std::string> &files) {
  // An empty entry would otherwise become "/" and search the root folder.
  if (folder.empty() || folder.find('\0') != std::string::npos) return;
  const std::string prefix = folder.back() == '/' ? folder : folder + '/';
  std::error_code error;
  std::filesystem::directory_iterator it(prefix, error);
  std::vector<std::string> names;
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code kindError;
    if (it->is_directory(kindError)) continue;
    std::string name = it->path().filename().string();
    if (matchWildcard(filter, name)) names.push_back(std::move(name));
  }
  // The listing's own order changes from one file system to the next; sorted output can be compared.
  std::sort(names.begin(), names.end());
  for (const std::string &name : names) files.push_back(prefix + name);
}

}  // namespace qv
