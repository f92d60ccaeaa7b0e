#include "OrvikTool.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "LanguageDetector.h"
#include "common/String.h"
#include "platform/Clock.h"
#include "platform/SystemProperties.h"
#include "text/TextAnalyzer.h"
#include "text/TokenList.h"
#include "HtmlReport.h"

namespace orvik {
namespace tool {

namespace {

// Keys keep the order they are written in: start, end, type, language, value.
using json = nlohmann::ordered_json;

const char kUsage[] =
    "usage: orvik analyze --text T --position P [options]\n"
    "       orvik analyze --jsonl [options]   (JSON Lines on standard input)\n"
    "       orvik scan [FILE|-] [--html] [options]\n"
    "options: --language L  --device-language X  --device-country C  --now N\n"
    "  L: a Language value or en nl fr de ja ko es zh zh-Hant un\n";

// A request's device: what stands in for the detector, the two settings and
// the clock. Unset fields leave the host's own values.
struct Settings {
  std::optional<Language> language;
  std::optional<std::string> deviceLanguage;
  std::optional<std::string> deviceCountry;
  std::optional<long long> now;
};

// The settings pin process-wide state: the library reads them where a device
// would, through the property layer and the clock.
void apply(const Settings& settings) {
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
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t units = 0;
  u_strFromUTF8(nullptr, 0, &units, bytes.data(), static_cast<int32_t>(bytes.size()),
                &status);
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status) ||
         status == U_STRING_NOT_TERMINATED_WARNING;
}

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
    return static_cast<Language>(std::atoi(code.c_str()));
  }
  return std::nullopt;
}

std::optional<long long> parseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

std::string utf8(const oString& s) { return s.toUTF8(); }

json nullable(const oString& s) { return s.empty() ? json(nullptr) : json(utf8(s)); }

// The five arguments of the Java Range, and the span's text.
json answer(const std::optional<AnalysisResult>& result, const oString& text, int offset = 0) {
  if (!result) return json(nullptr);
  json object = json::object();
  object["start"] = result->start + offset;
  object["end"] = result->end + offset;
  object["type"] = nullable(result->type);
  object["language"] = nullable(result->language);
  object["value"] = nullable(result->value);
  if (result->start >= 0 && result->start <= result->end &&
      static_cast<size_t>(result->end) <= text.size()) {
    object["span"] = utf8(text.substring(static_cast<unsigned>(result->start),
                                         static_cast<unsigned>(result->end - result->start)));
  }
  return object;
}

json error(const std::string& message) { return json{{"error", message}}; }

// Never throws on text the library made: invalid UTF-8 would be replaced.
void writeLine(std::ostream& out, const json& value) {
  out << value.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

// --- analyze -----------------------------------------------------------------

json analyzeOne(const oString& text, long long position, const Settings& settings) {
  if (position < std::numeric_limits<int>::min() || position > std::numeric_limits<int>::max()) {
    return error("\"position\" is out of range");
  }
  apply(settings);
  return answer(analyzeRequest(text, static_cast<int>(position), settings.language), text);
}

// One line of --jsonl: the request, or an error object.
json analyzeJsonLine(const std::string& line, const Settings& defaults) {
  json request = json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded()) return error("not a valid JSON line");
  if (!request.is_object()) return error("a request must be a JSON object");

  const auto text = request.find("text");
  if (text == request.end()) return error("missing field \"text\"");
  if (!text->is_string()) return error("\"text\" must be a string");
  const auto position = request.find("position");
  if (position == request.end()) return error("missing field \"position\"");
  if (!position->is_number_integer()) return error("\"position\" must be an integer");

  Settings settings = defaults;
  const auto language = request.find("language");
  if (language != request.end() && !language->is_null()) {
    std::optional<Language> value;
    if (language->is_number_integer() && language->get<long long>() >= 0 &&
        language->get<long long>() <= std::numeric_limits<int>::max()) {
      value = static_cast<Language>(language->get<int>());
    } else if (language->is_string()) {
      value = parseLanguageCode(language->get<std::string>());
    }
    if (!value) return error("unknown \"language\"");
    settings.language = value;
  }
  for (const auto& [key, field] : {std::pair<const char*, std::optional<std::string>*>{
                                       "device_language", &settings.deviceLanguage},
                                   {"device_country", &settings.deviceCountry}}) {
    const auto found = request.find(key);
    if (found == request.end() || found->is_null()) continue;
    if (!found->is_string()) return error(std::string("\"") + key + "\" must be a string");
    *field = found->get<std::string>();
  }
  const auto now = request.find("now");
  if (now != request.end() && !now->is_null()) {
    if (!now->is_number_integer()) return error("\"now\" must be an integer");
    settings.now = now->get<long long>();
  }

  const long long touched = position->is_number_unsigned()
                                ? static_cast<long long>(std::min<unsigned long long>(
                                      position->get<unsigned long long>(),
                                      std::numeric_limits<long long>::max()))
                                : position->get<long long>();
  return analyzeOne(oString(text->get<std::string>()), touched, settings);
}

int analyzeJsonLines(std::istream& in, std::ostream& out, const Settings& defaults) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    json result;
    try {
      result = analyzeJsonLine(line, defaults);
    } catch (const std::exception& failure) {
      result = error(std::string("request failed: ") + failure.what());
    }
    writeLine(out, result);
    out.flush();
  }
  return 0;
}

// --- scan --------------------------------------------------------------------

bool isBlankLine(const oString& text, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const char16_t c = text[i];
    if (c != u' ' && c != u'\t' && c != u'\r' && c != 0x00A0 && c != 0x3000) return false;
  }
  return true;
}

