/*
 * Fills a RunSettings from the command line and then from a configuration file. Trawler calls
 * applyArguments first and applyConfig only when a -cf path was given, so configuration values
 * replace command-line ones, while configuration files and folders are appended after the
 * command-line ones. Switch names are compared after lowering A-Z, so "-FT" and "C+" work as well.
 */
#include "runsettings.h"

#include "configfile.h"

namespace qv {

namespace {

std::string lowerAscii(std::string text) {
  for (char &c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A stored 0 means off and any other number on; the current value goes in as 1 or 0, so a key the
// file lacks should come back unchanged.
bool readFlag(const ConfigFile &config, const char *key, bool current) {
  return config.number("main", key, current ? 1 : 0) != 0;
}

}  // namespace

bool isUsageRequest(const std::string &arg) { return arg == "?"; }

void RunSettings::applyArguments(const std::vector<std::string> &args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string name = lowerAscii(args[i]);
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    if (name == "-ft")
      findText = value;
    else if (name == "-fi")
      files.push_back(value);
    else if (name == "-di")
      folders.push_back(value);
    else if (name == "-ff")
      fileFilter = value;
    else if (name == "-cf")
      configPath = value;
    else if (name == "c+")
      matchCase = true;
    else if (name == "w+")
      idle = true;
    else if (name == "d+")
      displayLines = true;
  }
}

void RunSettings::applyConfig(const ConfigFile &config) {
  findText = config.value("main", "findtext", findText);
  matchCase = readFlag(config, "matchcase", matchCase);
  fileFilter = config.value("main", "filefilter", fileFilter);
  idle = readFlag(config, "idle", idle);
  const long long fileCount = config.number("files", "count", 0);
  displayLines = readFlag(config, "displines", displayLines);
  for (std::string &file : config.numberedValues("files", fileCount)) files.push_back(std::move(file));
  const long long folderCount = config.number("dirs", "count", 0);
  for (std::string &folder : config.numberedValues("dirs", folderCount)) folders.push_back(std::move(folder));
}

}  // namespace qv
