// A shared library without the Register entry: the designer refuses it.

extern "C" int NotTheEntry() {
  return 1;
}
