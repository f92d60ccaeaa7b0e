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
// Some searches are answered without ICU: a text too short or too long for
// any match of the pattern (PatternBounds, read from the pattern once); a
// text starting with a code unit that cannot begin an accepted text
// (Searcher::mayAccept); a text that must be a whole match but ends in
// characters no match ends with, or a short text with no character a match
// can begin with (MatchEndings, read on first need). A thread's copy also
// remembers its last question and answer (RememberedAnswer), for walks that
// ask the same of token after token.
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

#include "regex/PatternBounds.h"
#include "common/UTFConversionUtil.h"
#include "platform/Log.h"

namespace orvik {

struct oRegex::Template {
  explicit Template(URegularExpression* compiled)
      : expression(compiled), serial(nextSerial()), bounds(readBounds(compiled)) {}
  ~Template() { uregex_close(expression); }
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  static uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  // The compiled pattern's text and flags; null when ICU cannot give them.
  static const UChar* patternOf(const URegularExpression* compiled, size_t* length,
                                uint32_t* flags) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t units = 0;
    const UChar* pattern = uregex_pattern(compiled, &units, &status);
    *flags = static_cast<uint32_t>(uregex_flags(compiled, &status));
    if (U_FAILURE(status) || pattern == nullptr || units < 0) return nullptr;
    *length = static_cast<size_t>(units);
    return pattern;
  }

  static PatternBounds readBounds(const URegularExpression* compiled) {
    size_t length = 0;
    uint32_t flags = 0;
    const UChar* pattern = patternOf(compiled, &length, &flags);
    return pattern != nullptr ? PatternBounds::analyze(pattern, length, flags) : PatternBounds();
  }

  // A reading of the compiled pattern, made on first use by whichever thread
  // asks first; after that one acquiring load, not the once-call, on every
  // search. Null when the reading gives nothing.
  template <class Reading>
  class ReadOnce {
   public:
    template <class Read>
    const Reading* get(const URegularExpression* compiled, Read read) const {
      if (!ready_.load(std::memory_order_acquire)) {
        std::call_once(once_, [&] {
          size_t length = 0;
          uint32_t flags = 0;
          const UChar* pattern = patternOf(compiled, &length, &flags);
          if (pattern != nullptr) value_ = read(pattern, length, flags);
        });
        ready_.store(true, std::memory_order_release);
      }
      return value_.get();
    }

   private:
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
    mutable std::unique_ptr<const Reading> value_;
  };

  // The endings a whole match can have, read on the first search that needs
  // them (most patterns of a grammar never get that far); null when every
  // ending is possible or the pattern cannot be read.
  const MatchEndings* endings() const { return endings_.get(expression, &MatchEndings::analyze); }

  // Whether text is a whole match, by the pattern's automaton (kUnknown for
  // patterns it does not follow exactly). The automaton is read on the first
  // question that would otherwise go to ICU: most patterns of a grammar are
  // never asked one, and a process's first request should not pay for them.
  WholeMatcher::Answer judgeWhole(const oString& text) const {
    const WholeMatcher* matcher = wholeMatcher();
    return matcher ? matcher->judge(text.data(), text.length()) : WholeMatcher::kUnknown;
  }
  // Whether a match lies anywhere in text from `from`: kNo or kUnknown.
  WholeMatcher::Answer judgeWithin(const oString& text, unsigned from) const {
    const WholeMatcher* matcher = wholeMatcher();
    return matcher ? matcher->judgeWithin(text.data(), text.length(), from)
                   : WholeMatcher::kUnknown;
  }
  const WholeMatcher* wholeMatcher() const {
    return whole_.get(expression, &WholeMatcher::analyze);
  }

  // Whether a whole match may begin with this unit, asked before the
  // first-unit verdicts only for units past their table: CJK characters,
  // which are many, share a small cache and would otherwise each be probed
  // again and again.
  bool mayBeginWith(char16_t unit) const {
    if (unit < kFilteredUnits) return true;
    const MatchEndings* known = endings();
    return known == nullptr || known->mayBeginWith(unit);
  }

