#include "platform/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "platform/Process.h"
#include "platform/Retry.h"

namespace QuendrixAPI::platform {
namespace {

constexpr mode_t kFilePermissions = 0600;
constexpr mode_t kDirectoryPermissions = 0755;

// A link at the name is not followed, a FIFO does not hold up the open, and a terminal does not become the host's.
constexpr int kOwnFileFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
// A name that is made and removed by others between the two tries of an open is asked for again, a few times.
constexpr int kOpenAttempts = 8;

bool Creates(File::Mode mode) { return mode == File::Mode::kOpenOrCreate || mode == File::Mode::kCreateOrTruncate; }

int OpenDescriptor(const std::string& path, int flags) {
  return RetryIfInterrupted([&] { return open(path.c_str(), flags, kFilePermissions); });
}

// Why an open descriptor is not to be used; nothing when it is. Only another user's file is refused: the opener's own
// is taken, whatever others could do to it before, and from then on is for its owner alone. A file that this open made
// is the opener's, whoever a network disk says owns it. A disk that keeps no modes (one that shows every file as
// anyone's to write) cannot take the owner's alone, and its files are used as they are.
std::optional<File::Failure> RefusalOf(int descriptor, File::Mode mode, bool created) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return File::Failure::kNotRegular;
  if (mode == File::Mode::kRead || created) return std::nullopt;
  if (status.st_uid != geteuid()) return File::Failure::kNotOwn;
  const mode_t ownerAlone = status.st_mode & S_IRWXU;
  if ((status.st_mode & ALLPERMS) != ownerAlone) fchmod(descriptor, ownerAlone);
  return std::nullopt;
}

// What stands at a name that did not open, from the error and from the name itself, unfollowed.
File::Failure FailureOf(int error, const std::string& path) {
  if (error == EMFILE || error == ENFILE || error == ENOMEM) return File::Failure::kLacking;
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return File::Failure::kMissing;
  return S_ISREG(status.st_mode) ? File::Failure::kRefused : File::Failure::kNotRegular;
}

// Passing the limit raises SIGXFSZ, which kills the host. The host may lower it at any time, so it is not cached.
// Our own threads block that signal, and are spared the question.
bool WithinSizeLimit(std::uint64_t end) {
  if (IsLibraryThread()) return true;
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) != 0 || end <= limit.rlim_cur;
}

}  // namespace

File::File(File&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_end(other.m_end),
      m_failure(other.m_failure),
      m_created(other.m_created) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    m_descriptor = std::exchange(other.m_descriptor, -1);
    m_end = other.m_end;
    m_failure = other.m_failure;
    m_created = other.m_created;
  }
  return *this;
}

// A mode that creates first asks for a new file, so that it knows whether it made the one it got.
bool File::Open(const std::string& path, Mode mode) {
  Close();
  m_failure = Failure::kNone;
  m_created = false;
  const int flags = (mode == Mode::kRead ? O_RDONLY : O_RDWR) | kOwnFileFlags;
  for (int attempt = 0; attempt < kOpenAttempts && !IsOpen(); ++attempt) {
    if (Creates(mode)) {
      m_descriptor = OpenDescriptor(path, flags | O_CREAT | O_EXCL);
      m_created = IsOpen();
      if (IsOpen() || errno != EEXIST) break;
    }
    m_descriptor = OpenDescriptor(path, flags);
    if (!Creates(mode) || errno != ENOENT) break;
  }
  if (!IsOpen()) {
    m_failure = FailureOf(errno, path);
    return false;
  }
  if (const std::optional<Failure> refusal = RefusalOf(m_descriptor, mode, m_created)) {
    Close();
    m_failure = *refusal;
    return false;
  }
  m_end = Size().value_or(0);
  if (mode == Mode::kCreateOrTruncate && m_end != 0 && !Truncate(0)) {
    Close();
    m_failure = Failure::kRefused;
    return false;
  }
  return true;
}

void File::Close() {
  if (IsOpen()) close(std::exchange(m_descriptor, -1));
}

std::optional<std::size_t> File::ReadAt(std::uint64_t offset, std::span<char> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count = RetryIfInterrupted(
        [&] { return pread(m_descriptor, &buffer[done], buffer.size() - done, static_cast<off_t>(offset + done)); });
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

bool File::WriteAt(std::uint64_t offset, std::string_view bytes) {
  return WithinSizeLimit(offset + bytes.size()) && RewriteAt(offset, bytes);
}

bool File::RewriteAt(std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = RetryIfInterrupted(
        [&] { return pwrite(m_descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset)); });
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
    offset += static_cast<std::uint64_t>(count);
    m_end = std::max(m_end, offset);
  }
  return true;
}

bool File::Append(std::string_view bytes) {
  const std::uint64_t end = m_end;
  if (WriteAt(end, bytes)) return true;
  Truncate(end);
  return false;
}

bool File::Truncate(std::uint64_t size) {
  if (size > m_end && !WithinSizeLimit(size)) return false;
  m_end = size;
  return RetryIfInterrupted([&] { return ftruncate(m_descriptor, static_cast<off_t>(size)); }) == 0;
}

std::optional<std::uint64_t> File::Size() const {
  struct stat status {};
  if (fstat(m_descriptor, &status) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

bool File::Claim() { return flock(m_descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

std::optional<FileInfo> GetFileInfo(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  return FileInfo{static_cast<std::uint64_t>(status.st_size), status.st_mtime, S_ISREG(status.st_mode)};
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool MakeDirectory(const std::string& path) { return mkdir(path.c_str(), kDirectoryPermissions) == 0; }

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(path.c_str()), closedir);
  if (!directory) return names;
  while (const dirent* entry = readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

}  // namespace QuendrixAPI::platform
