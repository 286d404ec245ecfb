#include "daymodel.h"
#include <core/daymodel.h>
#include "QWidget"
#include <vector>
#include "moc_daymodel.cpp"
