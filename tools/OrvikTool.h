// The host tool `orvik`: the library's request flow from a shell.
//
//   orvik analyze --text T --position P [options]   one request, one JSON line
//   orvik analyze --jsonl [options]                 JSON Lines in, JSON Lines out
//   orvik entities --text T [options]               every entity of a text, one array
//   orvik entities --jsonl [options]                one array per request line
//   orvik scan [FILE|-] [options]                   every entity of a file, a line each
//   orvik scan --html [FILE|-] [options]            the same as one HTML page
//   orvik help [COMMAND], orvik COMMAND --help, orvik --version
//
// Options (each stands in for what a device would say):
//   --language L         skip detection: a Language value (0, 14 ...) or
//                        en nl fr de ja ko es zh zh-Hant un; 26 ("un") still
//                        falls back to the device language, as detection would
//   --device-language X  the value of "persist.sys.language" ("en-US")
//   --device-country C   the value of "persist.sys.country" ("GB")
//   --now N              the current time in Unix seconds (local time follows TZ)
//
// One answer is `null` (nothing selected) or
//   {"start":S,"end":E,"type":"...","language":"..."|null,"value":"..."|null,"span":"..."}
// with start and end in UTF-16 units. In --jsonl mode each input line is one
// object with "text" (and, for analyze, "position") and optionally
// "language", "device_language", "device_country" and "now"; a line that
// cannot be read answers {"error":"..."} and the tool goes on. Only those
// fields are read: the rest of a line is checked as JSON and skipped.
//
// entities and scan answer what orvik::analyzeText answers (TextAnalyzer.h);
// scan takes each paragraph (text between blank lines) as one text and gives
// offsets in the whole input, without a leading byte-order mark. With --html
// it writes one self-contained page instead: the text with those entities
// highlighted (HtmlReport.h).
//
// The first failed write ends the run: a message on the error stream, exit
// status kWriteFailed, nothing more analysed.
#pragma once

#include <cstddef>
#include <iosfwd>

namespace orvik {
namespace tool {

// What the tool reads at most.
struct Limits {
  // The longest input, in bytes: a scanned text, or one --jsonl line (its
  // line feed not counted). A longer input is refused while it is read, so an
  // endless one (/dev/zero) stops there. 64 MiB: a scan holds about 3 bytes
  // per byte of input (the bytes and their UTF-16 copy) plus about 80 bytes
  // per byte of the paragraph being analysed (measured peak resident size:
  // 700 KB of the bench corpus in paragraphs +2 MB, one paragraph of 70 KB
  // +5.4 MB), so a 64 MiB file of ordinary paragraphs stays near 200 MB; and
  // every offset stays far from the library's 32-bit UTF-16 offsets.
  size_t maxInputBytes = size_t{64} << 20;
  // How deep a --jsonl line's JSON may nest, in arrays and objects, the
  // request object itself counting one. A request is flat; 64 leaves room
  // for any extra field a caller sends along, and deeper lines are refused
  // before they cost more than their own length.
  int maxJsonDepth = 64;
};

// Exit statuses.
enum ExitStatus {
  kExitOk = 0,           // every request was read (a --jsonl line may still answer an error)
  kExitBadInput = 1,     // unreadable input: a file, invalid UTF-8, past a limit, a bad value
  kExitBadCommand = 2,   // a wrong command line
  kExitWriteFailed = 3,  // the output could not be written (full disk, closed pipe)
};

// The whole tool; answers an ExitStatus.
int run(int argc, const char* const* argv, std::istream& in, std::ostream& out,
        std::ostream& err, const Limits& limits = Limits());

}  // namespace tool
}  // namespace orvik
