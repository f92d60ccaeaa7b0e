/*
 * Runs the orvik command line: run takes the arguments and three streams, writes what was asked
 * for to out and returns the exit status. Help and version requests are settled first; otherwise
 * parse fills a CommandLine and runCommand picks a path: one request from flags, a loop over JSON
 * lines, or a scan of a whole text. These paths meet in analyzeRequest and analyzeText, whose
 * results become JSON objects or entries of the HTML page. The device settings are process-wide,
 * so apply has to run before a request is analysed, and requests with different settings cannot be
 * analysed side by side.
 */
#include "OrvikTool.h"

#include <unicode/ustring.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LanguageDetector.h"
#include "common/String.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"
#include "HtmlReport.h"

#ifndef ORVIK_VERSION
// Must be a string literal when the build defines it, since kVersion joins it to its neighbours by
// literal concatenation. Without a definition the tool prints "orvik unknown".
#define ORVIK_VERSION "unknown"
#endif

namespace orvik {
namespace tool {

namespace {

// Keys keep the order they are written in: start, end, type, language, value.
using json = nlohmann::ordered_json;

// --- help ----------------------------------------------------------------------

const char kVersion[] = "orvik " ORVIK_VERSION "\n";

const char kUsage[] =
    "Usage: orvik analyze --text T --position P [options]\n"
    "  or:  orvik analyze --jsonl [options]\n"
    "  or:  orvik entities --text T [options]\n"
    "  or:  orvik entities --jsonl [options]\n"
    "  or:  orvik scan [FILE|-] [--html] [options]\n"
    "  or:  orvik help [COMMAND]\n"
    "  or:  orvik COMMAND --help\n"
    "  or:  orvik --version\n";

// After a wrong command line, with kUsage.
const char kShortOptions[] =
    "options: --language L  --device-language X  --device-country C  --now N\n"
    "  L: a Language value or en nl fr de ja ko es zh zh-Hant un\n"
    "orvik --help tells more\n";

// The language codes are written out by hand here and in kShortOptions; parseLanguageCode holds
// the table that decides, so a new code needs all three.
const char kOptionsHelp[] =
    "Options:\n"
    "  --language L         skip language detection: en nl fr de ja ko es zh zh-Hant\n"
    "                       un, or a Language value (0, 14 ...); un (26) still falls\n"
    "                       back to the device language, as detection would\n"
    "  --device-language X  the device's language setting (\"en-US\", \"de\")\n"
    "  --device-country C   the device's country setting (\"US\", \"GB\")\n"
    "  --now N              the current time in Unix seconds; local time follows TZ.\n"
    "                       Date values carry the clock's time of day: give --now\n"
    "                       for output that does not change from run to run\n"
    "Each option stands in for what a device would say; without them the host's\n"
    "own settings hold (the POSIX locale, the system clock).\n";

const char kAnswerHelp[] =
    "Entities:\n"
    "An entity is one JSON object,\n"
    "{\"start\":S,\"end\":E,\"type\":T,\"language\":L,\"value\":V,\"span\":X}:\n"
    "  start, end  UTF-16 offsets of the entity in the text, end exclusive\n"
    "  type        \"text\", \"email\", \"twitter\", \"url\", \"phone\", \"address\",\n"
    "              \"date\", \"time\", \"currency\", \"a_unit\", \"coordinates\", \"name\",\n"
    "              \"nouns\", \"a_beginning\", \"a_bridge\" (docs/entities.md)\n"
    "  language    the recogniser's locale tag (\"en_US\", \"de_DE\"), or null\n"
    "  value       a date's day with the clock's time of day (\"Mon, 05 Mar 2012\n"
    "              12:00:00 GMT\"), a titled name's two words (\"John Smith\"), or null\n"
    "  span        the entity's text\n";

const char kJsonlHelp[] =
    "Requests (--jsonl):\n"
    "Each line of standard input is one JSON object with these fields:\n"
    "  \"text\"             string, required\n"
    "  \"position\"         integer, required by analyze (UTF-16 offset of the touch)\n"
    "  \"language\"         string or integer, as --language\n"
    "  \"device_language\"  string, as --device-language\n"
    "  \"device_country\"   string, as --device-country\n"
    "  \"now\"              integer, as --now\n"
    "A field given as null, or left out, takes the command line's value. Other\n"
    "fields are skipped. Each line gets one answer line, in order; a line that\n"
    "cannot be read gets {\"error\":\"...\"} and the tool goes on.\n";

// The figures come from a default Limits, so the help shows the defaults even when run was given
// other limits. The shift by 20 divides by 1048576 and rounds down, which is why the exact byte
// count stands beside it.
std::string limitsHelp() {
  const Limits limits;
  return "Limits:\n"
         "  input       " + std::to_string(limits.maxInputBytes >> 20) + " MiB (" +
         std::to_string(limits.maxInputBytes) +
         " bytes): a scanned text, and each --jsonl\n"
         "              line; a longer one is refused while it is read (scan: exit 1;\n"
         "              --jsonl: an error line, and the next line is read)\n"
         "  nesting     " + std::to_string(limits.maxJsonDepth) +
         " levels of arrays and objects in a --jsonl line\n"
         "  position    a 32-bit integer; now: a 64-bit integer (else an error)\n";
}

// The statuses are spelled out as numbers here while the code returns the kExit constants, so the
// two have to change together.
const char kExitHelp[] =
    "Output:\n"
    "The first write that fails (a full disk, a closed pipe) ends the run with\n"
    "a message on standard error, and nothing more is analysed.\n"
    "\n"
    "Exit status:\n"
    "  0  every request was read (a --jsonl line may still answer an error)\n"
    "  1  unreadable input: a file, invalid UTF-8, past a limit, a bad --position\n"
    "  2  a wrong command line\n"
    "  3  the output could not be written\n";

// The first piece is made a std::string because two character arrays cannot be joined with +; the
// rest is then appended to it.
std::string generalHelp() {
  return std::string(kUsage) +
         "\n"
         "What a touched word of a text belongs to (an e-mail address, a phone\n"
         "number, a date ...), as the liborvik library answers it on a device.\n"
         "\n"
         "Commands:\n"
         "  analyze   one touch: the entity at a UTF-16 position, or null\n"
         "  entities  every entity of a text, as one JSON array\n"
         "  scan      every entity of a file, paragraph by paragraph, one line each;\n"
         "            --html: one self-contained page with the entities highlighted\n"
         "  help      this text, or a command's (orvik help scan)\n"
         "\n" +
         kOptionsHelp + "\n" + kAnswerHelp + "\n" + kJsonlHelp + "\n" + limitsHelp() + "\n" +
         kExitHelp;
}

// The help of a command that answers one request from flags or many from
// --jsonl lines: its two usages, what it answers and its flags (body), then
// the options, the answer and the JSON-lines input they share.
std::string requestCommandHelp(const std::string& command, const std::string& flags,
                               const std::string& body) {
  return "Usage: orvik " + command + " " + flags + " [options]\n" +
         "  or:  orvik " + command + " --jsonl [options]\n\n" + body + "\n" + kOptionsHelp +
         "\n" + kAnswerHelp + "\n" + kJsonlHelp;
}

// An empty result means there is no such command, which runHelp turns into an error. runCommand
// reads the result without a test: it relies on parse having let through only analyze, entities
// and scan, each of which has a text here.
std::optional<std::string> commandHelp(const std::string& command) {
  if (command == "analyze") {
    return requestCommandHelp(
        "analyze", "--text T --position P",
        "One touch of a text at a UTF-16 position, as a device would make it:\n"
        "one line, the entity the touched word belongs to (a plain word is a\n"
        "\"text\" entity), or null when the position is on no word.\n"
        "  --text T      the text (UTF-8)\n"
        "  --position P  the touch, in UTF-16 units from the text's start\n"
        "  --jsonl       read the requests from standard input instead\n");
  }
  if (command == "entities") {
    return requestCommandHelp(
        "entities", "--text T",
        "Every entity of a text: one touch inside each of its words, each\n"
        "distinct answer other than \"text\" once, ordered by start, then end.\n"
        "Entities may overlap. One line: a JSON array of entities ([] for none).\n"
        "  --text T   the text (UTF-8)\n"
        "  --jsonl    read the texts from standard input: one array per line\n"
        "             (\"position\" is not needed)\n");
  }
  if (command == "scan") {
    return std::string(
               "Usage: orvik scan [FILE|-] [--html] [options]\n"
               "\n"
               "Every entity of a file (standard input for - or none), as entities\n"
               "answers it for each paragraph (the lines between blank lines), one\n"
               "JSON line per entity with offsets in the whole input. A byte-order\n"
               "mark at the start is skipped and not counted.\n"
               "  --html   write one self-contained HTML page instead: the text with\n"
               "           every entity highlighted, a legend and a table\n"
               "\n") +
           kOptionsHelp + "\n" + kAnswerHelp;
  }
  if (command == "help") return std::string("Usage: orvik help [COMMAND]\n");
  return std::nullopt;
}

// --- requests ------------------------------------------------------------------

// A request's device: what stands in for the detector, the two settings and
// the clock. Unset fields leave the host's own values.
struct Settings {
  // Not pinned by apply like the other three: it travels as an argument to analyzeRequest and
  // analyzeText.
  std::optional<Language> language;
  std::optional<std::string> deviceLanguage;
  std::optional<std::string> deviceCountry;
  std::optional<int64_t> now;  // Unix seconds, as the clock takes them
};

// The settings pin process-wide state: the library reads them where a device
// would, through the property layer and the clock.
void apply(const Settings& settings) {
  // The clearing branches matter as much as the setting ones. If one JSON line gives
  // device_country "US" and the next gives none, the second would still be analysed as "US"
  // without them. A setting given as an empty string counts as given and is set.
  if (settings.deviceLanguage) {
    platform::setSystemProperty(platform::kPropertyLanguage, *settings.deviceLanguage);
  } else {
    platform::clearSystemProperty(platform::kPropertyLanguage);
  }
  if (settings.deviceCountry) {
    platform::setSystemProperty(platform::kPropertyCountry, *settings.deviceCountry);
  } else {
    platform::clearSystemProperty(platform::kPropertyCountry);
  }
  if (settings.now) {
    platform::setCurrentTime(*settings.now);
  } else {
    platform::clearCurrentTime();
  }
}

bool isValidUTF8(const std::string& bytes) {
  // ICU takes the length as an int32_t, so a longer input is refused before the cast below could
  // change its value.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t units = 0;
  // A dry run: with no buffer and a capacity of 0, ICU only checks the bytes and counts the UTF-16
  // units they would need.
  u_strFromUTF8(nullptr, 0, &units, bytes.data(), static_cast<int32_t>(bytes.size()),
                &status);
  // Valid text that is not empty ends in the overflow status, because no unit fits a capacity of
  // 0; an empty text ends in the not-terminated warning. Both therefore mean valid, and malformed
  // bytes give another error.
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status) ||
         status == U_STRING_NOT_TERMINATED_WARNING;
}

// Codes are compared exactly, so "zh-Hant" matches and "zh-hant" does not. What is not in the
// table may still be a plain decimal number.
std::optional<Language> parseLanguageCode(const std::string& code) {
  static const struct {
    const char* code;
    Language language;
  } kCodes[] = {
      {"en", kEnglish}, {"nl", kDutch},   {"fr", kFrench},  {"de", kGerman},
      {"ja", kJapanese}, {"ko", kKorean}, {"es", kSpanish}, {"zh", kChinese},
      {"zh-Hant", kChineseTraditional},   {"un", kUnknownLanguage},
  };
  for (const auto& entry : kCodes) {
    if (code == entry.code) return entry.language;
  }
  // An integer value of the enumeration.
  if (!code.empty() && code.size() <= 9 &&
      code.find_first_not_of("0123456789") == std::string::npos) {
    // Nine digits at most keep the number below 2147483647, so atoi cannot overflow; the
    // digits-only test has already refused signs and spaces. "14" becomes the Language with value
    // 14.
    return static_cast<Language>(std::atoi(code.c_str()));
  }
  return std::nullopt;
}

std::optional<long long> parseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // strtoll sets errno when a value is out of range but does not reset it on success, so an old
  // error would otherwise make a good number fail.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // The whole string has to be used up: for "12x" end points at the x and nothing is returned. For
  // "abc" no digit is read, end stays at the start, and the same test catches it.
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

std::string utf8(const oString& s) { return s.toUTF8(); }

// The library's empty string stands for "none", which the answer shows as null and not as "".
json nullable(const oString& s) { return s.empty() ? json(nullptr) : json(utf8(s)); }

// The five arguments of the Java Range, and the span's text.
json entityObject(const AnalysisResult& result, const oString& text, int offset = 0) {
  json object = json::object();
  // Only the reported offsets are shifted. With an offset of 20, a result from 5 to 18 is written
  // as 25 to 38, while its span is still cut from 5 to 18 of text, the piece that was analysed.
  object["start"] = result.start + offset;
  object["end"] = result.end + offset;
  object["type"] = nullable(result.type);
  object["language"] = nullable(result.language);
  object["value"] = nullable(result.value);
  // The span is left out unless the range lies inside text. The tests on the signed values also
  // have to come before the casts to unsigned, where a negative start would turn into a huge one.
  if (result.start >= 0 && result.start <= result.end &&
      static_cast<size_t>(result.end) <= text.size()) {
    object["span"] = utf8(text.substring(static_cast<unsigned>(result.start),
                                         static_cast<unsigned>(result.end - result.start)));
  }
  return object;
}

// The "error" key is also how runCommand recognises a failed request, so no successful answer may
// be an object with that key.
json error(const std::string& message) { return json{{"error", message}}; }

// Never throws on text the library made: invalid UTF-8 would be replaced.
void writeLine(std::ostream& out, const json& value) {
  out << value.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

json analyzeOne(const oString& text, long long position, const Settings& settings) {
  // Checked while the value is still a long long: cast to a 32-bit int, 4294967301 would become 5
  // and answer for the wrong word.
  if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max()) {
    return error("\"position\" is out of range");
  }
  apply(settings);
  const std::optional<AnalysisResult> result =
      analyzeRequest(text, static_cast<int>(position), settings.language);
  // No entity at the position is a normal answer, written as null, and not an error.
  return result ? entityObject(*result, text) : json(nullptr);
}

json entitiesOf(const oString& text, const Settings& settings) {
  apply(settings);
  const std::optional<std::vector<AnalysisResult>> found = analyzeText(text, settings.language);
  // A failed analysis is kept apart from a text without entities, which gives an empty list.
  if (!found) return error("the analysis failed");
  // Made an array explicitly: a json left at its default is null, and a text with no entities
  // would then print null in place of [].
  json list = json::array();
  for (const AnalysisResult& entity : *found) list.push_back(entityObject(entity, text));
  return list;
}

// --- one --jsonl line ------------------------------------------------------------

// One value at the top level of a request line, as far as the tool reads it.
struct Field {
  // kAbsent and kNull are kept apart so that a required field can be called missing or of the
  // wrong type. kOther marks a value that was there but that the tool has no use for: a boolean, a
  // fraction, an array or an object.
  enum Kind { kAbsent, kNull, kOther, kSigned, kUnsigned, kString };
  explicit Field(Kind k = kAbsent) : kind(k) {}

