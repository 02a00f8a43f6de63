#pragma once
// A vector that knows when it changes: every assignment and every edit gives it a new version,
// never used by any other, so a cache built from its items tells in O(1) whether it still holds.
// Reading goes through the const interface; writing through assignment, the few mutators below
// or Edit(), each of which counts as a change.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class TrackedVector {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  TrackedVector() = default;
  TrackedVector(std::vector<T> items) : items_(std::move(items)), version_(NextVersion()) {}  // NOLINT: converts
  TrackedVector(std::initializer_list<T> items) : items_(items), version_(NextVersion()) {}
  TrackedVector(const TrackedVector& other) : items_(other.items_), version_(NextVersion()) {}
  TrackedVector(TrackedVector&& other) noexcept : items_(std::move(other.items_)), version_(NextVersion()) {
    other.version_ = NextVersion();
  }
  TrackedVector& operator=(const TrackedVector& other) {
    if (this != &other) items_ = other.items_;
    version_ = NextVersion();
    return *this;
  }
  TrackedVector& operator=(TrackedVector&& other) noexcept {
    if (this != &other) {
      items_ = std::move(other.items_);
      other.version_ = NextVersion();
    }
    version_ = NextVersion();
    return *this;
  }
  TrackedVector& operator=(std::vector<T> items) {
    items_ = std::move(items);
    version_ = NextVersion();
    return *this;
  }
  TrackedVector& operator=(std::initializer_list<T> items) {
    items_ = items;
    version_ = NextVersion();
    return *this;
  }

  const std::vector<T>& items() const { return items_; }
  operator const std::vector<T>&() const { return items_; }  // NOLINT: reads as the vector
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T& front() const { return items_.front(); }
  const T& back() const { return items_.back(); }
  const T* data() const { return items_.data(); }

  /// The items to change in place; counts as a change (take it again for a later edit).
  std::vector<T>& Edit() {
    version_ = NextVersion();
    return items_;
  }
  void push_back(const T& item) { Edit().push_back(item); }
  void clear() { Edit().clear(); }
  void resize(std::size_t n) { Edit().resize(n); }

  /// 0 until the first assignment or edit; then new with each.
  std::uint64_t version() const { return version_; }

 private:
  static std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }

  std::vector<T> items_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
