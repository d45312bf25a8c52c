#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Reads a sectioned key/value configuration file once and answers look-ups from it; section and key
// names match without regard to ASCII letter case.
class ConfigFile {
 public:
  // Longest value handed out, in bytes; longer values are cut, never inside a UTF-8 character.
  static constexpr std::size_t kMaxValue = 2047;
  // Larger files are no configuration of ours, and are not taken into memory.
  static constexpr std::uintmax_t kMaxFileSize = 64u << 20;

  enum class Load { Read, Missing, Unreadable };
  // Reads the file; when it is missing or cannot be read (a folder, a device, a pipe, a file too
  // large), the configuration stays empty.
  Load load(const std::string &path);
  // Parses text held in memory (the file's bytes).
  void parse(const std::string &text);

  // The value of key in section, or fallback when either is missing.
  std::string value(const std::string &section, const std::string &key, const std::string &fallback) const;
  // The value read as a decimal or "0x" hexadecimal integer; fallback when missing or not a number.
  long long number(const std::string &section, const std::string &key, long long fallback) const;
  // The non-empty values of the keys "1" to count of section, in numeric order.
  std::vector<std::string> numberedValues(const std::string &section, long long count) const;

  // Integer text with an optional sign, decimal or with a "0x"/"0X" prefix; false for anything else
  // (also for numbers beyond 64 bits).
  static bool parseNumber(const std::string &text, long long &result);

 private:
  struct Entry {
    std::string section;  // folded
    std::string key;      // folded
    std::string value;
  };
  const Entry *find(const std::string &section, const std::string &key) const;

  std::vector<Entry> m_entries;
};

}  // namespace qv