  Kind kind;
  long long integer = 0;          // kSigned
  unsigned long long natural = 0;  // kUnsigned
  std::string string;              // kString

  // For optional fields null means the same as leaving the field out, so the default stays.
  bool given() const { return kind != kAbsent && kind != kNull; }
  bool isInteger() const { return kind == kSigned || kind == kUnsigned; }
  // The integer, when it fits a long long.
  std::optional<long long> asLongLong() const {
    // The parser reports a number without a minus sign as unsigned and a negative one as signed,
    // so 5 arrives as kUnsigned and -5 as kSigned. 9223372036854775808 is an integer that no long
    // long holds, so it gives nothing.
    if (kind == kSigned) return integer;
    if (kind == kUnsigned && natural <= static_cast<unsigned long long>(
                                            std::numeric_limits<long long>::max())) {
      return static_cast<long long>(natural);
    }
    return std::nullopt;
  }
};

// Reads a request line as events (nlohmann's SAX interface): keeps the
// fields the tool uses and nothing else, so a line costs time and memory in
// proportion to its length however many keys it has, and a line nested
// deeper than the limit stops at that depth. A repeated key: the last value
// holds.
class RequestReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  // The depth counts the request's own object as the first level.
  explicit RequestReader(int maxDepth) : maxDepth_(maxDepth) {}

