#include "platform/File.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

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

// The opener's own file keeps what it holds, whatever others could do to it before, and becomes its owner's alone: a
// disk that keeps no modes shows every file as anyone's to write, and its store must serve the next run too.
TEST_F(FileTest, TakesItsOwnFileForItsOwnerAlone) {
  const std::string name = PathOf("name");
  for (const mode_t planted : {0666, 0664, 0644, 0600}) {
    for (const File::Mode mode : {File::Mode::kOpenExisting, File::Mode::kOpenOrCreate}) {
      SCOPED_TRACE(testing::Message() << std::oct << planted << ", mode " << static_cast<int>(mode));
      std::ofstream(name) << "ours";
      ASSERT_EQ(chmod(name.c_str(), planted), 0);
      File file;
      ASSERT_TRUE(file.Open(name, mode));
      EXPECT_FALSE(file.WasCreated());
      EXPECT_EQ(Contents(name), "ours");
      EXPECT_EQ(fs::status(name).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
  }
}

// A file that another user planted at the name is neither written nor taken for the opener's own, and keeps its mode.
TEST_F(FileTest, WritesNoFileOfAnotherUser) {
  const std::vector<NameSquatter> foreignFiles = ForeignFiles();
  if (foreignFiles.empty()) GTEST_SKIP() << kNoForeignFiles;
  const std::string name = PathOf("name");
  const auto ownerAndMode = [&name] {
    struct stat status {};
    EXPECT_EQ(stat(name.c_str(), &status), 0);
    return std::pair(status.st_uid, status.st_mode);
  };
  for (const NameSquatter& foreign : foreignFiles) {
    foreign.make(name);
    const auto planted = ownerAndMode();
    for (const File::Mode mode :
         {File::Mode::kOpenExisting, File::Mode::kOpenOrCreate, File::Mode::kCreateOrTruncate}) {
      SCOPED_TRACE(testing::Message() << foreign.kind << ", mode " << static_cast<int>(mode));
      File file;
      EXPECT_FALSE(file.Open(name, mode));
      EXPECT_EQ(file.GetFailure(), File::Failure::kNotOwn);
      EXPECT_TRUE(file.WasRefused());
      EXPECT_EQ(Contents(name), "");
      EXPECT_EQ(ownerAndMode(), planted);
    }
    EXPECT_TRUE(File(name, File::Mode::kRead).IsOpen()) << foreign.kind;
    fs::remove(name);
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
