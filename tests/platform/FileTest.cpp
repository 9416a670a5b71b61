#include "platform/File.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/NameSquatters.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI::test {
namespace {

namespace fs = std::filesystem;
using platform::File;

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class FileTest : public testing::Test {
 protected:
  FileTest() { std::ofstream(PathOf("theirs")) << "theirs"; }
  std::string PathOf(const char* name) const { return m_directory.Path() + name; }

  TempDirectory m_directory;
};

TEST_F(FileTest, OpensOnlyARegularFileAtTheNameAndLeavesAnythingElseAsItIs) {
  const std::string name = PathOf("name");
  for (const NameSquatter& squatter : NameSquatters(PathOf("theirs"))) {
    for (const File::Mode mode :
         {File::Mode::kRead, File::Mode::kOpenExisting, File::Mode::kOpenOrCreate, File::Mode::kCreateOrTruncate}) {
      SCOPED_TRACE(testing::Message() << squatter.kind << ", mode " << static_cast<int>(mode));
      squatter.make(name);
      const fs::file_type type = fs::symlink_status(name).type();
      File file;
      EXPECT_FALSE(file.Open(name, mode));
      EXPECT_EQ(file.GetFailure(), File::Failure::kNotRegular);
      EXPECT_TRUE(file.WasRefused());
      EXPECT_EQ(fs::symlink_status(name).type(), type);
      EXPECT_EQ(Contents(PathOf("theirs")), "theirs");
      EXPECT_FALSE(fs::exists(PathOf("theirs.missing")));
      fs::remove(name);
    }
  }
}

TEST_F(FileTest, FollowsLinksAboveTheNameAndTellsWhetherItMadeTheFile) {
  fs::create_directory(PathOf("disk"));
  fs::create_directory_symlink(PathOf("disk"), PathOf("link"));
  File file;
  EXPECT_FALSE(file.Open(PathOf("link/file"), File::Mode::kOpenExisting));
  EXPECT_EQ(file.GetFailure(), File::Failure::kMissing);
  EXPECT_FALSE(file.WasRefused());

  ASSERT_TRUE(file.Open(PathOf("link/file"), File::Mode::kOpenOrCreate));
  EXPECT_TRUE(file.WasCreated());
  ASSERT_TRUE(file.Append("ours"));
  ASSERT_TRUE(file.Open(PathOf("link/file"), File::Mode::kOpenOrCreate));
  EXPECT_FALSE(file.WasCreated());
  EXPECT_EQ(Contents(PathOf("disk/file")), "ours");
  ASSERT_TRUE(file.Open(PathOf("link/file"), File::Mode::kCreateOrTruncate));
  EXPECT_FALSE(file.WasCreated());
  EXPECT_EQ(Contents(PathOf("disk/file")), "");
}

}  // namespace
}  // namespace QuendrixAPI::test
