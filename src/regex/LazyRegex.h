// LazyRegex: a pattern of the library's own, compiled on its first use and
// kept for the life of the process. Never null: callers search it without a
// check.
//
//   const LazyRegex kZipCode{"^\\d{5}(-\\d{4})?$"};   // at namespace scope
//   kZipCode->matches(text);                        // compiled here, once
//
// Define each one at namespace scope (not inside a function): construction
// only records the pattern in the list of every LazyRegex of the program,
// which the test that compiles every pattern walks (forEach), so a pattern
// that does not compile fails that test rather than a request. At run time
// such a pattern is logged by oRegex::create and becomes an expression that
// matches nothing.
//
// Threads: the first uses may race; one compilation wins and every caller
// gets the same expression. After that a use costs one acquiring load. The
// expression is never freed (a search may still run while the process ends).
#pragma once

#include <atomic>
#include <mutex>

#include "regex/RegularExpression.h"

namespace orvik {

class LazyRegex {
 public:
  // pattern must outlive the program (a literal); "/i" at its end ignores case
  // as for oRegex::create.
  explicit LazyRegex(const char* pattern, bool caseSensitive = true);
  LazyRegex(const LazyRegex&) = delete;
  LazyRegex& operator=(const LazyRegex&) = delete;

  const oRegex& get() const {
    const oRegex* compiled = compiled_.load(std::memory_order_acquire);
    return compiled != nullptr ? *compiled : compile();
  }
  const oRegex* operator->() const { return &get(); }
  const oRegex& operator*() const { return get(); }

  const char* pattern() const { return pattern_; }

  // Calls visit on every LazyRegex of the program, in no set order.
  template <class Visit>
  static void forEach(Visit visit) {
    for (const LazyRegex* r = first_; r != nullptr; r = r->next_) visit(*r);
  }

 private:
  const oRegex& compile() const;

  const char* const pattern_;
  const bool caseSensitive_;
  mutable std::once_flag once_;
  mutable std::atomic<const oRegex*> compiled_{nullptr};
  const LazyRegex* next_;
  // Zero before any constructor runs (constant initialisation), so the list
  // is sound whatever the order in which units construct their patterns.
  static const LazyRegex* first_;
};

}  // namespace orvik
