#include "files.h"
#include "core/daymodel.h"
