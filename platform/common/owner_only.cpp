/*
 * Creates or closes folders and files so that group and others have no rights, and reports failure
 * as false. The folder and tree functions look at type and owner before they change rights. The
 * file makers pass mode 0600 to open itself, so a new file never starts with wider rights.
 */
#include "platform/common/owner_only.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr mode_t kGroupAndOtherBits = S_IRWXG | S_IRWXO;

// A trailing slash would make lstat look through a link, and parent_path of "a/b/" is "a/b"
// itself; "/" alone is kept.
std::string withoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool isOwnerOnlyFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & kGroupAndOtherBits) == 0;
}

bool makeOwnerOnlyFolder(const std::string& folder) {
  const std::string path = withoutTrailingSeparators(folder);
  if (path.empty()) return false;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  struct stat above {};
  // What is made here is the owner's alone, the parents it needs included.
  if (!parent.empty() && ::stat(parent.c_str(), &above) != 0) makeOwnerOnlyFolder(parent.string());  // a failure shows in mkdir
  // EEXIST also covers a file or a link, so the stat below decides what is there.
  if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & kGroupAndOtherBits) == 0) return true;
  struct stat link {};
  // chmod follows links, so a linked folder is refused here; it passes above only when its target
  // is closed already.
  if (::lstat(path.c_str(), &link) != 0 || S_ISLNK(link.st_mode)) return false;
  return ::chmod(path.c_str(), S_IRWXU) == 0;
}

bool restrictFileToOwner(const std::string& path) { return ::chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0; }

bool restrictTreeToOwner(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string root = withoutTrailingSeparators(folder);
  struct stat top {};
  if (root.empty() || ::lstat(root.c_str(), &top) != 0 || !S_ISDIR(top.st_mode) || top.st_uid != ::geteuid()) return false;
  bool closed = (top.st_mode & kGroupAndOtherBits) == 0 || ::chmod(root.c_str(), S_IRWXU) == 0;
  std::error_code error;
  // The iterator does not follow links to folders; lstat tells links from what they name.
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    struct stat st {};
    const std::string path = it->path().string();
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if ((st.st_mode & kGroupAndOtherBits) == 0) continue;
    // A file keeps its owner bits, so 0755 becomes 0700 and 0644 becomes 0600; a folder gets all
    // three.
    const mode_t mode = S_ISDIR(st.st_mode) ? S_IRWXU : (st.st_mode & S_IRWXU);
    if (::chmod(path.c_str(), mode) != 0) closed = false;
  }
  return closed && !error;
}

bool makeOwnerOnlyFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  struct stat st {};
  // The checks and fchmod use the open descriptor, so they concern the file that was opened even
  // if the path is renamed meanwhile.
  bool closed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
  if (closed && (st.st_mode & kGroupAndOtherBits) != 0) closed = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  ::close(fd);
  return closed;
}

bool writeNewOwnerOnlyFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  // write may take only part of the bytes, so the loop goes on from written; an interrupted call
  // is retried, and empty bytes give an empty file and true.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool complete = written == bytes.size();
  // close runs first so that the descriptor is released after a short write too.
  return ::close(fd) == 0 && complete;
}
