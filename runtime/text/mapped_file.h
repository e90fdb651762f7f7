#pragma once
// A read-only memory mapping of a whole file. Font collections are large (the CJK one is
// 20 MB, 20-30 ms to read) but building a subset atlas touches only a few of their pages;
// mapping lets the kernel fault in just those.

#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/core/result.h"

namespace tw::text {

class MappedFile {
 public:
  // A failure names the step ("open", "size", "map"); its detail is the whole line, naming the
  // file and why.
  static Result<MappedFile> open(const std::filesystem::path& file);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const unsigned char* data() const { return static_cast<const unsigned char*>(address_); }
  std::size_t size() const { return size_; }

 private:
  MappedFile(void* address, std::size_t size) : address_(address), size_(size) {}
  void unmap();

  void* address_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tw::text