struct Paragraph {
  unsigned start;
  unsigned end;
};

// The runs of non-blank lines; a paragraph ends before the line feed of its
// last line.
std::vector<Paragraph> paragraphs(const oString& text) {
  std::vector<Paragraph> result;
  std::optional<Paragraph> current;
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find(u'\n', lineStart);
    if (lineEnd == oString::npos) lineEnd = text.size();
    size_t contentEnd = lineEnd;
    if (contentEnd > lineStart && text[contentEnd - 1] == u'\r') --contentEnd;
    if (isBlankLine(text, lineStart, lineEnd)) {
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
int scan(const oString& text, std::ostream& out, const Settings& settings,
         const std::string* htmlSource = nullptr) {
  apply(settings);
  std::vector<ReportEntity> report;
  using Key = std::tuple<int, int, std::u16string, std::u16string, std::u16string>;
  for (const Paragraph& paragraph : paragraphs(text)) {
    const oString part = text.substring(paragraph.start, paragraph.end - paragraph.start);
    // The language does not depend on the touch: decide it once.
    const Language language = requestLanguage(part, 0, settings.language);
    scoped_refptr<TokenList> tokens = tokenize(language, part, kNpos);
    std::set<Key> seen;
    std::vector<std::pair<Key, AnalysisResult>> found;
    for (const auto& token : *tokens) {
      std::optional<AnalysisResult> result =
          analyzeRequest(part, static_cast<int>(token->getStartOffset()), language);
      if (!result || result->type == oString("text")) continue;
      Key key{result->start, result->end, result->type, result->language, result->value};
      if (seen.insert(key).second) found.emplace_back(key, *result);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return std::make_pair(std::get<0>(a.first), std::get<1>(a.first)) <
             std::make_pair(std::get<0>(b.first), std::get<1>(b.first));
    });
    for (const auto& entry : found) {
      if (htmlSource) {
        const AnalysisResult& r = entry.second;
        report.push_back(ReportEntity{paragraph.start + static_cast<unsigned>(r.start),
                                      paragraph.start + static_cast<unsigned>(r.end),
                                      utf8(r.type), utf8(r.language), utf8(r.value)});
        continue;
      }
      writeLine(out, answer(entry.second, part, static_cast<int>(paragraph.start)));
    }
  }
  if (htmlSource) writeHtmlReport(out, text, report, *htmlSource);
  return 0;
}

// --- the command line ----------------------------------------------------------

struct CommandLine {
  std::string command;
  bool jsonl = false;
  bool html = false;  // scan --html
  std::optional<std::string> text;
  std::optional<std::string> position;
  std::optional<std::string> file;
  Settings settings;
};

// Parses argv into *line; an error message when it cannot.
std::optional<std::string> parse(int argc, const char* const* argv, CommandLine* line) {
  if (argc < 2) return std::string("missing command");
  line->command = argv[1];
  if (line->command != "analyze" && line->command != "scan") {
    return "unknown command \"" + line->command + "\"";
  }
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    auto value = [&](std::string* out) -> bool {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string argument;
    if (option == "--jsonl" && line->command == "analyze") {
      line->jsonl = true;
    } else if (option == "--html" && line->command == "scan") {
      line->html = true;
    } else if (option == "--text" && line->command == "analyze") {
      if (!value(&argument)) return std::string("--text needs a value");
      line->text = argument;
    } else if (option == "--position" && line->command == "analyze") {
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
      if (!line->settings.now) return "--now must be an integer, not \"" + argument + "\"";
    } else if (line->command == "scan" && !line->file && (option == "-" || option[0] != '-')) {
      line->file = option;
    } else {
      return "unknown option \"" + option + "\"";
    }
  }
  if (line->command == "analyze") {
    if (line->jsonl && (line->text || line->position)) {
      return std::string("--jsonl reads its requests from standard input");
    }
    if (!line->jsonl && (!line->text || !line->position)) {
      return std::string("analyze needs --text and --position, or --jsonl");
    }
  }
  return std::nullopt;
}

int runCommand(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  if (line.command == "analyze") {
    if (line.jsonl) return analyzeJsonLines(in, out, line.settings);
    if (!isValidUTF8(*line.text)) {
      writeLine(out, error("--text is not valid UTF-8"));
      return 1;
    }
    const std::optional<long long> position = parseInteger(*line.position);
    if (!position) {
      writeLine(out, error("--position must be an integer"));
      return 1;
    }
    const json result = analyzeOne(oString(*line.text), *position, line.settings);
    writeLine(out, result);
    return result.is_object() && result.contains("error") ? 1 : 0;
  }

  std::string bytes;
  if (!line.file || *line.file == "-") {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(*line.file, std::ios::binary);
    if (!file) {
      err << "orvik: cannot read " << *line.file << '\n';
      return 1;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  if (!isValidUTF8(bytes)) {
    err << "orvik: the input is not valid UTF-8\n";
    return 1;
  }
  const std::string source = line.file && *line.file != "-" ? *line.file : "standard input";
  return scan(oString(bytes), out, line.settings, line.html ? &source : nullptr);
}

}  // namespace

int run(int argc, const char* const* argv, std::istream& in, std::ostream& out,
        std::ostream& err) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    out << kUsage;
    return 0;
  }
  CommandLine line;
  if (std::optional<std::string> problem = parse(argc, argv, &line)) {
    err << "orvik: " << *problem << '\n' << kUsage;
    return 2;
  }
  try {
    return runCommand(line, in, out, err);
  } catch (const std::exception& failure) {
    err << "orvik: " << failure.what() << '\n';
    return 1;
  }
}

}  // namespace tool
}  // namespace orvik
