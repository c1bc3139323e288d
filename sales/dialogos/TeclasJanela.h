#pragma once
// The key preview of the sale screens: the window kit's filter (every key of the window once,
// before the focused field) and the toolbar's share of it.

#include "platform/widgets/KitJanela.h"

#include <QKeyEvent>

using widgets::TeclasJanela;

// F2 does nothing on a sale screen (consumed); Enter, Tab and the keys the toolbar has no code
// for are left to the field; every other key goes to the toolbar router, which answers whether
// a tool took it.
bool TeclaDaBarra(QKeyEvent* k);
