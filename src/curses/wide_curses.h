#pragma once
// curses with its wide-character calls. Its macros (timeout, erase, move, OK)
// clash with ordinary names, so only this folder includes it, and last.
#define NCURSES_WIDECHAR 1
#include <curses.h>
