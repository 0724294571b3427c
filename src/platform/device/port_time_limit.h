#pragma once
// How long a device may keep the till waiting: a port that accepts no byte for this long (or
// cannot be opened in it, as a pipe nobody reads) is given up with a message naming it.
#include <chrono>
#include <string>
#include <string_view>

namespace siq::device {

// siq.conf PortTimeLimit, in seconds (fractions allowed); 5 seconds when missing or not a
// positive number.
std::chrono::milliseconds portTimeLimit();

// "within 5 seconds" of a message: the limit as a person reads it ("0.25 seconds", "1 second").
std::string limitText(std::chrono::milliseconds limit);

enum class Written { All, TimedOut, Failed };
// Writes every byte to `fd` (opened O_NONBLOCK), waiting at most `limit` for each next byte to
// be taken. Failed leaves errno set. A reader that went away gives Failed with EPIPE and never
// the SIGPIPE that would end the process.
Written writeWithin(int fd, std::string_view bytes, std::chrono::milliseconds limit);

}  // namespace siq::device
