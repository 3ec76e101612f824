#pragma once
// What one window asks of another. The windows are siblings that never see
// each other; define_all_windows fills these in as it defines them.
#include <cstdint>
#include <functional>

namespace zembra::app {

struct WindowLinks {
  // The About window, modal.
  std::function<void()> show_about;
  // The list window, modal, on the paths in force.
  std::function<void()> show_list;
  // The list window afresh, after the paths in force changed.
  std::function<void()> show_list_again;
  // The editor, modal, on conference n.
  std::function<void(std::int16_t n)> edit_conference;
  // After the editor's Save wrote a conference.
  std::function<void()> conference_saved;
};

}  // namespace zembra::app
