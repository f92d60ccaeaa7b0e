// A door's copy of its caller's text, in a string the thread keeps for its
// next request.
//
// The doors copy the caller's UTF-16 units (the C interface's array, a Java
// string's units) before the request reads them; a fresh string on every
// touch costs an allocation and a free. RequestText lends the calling
// thread's kept string instead: a text of no more units than it held before
// is copied without an allocation. The string is emptied as the request ends,
// so nothing of one request reaches the next but the room; and a text longer
// than kLongestKept gives its room back then, so that a thread keeps at most
// 32 KB for it. A request made inside a request on the same thread (none is
// today) gets a string of its own.
//
//   RequestText copy;
//   copy.text().assign(units, length);     // no allocation once warm
//   requestEntity(copy.text(), position);
//                                          // emptied at the end of the scope
#pragma once

#include <cstddef>

#include "common/String.h"

namespace orvik {

class RequestText {
 public:
  // 16 Ki units (32 KB a thread): a message, a page of text; longer texts
  // are rare and their copy costs little beside their request.
  static constexpr size_t kLongestKept = size_t{16} << 10;

  RequestText();
  ~RequestText();
  RequestText(const RequestText&) = delete;
  RequestText& operator=(const RequestText&) = delete;

  // Empty at first; the caller fills it.
  oString& text() { return *text_; }

 private:
  oString* text_;
  bool lent_;
  oString own_;  // when the thread's string is already lent
};

}  // namespace orvik