  Field text, position, language, deviceLanguage, deviceCountry, now;
  // Set when the outermost value is an object. A line such as [1] or 5 is valid JSON and parses to
  // the end, so the caller has to look at this flag as well.
  bool isObject = false;
  // Tells a stop at the depth limit from a syntax error, since sax_parse returns false for both.
  bool tooDeep = false;

  bool null() override { return take(Field{Field::kNull}); }
  bool boolean(bool) override { return take(Field{Field::kOther}); }
  bool number_integer(number_integer_t value) override {
    Field field{Field::kSigned};
    field.integer = value;
    return take(std::move(field));
  }
  bool number_unsigned(number_unsigned_t value) override {
    Field field{Field::kUnsigned};
    field.natural = value;
    return take(std::move(field));
  }
  // Numbers written with a fraction or an exponent arrive here, even 1.0, and so do integers too
  // large for 64 bits. They end as kOther, so a position of 1.0 is refused as not an integer.
  bool number_float(number_float_t, const string_t&) override {
    return take(Field{Field::kOther});
  }
  bool string(string_t& value) override {
    Field field{Field::kString};
    // The characters are kept only when a known field is waiting for them; the string of any other
    // key is dropped at once.
    if (depth_ == 1 && current_) field.string = std::move(value);
    return take(std::move(field));
  }
  bool binary(binary_t&) override { return take(Field{Field::kOther}); }
  bool start_object(std::size_t) override {
    // Has to look at the depth before open raises it: 0 means that no array or object is open
    // around this one.
    if (depth_ == 0) isObject = true;
    return open();
  }
  bool key(string_t& name) override {
    // Keys of nested objects are ignored, so {"x":{"text":"a"}} has no text. An unknown key sets
    // current_ to null, which makes take drop the value that follows.
    if (depth_ == 1) current_ = fieldNamed(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  // Returning false ends the parse. The parser's own message is not used; answerJsonLine writes
  // the error.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // The pointers lead into this reader's own fields, so they hold only as long as the reader does.
  Field* fieldNamed(const std::string& name) {
    const std::pair<const char*, Field*> fields[] = {
        {"text", &text},
        {"position", &position},
        {"language", &language},
        {"device_language", &deviceLanguage},
        {"device_country", &deviceCountry},
        {"now", &now},
    };
    for (const auto& [fieldName, field] : fields) {
      if (name == fieldName) return field;
    }
    return nullptr;
  }
  // A value: a field's when it stands at the top level after its key.
  bool take(Field value) {
    // In a top-level array the depth is 1 as well, but no key has set current_, so its elements
    // are dropped.
    if (depth_ == 1 && current_) *current_ = std::move(value);
    if (depth_ == 1) current_ = nullptr;
    return true;
  }
  bool open() {
    // Comes before the depth is raised, because the array or object is itself the value of the key
    // before it. So "text":[] is recorded as kOther and answered with "must be a string", not as a
    // missing field.
    take(Field{Field::kOther});
    // With a limit of 2, {"a":[1]} reaches depth 2 and passes, while {"a":[[1]]} stops at the
    // second bracket.
    if (++depth_ > maxDepth_) {
      tooDeep = true;
      return false;
    }
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }

  const int maxDepth_;
  // 0 outside the request, 1 directly inside its object.
  int depth_ = 0;
  // The field that the next top-level value belongs to, or null when its key is not one the tool
  // reads.
  Field* current_ = nullptr;
};

// The settings of a request line over the command line's: an error message,
// or nothing when they could be read.
std::optional<std::string> readSettings(const RequestReader& request, Settings* settings) {
  // Values are stored in settings one after another, so after an error some may already have
  // changed. The caller passes a copy that it drops in that case.
  if (request.language.given()) {
    std::optional<Language> value;
    const std::optional<long long> number = request.language.asLongLong();
    // The number 14 and the string "14" give the same language. A negative or too large number, a
    // fraction or a boolean leaves value empty and ends in the error below.
    if (number && *number >= 0 && *number <= std::numeric_limits<int>::max()) {
      value = static_cast<Language>(*number);
    } else if (request.language.kind == Field::kString) {
      value = parseLanguageCode(request.language.string);
    }
    if (!value) return std::string("unknown \"language\"");
    settings->language = value;
  }
  // The first tuple names its type so that the list has an element type; the second is converted
  // to it. Each entry ties a JSON key, for the message, to the field read and the setting written.
  for (const auto& [key, field, target] :
       {std::tuple<const char*, const Field*, std::optional<std::string>*>{
            "device_language", &request.deviceLanguage, &settings->deviceLanguage},
        {"device_country", &request.deviceCountry, &settings->deviceCountry}}) {
    if (!field->given()) continue;
    if (field->kind != Field::kString) return std::string("\"") + key + "\" must be a string";
    *target = field->string;
  }
  if (request.now.given()) {
    if (!request.now.isInteger()) return std::string("\"now\" must be an integer");
    settings->now = request.now.asLongLong();
    // The kind has already been checked, so an empty value here can only be an integer above the
    // long long range.
    if (!settings->now) return std::string("\"now\" is out of range");
  }
  return std::nullopt;
}

// The two commands that take requests from flags or from JSON lines. scan has a path of its own
// and no value here.
enum class Command { kAnalyze, kEntities };

// One line of --jsonl: the answer, or an error object.
json answerJsonLine(Command command, const std::string& line, const Settings& defaults,
                    const Limits& limits) {
  RequestReader request(limits.maxJsonDepth);
  // The line has to hold one JSON value and nothing after it. An empty line is not valid JSON
  // either and gets an error, so the answers still pair up with the lines.
  if (!nlohmann::json::sax_parse(line, &request)) {
    if (request.tooDeep) {
      return error("the line nests deeper than " + std::to_string(limits.maxJsonDepth) +
                   " levels");
    }
    return error("not a valid JSON line");
  }
  if (!request.isObject) return error("a request must be a JSON object");
  if (request.text.kind == Field::kAbsent) return error("missing field \"text\"");
  if (request.text.kind != Field::kString) return error("\"text\" must be a string");
  if (command == Command::kAnalyze) {
    // Only a field left out is called missing; a position of null goes on to the next test and is
    // answered as not an integer.
    if (request.position.kind == Field::kAbsent) return error("missing field \"position\"");
    if (!request.position.isInteger()) return error("\"position\" must be an integer");
  }
  // A fresh copy for each line, so what one request sets does not carry over to the next.
  Settings settings = defaults;
  if (std::optional<std::string> problem = readSettings(request, &settings)) {
    return error(*problem);
  }
  // No isValidUTF8 call is needed on this path, since the JSON parser refuses a line with
  // malformed UTF-8 in a string.
  const oString text(request.text.string);
  if (command == Command::kEntities) return entitiesOf(text, settings);
  const long long touched =
      request.position.asLongLong().value_or(std::numeric_limits<long long>::max());
  return analyzeOne(text, touched, settings);
}

// --- reading and writing -----------------------------------------------------------

// Says so on err when out has failed (a full disk, a closed pipe).
bool written(std::ostream& out, std::ostream& err) {
  // A buffered stream may notice a full disk only when it is flushed, so the callers that end a
  // run flush before they ask.
  if (out) return true;
  err << "orvik: cannot write the output; stopped\n";
  return false;
}

// The end of a sentence: callers put "the line is" or "the input is" before it.
std::string tooLong(const Limits& limits) {
  return "longer than " + std::to_string(limits.maxInputBytes) + " bytes, the most the tool reads";
}

enum class LineRead { kLine, kTooLong, kEnd };

// The next line of in without its line feed (a last line may lack one). A
// line past limit bytes is read to its end and dropped.
LineRead readLine(std::streambuf& in, size_t limit, std::string* line) {
  line->clear();
  // Tells an empty line from the end of the input: "\n" gives kLine with an empty string, and kEnd
  // comes only when not one byte was left. So "a\n" is one line, not two.
  bool any = false;
  bool over = false;
  for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
    any = true;
    if (c == '\n') break;
    // Tested before the byte is added, so a line of exactly limit bytes is kept. With a limit of
    // 3, "abc" passes and the d of "abcd" drops the line; the loop still runs to the line feed so
    // that the next call starts on the next line. A carriage return counts as a byte here.
    if (line->size() == limit) {
      over = true;
      line->clear();
    }
    if (!over) line->push_back(static_cast<char>(c));
  }
  if (!any) return LineRead::kEnd;
  return over ? LineRead::kTooLong : LineRead::kLine;
}

// The whole of in, or false as soon as it passes limit bytes.
bool readAll(std::streambuf& in, size_t limit, std::string* bytes) {
  // Read 64 KiB at a time: the string grows by that much at most past the
  // limit before the read stops, and a large file takes few calls.
  constexpr std::streamsize kChunkBytes = 64 * 1024;
  bytes->clear();
  for (;;) {
    const size_t size = bytes->size();
    bytes->resize(size + kChunkBytes);
    const std::streamsize got = in.sgetn(&(*bytes)[size], kChunkBytes);
    // Cuts off the part of the chunk that was not filled, which would otherwise stay as zero bytes
    // at the end of the input.
    bytes->resize(size + static_cast<size_t>(got));
    // Has to come before the end test, or a short last chunk could carry the input past the limit
    // unnoticed. With a limit of 100000, a full chunk of 65536 and a last one of 50000 make
    // 115536, and the read is refused.
    if (bytes->size() > limit) return false;
    if (got < kChunkBytes) return true;
  }
}

int answerJsonLines(Command command, std::istream& in, std::ostream& out, std::ostream& err,
                    const Settings& defaults, const Limits& limits) {
  std::string line;
  for (;;) {
    const LineRead read = readLine(*in.rdbuf(), limits.maxInputBytes, &line);
    if (read == LineRead::kEnd) break;
    // Input with CRLF line ends leaves the carriage return on the line. The test for an empty line
    // is needed because back() has no meaning on an empty string.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    json result;
    if (read == LineRead::kTooLong) {
      result = error("the line is " + tooLong(limits));
    } else {
      // The catch is inside the loop, so a request that throws costs only its own answer and the
      // next line is still read.
      try {
        result = answerJsonLine(command, line, defaults, limits);
      } catch (const std::exception& failure) {
        result = error(std::string("request failed: ") + failure.what());
      }
    }
    writeLine(out, result);
    // Flushing each answer lets a program at the other end of a pipe wait for it before sending
    // its next request, and it brings a failed write to light before more work is done.
    out.flush();
    if (!written(out, err)) return kExitWriteFailed;
  }
  return kExitOk;
}

// --- scan --------------------------------------------------------------------

bool isBlankLine(const oString& text, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const char16_t c = text[i];
    // The carriage return is in the list so that an empty line of a CRLF file counts as blank. An
    // empty range is blank too, as the loop does not run.
    if (c != u' ' && c != u'\t' && c != u'\r' && c != 0x00A0 && c != 0x3000) return false;
  }
  return true;
}

// UTF-16 offsets into the whole text, end exclusive.
struct Paragraph {
  unsigned start;
  unsigned end;
};

// The runs of non-blank lines; a paragraph ends before the line feed of its
// last line.
std::vector<Paragraph> paragraphs(const oString& text) {
  std::vector<Paragraph> result;
  // The paragraph still growing. For "ab\ncd\n\nef" it starts as 0 to 2, grows to 0 to 5 and is
  // stored at the blank line; the next one, 7 to 9, is stored after the loop.
  std::optional<Paragraph> current;
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find(u'\n', lineStart);
    if (lineEnd == oString::npos) lineEnd = text.size();
    size_t contentEnd = lineEnd;
    // Only the carriage return of a paragraph's last line stays outside its range; those of
    // earlier lines lie within it, so offsets still match the input. The comparison with lineStart
    // keeps the index from running back into the line before.
    if (contentEnd > lineStart && text[contentEnd - 1] == u'\r') --contentEnd;
    if (isBlankLine(text, lineStart, lineEnd)) {
      // Of several blank lines in a row only the first stores a paragraph, because current is
      // empty after it.
      if (current) result.push_back(*current);
      current.reset();
    } else if (current) {
      current->end = static_cast<unsigned>(contentEnd);
    } else {
      current = Paragraph{static_cast<unsigned>(lineStart), static_cast<unsigned>(contentEnd)};
    }
    if (lineEnd == text.size()) break;
    lineStart = lineEnd + 1;
  }
  if (current) result.push_back(*current);
  return result;
}

