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
// a template's time and stack limits over, so the search limits are applied
// there, to every copy (kSearchTimeLimit, kSearchStackLimit below).
//
// Search limits. ICU backtracks, and a failing unanchored search retries from
// every position, so one long token made of what a pattern repeats can keep a
// search busy for minutes ("(?:a|b)*c" over 40,000 units: 31 s). A search
// that hits a limit stops with U_REGEX_TIME_OUT or U_REGEX_STACK_OVERFLOW:
// ICU then answers no match, the status check of the call logs its debug line
// ("Check failed: U_SUCCESS(status). ") and the caller sees "no match".
//
// uregex_setText does not copy the text: a Searcher gives the copy the text
// for the length of one call. The copy still holds that pointer afterwards,
// but nothing reads it: the copy belongs to one thread, and every search sets
// its own text first.
//
// Every question goes to the prefilter first (Prefilter.h: its table lists
// what it answers, in order). This unit is the ICU side after it: the one-unit
// probes behind the prefilter's first-unit verdicts (Searcher::probe), and for
// the questions it leaves, the thread's copy's last question and answer
// (RememberedAnswer, for walks that ask the same of token after token), then
// ICU's search.
#include "regex/RegularExpression.h"

#include <unicode/uregex.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "regex/Prefilter.h"
#include "common/UTFConversionUtil.h"
#include "platform/Log.h"

namespace orvik {

struct oRegex::Template {
  Template(URegularExpression* compiled, Prefilter::Probe probe, Prefilter::Search search,
           const oRegex* owner)
      : expression(compiled),
        serial(nextSerial()),
        pattern(PatternText::of(compiled)),
        prefilter(pattern.units, pattern.length, pattern.flags, probe, search, owner) {}
  ~Template() { uregex_close(expression); }
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  static uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  // The compiled pattern's text (ICU's, kept as long as the expression) and
  // flags; no units when ICU cannot give them, and then no reading.
  struct PatternText {
    const UChar* units = nullptr;
    size_t length = 0;
    uint32_t flags = 0;
    static PatternText of(const URegularExpression* compiled) {
      PatternText text;
      UErrorCode status = U_ZERO_ERROR;
      int32_t length = 0;
      const UChar* units = uregex_pattern(compiled, &length, &status);
      text.flags = static_cast<uint32_t>(uregex_flags(compiled, &status));
      if (U_SUCCESS(status) && units != nullptr && length >= 0) {
        text.units = units;
        text.length = static_cast<size_t>(length);
      }
      return text;
    }
  };

  URegularExpression* const expression;  // never searched, only cloned
  const uint64_t serial;
  const PatternText pattern;
  const Prefilter prefilter;
};

namespace {

// The tag of this unit's log lines (the log is read by it, so it stays as the
// library has always written it).
constexpr char kLogTag[] = "common/RegularExpression";

// The time limit counts steps of ICU's match loop, 10,000 loop iterations a
// step, so it cuts the same searches on every device, however fast. Measured
// on ICU 72 here: one step takes 0.10 to 0.13 ms. No search of the test suite
// or of the benchmark corpus needs a whole step; real entities 100,000 units
// long (a web address, an e-mail address, a number with 25,000 groups of
// thousands) need at most 3. A pathological request meets about 6 to 16
// searches that run into the limit, so 5 steps (about 0.6 ms each) keep them
// within a few milliseconds of the 100 ms a request may take in all.
constexpr int32_t kSearchTimeLimit = 5;

// The backtracking stack of one search, in bytes. ICU's default is 8 MB, and
// a copy keeps the largest stack it ever grew for the thread's life, so one
// hostile token could leave 8 MB in every copy it drove deep. 1 MB still
// holds the deepest real case measured, a 20,000-unit number of "1,000,..."
// groups (the unit "number" pattern saves a frame per group).
constexpr int32_t kSearchStackLimit = 1 << 20;

thread_local bool t_threadCopiesGone = false;

// The last question a thread's copy answered and its answer. Walks ask the
// same question over and over (is this "1" a piece of a phone number?, for
// every "1" of a text of many thousand), and grammars ask it of the same
// token again; an answer depends on nothing but the expression, the kind of
// search, the start and the text, so a repeat is answered from here. Only
// short texts are remembered, compared unit by unit.
struct RememberedAnswer {
  static constexpr unsigned kMaxUnits = 16;
  static constexpr uint8_t kNothing = 0xFF;

