#include "configfile.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace qv {

namespace {

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string text) {
  for (char &c : text) c = foldAscii(c);
  return text;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string &text, std::size_t from, std::size_t to) {
  while (from < to && isBlank(text[from])) ++from;
  while (to > from && isBlank(text[to - 1])) --to;
  return text.substr(from, to - from);
}

// Where to cut text of more than size bytes: at size, or before a UTF-8 character that would
// otherwise lose its tail. Bytes that do not form UTF-8 are cut at size, as 8-bit text is.
std::size_t cutPoint(const std::string &text, std::size_t size) {
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const unsigned char c = static_cast<unsigned char>(text[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back for its lead
    const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

// Quotes round a value let a writer keep leading or trailing blanks; they are not part of it.
std::string unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.size() > ConfigFile::kMaxValue) value.resize(cutPoint(value, ConfigFile::kMaxValue));
  return value;
}

int digitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Key names that count as entry i: the plain decimal spelling only, so "01" is not entry 1.
bool entryIndex(const std::string &key, long long &index) {
  if (key.empty() || key.size() > 18 || key[0] == '0') return false;
  index = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    index = index * 10 + (c - '0');
  }
  return true;
}

}  // namespace

ConfigFile::Load ConfigFile::load(const std::string &path) {
  m_entries.clear();
  if (path.find('\0') != std::string::npos) return Load::Missing;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return Load::Missing;
  // Only a plain file can be a configuration: a device or a pipe could feed us without end.
  if (!std::filesystem::is_regular_file(status)) return Load::Unreadable;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileSize) return Load::Unreadable;
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (!file) return Load::Unreadable;
  std::string text;
  char block[65536];
  std::size_t got;
  // The file may grow while it is read; what it grew by is not trusted either.
  while (text.size() <= kMaxFileSize && (got = std::fread(block, 1, sizeof block, file)) > 0)
    text.append(block, got);
  const bool failed = std::ferror(file) != 0 || text.size() > kMaxFileSize;
  std::fclose(file);
  if (failed) return Load::Unreadable;
  parse(text);
  return Load::Read;
}

void ConfigFile::parse(const std::string &text) {
  m_entries.clear();
  std::string section;
  // A byte order mark that an editor put at the start would spoil the first section's name.
  std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text, pos, end);
    pos = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      section = folded(trimmed(line, 1, close == std::string::npos ? line.size() : close));
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    m_entries.push_back(
        {section, folded(trimmed(line, 0, eq)), unquoted(trimmed(line, eq + 1, line.size()))});
  }
}

const ConfigFile::Entry *ConfigFile::find(const std::string &section, const std::string &key) const {
  const std::string s = folded(section);
  const std::string k = folded(key);
  for (const Entry &e : m_entries)
    if (e.section == s && e.key == k) return &e;
  return nullptr;
}

std::string ConfigFile::value(const std::string &section, const std::string &key,
                              const std::string &fallback) const {
  const Entry *e = find(section, key);
  return e ? e->value : fallback;
}

long long ConfigFile::number(const std::string &section, const std::string &key, long long fallback) const {
  const Entry *e = find(section, key);
  long long result = 0;
  if (!e || !parseNumber(e->value, result)) return fallback;
  return result;
}

std::vector<std::string> ConfigFile::numberedValues(const std::string &section, long long count) const {
  // Walks the entries instead of asking for keys 1..count, so a huge count costs nothing.
  const std::string s = folded(section);
  std::map<long long, const std::string *> byIndex;
  for (const Entry &e : m_entries) {
    long long index = 0;
    if (e.section == s && entryIndex(e.key, index) && index <= count) byIndex.emplace(index, &e.value);
  }
  std::vector<std::string> values;
  for (const auto &item : byIndex)
    if (!item.second->empty()) values.push_back(*item.second);
  return values;
}

bool ConfigFile::parseNumber(const std::string &text, long long &result) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return false;
  unsigned long long magnitude = 0;
  const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
  for (; i < text.size(); ++i) {
    const int d = digitValue(text[i], base);
    if (d < 0) return false;
    if (magnitude > (limit - static_cast<unsigned long long>(d)) / static_cast<unsigned long long>(base))
      return false;
    magnitude = magnitude * static_cast<unsigned long long>(base) + static_cast<unsigned long long>(d);
  }
  if (negative)
    result = magnitude == limit ? static_cast<long long>(-9223372036854775807LL - 1)
                                : -static_cast<long long>(magnitude);
  else
    result = static_cast<long long>(magnitude);
  return true;
}

}  // namespace qv
