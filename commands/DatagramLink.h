// A way out for datagrams to one address, which the entry point gives the commands (the sockets
// are the platform's: platform/UdpLink). The fix command sends its NMEA sentences through it.
#pragma once

#include <string>
#include <string_view>

#include "runtime/Result.h"

namespace tarnwell {

class DatagramLink {
 public:
  virtual ~DatagramLink() = default;
  // Makes the link to host (an IPv4 or IPv6 address, or a name, resolved once) and port: passed
  // when it can send, else refused with the reason in a few words ("Name or service not known").
  // Every datagram afterwards goes to the one address found, and to no other.
  virtual Checked open(const std::string& host, int port) = 0;
  // Sends one datagram: passed when it was handed to the network, else refused with the reason.
  virtual Checked send(std::string_view datagram) = 0;
  // Waits `seconds` (> 0), or less when the program is asked to stop (SIGINT, SIGTERM) once
  // sending has begun: false when it was asked to stop.
  virtual bool wait(double seconds) = 0;
};

}  // namespace tarnwell
