#include "shell/handlers.h"
#include "shell/path_file.h"

namespace zembra::shell {
namespace {

bool ends_in_separator(std::string_view text) {
  // A slash counts as well: on this host "/srv/bbs/" is as finished a
  // directory prefix as "C:\SF\".
  return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

void finish_directory(toolkit::ControlRef box) {
  const std::string text = box.text();
  if (!ends_in_separator(text)) box.set_text(text + "\\");
}

// The list window always works on the paths in force: the BBS files are closed
// and a list window still in being is unloaded before it loads again, so the
// files are never opened twice.
void show_list_afresh(Session& session) {
  toolkit::WindowRef list = session.ui.window("Listview");
  if (list.in_being()) list.close();
  session.close_files();
  list.show();
}

void save(Session& session) {
  toolkit::WindowRef config = session.ui.window("Config");
  finish_directory(config.control("SF_DAT"));
  finish_directory(config.control("SF_MESS"));
  toolkit::ControlRef cnet = config.control("CNET");
  if (!cnet.text().starts_with("NO")) finish_directory(cnet);

  PathLines lines{config.control("SF_DAT").text(), config.control("SF_MESS").text(), cnet.text()};
  write_path_file(lines);
  session.take_over_paths(std::move(lines.spitfire), std::move(lines.message),
                          std::move(lines.circuitnet));
  session.ui.message_box("Configuration has been saved.", toolkit::MessageBoxKind::kOk);
  show_list_afresh(session);
}

void abort(Session& session) {
  session.ui.message_box("Configuration not saved.", toolkit::MessageBoxKind::kOk);
  show_list_afresh(session);
}

}  // namespace

void config_command_click(Session& session, int index) {
  if (index == 0) save(session);
  if (index == 1) abort(session);
}

}  // namespace zembra::shell
