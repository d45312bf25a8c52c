/*
 * Runs a Trawler over the arguments with buffered stdout, returning its status.
 */
#include <string>
#include <vector>

#include "consoleoutput.h"
#include "trawler.h"

int main(int argc, char **argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  qv::ConsoleOutput out(stdout);
  return qv::Trawler(out).run(args);
}
