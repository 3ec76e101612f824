// The floors as a program of their own, so that a command of Zembra's can be
// timed against one from outside, start-up included:
//   plain_floor swap BOARD X Y   the swap command's file work
//   plain_floor list BOARD       both record files read, the message directory listed
// BOARD holds SF/, MSG/ and CN/ as mkboard writes them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command_floor.h"
#include "list_floor.h"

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
  std::fprintf(stderr, "usage: plain_floor swap BOARD X Y | plain_floor list BOARD\n");
  return 2;
}
