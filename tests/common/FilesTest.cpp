#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/Files.h"
#include "platform/File.h"
#include "support/FileSizeLimit.h"
#include "support/NameSquatters.h"
#include "support/TempDirectory.h"

namespace QuendrixAPI {
namespace {

namespace fs = std::filesystem;
using platform::File;
using namespace std::chrono_literals;

TEST(Files, CreatesEveryLevelOfAPath) {
  const test::TempDirectory directory;
  std::string path = directory.Path() + "a//b/c";
  CreateDirectories(path);
  EXPECT_EQ(path, directory.Path() + "a//b/c/");
  EXPECT_TRUE(fs::is_directory(path));

  std::string empty;
  AddPathSeparator(empty);
  EXPECT_EQ(empty, "./");
}

// Sets the time of the name itself, a link's too.
void Age(const std::string& name, std::chrono::hours age) {
  const auto then = std::chrono::system_clock::now() - age;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(then.time_since_epoch()).count();
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
}

// Only a regular file can be a log's own: whatever else bears the extension is left as it is, however old, and a link
// is judged by its own time, not by what it leads to.
TEST(Files, DeletesOnlyOldRegularFilesOfTheExtension) {
  const test::TempDirectory directory;
  const std::pair<const char*, std::chrono::hours> files[] = {
      {"old.qlg", 73h}, {"young.qlg", 71h}, {"old.qlg.kept", 73h}, {"old.con", 73h}, {"theirs", 73h}};
  for (const auto& [name, age] : files) {
    std::ofstream(directory.Path() + name) << 'x';
    Age(directory.Path() + name, age);
  }
  std::vector<std::string> kept = {"young.qlg", "old.qlg.kept", "old.con", "theirs"};
  for (const test::NameSquatter& squatter : test::NameSquatters(directory.Path() + "theirs")) {
    const std::string name = "old" + std::to_string(kept.size()) + ".qlg";
    squatter.make(directory.Path() + name);
    Age(directory.Path() + name, 73h);
    kept.push_back(name);
  }
  EXPECT_EQ(DeleteOldFilesByDays(directory.Path(), "", 3), 0);
  EXPECT_EQ(DeleteOldFilesByDays(directory.Path(), ".qlg", 0), 0);
  EXPECT_EQ(DeleteOldFilesByDays(directory.Path(), ".qlg", 3), 1);
  EXPECT_THAT(platform::ListDirectory(directory.Path()), testing::UnorderedElementsAreArray(kept));
}

TEST(Files, AnAppendThatDoesNotFitFailsWithoutASignalOrATornTail) {
  const test::TempDirectory directory;
  File file(directory.Path() + "stream", File::Mode::kOpenOrCreate);
  ASSERT_TRUE(file.Append("12345"));
  bool accepted = false;
  {
    const test::FileSizeLimit limit(7);
    accepted = file.Append("678") || file.WriteAt(7, "8") || file.Truncate(8);
  }
  EXPECT_FALSE(accepted);
  ASSERT_TRUE(file.Append("ab"));

  char content[16] = "";
  EXPECT_EQ(file.ReadAt(0, content), 7u);
  EXPECT_STREQ(content, "12345ab");
}

}  // namespace
}  // namespace QuendrixAPI
