// The program's entry point.
#include "host/start.h"

int main(int argc, char** argv) {
  return orv::host::start(argc, argv);
}
