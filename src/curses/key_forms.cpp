#include "curses/key_forms.h"

#include <string>

#include "curses/keys.h"
#include "curses/wide_curses.h"

namespace zembra::toolkit::curses_ui {
namespace {

constexpr int kCtrlF4 = KEY_F(kCtrlF4Number);
constexpr int kAltF4 = KEY_F(kAltF4Number);

const KeyForm kForms[] = {
    // Cursor keys, normal and application form.
    {"\033[A", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},
    {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},
    {"\033OD", KEY_LEFT},
    // Home and End: xterm's two forms, VT220's, rxvt's.
    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033OH", KEY_HOME},
    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},
    // The editing block.
    {"\033[2~", KEY_IC},
    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
    // F1 to F4: xterm, VT220 and PuTTY, the Linux console.
    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},
    {"\033[[B", KEY_F(2)},
    {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},
    // Shift+Tab, Ctrl+F4 and Alt+F4 in xterm's and VT220's modified forms.
    {"\033[Z", KEY_BTAB},
    {"\033[1;5S", kCtrlF4},
    {"\033[14;5~", kCtrlF4},
    {"\033[1;3S", kAltF4},
    {"\033[14;3~", kAltF4},
};

}  // namespace

std::span<const KeyForm> common_key_forms() {
  return kForms;
}

void define_common_key_forms() {
  for (const KeyForm& form : kForms) {
    const std::string sequence(form.sequence);
    // 0: unbound. A sequence bound to another key (a VT220's Find key on
    // ESC [ 1 ~) keeps that meaning, and one that begins a longer key (-1)
    // is left alone rather than shadowing it.
    if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), form.code);
    keyok(form.code, TRUE);
  }
}

}  // namespace zembra::toolkit::curses_ui
