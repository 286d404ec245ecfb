#pragma once
#include "printing/positiontable.h"
