#pragma once

namespace QuendrixAPI::test {

// From now on the C library of this process writes and reads 1.5 as "1,5", as in a host that has set a German locale.
// No locale needs to be installed. False when the C library did not take it.
[[nodiscard]] bool UseCommaLocale();

}  // namespace QuendrixAPI::test
