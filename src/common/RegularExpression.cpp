#include "common/RegularExpression.h"
