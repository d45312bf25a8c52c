#pragma once
#include <string>
#include <vector>

namespace qv {

class ConfigFile;

// What one run searches for and where, as the command line and the configuration file set it.
struct RunSettings {
  std::string findText;
  bool matchCase = false;
  std::string fileFilter = "*.*";
  bool idle = false;
  bool displayLines = false;
  std::string configPath;
  std::vector<std::string> files;    // may hold duplicates and empty names; each is searched
  std::vector<std::string> folders;  // expanded into files before the search

  // Takes the switches from args in order. A value switch takes the argument behind it, or an empty
  // value when it stands last, and that argument is still examined as a switch of its own.
  void applyArguments(const std::vector<std::string> &args);
  // Lets the configuration override what the command line set; its files and folders come after
  // those of the command line.
  void applyConfig(const ConfigFile &config);
};

// True when an argument asks for the usage text.
bool isUsageRequest(const std::string &arg);

}  // namespace qv
