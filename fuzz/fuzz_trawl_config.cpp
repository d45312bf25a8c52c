// Feeds arbitrary bytes to trawl's configuration reader and applies them as a run's settings.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "configfile.h"
#include "runsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  qv::ConfigFile config;
  config.parse(std::string(reinterpret_cast<const char *>(data), size));
  qv::RunSettings settings;
  settings.applyConfig(config);
  if (settings.findText.size() > qv::ConfigFile::kMaxValue ||
      settings.fileFilter.size() > qv::ConfigFile::kMaxValue)
    std::abort();
  for (const std::string &file : settings.files)
    if (file.empty() || file.size() > qv::ConfigFile::kMaxValue) std::abort();
  // Whatever the reader takes for a number, the C library must read the same way.
  long long number = 0;
  const std::string text(reinterpret_cast<const char *>(data), size < 24 ? size : 24);
  if (qv::ConfigFile::parseNumber(text, number)) {
    const bool hex = text.find_first_of("xX") != std::string::npos;
    char *end = nullptr;
    errno = 0;
    const long long expected = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || *end != '\0' || expected != number) std::abort();
  }
  return 0;
}
