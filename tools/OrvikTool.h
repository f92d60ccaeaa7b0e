// The host tool `orvik`: the library's request flow from a shell.
//
//   orvik analyze --text T --position P [options]   one request, one JSON line
//   orvik analyze --jsonl [options]                 JSON Lines in, JSON Lines out
//   orvik scan [FILE|-] [options]                   every entity of a text
//   orvik scan --html [FILE|-] [options]            the same as one HTML page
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
// object with "text" and "position" (required) and optionally "language",
// "device_language", "device_country" and "now"; a line that cannot be read
// answers {"error":"..."} and the tool goes on.
//
// scan takes each paragraph (text between blank lines) as one text, touches
// every token of it and prints each distinct entity other than "text" once,
// with its offsets in the whole input, in text order. With --html it writes
// one self-contained page instead: the text with those entities highlighted
// (HtmlReport.h).
#pragma once

#include <iosfwd>

namespace orvik {
namespace tool {

// The whole tool; answers the exit status (0 when every request was read,
// 1 for unreadable input, 2 for a wrong command line).
int run(int argc, const char* const* argv, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace tool
}  // namespace orvik
