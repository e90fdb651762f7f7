#pragma once
// Records by serial number in one sorted vector: walked every step in serial order (the order
// the simulation must see them in to play the same every time), looked up by binary search.
// Serials only grow, so an insert is an append; removals are rare (a component removed).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tw::physics_detail {

template <class V>
class SerialMap {
 public:
  using Entry = std::pair<uint64_t, V>;

  V& operator[](uint64_t serial) {
    if (entries_.empty() || entries_.back().first < serial) return entries_.emplace_back(serial, V{}).second;
    auto it = lowerBound(serial);
    if (it == entries_.end() || it->first != serial) it = entries_.emplace(it, serial, V{});
    return it->second;
  }
  std::size_t erase(uint64_t serial) {
    auto it = lowerBound(serial);
    if (it == entries_.end() || it->first != serial) return 0;
    entries_.erase(it);
    return 1;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  typename std::vector<Entry>::iterator lowerBound(uint64_t serial) {
    return std::lower_bound(entries_.begin(), entries_.end(), serial,
                            [](const Entry& e, uint64_t s) { return e.first < s; });
  }
  std::vector<Entry> entries_;
};

}  // namespace tw::physics_detail
