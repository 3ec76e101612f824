// mkboard: writes a Spitfire board for a demonstration or a test.
#include <cstring>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>

#include "mkboard/description.h"

namespace {

constexpr const char* kUsage =
    "usage: mkboard --demo DIR     write the demonstration board into DIR\n"
    "       mkboard DIR < TEXT     write the board TEXT describes into DIR\n"
    "       mkboard --help\n"
    "\n"
    "TEXT has one conference a line:\n"
    "  description | sf_net_id | circuitnet_id [| nohst] [| nofiles]\n"
    "Fields are trimmed; put a field in double quotes to keep its blanks.\n"
    "Header lines: \"circuitnet off\" (no CNCONFS.CFG, third path line NONE)\n"
    "and \"entries N\" (CNCONFS.CFG gets N entries). Lines starting with #\n"
    "and empty lines are ignored. DIR gets SF/, MSG/, CN/ and ZCONFIG.CFG.\n";

// Wrong usage gives exit code 2, which sets it apart from the 1 that main returns when parsing or
// writing throws.
int usage_error(const std::string& message) {
  std::cerr << "mkboard: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zembra::mkboard;
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage;
    return 0;
  }
  try {
    if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) {
      write_board(argv[2], demo_board());
      return 0;
    }
    // An argument starting with a dash is not taken for a directory, so "--demo" without its DIR
    // ends in the usage error and does not wait for input.
    if (argc == 2 && argv[1][0] != '-') {
      const std::string text(std::istreambuf_iterator<char>(std::cin), {});
      // The text is read and parsed in full before write_board starts, so a mistake in the
      // description stops the run with nothing written.
      write_board(argv[1], parse_description(text));
      return 0;
    }
  } catch (const std::exception& error) {
    std::cerr << "mkboard: " << error.what() << "\n";
    return 1;
  }
  return usage_error(argc < 2 ? "missing directory" : "unexpected arguments");
}
