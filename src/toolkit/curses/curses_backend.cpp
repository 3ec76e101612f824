// The terminal backend; the only code that includes curses.
