// The floors as a program of their own, so that a command of Zembra's can be
// timed against one from outside, start-up included:
//   plain_floor swap BOARD X Y   the swap command's file work
//   plain_floor list BOARD       both record files read, the message directory listed
//   plain_floor sort BOARD       the sort as one renumbering (renumber_floor.h)
//   plain_floor move BOARD X N   conference X to number N, as one renumbering
//   plain_floor delete BOARD X   conference X out of the board, as one renumbering
// BOARD holds SF/, MSG/ and CN/ as mkboard writes them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command_floor.h"
#include "list_floor.h"
#include "renumber_floor.h"

int main(int argc, char** argv) {
  const std::string command = argc > 2 ? argv[1] : "";
  const std::string board = argc > 2 ? argv[2] : "";
  const plain_floor::BoardFiles files = {board + "/SF/SFMCONF.DAT", board + "/CN/CNCONFS.CFG",
                                         board + "/MSG"};
  if (command == "swap" && argc == 5) {
    const bool ok = plain_floor::swap_command(
        files, board + "/SF/ZEMBRA.BAK", board + "/SF/ZEMBRA.LOG", std::atoi(argv[3]),
        std::atoi(argv[4]), plain_floor::Durability::kSixSyncs);
    return ok ? 0 : 1;
  }
  if (command == "list" && argc == 3) {
    return plain_floor::read_lists_and_names(files.conference_file, files.circuitnet_file,
                                             files.message_dir) < 0
               ? 1
               : 0;
  }
  using plain_floor::Change;
  const bool renumbering = (command == "sort" && argc == 3) || (command == "move" && argc == 5) ||
                           (command == "delete" && argc == 4);
  if (renumbering) {
    const Change change = command == "sort"   ? Change::kSort
                          : command == "move" ? Change::kMove
                                              : Change::kDelete;
    return plain_floor::renumber_command(files, board + "/SF/ZEMBRA.BAK", board + "/SF/ZEMBRA.LOG",
                                         change, argc > 3 ? std::atoi(argv[3]) : 0,
                                         argc > 4 ? std::atoi(argv[4]) : 0) < 0
               ? 1
               : 0;
  }
  std::fprintf(stderr,
               "usage: plain_floor swap BOARD X Y | list BOARD | sort BOARD | move BOARD X N"
               " | delete BOARD X\n");
  return 2;
}
