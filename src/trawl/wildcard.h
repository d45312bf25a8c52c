#pragma once
#include <string>

namespace qv {

// True when name matches pattern, where "*" stands for any run of characters and "?" for exactly
// one; letter case counts, as it does for file names here. A pattern that ends in ".*" also matches
// names without any dot, so the customary "*.*" takes every file, with or without an extension.
bool matchWildcard(const std::string &pattern, const std::string &name);

}  // namespace qv
