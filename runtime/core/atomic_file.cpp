#include "runtime/core/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tw {

Result<void> replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  // mkostemp creates the name with O_CREAT|O_EXCL: an existing name, a link included, is never
  // opened, another name is tried instead.
  std::string temp = file.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0)
    return Result<void>::failed("create temporary file", file.string() + ": cannot create a temporary file beside it (" +
                                                             std::strerror(errno) + ")");
  auto failed = [&](const char* step, const char* what, int err) {
    ::unlink(temp.c_str());
    return Result<void>::failed(step, file.string() + ": " + what + " (" + std::strerror(err) + "); the file is unchanged");
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return failed("write", "cannot be written", err);
    }
    done += static_cast<std::size_t>(n);
  }
  // A full disk may only show when the data reaches it.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int err = errno;
    ::close(fd);
    return failed("write", "cannot be written", err);
  }
  if (::close(fd) != 0) return failed("write", "cannot be written", errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) return failed("replace", "cannot be replaced", errno);
  return {};
}

}  // namespace tw
