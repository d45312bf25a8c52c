#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "consoleoutput.h"
#include "runsettings.h"

namespace qv {

class LineSearcher;

// Carries out one run of the tool: banner, settings, the search of every listed file, totals, and
// the exit code.
class Trawler {
 public:
  explicit Trawler(ConsoleOutput &out) : m_out(out) {}

  // args are the command-line arguments without the program name; returns the exit code.
  int run(const std::vector<std::string> &args);

 private:
  void pause(int milliseconds);
  void printBanner();
  int printUsage();
  void printSettings();
  void printCantOpen(const std::string &name);
  void searchFile(const std::string &name, LineSearcher &searcher);

  ConsoleOutput &m_out;
  RunSettings m_settings;
  long long m_totalMatches = 0;
  long long m_filesWithMatches = 0;
};

}  // namespace qv
