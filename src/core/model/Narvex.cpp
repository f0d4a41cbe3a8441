#include "Narvex.h"

Narvex::Narvex() = default;
