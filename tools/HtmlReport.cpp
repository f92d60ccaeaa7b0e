#include "HtmlReport.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

namespace orvik {
namespace tool {

namespace {

// Each entity type's name for people and its colour, in the order the legend
// lists them: the kinds people look for first, then the name recogniser's
// helper kinds, then the fallback. The colours of the first eleven lie at
// least 30 apart in CIELAB (CIE76 delta E), so that no two are taken for one
// another; the helper kinds are quiet greys, drawn with a dotted line and no
// tint, and lie at least 14 apart from each other and 20 from the others
// (tests/tools/browser_test.py measures both). A type not in the table (a
// recogniser added later) is drawn in the fallback grey under its own name.
struct Kind {
  const char* type;
  const char* label;
  const char* colour;
  bool helper;
};
const Kind kKinds[] = {
    {"phone", "phone number", "#119c3a", false},
    {"address", "postal address", "#a68f00", false},
    {"date", "date", "#d81b1b", false},
    {"time", "time of day", "#e0700c", false},
    {"email", "e-mail address", "#246acc", false},
    {"url", "web address", "#8e2d8e", false},
    {"twitter", "social handle", "#3a1fc9", false},
    {"currency", "amount of money", "#0b8f8f", false},
    {"a_unit", "unit", "#4f6f22", false},
    {"coordinates", "coordinates", "#7a2e2e", false},
    {"name", "person name", "#cc16cc", false},
    {"nouns", "capitalised words", "#6f8796", true},
    {"a_beginning", "sentence opener", "#a58a7c", true},
    {"a_bridge", "joining word", "#c2b59b", true},
    {"text", "plain word", "#9e9e9e", true},
};
const char kOtherColour[] = "#757575";

const Kind* findKind(const std::string& type) {
  for (const Kind& kind : kKinds) {
    if (type == kind.type) return &kind;
  }
  return nullptr;
}

// The class that gives a type its colour. Types are the library's own
// lower-case words, but the class name is never made from input.
std::string kindClass(const std::string& type) {
  const Kind* kind = findKind(type);
  if (!kind) return "e-other";
  return std::string("e-") + kind->type + (kind->helper ? " helper" : "");
}

// What people read for a type: "person name" for "name"; an unknown type is
// its own name.
std::string kindLabel(const std::string& type) {
  const Kind* kind = findKind(type);
  return kind ? kind->label : type;
}

// Appends code point c as UTF-8.
void appendUTF8(std::string* out, char32_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kControlPictures = 0x2400;  // U+2400 SYMBOL FOR NULL ... U+241F
constexpr char32_t kDeletePicture = 0x2421;    // SYMBOL FOR DELETE

bool isNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

// Appends text[from, to) as HTML, each character in as many UTF-16 units as
// it has in text, so that offsets into text index the page's text too:
//   & < > " '                     references
//   C0 controls (but tab, line feed, form feed and carriage return), DEL
//                                 their pictures, U+2400-U+2421 (raw, or as
//                                 references, they are parse errors)
//   C1 controls, noncharacters, unpaired surrogates
//                                 U+FFFD, one for each unit
//   a carriage return before a line feed (inText)
//                                 a line feed in a hidden <span class="cr">: a
//                                 parser turns CR LF into one LF and so would
//                                 lose a unit; a lone carriage return becomes
//                                 one line feed anyway.
void appendEscaped(std::string* out, const oString& text, size_t from, size_t to, bool inText) {
  for (size_t i = from; i < to; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < to && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      if (isNoncharacter(c)) {
        appendUTF8(out, kReplacement);
        c = kReplacement;
      }
    } else if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0x80 && c <= 0x9F) || isNoncharacter(c)) {
      c = kReplacement;
    }
    switch (c) {
      case '&': *out += "&amp;"; break;
      case '<': *out += "&lt;"; break;
      case '>': *out += "&gt;"; break;
      case '"': *out += "&quot;"; break;
      case '\'': *out += "&#39;"; break;
      case '\t':
      case '\n':
      case '\f': out->push_back(static_cast<char>(c)); break;
      case '\r':
        if (inText && i + 1 < text.size() && text[i + 1] == u'\n') {
          *out += "<span class=\"cr\">\n</span>";
        } else {
          out->push_back('\r');
        }
        break;
      default:
        if (c < 0x20) {
          appendUTF8(out, kControlPictures + c);
        } else if (c == 0x7F) {
          appendUTF8(out, kDeletePicture);
        } else {
          appendUTF8(out, c);
        }
    }
  }
}

std::string escapedText(const oString& text, size_t from, size_t to) {
  std::string escaped;
  appendEscaped(&escaped, text, from, to, /*inText=*/true);
  return escaped;
}

// The entities the page can show, in text order (longer first at one start,
// so the enclosing span opens first), numbered from 1.
struct Placed {
  int id;
  ReportEntity entity;
};

std::vector<Placed> place(const oString& text, const std::vector<ReportEntity>& entities) {
  std::vector<ReportEntity> usable;
  for (const ReportEntity& entity : entities) {
    if (entity.start < entity.end && entity.end <= text.size()) usable.push_back(entity);
  }
  std::stable_sort(usable.begin(), usable.end(),
                   [](const ReportEntity& a, const ReportEntity& b) {
                     return a.start != b.start ? a.start < b.start : a.end > b.end;
                   });
  std::vector<Placed> placed;
  for (size_t i = 0; i < usable.size(); ++i) {
    placed.push_back(Placed{static_cast<int>(i + 1), usable[i]});
  }
  return placed;
}

std::string describe(const ReportEntity& entity) {
  std::ostringstream line;
  line << kindLabel(entity.type) << " (" << entity.type << ")";
  if (!entity.language.empty()) line << ", locale " << entity.language;
  if (!entity.value.empty()) line << ", value " << entity.value;
  line << ", offsets " << entity.start << "-" << entity.end;
  return line.str();
}

// Writes the text with its marks. A stack holds the open marks, outermost
// first. At each offset where an entity ends, the marks above it close and
// reopen as new parts; the entities that start there open after them, all
// ordered by their ends (the one ending last outermost), so that marks nest
// and an entity is cut only where it truly crosses another.
void writeMarkedText(std::ostream& out, const oString& text, const std::vector<Placed>& placed) {
  std::set<unsigned> boundaries;
  for (const Placed& p : placed) {
    boundaries.insert(p.entity.start);
    boundaries.insert(p.entity.end);
  }
  std::map<int, int> parts;  // entity id -> parts written so far
  std::vector<const Placed*> open;
  size_t next = 0;  // the next entity of placed to open
  unsigned written = 0;

  auto openMark = [&](const Placed* p) {
    const ReportEntity& e = p->entity;
    const int part = ++parts[p->id];
    const size_t depth = std::min<size_t>(open.size(), 3);
    out << "<mark class=\"e " << kindClass(e.type) << " d" << depth << "\" data-entity=\""
        << p->id << "\" data-type=\"" << escapeHtml(e.type) << "\" data-language=\""
        << escapeHtml(e.language) << "\" data-value=\"" << escapeHtml(e.value)
        << "\" data-start=\"" << e.start << "\" data-end=\"" << e.end << "\"";
    if (part == 1) {
      out << " tabindex=\"0\"";
    } else {
      out << " data-part=\"" << part << "\"";
    }
    out << " title=\"" << escapeHtml(describe(e)) << "\">";
    open.push_back(p);
  };

  for (unsigned boundary : boundaries) {
    if (boundary > written) out << escapedText(text, written, boundary);
    written = boundary;

    // Close down to the deepest-open entity that ends here.
    size_t lowest = open.size();
    for (size_t i = 0; i < open.size(); ++i) {
      if (open[i]->entity.end == boundary) {
        lowest = i;
        break;
      }
    }
    std::vector<const Placed*> reopen;
    while (open.size() > lowest) {
      if (open.back()->entity.end != boundary) reopen.push_back(open.back());
      open.pop_back();
      out << "</mark>";
    }
    while (next < placed.size() && placed[next].entity.start == boundary) {
      reopen.push_back(&placed[next++]);
    }
    std::stable_sort(reopen.begin(), reopen.end(), [](const Placed* a, const Placed* b) {
      return a->entity.end != b->entity.end ? a->entity.end > b->entity.end : a->id < b->id;
    });
    for (const Placed* p : reopen) openMark(p);
  }
  if (written < text.size()) out << escapedText(text, written, text.size());
  while (!open.empty()) {  // never reached: every end lies within the text
    open.pop_back();
    out << "</mark>";
  }
}

const char kStyle[] = R"css(
:root { color-scheme: light; }
body { font: 16px/1.5 system-ui, sans-serif; margin: 0 auto; max-width: 60rem; padding: 1.5rem;
       color: #202124; background: #fff; }
h1 { font-size: 1.4rem; margin: 0 0 .25rem; }
h2 { font-size: 1.1rem; margin: 2rem 0 .5rem; }
.source { color: #5f6368; margin: 0 0 1rem; overflow-wrap: anywhere; }
.legend { display: flex; flex-wrap: wrap; gap: .4rem .6rem; list-style: none; padding: 0;
          margin: 0 0 1rem; }
.legend li { display: inline-flex; align-items: center; gap: .35rem; padding: .1rem .55rem;
             border: 1px solid #dadce0; border-radius: 1rem; font-size: .9rem; }
.swatch { display: inline-block; flex: none; width: .8rem; height: .8rem; border-radius: 50%;
          background: var(--c); }
.helper .swatch { background: none; border: 2px dotted var(--c); width: .55rem; height: .55rem; }
.count { font-weight: 600; }
.text { white-space: pre-wrap; overflow-wrap: anywhere; font-size: 1.05rem; line-height: 2.4;
        padding: 1rem 1.25rem; border: 1px solid #dadce0; border-radius: .5rem; }
/* A found entity is tinted and underlined in its colour; a helper kind only
   dotted. Nested marks stack their lines: the outermost lowest. */
mark.e { color: inherit; background: var(--bg); border-bottom: 3px solid var(--c);
         border-radius: 2px; cursor: help; }
mark.e.helper { background: none; border-bottom: 2px dotted var(--c); }
mark.e.d0 { padding-bottom: 9px; }
mark.e.d1 { padding-bottom: 5px; }
mark.e.d2 { padding-bottom: 1px; }
mark.e.active { outline: 2px solid var(--c); outline-offset: 1px; }
mark.e:focus { outline: 2px solid #202124; }
#details { position: sticky; bottom: 0; z-index: 1; min-height: 2.5rem; margin-top: 1rem;
           padding: .5rem 1rem; background: #f8f9fa; border: 1px solid #dadce0;
           border-radius: .5rem; font-size: .95rem; box-shadow: 0 -2px 6px #0000001a;
           overflow-wrap: anywhere; }
#details .hint { color: #5f6368; }
#details div { margin: .1rem 0; }
#details b { color: var(--c); }
table { border-collapse: collapse; width: 100%; font-size: .9rem; }
th, td { text-align: left; padding: .25rem .5rem; border-bottom: 1px solid #eee; vertical-align: top; }
td { overflow-wrap: anywhere; }
td.span { white-space: pre-wrap; }
td.offsets { white-space: nowrap; }
td.none { color: #9aa0a6; }
td code { color: #5f6368; font-size: .85em; }
.cr { display: none; }
/* A narrow screen: less padding, and the table as one card per entity. */
@media (max-width: 40rem) {
  body { padding: .75rem; }
  .text { padding: .5rem .75rem; }
  thead { display: none; }
  table, tbody, tr, td { display: block; }
  tr { padding: .4rem 0; border-bottom: 1px solid #dadce0; }
  td { border: none; padding: .05rem .25rem; }
  td:first-child { float: right; color: #5f6368; }
  td.none { display: none; }
}
)css";

// Shows every entity under the pointer or the focus in the details panel, and
// outlines all parts of each; page.html#entity=N opens with entity N shown.
// It only reads the marks' data attributes and writes text nodes, never
// markup.
const char kScript[] = R"js(
(function () {
  var text = document.getElementById('text');
  var details = document.getElementById('details');
  var active = [];
  // A type's name for people, as the legend writes it.
  function label(type) {
    var item = document.querySelector('.legend li[data-type="' + CSS.escape(type) + '"] .label');
    return item ? item.textContent : type;
  }
  function show(target) {
    var marks = [];
    for (var n = target; n && n !== text; n = n.parentNode) {
      if (n.nodeType === 1 && n.hasAttribute('data-entity')) marks.push(n);
    }
    if (!marks.length) return;
    active.forEach(function (m) { m.classList.remove('active'); });
    active = [];
    details.textContent = '';
    marks.forEach(function (m) {
      var d = m.dataset;
      var parts = text.querySelectorAll('mark[data-entity="' + d.entity + '"]');
      Array.prototype.forEach.call(parts, function (p) { p.classList.add('active'); active.push(p); });
      var row = document.createElement('div');
      row.className = m.className.replace(/\bd\d\b|\bactive\b|\bhelper\b/g, '');
      var type = document.createElement('b');
      type.textContent = label(d.type);
      row.appendChild(type);
      row.appendChild(document.createTextNode(
          ' (' + d.type + ') \u00b7 locale ' + (d.language || 'none') + ' \u00b7 value ' +
          (d.value || 'none') + ' \u00b7 offsets ' + d.start + '\u2013' + d.end));
      details.appendChild(row);
    });
  }
  text.addEventListener('mouseover', function (e) { show(e.target); });
  text.addEventListener('focusin', function (e) { show(e.target); });
  // A link to page.html#entity=N opens with entity N shown. (Not an element
  // id: the browser's own jump to it would scroll the page first.)
  var wanted = /^#entity=(\d+)$/.exec(location.hash);
  var linked = wanted && text.querySelector('mark[data-entity="' + wanted[1] + '"]');
  if (linked) {
    show(linked);
    var box = linked.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight) linked.scrollIntoView({block: 'center'});
  }
})();
)js";

void writeKindColours(std::ostream& out) {
  for (const Kind& kind : kKinds) {
    out << ".e-" << kind.type << " { --c: " << kind.colour << "; --bg: " << kind.colour
        << "2e; }\n";
  }
  out << ".e-other { --c: " << kOtherColour << "; --bg: " << kOtherColour << "2e; }\n";
}

// The legend: each type found, with its count, known kinds in table order and
// any other type after them.
void writeLegend(std::ostream& out, const std::vector<Placed>& placed) {
  std::map<std::string, int> counts;
  for (const Placed& p : placed) ++counts[p.entity.type];
  std::vector<std::string> order;
  for (const Kind& kind : kKinds) {
    if (counts.count(kind.type)) order.push_back(kind.type);
  }
  for (const auto& entry : counts) {
    if (!findKind(entry.first)) order.push_back(entry.first);
  }
  out << "<ul class=\"legend\" aria-label=\"Entity types\">\n";
  for (const std::string& type : order) {
    out << "<li class=\"" << kindClass(type) << "\" data-type=\"" << escapeHtml(type)
        << "\" data-count=\"" << counts[type] << "\" title=\"type " << escapeHtml(type)
        << "\"><span class=\"swatch\"></span><span class=\"label\">"
        << escapeHtml(kindLabel(type)) << "</span> <span class=\"count\">" << counts[type]
        << "</span></li>\n";
  }
  out << "</ul>\n";
}

void writeCell(std::ostream& out, const std::string& value) {
  if (value.empty()) {
    out << "<td class=\"none\">none</td>";
  } else {
    out << "<td>" << escapeHtml(value) << "</td>";
  }
}

void writeTable(std::ostream& out, const oString& text, const std::vector<Placed>& placed) {
  out << "<h2>Entities</h2>\n<table>\n<thead><tr><th>#</th><th>type</th><th>text</th>"
         "<th>locale</th><th>value</th><th>offsets</th></tr></thead>\n<tbody>\n";
  for (const Placed& p : placed) {
    const ReportEntity& e = p.entity;
    out << "<tr class=\"" << kindClass(e.type) << "\"><td>" << p.id
        << "</td><td class=\"type\"><span class=\"swatch\"></span> "
        << escapeHtml(kindLabel(e.type)) << " <code>" << escapeHtml(e.type)
        << "</code></td><td class=\"span\">" << escapedText(text, e.start, e.end) << "</td>";
    writeCell(out, e.language);
    writeCell(out, e.value);
    out << "<td class=\"offsets\">" << e.start << "\xE2\x80\x93" << e.end << "</td></tr>\n";
  }
  out << "</tbody>\n</table>\n";
}

}  // namespace

std::string escapeHtml(const std::string& utf8) {
  const oString text(utf8);  // invalid bytes become U+FFFD
  std::string escaped;
  appendEscaped(&escaped, text, 0, text.size(), /*inText=*/false);
  return escaped;
}

void writeHtmlReport(std::ostream& out, const oString& text,
                     const std::vector<ReportEntity>& entities, const std::string& source) {
  const std::vector<Placed> placed = place(text, entities);
  out << "<!DOCTYPE html>\n<html lang=\"und\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         // Nothing on this page may come from anywhere else.
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
         "<title>orvik scan: "
      << escapeHtml(source) << "</title>\n<style>" << kStyle;
  writeKindColours(out);
  out << "</style>\n</head>\n<body>\n<h1>orvik scan</h1>\n<p class=\"source\">"
      << escapeHtml(source) << ": " << placed.size()
      << (placed.size() == 1 ? " entity" : " entities") << "</p>\n";
  writeLegend(out, placed);
  out << "<div class=\"text\" id=\"text\">";
  writeMarkedText(out, text, placed);
  out << "</div>\n<div id=\"details\" aria-live=\"polite\"><span class=\"hint\">"
         "Point at or focus a highlight to see its type, locale, value and offsets."
         "</span></div>\n";
  writeTable(out, text, placed);
  out << "<script>" << kScript << "</script>\n</body>\n</html>\n";
}

}  // namespace tool
}  // namespace orvik
