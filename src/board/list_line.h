#pragma once
// The text of one line of the conference list.
#include <string>

#include "board/circuitnet_entry.h"
#include "board/conference_record.h"

namespace zembra::board {

// " 3", two blanks, the description padded to 40, the SF net id padded to 15,
// then the CircuitNet id (unpadded) when there is an entry.
std::string build_list_line(int number, const ConferenceRecord& record,
                            const CircuitNetEntry* entry);

}  // namespace zembra::board
