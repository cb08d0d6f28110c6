#pragma once
// Reading the game's data files (JSON with comments) so that no input can
// end the process: every fault, including a number too large for a double
// and nesting deep enough to exhaust the stack, comes back as one error line
// naming where in the file it is (line, column and, for scene files, the
// object path and field).
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.h"

namespace platform {

// Deeper JSON nesting than this is refused while reading: everything that
// walks a document or an object tree afterwards is recursive.
inline constexpr int kMaxJsonDepth = 256;

// Parses `text`; on a fault returns false with `error` set (without the
// file name: callers put their own label in front).
bool parseDataJson(std::string_view text, Json& out, std::string& error);

// Text from a file shortened for an error line: at most `limit` bytes,
// then "... (N bytes)". A 10 MB name in a data file must not become a 10 MB
// error line, nor one per reference.
std::string clipText(std::string_view text, size_t limit = 120);
// A whole error line kept to a readable length: its head and its tail.
std::string clipLine(std::string_view line, size_t limit = 600);

}  // namespace platform
