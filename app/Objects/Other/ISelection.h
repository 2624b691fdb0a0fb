#pragma once
// The selection's contract lives beside the sky core, which selects through it.
#include "app/Objects/Sky/ISelection.h"
