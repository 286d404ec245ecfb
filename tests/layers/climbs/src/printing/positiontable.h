#pragma once
#include <core/daymodel.h>
#include "../core/daymodel.h"
#include <QtWidgets/QWidget>
