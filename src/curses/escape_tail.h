#pragma once
// What follows an Esc that curses did not decode. Terminals send keys it
// does not know as control sequences (ESC [ ... final, ESC O final, the Linux
// console's ESC [ [ letter, an undecoded mouse report ESC [ M and three
// bytes); such a sequence is read to its end and dropped whole, so that none
// of it is typed. Anything else after the Esc is the key of an Alt+key.
namespace zembra::toolkit::curses_ui {

class EscapeTail {
 public:
  enum class Step {
    kMore,     // the sequence goes on
    kDone,     // that was its last byte: drop it all
    kNotPart,  // not part of a sequence: the first byte is an Alt+key, a later one
               // ends the sequence without belonging to it
  };

  // The next character read after the Esc.
  Step feed(int ch);
  // Characters taken so far; after one alone (ESC [ or ESC O with nothing
  // behind it in time) the Esc and it were Alt+[ or Alt+O.
  int taken() const { return taken_; }

 private:
  enum class State { kStart, kCsiFirst, kCsi, kSs3, kConsoleKey, kMouseReport };
  State state_ = State::kStart;
  int taken_ = 0;
  int mouse_bytes_left_ = 0;
};

}  // namespace zembra::toolkit::curses_ui
