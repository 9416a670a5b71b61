#pragma once

// The communication library's own log channel. Any thread may write at any time.
namespace QuendrixAPI {

using CommLogCallback = void (*)(const char* text);

// Lines of `level` or below reach the callback; a null callback silences the channel.
void ConfigureCommLog(int level, CommLogCallback callback);

// Hands "[QXI]" and the message, cut to 10,234 characters, to the callback.
[[gnu::format(printf, 2, 3)]] void QXI_WriteLog(int level, const char* format, ...);

}  // namespace QuendrixAPI
