#pragma once
#include <QString>
#include <QtGui/QColor>
#include "platform/files.h"
#include <platform/files.h>
#include <printing/positiontable.h>
#include <QtWidgets/QWidget>