// With htmlSource, one page (HtmlReport.h) naming that source, in place of
// the JSON lines.
int scan(const oString& text, std::ostream& out, std::ostream& err, const Settings& settings,
         const std::string* htmlSource = nullptr) {
  // Once is enough for the whole scan, as its paragraphs share the same settings.
  apply(settings);
  std::vector<ReportEntity> report;
  for (const Paragraph& paragraph : paragraphs(text)) {
    // Each paragraph is analysed by itself, so no entity reaches across a blank line, and the
    // offsets found count from the paragraph's start.
    const oString part = text.substring(paragraph.start, paragraph.end - paragraph.start);
    const std::optional<std::vector<AnalysisResult>> found = analyzeText(part, settings.language);
    if (!found) {
      // JSON lines of earlier paragraphs may already have been written when this happens; an HTML
      // page has not been started yet.
      err << "orvik: the analysis failed at offset " << paragraph.start << '\n';
      return kExitBadInput;
    }
    for (const AnalysisResult& r : *found) {
      if (htmlSource) {
        // Shifted to offsets in the whole text, as the page marks entities in all of it: 5 to 18
        // in a paragraph that starts at 20 becomes 25 to 38.
        report.push_back(ReportEntity{paragraph.start + static_cast<unsigned>(r.start),
                                      paragraph.start + static_cast<unsigned>(r.end),
                                      utf8(r.type), utf8(r.language), utf8(r.value)});
        continue;
      }
      writeLine(out, entityObject(r, part, static_cast<int>(paragraph.start)));
    }
    // Asked after each paragraph, so that a long text is not analysed to its end once the output
    // has failed.
    if (!written(out, err)) return kExitWriteFailed;
  }
  // The page has to wait until the last paragraph is done, because it is written from the full
  // list of entities.
  if (htmlSource) writeHtmlReport(out, text, report, *htmlSource);
  out.flush();
  return written(out, err) ? kExitOk : kExitWriteFailed;
}

