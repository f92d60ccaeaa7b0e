#include "regex/LazyRegex.h"

namespace orvik {

const LazyRegex* LazyRegex::first_ = nullptr;

// Constructors run during static initialisation, on one thread.
LazyRegex::LazyRegex(const char* pattern, bool caseSensitive)
    : pattern_(pattern), caseSensitive_(caseSensitive), next_(first_) {
  first_ = this;
}

const oRegex& LazyRegex::compile() const {
  std::call_once(once_, [this] {
    // A pattern that does not compile (logged by create) matches nothing.
    static const oRegex kNothing(nullptr);
    const oRegex* compiled = oRegex::create(pattern_, caseSensitive_);
    compiled_.store(compiled != nullptr ? compiled : &kNothing, std::memory_order_release);
  });
  return *compiled_.load(std::memory_order_acquire);
}

}  // namespace orvik
