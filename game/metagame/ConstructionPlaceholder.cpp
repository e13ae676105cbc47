#include "game/metagame/ConstructionPlaceholder.h"
