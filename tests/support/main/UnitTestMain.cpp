#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  // Adopt the environment's locale as the GUI toolkit does in the real program, so that the
  // comma-decimal locale the tests run under would expose any locale-dependent number.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