  bool isFor(uint8_t askedKind, unsigned askedFrom, const char16_t* text, size_t length) const {
    return kind == askedKind && from == askedFrom && units == length &&
           std::memcmp(saved, text, length * sizeof(char16_t)) == 0;
  }

  void keep(uint8_t askedKind, unsigned askedFrom, const char16_t* text, size_t textLength,
            bool wasFound, int32_t matchStart, uint32_t matchLength) {
    if (textLength > kMaxUnits) {
      kind = kNothing;
      return;
    }
    kind = askedKind;
    from = askedFrom;
    units = static_cast<uint8_t>(textLength);
    std::memcpy(saved, text, textLength * sizeof(char16_t));
    found = wasFound;
    start = matchStart;
    length = matchLength;
  }

  uint8_t kind = kNothing;
  uint8_t units = 0;
  bool found = false;
  unsigned from = 0;
  int32_t start = -1;
  uint32_t length = 0;
  char16_t saved[kMaxUnits];
};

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

  struct Entry {
    std::weak_ptr<const oRegex::Template> owner;
    URegularExpression* copy;
    RememberedAnswer last;
  };

  Entry* find(uint64_t serial) {
    Recent& recent = recent_[serial % kRecentSlots];
    if (recent.serial == serial) return recent.entry;
    const auto it = copies_.find(serial);
    if (it == copies_.end()) return nullptr;
    recent = Recent{serial, &it->second};
    return &it->second;
  }

  Entry* add(uint64_t serial, const std::shared_ptr<const oRegex::Template>& owner,
             URegularExpression* copy) {
    if (copies_.size() >= sweepAt_) sweep();
    Entry* entry = &copies_.emplace(serial, Entry{owner, copy, RememberedAnswer()}).first->second;
    recent_[serial % kRecentSlots] = Recent{serial, entry};
    return entry;
  }

  void erase(uint64_t serial) {
    const auto it = copies_.find(serial);
    if (it == copies_.end()) return;
    Recent& recent = recent_[serial % kRecentSlots];
    if (recent.serial == serial) recent = Recent();
    uregex_close(it->second.copy);
    copies_.erase(it);
  }

