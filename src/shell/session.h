#pragma once
// The run-wide state: the three directories, whether CircuitNet is in use,
// the conference count and current conference, and the two BBS files the list
// window holds open for the rest of the run.
#include <cstdint>
#include <optional>
#include <string>

#include "data/board_files.h"
#include "toolkit/ui.h"

namespace zembra::shell {

struct Session {
  explicit Session(toolkit::Ui& ui_) : ui(ui_) {}

  toolkit::Ui& ui;
  std::string spitfire_dir;
  std::string message_dir;
  std::string circuitnet_dir;
  bool circuitnet_in_use = false;
  std::int16_t conference_count = 0;
  std::int16_t current_conference = 0;
  std::optional<data::ConferenceFile> conference_file;
  std::optional<data::CircuitNetTable> circuitnet_table;
  // The editor's copy of the record on screen: Save writes the edited fields
  // into it, so the bytes the editor does not show keep what was read.
  data::ConferenceRecord shown_record;

  // Stores the three texts as the directories and derives circuitnet_in_use.
  void take_over_paths(std::string spitfire, std::string message, std::string circuitnet);
  void close_files();
};

// True unless the text, upper-cased, then stripped of trailing and leading
// blanks, is exactly NONE.
bool circuitnet_named(std::string_view circuitnet_dir);

}  // namespace zembra::shell