// --- the command line ----------------------------------------------------------

struct CommandLine {
  std::string command;
  bool jsonl = false;
  bool html = false;  // scan --html
  bool help = false;  // COMMAND --help
  // Optional, so that --text "" is a request with an empty text and not a missing option.
  std::optional<std::string> text;
  // Kept as typed; runCommand reads the number. So a position that is no integer is answered as a
  // bad request with kExitBadInput, not as a wrong command line.
  std::optional<std::string> position;
  // Unset and "-" both mean standard input.
  std::optional<std::string> file;
  Settings settings;
};

// Parses argv into *line; an error message when it cannot.
std::optional<std::string> parse(int argc, const char* const* argv, CommandLine* line) {
  if (argc < 2) return std::string("missing command");
  line->command = argv[1];
  const bool analyze = line->command == "analyze";
  const bool entities = line->command == "entities";
  const bool scan = line->command == "scan";
  if (!analyze && !entities && !scan) {
    return "unknown command \"" + line->command + "\"";
  }
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so "--position -1" works
    // and "--text --html" makes "--html" the text. It fails only at the end of the arguments.
    auto value = [&](std::string* out) -> bool {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string argument;
    if (option == "--help" || option == "-h") {
      // Parsing goes on after this, so an unknown option is still an error next to --help.
      line->help = true;
    } else if (option == "--jsonl" && (analyze || entities)) {
      line->jsonl = true;
    } else if (option == "--html" && scan) {
      line->html = true;
    } else if (option == "--text" && (analyze || entities)) {
      if (!value(&argument)) return std::string("--text needs a value");
      line->text = argument;
    } else if (option == "--position" && analyze) {
      if (!value(&argument)) return std::string("--position needs a value");
      line->position = argument;
    } else if (option == "--language") {
      if (!value(&argument)) return std::string("--language needs a value");
      line->settings.language = parseLanguageCode(argument);
      if (!line->settings.language) return "unknown language \"" + argument + "\"";
    } else if (option == "--device-language") {
      if (!value(&argument)) return std::string("--device-language needs a value");
      line->settings.deviceLanguage = argument;
    } else if (option == "--device-country") {
      if (!value(&argument)) return std::string("--device-country needs a value");
      line->settings.deviceCountry = argument;
    } else if (option == "--now") {
      if (!value(&argument)) return std::string("--now needs a value");
      line->settings.now = parseInteger(argument);
      if (!line->settings.now) {
        return "--now must be a 64-bit integer, not \"" + argument + "\"";
      }
    } else if (scan && !line->file && (option == "-" || option[0] != '-')) {
      // Reached by "-" alone or by a word without a leading dash, and only for the first of them:
      // a second file name falls through and is reported as an unknown option.
      line->file = option;
    } else {
      return "unknown option \"" + option + "\"";
    }
  }
  // Returns before the checks for required options, so "orvik analyze --help" works without
  // --text.
  if (line->help) return std::nullopt;
  if (analyze || entities) {
    // Options that describe one request cannot be mixed with a stream of requests, while the
    // settings may be: they become the defaults of each line.
    if (line->jsonl && (line->text || line->position)) {
      return std::string("--jsonl reads its requests from standard input");
    }
    if (analyze && !line->jsonl && (!line->text || !line->position)) {
      return std::string("analyze needs --text and --position, or --jsonl");
    }
    if (entities && !line->jsonl && !line->text) {
      return std::string("entities needs --text, or --jsonl");
    }
  }
  return std::nullopt;
}

