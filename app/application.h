#pragma once

#include <QIcon>

// The program's icon, at each size it is drawn in (16 to 256 pixels), for its window and its dialogs.
QIcon application_icon();
