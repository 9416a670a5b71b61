/*
 * Makes a uniquely named directory under the system's temporary path and deletes its whole tree
 * with the object, ignoring errors there.
 */
#include "support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace QuendrixAPI::test {

TempDirectory::TempDirectory() : m_path(std::filesystem::temp_directory_path() / "qx-XXXXXX") {
  if (mkdtemp(m_path.data()) == nullptr) throw std::runtime_error("cannot create " + m_path);
  m_path += '/';
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace QuendrixAPI::test
