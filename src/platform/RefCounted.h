// Thread-safe intrusive reference counting.
//
// An object starts with count 0; its first holder takes the first reference.
// Holders use scoped_refptr<T>, so no caller writes a bare delete: the object
// is destroyed when the last reference is released. The count is atomic, so
// references may be taken and dropped on any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace orvik {

class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void addRef() const { count_.fetch_add(1, std::memory_order_relaxed); }

  // Drops one reference; destroys the object when it was the last one.
  void release() const {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  bool hasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }

 protected:
  RefCounted() = default;
  // Pure: only a derived object is ever counted (and ended by the deleting
  // destructor of its own class, which may bring its own operator delete).
  virtual ~RefCounted() = 0;

 private:
  mutable std::atomic<int> count_{0};
};

inline RefCounted::~RefCounted() = default;

// Owning handle to a RefCounted object.
template <class T>
class scoped_refptr {
 public:
  scoped_refptr() = default;
  scoped_refptr(std::nullptr_t) {}
  scoped_refptr(T* p) : ptr_(p) {  // NOLINT: implicit, as a pointer
    if (ptr_) ptr_->addRef();
  }
  scoped_refptr(const scoped_refptr& other) : scoped_refptr(other.ptr_) {}
  template <class U>
  scoped_refptr(const scoped_refptr<U>& other) : scoped_refptr(other.get()) {}
  scoped_refptr(scoped_refptr&& other) noexcept : ptr_(other.ptr_) {
    other.ptr_ = nullptr;
  }
  ~scoped_refptr() {
    if (ptr_) ptr_->release();
  }

  scoped_refptr& operator=(scoped_refptr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  void reset() { scoped_refptr().swap(*this); }
  void swap(scoped_refptr& other) noexcept { std::swap(ptr_, other.ptr_); }

  friend bool operator==(const scoped_refptr& a, const T* b) { return a.ptr_ == b; }
  friend bool operator!=(const scoped_refptr& a, const T* b) { return a.ptr_ != b; }

 private:
  T* ptr_ = nullptr;
};

}  // namespace orvik