  URegularExpression* const expression;  // never searched, only cloned
  const uint64_t serial;
  // The shortest and longest match (unknown for patterns it cannot read).
  const PatternBounds bounds;
  ReadOnce<MatchEndings> endings_;
  ReadOnce<WholeMatcher> whole_;

  // Which first code units can begin a text that find (kFind) or matches
  // (kMatches) from index 0 may accept; see mayAccept below. Two bits a unit,
  // learnt on first use: "known" (low bit) and "possible" (high bit).
  static constexpr char16_t kFilteredUnits = 512;  // Basic Latin to Latin Extended-B
  static constexpr unsigned kUnitsPerWord = 16;
  mutable std::atomic<uint32_t> firstUnits[2][kFilteredUnits / kUnitsPerWord] = {};
  // Every other unit outside the surrogates (CJK texts are cut into one token
  // a character): a small cache of recent verdicts, each entry the unit, a
  // "known" bit (16) and a "possible" bit (17); a unit that finds its entry
  // taken by another is simply asked again.
  static constexpr unsigned kOtherUnitEntries = 256;  // a power of two; 2 kB an expression
  mutable std::atomic<uint32_t> otherUnits[2][kOtherUnitEntries] = {};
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

  enum Kind { kFind = 0, kMatches = 1 };

  // Whether a search of this kind from index 0 can succeed on a text whose
  // first unit is `unit`. ICU answers that for all such texts at once: when
  // the search of the one-unit text fails without reaching its end
  // (uregex_hitEnd is false), more text could not have changed the result, so
  // every text that starts with this unit fails too. Most tokens meet patterns
  // that cannot start as they do (a postcode pattern and the word "the"), and
  // a bit test is far cheaper than preparing an ICU search. Learnt once per
  // unit and kind, by whichever thread asks first; threads racing to learn it
  // learn the same answer. Surrogates are not judged (a lone one is another
  // character than the pair it begins).
  static bool mayAccept(const oRegex& regex, Kind kind, char16_t unit) {
    const Template& compiled = *regex.template_;
    if (unit < Template::kFilteredUnits) {
      std::atomic<uint32_t>& word = compiled.firstUnits[kind][unit / Template::kUnitsPerWord];
      const unsigned shift = 2 * (unit % Template::kUnitsPerWord);
      const uint32_t bits = word.load(std::memory_order_relaxed) >> shift;
      if (bits & 1u) return (bits & 2u) != 0;
      const bool possible = probe(regex, kind, unit);
      word.fetch_or((1u | (possible ? 2u : 0u)) << shift, std::memory_order_relaxed);
      if (!possible && unit < 128) {
        // From now on answered inline, before the call (oRegex::refuses).
        regex.refused_[kind][unit / 64].fetch_or(uint64_t{1} << (unit % 64),
                                                 std::memory_order_relaxed);
      }
      return possible;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) return true;
    constexpr uint32_t kKnown = 1u << 16, kPossible = 1u << 17;
    std::atomic<uint32_t>& entry =
        compiled.otherUnits[kind][unit & (Template::kOtherUnitEntries - 1)];
    const uint32_t cached = entry.load(std::memory_order_relaxed);
    if ((cached & kKnown) != 0 && (cached & 0xFFFFu) == unit) return (cached & kPossible) != 0;
    const bool possible = probe(regex, kind, unit);
    entry.store(unit | kKnown | (possible ? kPossible : 0u), std::memory_order_relaxed);
    return possible;
  }

