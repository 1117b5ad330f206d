// The version stamp of our programs: the build writes the project's four-number version into Valkaro,
// nimboEdit and nimboCheck behind a fixed marker, and nimboCheck reads it from the files without running
// them, as the version of a program file was read from its resource.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace check {

// The marker that stands right before the version in a stamped program ("1.2.3.4" then a NUL).
inline constexpr std::string_view Version_Marker = "@(#)valkaro-version ";

// The version stamped in these bytes: the four numbers (0..65535) joined by ".", or "" when the bytes
// hold no well-formed stamp after the first marker that is followed by one.
std::string Version_In_Bytes(std::string_view bytes);

// The version stamped in a program file, read in pieces (a program may be large); "" when the file is
// missing, unreadable or holds no stamp.
std::string File_Version(const std::filesystem::path& program);

}  // namespace check
