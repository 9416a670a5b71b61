#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "common/Files.h"
#include "platform/File.h"
#include "support/FileSizeLimit.h"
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

TEST(Files, DeletesOnlyOldFilesOfTheExtension) {
  const test::TempDirectory directory;
  const std::pair<const char*, std::chrono::hours> files[] = {
      {"old.qlg", 73h}, {"young.qlg", 71h}, {"old.qlg.kept", 73h}, {"old.con", 73h}};
  for (const auto& [name, age] : files) {
    std::ofstream(directory.Path() + name) << 'x';
    fs::last_write_time(directory.Path() + name, fs::file_time_type::clock::now() - age);
  }
  EXPECT_EQ(DeleteOldFilesByDays(directory.Path(), "", 3), 0);
  EXPECT_EQ(DeleteOldFilesByDays(directory.Path(), ".qlg", 0), 0);
  EXPECT_EQ(DeleteOldFilesByDays(directory.Path(), ".qlg", 3), 1);
  EXPECT_THAT(platform::ListDirectory(directory.Path()),
              testing::UnorderedElementsAre("young.qlg", "old.qlg.kept", "old.con"));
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
