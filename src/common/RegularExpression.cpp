// oRegex over ICU's C interface.
//
// Threads. ICU keeps the text and the state of a search inside the
// URegularExpression, so one expression object must never be searched by two
// threads at once. The compiled expression is therefore kept as a template
// that is never searched: Template owns it and is shared (shared_ptr) by the
// oRegex. Each thread searches its own copy, made with uregex_clone on that
// thread's first search and kept in a per-thread table (ThreadCopies).
//
// The table is keyed by the template's serial number, not by the address of
// the oRegex: the string helpers create and destroy an oRegex per call, so an
// address comes back with another pattern, while a serial is never reused.
// Each entry also holds a weak_ptr to its template; entries whose template
// has died are swept whenever the table has doubled since the last sweep, so
// a thread that sees many short-lived expressions keeps only about as many
// copies as there are live ones. An oRegex also drops its own entry on the
// destroying thread at once, which covers the usual create-use-destroy call.
//
// Searcher is the only way to a searchable copy. uregex_clone does not carry
// a template's time and stack limits over, so any search limit belongs there,
// applied to every copy.
//
// uregex_setText does not copy the text: a Searcher gives the copy the text
// for the length of one call and takes it away again when it ends, so no
// copy keeps a pointer into a caller's string.
#include "common/RegularExpression.h"

#include <unicode/uregex.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <unordered_map>

#include "common/UTFConversionUtil.h"
#include "platform/Log.h"

namespace orvik {

struct oRegex::Template {
  explicit Template(URegularExpression* compiled)
      : expression(compiled), serial(nextSerial()) {}
  ~Template() { uregex_close(expression); }
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  static uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  URegularExpression* const expression;  // never searched, only cloned
  const uint64_t serial;
};

namespace {

const UChar kNoText[] = {0};

thread_local bool t_threadCopiesGone = false;

// The copies this thread searches with, by template serial.
class ThreadCopies {
 public:
  ThreadCopies() = default;
  ThreadCopies(const ThreadCopies&) = delete;
  ThreadCopies& operator=(const ThreadCopies&) = delete;
  ~ThreadCopies() {
    for (auto& entry : copies_) uregex_close(entry.second.copy);
    t_threadCopiesGone = true;
  }

  URegularExpression* find(uint64_t serial) const {
    const auto it = copies_.find(serial);
    return it == copies_.end() ? nullptr : it->second.copy;
  }

  void add(uint64_t serial, const std::shared_ptr<const oRegex::Template>& owner,
           URegularExpression* copy) {
    if (copies_.size() >= sweepAt_) sweep();
    copies_.emplace(serial, Entry{owner, copy});
  }

  void erase(uint64_t serial) {
    const auto it = copies_.find(serial);
    if (it == copies_.end()) return;
    uregex_close(it->second.copy);
    copies_.erase(it);
  }

 private:
  struct Entry {
    std::weak_ptr<const oRegex::Template> owner;
    URegularExpression* copy;
  };

  // Drops the copies of dead templates. The next sweep comes when the table
  // has doubled, so sweeping costs O(1) per added copy.
  void sweep() {
    for (auto it = copies_.begin(); it != copies_.end();) {
      if (it->second.owner.expired()) {
        uregex_close(it->second.copy);
        it = copies_.erase(it);
      } else {
        ++it;
      }
    }
    sweepAt_ = std::max<size_t>(kMinimumSweep, 2 * copies_.size());
  }

  static constexpr size_t kMinimumSweep = 64;

  std::unordered_map<uint64_t, Entry> copies_;
  size_t sweepAt_ = kMinimumSweep;
};

// Null once this thread's table has been destroyed (a search from a
// destructor that runs at thread or process exit).
ThreadCopies* threadCopies() {
  if (t_threadCopiesGone) return nullptr;
  thread_local ThreadCopies copies;
  return &copies;
}

inline void setNoMatch(int* start, unsigned* length) {
  if (start != nullptr) *start = -1;
  if (length != nullptr) *length = 0;
}

// Pattern preparation: the "/i" suffix, then the flag.
URegularExpression* openPattern(const oString& pattern, bool caseSensitive, oString* prepared,
                                UErrorCode* status) {
  *prepared = pattern;
  uint32_t flags = caseSensitive ? 0 : UREGEX_CASE_INSENSITIVE;
  if (prepared->length() > 2 && prepared->endsWith(oString(u"/i"))) {
    prepared->erase(prepared->length() - 2);
    flags = UREGEX_CASE_INSENSITIVE;
  }
  if (prepared->length() > static_cast<size_t>(INT32_MAX)) {
    *status = U_ILLEGAL_ARGUMENT_ERROR;
    return nullptr;
  }
  UParseError parseError;
  URegularExpression* expression =
      uregex_open(prepared->data(), static_cast<int32_t>(prepared->length()), flags,
                  &parseError, status);
  if (U_FAILURE(*status)) {
    uregex_close(expression);  // accepts null
    return nullptr;
  }
  return expression;
}

}  // namespace

// A searchable copy of an oRegex's expression for the calling thread, holding
// the text of one search for the length of one call.
class oRegex::Searcher {
 public:
  Searcher(const oRegex& regex, const UChar* text, int32_t length, int checkLine) {
    const std::shared_ptr<const Template>& owner = regex.template_;
    ThreadCopies* copies = threadCopies();
    if (copies != nullptr) expression_ = copies->find(owner->serial);
    if (expression_ == nullptr) {
      UErrorCode status = U_ZERO_ERROR;
      expression_ = uregex_clone(owner->expression, &status);
      if (U_FAILURE(status)) {
        uregex_close(expression_);
        expression_ = nullptr;
        return;
      }
      // Search limits (uregex_setTimeLimit, uregex_setStackLimit) go here:
      // a clone does not inherit them.
      if (copies != nullptr) {
        copies->add(owner->serial, owner, expression_);
      } else {
        owned_ = true;  // no table left on this thread: a copy for this call only
      }
    }
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(expression_, text, length, &status);
    ORVIK_DCHECK(U_SUCCESS(status), "common/RegularExpression", checkLine);
    status_ = status;
  }

