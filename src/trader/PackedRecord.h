#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <vector>

namespace QuendrixAPI {

// A record without its words of zeros, which are most of it. A cache grows all day, and getting fresh memory from the
// system costs a pushed order more than anything but its writes.
template <class Record>
class PackedRecord {
 public:
  explicit PackedRecord(std::pmr::memory_resource* memory) : m_words(memory) {}

  void Pack(const Record& record) {
    Words words{};
    std::memcpy(words.data(), &record, sizeof record);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      m_isKept[i] = words[i] != 0;
      if (words[i] != 0) words[kept++] = words[i];
    }
    m_words.assign(words.begin(), words.begin() + kept);
  }

  Record Unpack() const {
    Words words{};
    for (std::size_t i = 0, next = 0; i < words.size(); ++i) {
      if (m_isKept[i]) words[i] = m_words[next++];
    }
    Record record;
    std::memcpy(&record, words.data(), sizeof record);
    return record;
  }

 private:
  static constexpr std::size_t kWordCount = (sizeof(Record) + 7) / 8;
  using Words = std::array<std::uint64_t, kWordCount>;

  std::bitset<kWordCount> m_isKept;
  std::pmr::vector<std::uint64_t> m_words;
};

}  // namespace QuendrixAPI
