#pragma once
// Writes a Spitfire board into a directory: SFMCONF.DAT, CNCONFS.CFG, the
// message-base files of each conference and a ZCONFIG.CFG. Used by `zembra
// demo`, the mkboard tool, the tests and the benchmarks.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zembra::mkboard {

struct ConferenceSpec {
  std::string description;
  std::string sf_net_id;
  std::string circuitnet_id;
  bool has_hst = true;            // write SFMSGnn.HST
  bool has_message_files = true;  // write .DAT .PTR .IDX .LMR at all
  std::int16_t security_level = 10;
  std::int16_t days_to_hold = 30;
  std::int16_t max_lines = 99;
};

struct BoardSpec {
  std::vector<ConferenceSpec> conferences;
  // Subdirectories of the board directory ("" puts files in the directory).
  std::string spitfire_subdir = "SF";
  std::string message_subdir = "MSG";
  std::string circuitnet_subdir = "CN";  // used when circuitnet is true
  bool circuitnet = true;
  // Entries written to CNCONFS.CFG; nullopt: one per conference.
  std::optional<int> circuitnet_entries;
  bool write_path_file = true;  // ZCONFIG.CFG in the board directory
};

// What a message-base file holds: it names its conference, so a checker can
// tell whose it is after conferences have moved.
std::string message_file_contents(const ConferenceSpec& conference, std::string_view extension);

// Writes the board; the directory is created when missing.
void write_board(const std::filesystem::path& dir, const BoardSpec& spec);

// Some forty conferences in no particular order, with CircuitNet.
BoardSpec demo_board();

// The path file's three lines for a board written into dir (absolute, each
// ending in '/'; "NONE" when there is no CircuitNet).
std::vector<std::string> path_lines(const std::filesystem::path& dir, const BoardSpec& spec);

}  // namespace zembra::mkboard
