// Compares the block-wise line search with a plain line-by-line reference on random texts that mix
// every kind of line end, NUL and Ctrl-Z, read in tiny and uneven blocks so that needles and CR LF
// pairs straddle block ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "linesearcher.h"

namespace {

struct Found {
  std::int64_t line;
  std::int64_t position;
  std::string text;
  bool operator==(const Found &o) const { return line == o.line && position == o.position && text == o.text; }
};

std::ostream &operator<<(std::ostream &os, const Found &f) {
  return os << "(" << f.line << ", " << f.position << ") " << testing::PrintToString(f.text);
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The rules written out the slow way: cut at Ctrl-Z, split into lines, search each line.
std::vector<Found> reference(std::string text, std::string needle, bool fold) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  if (fold) std::transform(needle.begin(), needle.end(), needle.begin(), lower);
  std::vector<Found> hits;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string compared = lines[n];
    if (fold) std::transform(compared.begin(), compared.end(), compared.begin(), lower);
    const std::size_t at = compared.find(needle);
    if (at != std::string::npos)
      hits.push_back({static_cast<std::int64_t>(n + 1), static_cast<std::int64_t>(at + 1), lines[n]});
  }
  return hits;
}

// Hands out the text in pieces of random size, as a pipe or a slow disk might.
class ChoppySource : public qv::ByteSource {
 public:
  ChoppySource(const std::string &text, std::mt19937 &rng, std::size_t maxPiece)
      : m_text(text), m_rng(rng), m_maxPiece(maxPiece) {}
  std::ptrdiff_t read(char *buffer, std::size_t size) override {
    std::size_t piece = std::uniform_int_distribution<std::size_t>(1, m_maxPiece)(m_rng);
    piece = std::min({piece, size, m_text.size() - m_pos});
    std::copy_n(m_text.data() + m_pos, piece, buffer);
    m_pos += piece;
    return static_cast<std::ptrdiff_t>(piece);
  }

 private:
  const std::string &m_text;
  std::mt19937 &m_rng;
  std::size_t m_maxPiece;
  std::size_t m_pos = 0;
};

std::string randomString(std::mt19937 &rng, const std::string &alphabet, std::size_t length) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += alphabet[pick(rng)];
  return s;
}

std::vector<Found> search(const std::string &text, const std::string &needle, bool fold, bool wantText,
                          std::size_t block, std::mt19937 &rng, std::size_t maxPiece) {
  qv::LineSearcher searcher(needle, fold, wantText, block);
  ChoppySource source(text, rng, maxPiece);
  std::vector<Found> hits;
  const auto result = searcher.search(source, [&](const qv::LineHit &h) {
    hits.push_back({h.line, h.position, std::string(h.text)});
  });
  EXPECT_EQ(result, qv::LineSearcher::Result::Finished);
  return hits;
}

TEST(LineSearchRandom, AgreesWithLineByLineReference) {
  std::mt19937 rng(20261215);
  // Few distinct bytes so that needles, near misses and line ends are frequent; Ctrl-Z is rare so
  // that most texts keep going past it only sometimes.
  const std::string textBytes = std::string("aAbBaab\r\r\n\n\0 ", 14) + "\r\n";
  const std::string needleBytes = std::string("aAbB\n\0 ", 7);
  for (int round = 0; round < 30000; ++round) {
    // Now and then a text long enough for the line ends to be counted many words at a time.
    const std::size_t longest = round % 16 == 0 ? 5000 : 120;
    std::string text = randomString(rng, textBytes, std::uniform_int_distribution<std::size_t>(0, longest)(rng));
    if (round % 7 == 0 && !text.empty()) text[rng() % text.size()] = '\x1a';
    std::string needle =
        randomString(rng, needleBytes, std::uniform_int_distribution<std::size_t>(1, 4)(rng));
    if (round % 50 == 0)
      needle.insert(needle.begin() + static_cast<std::ptrdiff_t>(rng() % needle.size()), '\r');
    if (longest > 120) {  // a rare needle, so that long stretches of line ends lie between hits
      needle = "Zq";
      for (int k = 0; k < 2 && !text.empty(); ++k)
        text.insert(rng() % text.size(), k == 0 ? "zQ" : "Zq");
    }
    const bool fold = rng() % 2 == 0;
    const bool wantText = rng() % 2 == 0;
    const std::size_t block = std::uniform_int_distribution<std::size_t>(1, longest > 120 ? 1000 : 9)(rng);
    const std::size_t maxPiece = std::uniform_int_distribution<std::size_t>(1, 12)(rng);

    const auto expected = reference(text, needle, fold);
    const auto actual = search(text, needle, fold, wantText, block, rng, maxPiece);
    std::vector<Found> comparable = expected;
    if (!wantText)
      for (Found &f : comparable) f.text.clear();
    ASSERT_EQ(actual, comparable) << "text " << testing::PrintToString(text) << " needle "
                                  << testing::PrintToString(needle) << " fold " << fold << " block " << block;
  }
}

TEST(LineSearchRandom, LongLinesWithDefaultBlocks) {
  // Lines longer than a whole block, with the needle placed right across block ends.
  std::mt19937 rng(7);
  const std::size_t block = 4096;
  for (int round = 0; round < 40; ++round) {
    std::string text = randomString(rng, "abcdefgh", 3 * block + 16 + rng() % block);
    const std::string needle = "XyZ";
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = (k + 1) * block - rng() % 3;
      text.replace(at, needle.size(), k == 1 ? "xyz" : "XYZ");
      text[at + needle.size() + 1] = '\r';
    }
    for (bool fold : {false, true}) {
      const auto expected = reference(text, needle, fold);
      ASSERT_EQ(search(text, needle, fold, true, block, rng, 2 * block), expected);
    }
  }
}

TEST(LineSearchRandom, NeedlesThatCannotStandInALineFindNothing) {
  std::mt19937 rng(3);
  for (const std::string &needle :
       {std::string(), std::string("a\r"), std::string("\na"), std::string("a\x1a")})
    for (std::size_t block : {1, 2, 64})
      EXPECT_TRUE(search("a\r\na\na\x1a\ra\r", needle, false, true, block, rng, 3).empty()) << needle.size();
}

class FailingSource : public qv::ByteSource {
 public:
  std::ptrdiff_t read(char *buffer, std::size_t size) override {
    if (m_calls++ > 0) return -1;
    const std::string first = "hit\r\nmore";
    const std::size_t n = std::min(size, first.size());
    std::copy_n(first.data(), n, buffer);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  int m_calls = 0;
};

TEST(LineSearchRandom, ReadFailureIsReportedAfterEarlierHits) {
  qv::LineSearcher searcher("hit", true, false, 16);
  FailingSource source;
  int hits = 0;
  EXPECT_EQ(searcher.search(source, [&](const qv::LineHit &) { ++hits; }),
            qv::LineSearcher::Result::ReadFailed);
  EXPECT_EQ(hits, 1);
}

}  // namespace
