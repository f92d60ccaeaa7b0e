/*
 * Lends the thread's one kept string to the outermost RequestText; a nested one uses its own.
 */
#include "text/RequestText.h"

namespace orvik {

namespace {

struct KeptText {
  oString text;
  bool lent = false;
};
thread_local KeptText t_kept;

}  // namespace

RequestText::RequestText() : text_(&own_), lent_(!t_kept.lent) {
  if (lent_) {
    t_kept.lent = true;
    text_ = &t_kept.text;
  }
}

RequestText::~RequestText() {
  if (!lent_) return;
  if (text_->capacity() > kLongestKept) {
    // Swapping gives the room back, which clear() would keep.
    oString().swap(*text_);
  } else {
    text_->clear();
  }
  t_kept.lent = false;
}

}  // namespace orvik
