#pragma once
// The program's shared in-memory list, used by several list windows and by the change
// history; each user empties and refills it before use.

#include "platform/xarray/XArray.h"

extern xarray::XArray xaLista;
