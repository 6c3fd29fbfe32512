// The number reader on arbitrary bytes, read the way the dialogue reads
// them: numbers, with a character read after each rejected one.  Every
// outcome must be a value, data_error or end_error; a value must re-read
// from its decimal image; what is left must be a suffix of the input.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "string_source.hpp"
#include "support/errors.hpp"
#include "support/number_reader.hpp"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void check_re_reads_to_itself(std::int32_t value) {
  char image[16];
  const auto converted = std::to_chars(image, image + sizeof image, value);
  string_source again{std::string_view(image, static_cast<std::size_t>(converted.ptr - image))};
  require(support::read_integer(again) == value);
  require(again.remaining().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte chooses whether page marks count as line ends.
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  string_source source{text, (data[0] & 1U) != 0};

  for (;;) {
    try {
      check_re_reads_to_itself(support::read_integer(source));
    } catch (const support::data_error&) {
      try {
        (void)support::read_character(source);
      } catch (const support::end_error&) {
        return 0;
      }
    } catch (const support::end_error&) {
      return 0;
    }
    require(text.ends_with(source.remaining()));
  }
}
