/*
 * Opens a regular file, maps it whole for reading and ties the mapping's lifetime to a move-only
 * object. Each failing step returns a Failure with a step name and a complete message.
 */
#include "runtime/text/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tw::text {
namespace {

Failure refused(const char* step, const char* doing, const std::filesystem::path& file, const std::string& why) {
  return {step, std::string(doing) + " " + file.string() + ": " + why};
}

// Closes the descriptor on every return path of open(). The mapping does not need it: mmap keeps
// its own reference to the file.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Result<MappedFile> MappedFile::open(const std::filesystem::path& file) {
  // Non-blocking: a FIFO in place of a font is refused below instead of waited on.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return refused("open", "opening", file, std::strerror(errno));
  struct stat info {};
  // The message is built from errno before the descriptor's destructor runs, so close() cannot
  // overwrite the reason.
  if (::fstat(fd.get(), &info) != 0) return refused("size", "reading the size of", file, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refused("open", "opening", file, "not a regular file");
  const auto size = static_cast<std::size_t>(info.st_size);
  // mmap rejects a length of zero, so an empty file is caught here with a clearer message.
  if (size == 0) return refused("size", "opening", file, "the file is empty");
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
  if (address == MAP_FAILED) return refused("map", "mapping", file, std::strerror(errno));
  return MappedFile(address, size);
}

// Emptying the source leaves its destructor nothing to unmap; otherwise the same range would be
// unmapped twice.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    unmap();
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() { unmap(); }

// Does nothing on an empty or moved-from object. Resetting the fields makes a repeated call
// harmless.
void MappedFile::unmap() {
  if (address_ != nullptr) ::munmap(address_, size_);
  address_ = nullptr;
  size_ = 0;
}

}  // namespace tw::text