int runScan(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err,
            const Limits& limits) {
  std::string bytes;
  bool whole = false;
  if (!line.file || *line.file == "-") {
    whole = readAll(*in.rdbuf(), limits.maxInputBytes, &bytes);
  } else {
    // Opened as binary so that no platform translates line ends, which would shift the offsets
    // against the file's bytes.
    std::ifstream file(*line.file, std::ios::binary);
    if (!file) {
      err << "orvik: cannot read " << *line.file << '\n';
      return kExitBadInput;
    }
    whole = readAll(*file.rdbuf(), limits.maxInputBytes, &bytes);
  }
  if (!whole) {
    err << "orvik: the input is " << tooLong(limits) << '\n';
    return kExitBadInput;
  }
  // A byte-order mark says how the file is encoded; it is not part of the text.
  static const char kByteOrderMark[] = "\xEF\xBB\xBF";
  // sizeof counts the closing zero byte of the literal, so 1 is taken off and 3 remain.
  constexpr size_t kByteOrderMarkBytes = sizeof(kByteOrderMark) - 1;
  // compare looks at no more bytes than there are, so an input shorter than the mark simply
  // differs. The mark has to go before the text is built, since the offsets start after it.
  if (bytes.compare(0, kByteOrderMarkBytes, kByteOrderMark) == 0) {
    bytes.erase(0, kByteOrderMarkBytes);
  }
  if (!isValidUTF8(bytes)) {
    err << "orvik: the input is not valid UTF-8\n";
    return kExitBadInput;
  }
  const std::string source = line.file && *line.file != "-" ? *line.file : "standard input";
  // The pointer to source is both the switch to HTML and the name in its title. It stays valid
  // because scan is done with it before this function returns.
  return scan(oString(bytes), out, err, line.settings, line.html ? &source : nullptr);
}