 private:
  // Drops the copies of dead templates. The next sweep comes when the table
  // has doubled, so sweeping costs O(1) per added copy.
  void sweep() {
    for (Recent& recent : recent_) recent = Recent();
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
  // The entries found last, by serial modulo the slot count: a look-up in the
  // table costs more than many searches that follow it. Entries of the table
  // never move (it is node-based); a slot is cleared when its entry goes.
  // Serials start at 1, so the empty slot's 0 matches none.
  struct Recent {
    uint64_t serial = 0;
    Entry* entry = nullptr;
  };
  static constexpr size_t kRecentSlots = 256;
  Recent recent_[kRecentSlots];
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
  explicit Searcher(const oRegex& regex) {
    const std::shared_ptr<const Template>& owner = regex.template_;
    ThreadCopies* copies = threadCopies();
    if (copies != nullptr) entry_ = copies->find(owner->serial);
    if (entry_ != nullptr) {
      expression_ = entry_->copy;
      return;
    }
    UErrorCode status = U_ZERO_ERROR;
    expression_ = uregex_clone(owner->expression, &status);
    if (U_FAILURE(status)) {
      uregex_close(expression_);
      expression_ = nullptr;
      return;
    }
    // A clone does not inherit the template's limits: set them on each copy.
    UErrorCode limitStatus = U_ZERO_ERROR;
    uregex_setTimeLimit(expression_, kSearchTimeLimit, &limitStatus);
    uregex_setStackLimit(expression_, kSearchStackLimit, &limitStatus);
    if (copies != nullptr) {
      entry_ = copies->add(owner->serial, owner, expression_);
    } else {
      owned_ = true;  // no table left on this thread: a copy for this call only
    }
  }

  // Gives the copy the text of this search.
  void setText(const UChar* text, int32_t length, int checkLine) {
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(expression_, text, length, &status);
    ORVIK_DCHECK(U_SUCCESS(status), kLogTag, checkLine);
    status_ = status;
  }

  ~Searcher() {
    if (expression_ == nullptr) return;
    if (owned_) {
      uregex_close(expression_);
      return;
    }
    // The copy keeps the caller's text pointer until its next search, which
    // always sets a new text first; the copy is this thread's alone, so the
    // stale pointer is never read. Taking the text away here would cost a
    // second uregex_setText, as much as a short search itself.
  }

  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  URegularExpression* get() const { return expression_; }
  // The status after setting the text; ICU calls given a failed status do
  // nothing, so a failure carries through the rest of the search.
  UErrorCode* status() { return &status_; }
  // The copy's last answer; null for a copy made for one call.
  RememberedAnswer* last() const { return entry_ != nullptr ? &entry_->last : nullptr; }

  static constexpr Prefilter::Question kFind = Prefilter::kFind;
  static constexpr Prefilter::Question kMatches = Prefilter::kMatches;

  // The prefilter's first-unit verdicts (Prefilter::Probe): the search of
  // the one-unit text, false only when ICU failed on the unit without
  // reaching the end of it.
  static bool probe(const void* owner, Prefilter::Question kind, char16_t unit) {
    Searcher searcher(*static_cast<const oRegex*>(owner));
    if (searcher.get() == nullptr) return true;
    searcher.setText(&unit, 1, kind == kFind ? 225 : 155);
    UErrorCode* status = searcher.status();
    const UBool accepted = kind == kFind ? uregex_find(searcher.get(), 0, status)
                                         : uregex_matches(searcher.get(), 0, status);
    const UBool reachedEnd = uregex_hitEnd(searcher.get(), status);
    if (U_FAILURE(*status)) return true;
    return accepted || reachedEnd;
  }


  // The searches that no shortcut answered: a repeat of the copy's last
  // question, or ICU. Kept apart from find and matches, whose shortcuts
  // answer most calls and should not pay for this part's frame.
  [[gnu::noinline]] static bool find(const oRegex& regex, oStringView text, int* start,
                                     unsigned* length, unsigned from) {
    Searcher searcher(regex);
    if (searcher.get() == nullptr) return false;
    RememberedAnswer* last = searcher.last();
    if (last != nullptr && last->isFor(kFind, from, text.data(), text.length())) {
      if (!last->found) return false;
      if (start != nullptr) *start = last->start;
      if (length != nullptr) *length = last->length;
      return true;
    }
    searcher.setText(text.data(), static_cast<int32_t>(text.length()), 225);
    // Named status, so that a failed check reads "U_SUCCESS(status)".
    UErrorCode& status = *searcher.status();
    const UBool found = uregex_find(searcher.get(), static_cast<int32_t>(from), &status);
    ORVIK_DCHECK(U_SUCCESS(status), kLogTag, 229);
    int32_t matchStart = -1, matchEnd = -1;
    if (found) {
      matchStart = uregex_start(searcher.get(), 0, &status);
      ORVIK_DCHECK(U_SUCCESS(status), kLogTag, 234);
      matchEnd = uregex_end(searcher.get(), 0, &status);
      ORVIK_DCHECK(U_SUCCESS(status), kLogTag, 237);
    }
    // A search cut by a limit is not remembered: asked again, it is cut again
    // and logs its check again.
    if (last != nullptr) {
      if (U_SUCCESS(status)) {
        last->keep(kFind, from, text.data(), text.length(), found != 0, matchStart,
                   static_cast<uint32_t>(matchEnd - matchStart));
      } else {
        last->kind = RememberedAnswer::kNothing;
      }
    }
    if (!found || U_FAILURE(status)) return false;
    if (start != nullptr) *start = matchStart;
    if (length != nullptr) *length = static_cast<unsigned>(matchEnd - matchStart);
    return true;
  }

  [[gnu::noinline]] static bool matches(const oRegex& regex, oStringView text,
                                        unsigned from) {
    Searcher searcher(regex);
    if (searcher.get() == nullptr) return false;
    RememberedAnswer* last = searcher.last();
    if (last != nullptr && last->isFor(kMatches, from, text.data(), text.length())) {
      return last->found;
    }
    searcher.setText(text.data(), static_cast<int32_t>(text.length()), 155);
    // Named status, so that a failed check reads "U_SUCCESS(status)".
    UErrorCode& status = *searcher.status();
    const UBool matched = uregex_matches(searcher.get(), static_cast<int32_t>(from), &status);
    ORVIK_DCHECK(U_SUCCESS(status), kLogTag, 159);
    if (last != nullptr) {
      if (U_SUCCESS(status)) {
        last->keep(kMatches, from, text.data(), text.length(), matched != 0, 0, 0);
      } else {
        last->kind = RememberedAnswer::kNothing;
      }
    }
    return matched != 0 && U_SUCCESS(status);
  }

 private:
  URegularExpression* expression_ = nullptr;
  ThreadCopies::Entry* entry_ = nullptr;
  bool owned_ = false;
  UErrorCode status_ = U_ZERO_ERROR;
};

// --- construction --------------------------------------------------------------

oRegex::oRegex(URegularExpression* expression) {
  if (expression != nullptr) hold(expression);
}

void oRegex::hold(URegularExpression* expression) {
  template_ =
      std::make_shared<const Template>(expression, &Searcher::probe, &oRegex::askIcu, this);
  prefilter_ = &template_->prefilter;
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
    ORVIK_LOGE(kLogTag, 57,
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
  hold(expression);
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

unsigned oRegex::longestMatch() const {
  const PatternBounds& bounds = prefilter_->bounds();
  if (!bounds.known || bounds.maxLength >= static_cast<uint32_t>(kNpos)) return kNpos;
  return bounds.maxLength;
}

PatternBounds oRegex::bounds() const { return prefilter_->bounds(); }

const MatchEndings* oRegex::endings() const { return prefilter_->endings(); }

const WholeMatcher* oRegex::automaton() const { return prefilter_->automaton(); }

const Prefilter& oRegex::judgesNothing() {
  static const Prefilter kNothing;
  return kNothing;
}

bool oRegex::isCaseInsensitive() const {
  if (!template_) return false;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t flags = uregex_flags(template_->expression, &status);
  return U_SUCCESS(status) && (flags & UREGEX_CASE_INSENSITIVE) != 0;
}

// --- searching UTF-16 ------------------------------------------------------------

bool oRegex::askIcu(const void* owner, Prefilter::Question question, oStringView text,
                    unsigned from, int* start, unsigned* length) {
  const oRegex& regex = *static_cast<const oRegex*>(owner);
  if (question == Prefilter::kFind) setNoMatch(start, length);
  // Nothing to search from: ICU is not asked (an empty text never matches).
  if (!regex.template_ || from >= text.length()) return false;
  if (text.length() > static_cast<size_t>(INT32_MAX)) return false;
  return question == Prefilter::kFind ? Searcher::find(regex, text, start, length, from)
                                      : Searcher::matches(regex, text, from);
}

bool oRegex::find(const unsigned short* text, int* start, unsigned* length, unsigned from) const {
  return find(oString(text), start, length, from);
}

bool oRegex::matches(const unsigned short* text, unsigned from) const {
  return matches(oString(text), from);
}

// --- searching UTF-8 and UTF-32: offsets in their own units -------------------------

namespace {

// regex.find on units, the UTF-16 form of a text, from unitFrom; the match's
// start and length converted back into the text's own offsets by
// fromUtf16(units, count), which counts what count UTF-16 units are there.
template <class FromUtf16>
bool findConverted(const oRegex& regex, const oString& units, unsigned unitFrom,
                   FromUtf16 fromUtf16, int* start, unsigned* length) {
  int unitStart = -1;
  unsigned unitLength = 0;
  if (!regex.find(units, &unitStart, &unitLength, unitFrom)) return false;
  const char16_t* data = units.data();
  if (start != nullptr) {
    *start = static_cast<int>(fromUtf16(data, static_cast<unsigned>(unitStart)));
  }
  if (length != nullptr) *length = fromUtf16(data + unitStart, unitLength);
  return true;
}

unsigned utf8Bytes(const char16_t* units, unsigned count) {
  return UTFConversionUtil::convertOffsetFromUTF16toUTF8(units, count);
}
unsigned utf32CodePoints(const char16_t* units, unsigned count) {
  return UTFConversionUtil::convertOffsetFromUTF16toUTF32(units, count);
}

}  // namespace

bool oRegex::find(const char* text, int* start, unsigned* length, unsigned from) const {
  setNoMatch(start, length);
  if (text == nullptr) return false;
  const size_t bytes = std::strlen(text);
  if (from >= bytes || bytes >= kNpos) return false;
  const oString units(text, static_cast<unsigned>(bytes));
  return findConverted(*this, units, UTFConversionUtil::convertOffsetFromUTF8toUTF16(text, from),
                       utf8Bytes, start, length);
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
  return findConverted(*this, units, UTFConversionUtil::convertOffsetFromUTF32toUTF16(text, from),
                       utf32CodePoints, start, length);
}

bool oRegex::matches(const unsigned int* text, unsigned textLength, unsigned from) const {
  if (text == nullptr || !template_ || from >= textLength) return false;
  return matches(oString(text, textLength),
                 UTFConversionUtil::convertOffsetFromUTF32toUTF16(text, from));
}

}  // namespace orvik
