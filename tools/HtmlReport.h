// The page `orvik scan --html` writes: the input text with every entity the
// scan found highlighted in place.
//
// One self-contained HTML file: inline style, one small inline script of our
// own, nothing loaded from anywhere. Each entity kind has a name for people
// ("person name" for "name") and its own colour; a legend counts the entities
// of each kind. The details panel stays in view while a reader points, and a
// narrow screen (400 px) never scrolls sideways. Hovering or focusing a highlight
// shows its type, locale tag, value and offsets (also as a plain title when
// scripts are off); a table below lists every entity. White space, line and
// paragraph breaks are kept as they are in the input. page.html#entity=N
// opens with entity N shown.
//
// Every character that comes from the input (the text, the entities' strings,
// the source name) is escaped, so no input can add markup or script to the
// page, and the page is valid UTF-8 that an HTML parser reads without a parse
// error whatever the input holds. The page's text has one UTF-16 unit for each
// unit of the input, so the offsets index both: a character a parser would
// reject or change is shown as a stand-in of its length (a control as its
// picture, U+2400-U+2421; a C1 control, a noncharacter or an unpaired
// surrogate as U+FFFD), and a carriage return as a line feed (the one before a
// line feed in a hidden <span class="cr">, where it is not drawn).
//
// Entities may overlap (a phone number inside an address, a name inside a
// run of capitalised words). Nested spans become nested <mark> elements; a
// span that crosses another is cut into parts at the crossing, each part a
// <mark> with the same data-entity number. Every part carries the entity's
// data-type, data-language, data-value, data-start and data-end (UTF-16
// offsets in the whole input, end exclusive), which is what a test or another
// program reads from the page.
//
//   writeHtmlReport(out, oString("Call 020 7946 0958"),
//                   {{5, 18, "phone", "en_GB", ""}}, "standard input");
//   // ... <mark class="e e-phone d0" data-entity="0" data-type="phone" ...>020 7946 0958</mark>
//   escapeHtml("<b> & 'x'")   // "&lt;b&gt; &amp; &#39;x&#39;"
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/String.h"

namespace orvik {
namespace tool {

struct ReportEntity {
  unsigned start = 0;  // UTF-16 offsets into the whole input, end exclusive
  unsigned end = 0;
  std::string type;      // UTF-8
  std::string language;  // empty when the recogniser gives none
  std::string value;     // empty when there is none
};

// Writes the page for text and its entities, in any order. An entity with an
// empty span or one outside the text is left out. source names the input in
// the page's title ("samples/demo.txt", "standard input").
void writeHtmlReport(std::ostream& out, const oString& text,
                     const std::vector<ReportEntity>& entities, const std::string& source);

// UTF-8 made safe for HTML text and quoted attribute values: & < > " ' become
// references, invalid bytes U+FFFD, and each character a parser would reject
// its stand-in (above).
std::string escapeHtml(const std::string& utf8);

}  // namespace tool
}  // namespace orvik
