/*
 * Runs the search tool from start to finish: it prints a banner, builds RunSettings from the
 * arguments and an optional configuration file, and expands folders into file names. It then
 * searches each file in list order with a single LineSearcher, printing one line per hit and a
 * summary at the end. Hits add to m_totalMatches and m_filesWithMatches across all files. Exit
 * code 1 means the usage text was shown, 2 a missing find text or file list, and 0 a completed
 * run.
 */
#include "trawler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>
#include <thread>

#include "configfile.h"
#include "filesource.h"
#include "folderexpansion.h"
#include "linesearcher.h"

namespace qv {

namespace {

const char *const kUsage[] = {
    "usage:     trawl -fi filename1 -fi filename2 -ft findtext [switches]",
    "",
    "    use the switch -ft for the text to find.",
    "    before each filename use the switch -fi.",
    "    if you want to search whole directories use -di.",
    "    for the filefilter use -ff.",
    "    if you want to use a configuration file use -cf.",
    "    for casesensitive searche use c+.",
    "    use w+ to make some ideltime.",
    "    use d+, if you wish to display the line.",
};

enum class FileKind { Missing, Searchable, Unreadable };

// Empty names, names with an embedded NUL (which a C path would cut short), status errors, missing
// entries and folders all count as not found; other entries that exist but are not regular files
// are reported as unopenable.
FileKind kindOf(const std::string &name) {
  if (name.empty() || name.find('\0') != std::string::npos) return FileKind::Missing;
  std::error_code error;
  const auto status = std::filesystem::status(name, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
    return FileKind::Missing;
  // A pipe or a device may never end or block on opening; only plain files are read.
  return std::filesystem::is_regular_file(status) ? FileKind::Searchable : FileKind::Unreadable;
}

}  // namespace

void Trawler::pause(int milliseconds) {
  // Whatever is written so far reaches the reader before the tool goes quiet.
  m_out.flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Trawler::printBanner() {
  m_out.line("Trawler version 1.2.4, Copyright (C) 2026 the Quorvel developers, free to use and share");
  m_out.line("email: trawl@quorvel.example");
  m_out.line("web: https://quorvel.example/trawl");
  m_out.line("web: https://quorvel.example/support");
  m_out.line("");
}

int Trawler::printUsage() {
  for (const char *line : kUsage) m_out.line(line);
  pause(100);
  return 1;
}

void Trawler::printCantOpen(const std::string &name) {
  m_out << "Can't open file " << name << ".";
  m_out.endLine();
}

void Trawler::printSettings() {
  const RunSettings &s = m_settings;
  m_out.line("");
  m_out << "Findtext is \"" << s.findText << "\".";
  m_out.endLine();
  m_out << "Filefilter is \"" << s.fileFilter << "\".";
  m_out.endLine();
  m_out.line(s.matchCase ? "Search is Casesensitive." : "Search is not Casesensitive.");
  m_out.line(s.idle ? "Idletime is on." : "Idletime is off.");
  m_out.line(s.displayLines ? "Display Line is on." : "Display Line is off.");
  m_out.line("");
}

void Trawler::searchFile(const std::string &name, LineSearcher &searcher) {
  // Idle mode sleeps 50 ms before each file, so a run over 20 files takes at least one second
  // longer.
  if (m_settings.idle) pause(50);
  const FileKind kind = kindOf(name);
  if (kind == FileKind::Missing) {
    m_out << "File \"" << name << "\" not fount.";
    m_out.endLine();
    return;
  }
  // Unreadable kinds leave file null, so they end in the "Can't open" message below rather than
  // "not found".
  std::FILE *file = kind == FileKind::Searchable ? std::fopen(name.c_str(), "rb") : nullptr;
  bool failed = file == nullptr;
  if (file) {
    // Makes the per-file tally rise once, at the first hit of this file, however many hits follow.
    bool counted = false;
    FileSource source(file);
    // Starts as ReadFailed, so a bad_alloc thrown out of search leaves the file reported as
    // unopenable.
    LineSearcher::Result result = LineSearcher::Result::ReadFailed;
    try {
      result = searcher.search(
          source,
          [&](const LineHit &hit) {
            m_out << name << ": (" << hit.line << ", " << hit.position << ")";
            if (m_settings.displayLines) m_out << ": " << hit.text;
            m_out.endLine();
            ++m_totalMatches;
            if (!counted) ++m_filesWithMatches;
            counted = true;
          },
          [this] { m_out.poll(); });
    } catch (const std::bad_alloc &) {
      // A line too long to hold in memory: the file cannot be read as asked.
    }
    failed = result == LineSearcher::Result::ReadFailed;
    std::fclose(file);
  }
  if (failed) printCantOpen(name);
  m_out.poll();
}

int Trawler::run(const std::vector<std::string> &args) {
  pause(100);
  printBanner();
  if (args.empty()) return printUsage();
  // The clock starts after the banner and its 100 ms pause, so the reported seconds leave them
  // out.
  const auto start = std::chrono::steady_clock::now();
  if (std::any_of(args.begin(), args.end(), isUsageRequest)) return printUsage();

  m_settings.applyArguments(args);
  // The configuration is read only after the arguments, because its path comes from them.
  if (!m_settings.configPath.empty()) {
    ConfigFile config;
    // A missing file simply gives the defaults; one that is there but cannot be read is named.
    if (config.load(m_settings.configPath) == ConfigFile::Load::Unreadable) printCantOpen(m_settings.configPath);
    m_settings.applyConfig(config);
  }
  // Files found in folders are appended after every explicitly listed file, including those from
  // the configuration.
  for (const std::string &folder : m_settings.folders)
    expandFolder(folder, m_settings.fileFilter, m_settings.files);

  if (m_settings.findText.empty()) {
    m_out.line("No findtext spezified.");
    return 2;
  }
  if (m_settings.files.empty()) {
    m_out.line("No files specified.");
    return 2;
  }
  printSettings();

  // The searcher folds the text itself when letter case does not count.
  LineSearcher searcher(m_settings.findText, !m_settings.matchCase, m_settings.displayLines);
  for (const std::string &name : m_settings.files) searchFile(name, searcher);

  // Whole seconds, truncated: a run of 1.9 s reports 1.
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  m_out.line("");
  pause(150);
  m_out << "Found " << m_totalMatches << " total matches in " << m_filesWithMatches << " files.";
  m_out.endLine();
  // The searched count is the length of the list, with duplicates and missing names included.
  m_out << "Ready, searched " << static_cast<long long>(m_settings.files.size()) << " files in "
        << static_cast<long long>(elapsed) << " seconds.";
  m_out.endLine();
  m_out.flush();
  return 0;
}

}  // namespace qv
