#include "common/String.h"
