#include "support/CommaLocale.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/TempDirectory.h"

namespace QuendrixAPI::test {
namespace {

// A compiled LC_NUMERIC file of the GNU C library.
struct NumericCategory {
  std::uint32_t magic = 0x20031114;
  std::uint32_t itemCount = 6;
  std::uint32_t itemOffsets[6] = {32, 36, 40, 44, 48, 52};
  char decimalPoint[4] = ",";
  char thousandsSeparator[4] = "";
  char grouping[4] = "";
  std::uint32_t wideDecimalPoint = ',';
  std::uint32_t wideThousandsSeparator = 0;
  char codeset[8] = "UTF-8";
};

}  // namespace

bool UseCommaLocale() {
  const TempDirectory locales;
  const NumericCategory category;
  std::filesystem::create_directory(locales.Path() + "comma");
  std::ofstream(locales.Path() + "comma/LC_NUMERIC", std::ios::binary)
      .write(reinterpret_cast<const char*>(&category), sizeof category);
  setenv("LOCPATH", locales.Path().c_str(), 1);
  const bool taken = std::setlocale(LC_NUMERIC, "comma") != nullptr;
  unsetenv("LOCPATH");
  return taken && *std::localeconv()->decimal_point == ',';
}

}  // namespace QuendrixAPI::test
