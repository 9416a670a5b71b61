#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "common/Secret.h"

namespace QuendrixAPI {

// A growing array of plain values that neither allocates nor clears anything while it holds at most N of them.
template <class T, std::size_t N>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  InlineVector() {}  // "= default" would let braces clear the whole array
  InlineVector(const InlineVector& other) { Append(other.m_data, other.m_size); }
  InlineVector& operator=(const InlineVector& other) {
    if (this != &other) {
      Clear();
      Append(other.m_data, other.m_size);
    }
    return *this;
  }

  std::size_t Size() const { return m_size; }
  T& operator[](std::size_t index) { return m_data[index]; }
  const T& operator[](std::size_t index) const { return m_data[index]; }

  void Clear() { m_size = 0; }
  // Clears every value that the vector's room holds, and the inline room that it outgrew, where the compiler cannot
  // leave that out.
  void Wipe() {
    WipeBytes(m_data, m_capacity * sizeof(T));
    if (m_data != m_inline) WipeBytes(m_inline, sizeof m_inline);
    m_size = 0;
  }

  void Append(T value) {
    if (m_size == m_capacity) Grow(1);
    m_data[m_size++] = value;
  }

  // The values may be this vector's own.
  void Append(const T* values, std::size_t count) {
    if (count == 0) return;
    const std::vector<T> outgrown = count > m_capacity - m_size ? Grow(count) : std::vector<T>();
    std::memmove(m_data + m_size, values, count * sizeof(T));
    m_size += count;
  }

 private:
  // Returns the heap block that was in use so far.
  std::vector<T> Grow(std::size_t extra) {
    std::vector<T> block(2 * (m_size + extra));
    std::memcpy(block.data(), m_data, m_size * sizeof(T));
    m_heap.swap(block);
    m_data = m_heap.data();
    m_capacity = m_heap.size();
    return block;
  }

  T m_inline[N];
  std::vector<T> m_heap;
  T* m_data = m_inline;
  std::size_t m_size = 0;
  std::size_t m_capacity = N;
};

}  // namespace QuendrixAPI