int runCommand(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err,
               const Limits& limits) {
  if (line.help) {
    out << *commandHelp(line.command);
  } else if (line.command == "scan") {
    return runScan(line, in, out, err, limits);
  } else {
    const Command command = line.command == "analyze" ? Command::kAnalyze : Command::kEntities;
    if (line.jsonl) return answerJsonLines(command, in, out, err, line.settings, limits);
    json result;
    // Only --text is checked here, because scan and the JSON lines handle malformed bytes on their
    // own paths.
    if (!isValidUTF8(*line.text)) {
      result = error("--text is not valid UTF-8");
    } else if (command == Command::kEntities) {
      result = entitiesOf(oString(*line.text), line.settings);
    } else if (const std::optional<long long> position = parseInteger(*line.position)) {
      result = analyzeOne(oString(*line.text), *position, line.settings);
    } else {
      result = error("--position must be an integer");
    }
    writeLine(out, result);
    // The error has been written to out as JSON, like an answer; this test only chooses the exit
    // status. The other answers are an array, null or an entity object, which has no "error" key.
    if (result.is_object() && result.contains("error")) {
      out.flush();
      // A failed write outranks the bad request, since the caller may not have received the error
      // at all.
      return written(out, err) ? kExitBadInput : kExitWriteFailed;
    }
  }
  out.flush();
  return written(out, err) ? kExitOk : kExitWriteFailed;
}

