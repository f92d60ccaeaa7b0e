#include "common/StringIterator.h"
