#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QuendrixAPI::platform {

// An unbuffered file: what a write accepted survives the death of the process. A new file is for its owner only.
//
// Only a regular file at the name itself is opened: a link there is not followed, and a FIFO, a socket, a device or a
// directory is refused without waiting on it, so nothing is read from or written through another object. Links in
// the directories above the file are followed as usual. A mode that can write opens only the opener's own file, so
// that nothing is written into a file that another user planted at the name, nor read from it as ours; the opener's own
// file keeps what it holds, and its mode becomes the owner's alone where the disk keeps modes.
class File {
 public:
  enum class Mode {
    kRead,          // the only mode that cannot write
    kOpenExisting,  // fails when the file is missing
    kOpenOrCreate,  // keeps what the file holds
    kCreateOrTruncate,
  };
  // Why the last Open failed.
  enum class Failure {
    kNone,
    kMissing,     // nothing is at the name; for a mode that creates, the directory took no new file
    kNotRegular,  // a link, a directory, a FIFO, a socket or a device is at the name
    kNotOwn,      // for a mode that can write: another user's regular file
    kRefused,     // a regular file that refuses this opener: no right to it, a read-only disk
    kLacking,     // the system lacks something, such as descriptors, that it may have later
  };

  File() = default;
  File(const std::string& path, Mode mode) { Open(path, mode); }
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File() { Close(); }

  bool Open(const std::string& path, Mode mode);
  void Close();
  bool IsOpen() const { return m_descriptor >= 0; }
  Failure GetFailure() const { return m_failure; }
  // After a failed Open: whether something is at the name that cannot be opened as this opener's regular file, rather
  // than nothing being there or the system lacking something.
  bool WasRefused() const {
    return m_failure == Failure::kNotRegular || m_failure == Failure::kNotOwn || m_failure == Failure::kRefused;
  }
  // After a successful Open: whether it made the file, which no other opener had then.
  bool WasCreated() const { return m_created; }

  // The number of bytes read, which is short only at the end of the file. Nothing on an error.
  std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<char> buffer) const;
  // A write beyond the process's file size limit fails; it raises no signal.
  bool WriteAt(std::uint64_t offset, std::string_view bytes);
  // WriteAt for bytes in front of a write that has just succeeded, which saves asking for the limit again.
  bool RewriteAt(std::uint64_t offset, std::string_view bytes);
  // All or nothing: a failed append leaves no torn tail.
  bool Append(std::string_view bytes);
  bool Truncate(std::uint64_t size);
  std::optional<std::uint64_t> Size() const;
  // Claims the file until it is closed. False only when another opener has claimed it, so a file system without locks
  // grants every claim. Never waits, and hinders no reader.
  bool Claim();

 private:
  int m_descriptor = -1;
  std::uint64_t m_end = 0;  // where Append writes; the file has no other writer
  Failure m_failure = Failure::kNone;
  bool m_created = false;
};

struct FileInfo {
  std::uint64_t size;
  std::int64_t lastWrite;  // seconds since 1970
  bool isRegularFile;
};

// Of what is at the name itself: a link there is not followed. Nothing when there is no such name.
std::optional<FileInfo> GetFileInfo(const std::string& path);
bool RemoveFile(const std::string& path);
// Makes one level. False when it exists already.
bool MakeDirectory(const std::string& path);
// The names in a directory, without "." and "..". Empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);

}  // namespace QuendrixAPI::platform
