// The close request on a local socket: its words, one line each (the question and the two answers), and
// the socket file of a window's name, in the user's private folder.
#pragma once

#include <QByteArray>
#include <QString>

namespace valkaro::platform::close_protocol {

inline constexpr char Request[] = "close\n";
inline constexpr char Closed_Answer[] = "closed\n";
inline constexpr char Refused_Answer[] = "refused\n";

// The socket file of `name` in the user's private folder (Private_Folder), in the file system's encoding;
// empty when the user has none.
QByteArray Socket_File(const QString& name);

// A stream socket connected to `file`, waiting at most `timeout_ms` for a listener whose queue is full; -1
// when nobody listens there. The caller closes it.
int Connect_Socket_File(const QByteArray& file, int timeout_ms);

}  // namespace valkaro::platform::close_protocol
