// Web addresses written as one token.
#pragma once

namespace orvik {

class Entity;
class Token;

// A new "url" entity (count 0, no language) over the touched token when its
// whole text is a web address, or null:
//   - a scheme (http, https, ftp, gopher, telnet, file, notes, ms-help), "://"
//     and URL characters: "ftp://files.example.com/pub/";
//   - "www." or "www3." and anything without white space: "www.example.org";
//   - anything without white space ending in a full stop and a known top-level
//     domain, optionally followed by one slash: "example.co.uk",
//     "example.com/"; a path after the domain is taken only with a scheme or
//     "www".
// Matching is case-sensitive: "WWW.EXAMPLE.ORG", "example.COM" and
// "Ftp://example.com" are not web addresses.
Entity* recognizeUrl(Token* touched);

}  // namespace orvik
