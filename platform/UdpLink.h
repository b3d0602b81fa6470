// Datagrams to one UDP address: the commands' DatagramLink on the system's sockets.
#pragma once

#include <string>
#include <string_view>

#include "commands/DatagramLink.h"

namespace tarnwell {

// The host is resolved once by getaddrinfo (numeric addresses as they are; a name as the system
// resolves it, the first address that a socket can be connected to taken), and the socket is
// connected to that address: every datagram goes there and nowhere else. Nothing is bound or
// listened on, so a port in use on this machine does not matter. Sending to a broadcast address
// that was given is allowed (SO_BROADCAST). From the first send on, SIGINT and SIGTERM are held
// and taken by wait, so that an interrupted --repeat ends between two rounds, its status 0.
class UdpLink : public DatagramLink {
 public:
  UdpLink() = default;
  ~UdpLink() override;
  UdpLink(const UdpLink&) = delete;
  UdpLink& operator=(const UdpLink&) = delete;

  Checked open(const std::string& host, int port) override;
  Checked send(std::string_view datagram) override;
  bool wait(double seconds) override;

 private:
  int socket_ = -1;
  bool holdingSignals_ = false;
};

}  // namespace tarnwell