// --help, --version and help [COMMAND]: the text, or nothing for another command line.
std::optional<int> runHelp(int argc, const char* const* argv, std::ostream& out,
                           std::ostream& err) {
  // An empty result means that this is no help request and run should go on to parse. Extra
  // arguments lead there as well: "orvik --version x" ends as an unknown command.
  if (argc < 2) return std::nullopt;
  const std::string first = argv[1];
  if (first == "--version" && argc == 2) {
    out << kVersion;
  } else if ((first == "--help" || first == "-h") && argc == 2) {
    out << generalHelp();
  } else if (first == "help" && argc <= 3) {
    if (argc == 2) {
      out << generalHelp();
    } else if (std::optional<std::string> text = commandHelp(argv[2])) {
      out << *text;
    } else {
      // A wrong name after help counts as a wrong command line, so the usage goes to err and out
      // stays empty.
      err << "orvik: no command \"" << argv[2] << "\"\n" << kUsage << kShortOptions;
      return kExitBadCommand;
    }
  } else {
    return std::nullopt;
  }
  out.flush();
  return written(out, err) ? kExitOk : kExitWriteFailed;
}

}  // namespace

int run(int argc, const char* const* argv, std::istream& in, std::ostream& out,
        std::ostream& err, const Limits& limits) {
  // Has to come before parse, which knows only the three working commands and would reject --help,
  // --version and help.
  if (std::optional<int> status = runHelp(argc, argv, out, err)) return *status;
  CommandLine line;
  if (std::optional<std::string> problem = parse(argc, argv, &line)) {
    err << "orvik: " << *problem << '\n' << kUsage << kShortOptions;
    return kExitBadCommand;
  }
  // Catches what a single request or a scan throws; errors of JSON requests have already become
  // answers in answerJsonLines. parse stays outside, as it reports its problems by return value.
  try {
    return runCommand(line, in, out, err, limits);
  } catch (const std::exception& failure) {
    err << "orvik: " << failure.what() << '\n';
    return kExitBadInput;
  }
}

}  // namespace tool
}  // namespace orvik
