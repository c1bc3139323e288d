#pragma once
// The masked box lives with the other typed boxes.
#include "platform/widgets/CaixaMascara.h"
