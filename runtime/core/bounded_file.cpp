/*
 * Reads a whole file into a string while holding it to the size limit of its kind. The open
 * descriptor, not the path, is what gets inspected and read, so a file swapped under the same name
 * in between changes nothing. Size is checked twice: as reported before allocating, and as
 * actually read.
 */
#include "runtime/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tw {
namespace {

std::string sizeText(std::uintmax_t bytes) {
  // Only exact multiples take a larger unit: 64 << 20 gives "64 MB", but 1536 stays "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

const char* typeText(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown type";
}

// Closes the descriptor whatever way the read ends.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

Result<std::string> readBoundedFile(const std::filesystem::path& file, const FileKind& kind) {
  const std::string name = file.string();
  const auto refused = [&name](const std::string& what) {
    return Result<std::string>::failed(std::string(kReadStep), name + ": " + what);
  };
  // Non-blocking so that opening a FIFO returns at once; the type check below refuses it.
  Fd in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (in.fd < 0) return refused(std::string("cannot be opened (") + std::strerror(errno) + ")");
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return refused(std::string("cannot be read (") + std::strerror(errno) + ")");
  if (!S_ISREG(st.st_mode)) return refused(std::string("is not a regular file (it is ") + typeText(st.st_mode) + ")");
  const auto tooLarge = [&] {
    return refused("larger than " + sizeText(kind.maxBytes) + ", too large for " + std::string(kind.name));
  };
  // Checked before the resize, so an oversized file costs no memory.
  if (static_cast<std::uintmax_t>(st.st_size) > kind.maxBytes) return tooLarge();
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  // The file may grow while it is read: read at most one byte past the limit to see that.
  for (;;) {
    // A full buffer does not prove the end of the file. One exactly at the limit gets a single
    // spare byte: if read then returns 0 it is accepted, if that byte fills it is refused.
    if (have == bytes.size()) {
      if (have > kind.maxBytes) return tooLarge();
      bytes.resize(std::min<std::uintmax_t>(kind.maxBytes + 1, have + 65536));
    }
    const ssize_t n = ::read(in.fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      return refused(std::string("read failed (") + std::strerror(errno) + ")");
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > kind.maxBytes) return tooLarge();
  // Drops the unused tail of the last growth, or of a file that shrank.
  bytes.resize(have);
  return bytes;
}

}  // namespace tw