  // The one-unit search behind mayAccept: false only when ICU failed on the
  // unit without reaching the end of it.
  static bool probe(const oRegex& regex, Kind kind, char16_t unit) {
    Searcher searcher(regex);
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
  [[gnu::noinline]] static bool find(const oRegex& regex, const oString& text, int* start,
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

  [[gnu::noinline]] static bool matches(const oRegex& regex, const oString& text,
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
  template_ = std::make_shared<const Template>(expression);
  for (auto& kind : refused_) {
    for (auto& word : kind) word.store(0, std::memory_order_relaxed);
  }
  const PatternBounds& bounds = template_->bounds;
  // A code point is at least one unit: fewer units than the shortest match
  // in code points are too few.
  shortestUnits_ = bounds.known && !bounds.caseInsensitive ? bounds.minLength : 0;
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
  if (!template_ || !template_->bounds.known ||
      template_->bounds.maxLength >= static_cast<uint32_t>(kNpos)) {
    return kNpos;
  }
  return template_->bounds.maxLength;
}

PatternBounds oRegex::bounds() const { return template_ ? template_->bounds : PatternBounds(); }

const MatchEndings* oRegex::endings() const { return template_ ? template_->endings() : nullptr; }

bool oRegex::isCaseInsensitive() const {
  if (!template_) return false;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t flags = uregex_flags(template_->expression, &status);
  return U_SUCCESS(status) && (flags & UREGEX_CASE_INSENSITIVE) != 0;
}

// --- searching UTF-16 ------------------------------------------------------------

bool oRegex::searchFind(const oString& text, int* start, unsigned* length, unsigned from) const {
  setNoMatch(start, length);
  // Nothing to search from: ICU is not asked (an empty text never matches).
  if (!template_ || from >= text.length()) return false;
  if (text.length() > static_cast<size_t>(INT32_MAX)) return false;
  if (template_->bounds.rulesOutFind(text.data(), text.length(), from)) return false;
  if (from == 0 && template_->bounds.anchoredWhole && !template_->mayBeginWith(text[0])) {
    return false;
  }
  // A first unit past the verdict table may cost a probe of ICU: the
  // pattern's own reading is asked first.
  const bool probeLast = text[0] >= Template::kFilteredUnits;
  if (from == 0 && !probeLast && !Searcher::mayAccept(*this, Searcher::kFind, text[0])) {
    return false;
  }
  const bool whole = template_->bounds.findsWholeText(text.data(), text.length(), from);
  if (const MatchEndings* endings = template_->endings()) {
    if (whole) {
      if (!endings->mayBeginAt(text.data(), text.length(), 0)) return false;
      if (!endings->mayEndAs(text.data(), text.length(), 0)) return false;
      if (!endings->mayConsistOf(text.data(), text.length(), 0)) return false;
    } else if (!endings->mayBeginWithin(text.data(), text.length(), from)) {
      return false;
    }
  }
  if (whole) {
    // A match found from 0 of a pattern anchored at both ends is the whole
    // text.
    switch (template_->judgeWhole(text)) {
      case WholeMatcher::kNo:
        return false;
      case WholeMatcher::kYes:
        if (start != nullptr) *start = 0;
        if (length != nullptr) *length = static_cast<unsigned>(text.length());
        return true;
      case WholeMatcher::kUnknown:
        break;
    }
  } else if (template_->judgeWithin(text, from) == WholeMatcher::kNo) {
    return false;
  }
  if (from == 0 && probeLast && !Searcher::mayAccept(*this, Searcher::kFind, text[0])) {
    return false;
  }
  return Searcher::find(*this, text, start, length, from);
}

bool oRegex::searchMatches(const oString& text, unsigned from) const {
  if (!template_ || from >= text.length()) return false;
  if (text.length() > static_cast<size_t>(INT32_MAX)) return false;
  if (template_->bounds.rulesOutMatches(text.data(), text.length(), from)) return false;
  if (from == 0 && !template_->mayBeginWith(text[0])) return false;
  const bool probeLast = text[0] >= Template::kFilteredUnits;  // as in searchFind
  if (from == 0 && !probeLast && !Searcher::mayAccept(*this, Searcher::kMatches, text[0])) {
    return false;
  }
  if (const MatchEndings* endings = template_->endings()) {
    if (!endings->mayBeginAt(text.data(), text.length(), from)) return false;
    if (!endings->mayEndAs(text.data(), text.length(), from)) return false;
    if (!endings->mayConsistOf(text.data(), text.length(), from)) return false;
  }
  if (from == 0) {
    const WholeMatcher::Answer answer = template_->judgeWhole(text);
    if (answer != WholeMatcher::kUnknown) return answer == WholeMatcher::kYes;
  }
  if (from == 0 && probeLast && !Searcher::mayAccept(*this, Searcher::kMatches, text[0])) {
    return false;
  }
  return Searcher::matches(*this, text, from);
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
