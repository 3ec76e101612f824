#pragma once
// One line for each fault a check of the board finds, naming the file.
#include <string>

#include "board/inspection.h"

namespace zembra::texts {

std::string fault_text(const board::Fault& fault);

}  // namespace zembra::texts
