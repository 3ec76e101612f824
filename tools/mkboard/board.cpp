#include "mkboard/board.h"
