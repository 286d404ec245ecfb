# A small tree that climbs in every way the layer check must refuse, in the
# form src/CMakeLists.txt writes for the real one. Its Qt is three empty
# headers; expected.txt lists what the check must say about it.
set(LAYER_SOURCE "${CMAKE_CURRENT_LIST_DIR}/src")
set(LAYER_QT_ROOT "${CMAKE_CURRENT_LIST_DIR}/qt")
set("LAYER_RANK_Qt6::Core" 0)
set("LAYER_RANK_Qt6::Gui" 0)
set("LAYER_RANK_vopal_platform" 1)
set("LAYER_RANK_vopal_core" 2)
set("LAYER_RANK_vopal_printing" 3)
set("LAYER_RANK_Qt6::Widgets" 4)
# The platform links the day model above it, so that its include of a model
# header passes the include check: the link itself climbs.
set("LAYER_LIB_platform" vopal_platform)
set("LAYER_SEES_platform" "platform;core")
set("LAYER_QT_platform" "QtCore;QtGui")
set("LAYER_LINKS_platform" "Qt6::Core;Qt6::Gui;vopal_core;dl")
# The model reaches printing in angle brackets, and widgets, without linking them.
set("LAYER_LIB_core" vopal_core)
set("LAYER_SEES_core" "core;platform")
set("LAYER_QT_core" "QtCore;QtGui")
set("LAYER_LINKS_core" "Qt6::Core;Qt6::Gui;vopal_platform")
# Printing links widgets, which makes its widget include legal: the link climbs.
set("LAYER_LIB_printing" vopal_printing)
set("LAYER_SEES_printing" "printing;core;platform")
set("LAYER_QT_printing" "QtCore;QtGui;QtWidgets")
set("LAYER_LINKS_printing" "Qt6::Core;Qt6::Gui;Qt6::Widgets;vopal_core;vopal_testsupport")
# A library left out of the layer order.
set("LAYER_LIB_tuning" vopal_tuning)
set("LAYER_SEES_tuning" "tuning;printing;core;platform")
set("LAYER_QT_tuning" "QtCore;QtGui")
set("LAYER_LINKS_tuning" "Qt6::Core;Qt6::Gui;vopal_printing")
set(LAYER_FOLDERS "platform;core;printing;tuning")
