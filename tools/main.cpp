/*
 * Runs the tool on the standard streams, returning its status.
 */
#include <iostream>

#include "OrvikTool.h"

int main(int argc, char** argv) {
  // Must come before any stream I/O.
  std::ios::sync_with_stdio(false);
  return orvik::tool::run(argc, argv, std::cin, std::cout, std::cerr);
}
