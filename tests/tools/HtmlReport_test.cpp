// The page of `orvik scan --html`: nothing from the input can become markup,
// overlapping entities nest or are cut where they cross, and the text keeps
// its breaks.
#include "HtmlReport.h"

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OrvikTool.h"

namespace orvik {
namespace tool {
namespace {

std::string page(const std::u16string& text, const std::vector<ReportEntity>& entities,
                 const std::string& source = "test") {
  std::ostringstream out;
  writeHtmlReport(out, oString(text), entities, source);
  return out.str();
}

// The marked text in short: "[N" opens a part of entity N, "]" closes one.
std::string shape(const std::string& html) {
  const size_t begin = html.find("<div class=\"text\" id=\"text\">");
  const size_t end = html.find("</div>", begin);
  std::string text = html.substr(begin, end - begin);
  text = text.substr(text.find('>') + 1);
  text = std::regex_replace(text, std::regex("<mark [^>]*data-entity=\"(\\d+)\"[^>]*>"), "[$1");
  return std::regex_replace(text, std::regex("</mark>"), "]");
}

size_t count(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++n;
  }
  return n;
}

TEST(HtmlReportTest, EscapesEveryCharacterThatCouldBeMarkup) {
  struct Case {
    const char* raw;
    const char* escaped;
  } cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & b \"c\" 'd'", "a &amp; b &quot;c&quot; &#39;d&#39;"},
      {"&amp; stays text", "&amp;amp; stays text"},
      {"tab\tline\ncr\r form\f", "tab\tline\ncr\r form\f"},
      {"Müller 😀 €", "Müller 😀 €"},
      // What an HTML parser rejects (raw or as a reference) becomes a
      // stand-in of the same UTF-16 length: controls their pictures; C1
      // controls, noncharacters and invalid bytes U+FFFD.
      {"bell\x07 esc\x1b vt\x0b del\x7f", "bell␇ esc␛ vt␋ del␡"},
      {"c1\xC2\x85 \xC2\x9F", "c1\uFFFD \uFFFD"},
      {"\xEF\xB7\x90 \xEF\xBF\xBE \xEF\xBF\xBF", "\uFFFD \uFFFD \uFFFD"},  // U+FDD0 U+FFFE U+FFFF
      {"\xF0\x9F\xBF\xBF", "\uFFFD\uFFFD"},                             // U+1FFFF: two units
      {"bad \xC3\x28 \xFF", "bad \uFFFD( \uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeHtml(c.raw), c.escaped) << c.raw;
  EXPECT_EQ(escapeHtml(std::string("a\0b", 3)), "a␀b");
}

// The page's text has a unit for each unit of the input, so the marks'
// offsets index it: a carriage return before a line feed, which a parser
// would drop, stays as a hidden line feed; a lone one becomes a line feed.
TEST(HtmlReportTest, OffsetsIndexThePageTextWhateverTheLineEnds) {
  ReportEntity entity;
  entity.start = 8;
  entity.end = 11;
  entity.type = "date";
  const std::string html = page(u"a\r\nb\rc\r\nxyz\r\n", {entity});
  EXPECT_NE(html.find("a<span class=\"cr\">\n</span>\nb\rc<span class=\"cr\">\n</span>\n<mark"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find(".cr { display: none; }"), std::string::npos);
}

TEST(HtmlReportTest, HostileTextAndEntitiesStayText) {
  const std::u16string text =
      u"<script>alert(\"x\")</script> & 'q' <img src=x onerror=alert(1)> \"><b>";
  ReportEntity entity;
  entity.start = 0;
  entity.end = 8;  // "<script>"
  entity.type = "<script>alert(2)</script>";
  entity.language = "\"><script>";
  entity.value = "' onmouseover='alert(3)";
  const std::string html = page(text, {entity}, "</title><script>alert(4)</script>");
  EXPECT_EQ(count(html, "<script"), 1u);  // ours, at the end
  EXPECT_EQ(count(html, "<img"), 0u);
  EXPECT_EQ(count(html, "<b>"), 0u);
  EXPECT_EQ(count(html, "onmouseover='"), 0u);
  EXPECT_NE(html.find(">&lt;script&gt;</mark>alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;q&#39;"),
            std::string::npos);
  // Nothing is loaded from elsewhere.
  EXPECT_EQ(count(html, "src=\""), 0u);
  EXPECT_EQ(count(html, "href=\""), 0u);
  EXPECT_EQ(count(html, "url("), 0u);
}

TEST(HtmlReportTest, OverlappingEntitiesNestOrAreCutWhereTheyCross) {
  auto entity = [](unsigned start, unsigned end, const char* type) {
    ReportEntity e;
    e.start = start;
    e.end = end;
    e.type = type;
    return e;
  };
  struct Case {
    std::vector<ReportEntity> entities;
    const char* shape;
  } cases[] = {
      {{entity(2, 5, "date")}, "ab[1cde]fghij"},
      {{entity(2, 5, "phone"), entity(0, 10, "address")}, "[1ab[2cde]fghij]"},  // nested
      {{entity(0, 6, "name"), entity(3, 9, "nouns")}, "[1abc[2def]][2ghi]j"},   // crossing
      {{entity(0, 4, "time"), entity(0, 4, "date")}, "[1[2abcd]]efghij"},        // same span
      {{entity(0, 3, "a"), entity(3, 6, "b")}, "[1abc][2def]ghij"},              // touching
      {{entity(0, 4, "x"), entity(2, 8, "y"), entity(6, 10, "z")},
       "[1ab[2cd]][2ef[3gh]][3ij]"},
      // Nothing to show: empty, reversed or past the end.
      {{entity(3, 3, "a"), entity(5, 4, "b"), entity(8, 11, "c")}, "abcdefghij"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape(page(u"abcdefghij", c.entities)), c.shape) << c.shape;
  }
  // A part after the first says so, and only the first takes the focus.
  const std::string html = page(u"abcdefghij", {entity(0, 6, "name"), entity(3, 9, "nouns")});
  EXPECT_EQ(count(html, "tabindex=\"0\""), 2u);
  EXPECT_EQ(count(html, "data-part=\"2\""), 1u);
}

TEST(HtmlReportTest, LegendCountsEachTypeAndTheTextKeepsItsBreaks) {
  auto entity = [](unsigned start, unsigned end, const char* type) {
    ReportEntity e;
    e.start = start;
    e.end = end;
    e.type = type;
    return e;
  };
  const std::u16string text = u"one two\nthree\n\nfour five";
  const std::string html =
      page(text, {entity(0, 3, "phone"), entity(4, 7, "date"), entity(8, 13, "phone"),
                  entity(15, 19, "brand_new")});
  EXPECT_NE(html.find("data-type=\"phone\" data-count=\"2\""), std::string::npos);
  EXPECT_NE(html.find("data-type=\"date\" data-count=\"1\""), std::string::npos);
  // A type the colour table does not know still shows, in the fallback colour.
  EXPECT_NE(html.find("class=\"e-other\" data-type=\"brand_new\" data-count=\"1\""),
            std::string::npos);
  EXPECT_EQ(shape(html), "[1one] [2two]\n[3three]\n\n[4four] five");
}

// The tool end to end: scan --html on standard input.
TEST(HtmlReportTest, ScanWritesThePage) {
  std::istringstream in("<script>x</script> mail \"me\" at a&b@example.com & more\n\n"
                        "second <paragraph> a@example.com\n");
  std::ostringstream out, err;
  const char* argv[] = {"orvik", "scan", "--html", "-", "--device-country", "US"};
  ASSERT_EQ(run(6, argv, in, out, err), 0) << err.str();
  const std::string html = out.str();
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(count(html, "<script"), 1u);
  EXPECT_EQ(count(html, "<paragraph>"), 0u);
  // Offsets count in the whole input, across the paragraph break.
  EXPECT_NE(html.find("data-type=\"email\" data-language=\"\" data-value=\"\" data-start=\"75\" "
                      "data-end=\"88\""),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("\n\nsecond &lt;paragraph&gt; "), std::string::npos);
}

}  // namespace
}  // namespace tool
}  // namespace orvik
