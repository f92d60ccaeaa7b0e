#include "common/UTFConversionUtil.h"