  ~Searcher() {
    if (expression_ == nullptr) return;
    if (owned_) {
      uregex_close(expression_);
      return;
    }
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(expression_, kNoText, 0, &status);
  }

  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  URegularExpression* get() const { return expression_; }
  // The status after setting the text; ICU calls given a failed status do
  // nothing, so a failure carries through the rest of the search.
  UErrorCode* status() { return &status_; }

 private:
  URegularExpression* expression_ = nullptr;
  bool owned_ = false;
  UErrorCode status_ = U_ZERO_ERROR;
};

// --- construction --------------------------------------------------------------

oRegex::oRegex(URegularExpression* expression) {
  if (expression != nullptr) template_ = std::make_shared<const Template>(expression);
}

oRegex::~oRegex() {
  if (!template_) return;
  if (ThreadCopies* copies = threadCopies()) copies->erase(template_->serial);
}

oRegex* oRegex::create(const oString& pattern, bool caseSensitive) {
  oString prepared;
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* expression = openPattern(pattern, caseSensitive, &prepared, &status);
  if (expression == nullptr) {
    ORVIK_LOGE("common/RegularExpression", 57,
               "Invalid pattern passed for creating regex:'%s' \tError Code:%s",
               prepared.toUTF8().c_str(), u_errorName(status));
    return nullptr;
  }
  oRegex* regex = new (std::nothrow) oRegex(expression);
  if (regex == nullptr) uregex_close(expression);
  return regex;
}

oRegex* oRegex::create(const unsigned int* pattern, bool caseSensitive) {
  return create(oString(pattern), caseSensitive);
}

oRegex* oRegex::create(const unsigned short* pattern, bool caseSensitive) {
  return create(oString(pattern), caseSensitive);
}

oRegex* oRegex::create(const char* pattern, bool caseSensitive) {
  return create(oString(pattern), caseSensitive);
}

oRegex* oRegex::create(const std::string& pattern, bool caseSensitive) {
  return create(oString(pattern.c_str()), caseSensitive);
}

bool oRegex::compile(const oString& pattern, bool caseSensitive) {
  oString prepared;
  UErrorCode status = U_ZERO_ERROR;
  URegularExpression* expression = openPattern(pattern, caseSensitive, &prepared, &status);
  if (expression == nullptr) return false;
  if (template_) {
    if (ThreadCopies* copies = threadCopies()) copies->erase(template_->serial);
  }
  template_ = std::make_shared<const Template>(expression);
  return true;
}

bool oRegex::compile(const unsigned int* pattern, bool caseSensitive) {
  return compile(oString(pattern), caseSensitive);
}

bool oRegex::compile(const unsigned short* pattern, bool caseSensitive) {
  return compile(oString(pattern), caseSensitive);
}

bool oRegex::compile(const char* pattern, bool caseSensitive) {
  return compile(oString(pattern), caseSensitive);
}

bool oRegex::compile(const std::string& pattern, bool caseSensitive) {
  return compile(oString(pattern.c_str()), caseSensitive);
}

oString oRegex::pattern() const {
  if (!template_) return oString();
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  const UChar* units = uregex_pattern(template_->expression, &length, &status);
  if (U_FAILURE(status) || units == nullptr) return oString();
  return oString(units, static_cast<unsigned>(length));
}

bool oRegex::isCaseInsensitive() const {
  if (!template_) return false;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t flags = uregex_flags(template_->expression, &status);
  return U_SUCCESS(status) && (flags & UREGEX_CASE_INSENSITIVE) != 0;
}

// --- searching UTF-16 ------------------------------------------------------------

bool oRegex::find(const oString& text, int* start, unsigned* length, unsigned from) const {
  setNoMatch(start, length);
  // Nothing to search from: ICU is not asked (an empty text never matches).
  if (!template_ || from >= text.length()) return false;
  if (text.length() > static_cast<size_t>(INT32_MAX)) return false;
  Searcher searcher(*this, text.data(), static_cast<int32_t>(text.length()), 225);
  if (searcher.get() == nullptr) return false;
  UErrorCode* status = searcher.status();
  const UBool found = uregex_find(searcher.get(), static_cast<int32_t>(from), status);
  ORVIK_DCHECK(U_SUCCESS(*status), "common/RegularExpression", 229);
  if (!found) return false;
  const int32_t matchStart = uregex_start(searcher.get(), 0, status);
  ORVIK_DCHECK(U_SUCCESS(*status), "common/RegularExpression", 234);
  const int32_t matchEnd = uregex_end(searcher.get(), 0, status);
  ORVIK_DCHECK(U_SUCCESS(*status), "common/RegularExpression", 237);
  if (start != nullptr) *start = matchStart;
  if (length != nullptr) *length = static_cast<unsigned>(matchEnd - matchStart);
  return true;
}

bool oRegex::matches(const oString& text, unsigned from) const {
  if (!template_ || from >= text.length()) return false;
  if (text.length() > static_cast<size_t>(INT32_MAX)) return false;
  Searcher searcher(*this, text.data(), static_cast<int32_t>(text.length()), 155);
  if (searcher.get() == nullptr) return false;
  UErrorCode* status = searcher.status();
  const UBool matched = uregex_matches(searcher.get(), static_cast<int32_t>(from), status);
  ORVIK_DCHECK(U_SUCCESS(*status), "common/RegularExpression", 159);
  return matched != 0;
}

bool oRegex::find(const unsigned short* text, int* start, unsigned* length, unsigned from) const {
  return find(oString(text), start, length, from);
}

bool oRegex::matches(const unsigned short* text, unsigned from) const {
  return matches(oString(text), from);
}

// --- searching UTF-8: offsets in bytes ---------------------------------------------

bool oRegex::find(const char* text, int* start, unsigned* length, unsigned from) const {
  setNoMatch(start, length);
  if (text == nullptr) return false;
  const size_t bytes = std::strlen(text);
  if (from >= bytes || bytes >= kNpos) return false;
  const oString units(text, static_cast<unsigned>(bytes));
  const unsigned unitFrom = UTFConversionUtil::convertOffsetFromUTF8toUTF16(text, from);
  int unitStart = -1;
  unsigned unitLength = 0;
  if (!find(units, &unitStart, &unitLength, unitFrom)) return false;
  const char16_t* data = units.data();
  if (start != nullptr) {
    *start = static_cast<int>(
        UTFConversionUtil::convertOffsetFromUTF16toUTF8(data, static_cast<unsigned>(unitStart)));
  }
  if (length != nullptr) {
    *length = UTFConversionUtil::convertOffsetFromUTF16toUTF8(data + unitStart, unitLength);
  }
  return true;
}

bool oRegex::find(const std::string& text, int* start, unsigned* length, unsigned from) const {
  return find(text.c_str(), start, length, from);
}

bool oRegex::matches(const char* text, unsigned from) const {
  if (text == nullptr) return false;
  const size_t bytes = std::strlen(text);
  if (!template_ || from >= bytes || bytes >= kNpos) return false;
  return matches(oString(text, static_cast<unsigned>(bytes)),
                 UTFConversionUtil::convertOffsetFromUTF8toUTF16(text, from));
}

bool oRegex::matches(const std::string& text, unsigned from) const {
  return matches(text.c_str(), from);
}

// --- searching UTF-32: offsets in code points ---------------------------------------

bool oRegex::find(const unsigned int* text, unsigned textLength, int* start, unsigned* length,
                  unsigned from) const {
  setNoMatch(start, length);
  if (text == nullptr || !template_ || from >= textLength) return false;
  // An invalid code point empties the converted text (and is logged there).
  const oString units(text, textLength);
  const unsigned unitFrom = UTFConversionUtil::convertOffsetFromUTF32toUTF16(text, from);
  int unitStart = -1;
  unsigned unitLength = 0;
  if (!find(units, &unitStart, &unitLength, unitFrom)) return false;
  const char16_t* data = units.data();
  if (start != nullptr) {
    *start = static_cast<int>(
        UTFConversionUtil::convertOffsetFromUTF16toUTF32(data, static_cast<unsigned>(unitStart)));
  }
  if (length != nullptr) {
    *length = UTFConversionUtil::convertOffsetFromUTF16toUTF32(data + unitStart, unitLength);
  }
  return true;
}

bool oRegex::matches(const unsigned int* text, unsigned textLength, unsigned from) const {
  if (text == nullptr || !template_ || from >= textLength) return false;
  return matches(oString(text, textLength),
                 UTFConversionUtil::convertOffsetFromUTF32toUTF16(text, from));
}

}  // namespace orvik
