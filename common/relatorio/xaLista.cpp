#include "common/relatorio/xaLista.h"

xarray::XArray xaLista;
