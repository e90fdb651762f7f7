/*
 * Vets a path the game was told to write before anything is opened for writing, and reports the
 * outcome as text, empty meaning go ahead. An existing regular file is judged by its first bytes,
 * a missing one by its folder.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tw::app {

std::string outputProblem(const std::filesystem::path& file, const OutputKind& kind, bool overwrite) {
  const std::string name = std::string(kind.option) + " " + file.string();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::is_directory(status)) return name + ": is a directory";
  if (std::filesystem::is_regular_file(status) && !overwrite) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::string head(kind.starts.size(), '\0');
    const ssize_t n = fd < 0 ? -1 : ::read(fd, head.data(), head.size());
    if (fd >= 0) ::close(fd);
    // An empty file gives n = 0 and passes. A failed open or read gives -1 and is refused, as is a
    // short file: 4 bytes cannot match the 6 of "frame,".
    if (n != 0 && (n != static_cast<ssize_t>(head.size()) || head != kind.starts))
      return name + ": refusing to replace a file that is not " + std::string(kind.what) +
             " this game wrote (add --overwrite to replace it)";
  }
  if (!std::filesystem::exists(status)) {
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::is_directory(dir, ec)) return name + ": no folder " + dir.string();
    if (::access(dir.c_str(), W_OK) != 0) return name + ": cannot write in " + dir.string() + " (" + std::strerror(errno) + ")";
  }
  return {};
}

}  // namespace tw::app
